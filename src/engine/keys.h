// Key codes and their names. The codes are SDL 1.2's key symbols, followed by the mouse buttons and the
// wheel. Key bindings are saved by name, so no name may change.
#pragma once

#include <array>

// Each entry passes an enumerator, its code and its saved name to the macro given as KEY, so one
// list can produce both the enum and a table of names. Codes up to 127 follow ASCII, with letters
// in lower case: KEY_A is 97, the code of 'a', and 65 to 90 have no entry. The gap from 160 to 255
// belongs to the world keys below. A new entry needs a backslash on every line but the last, and a
// code that is not yet taken, because an enum accepts two enumerators with the same value.
#define FOR_EACH_NAMED_KEY(KEY) \
	KEY(KEY_FIRST, 0, "first") \
	KEY(KEY_BACKSPACE, 8, "backspace") \
	KEY(KEY_TAB, 9, "tab") \
	KEY(KEY_CLEAR, 12, "clear") \
	KEY(KEY_RETURN, 13, "return") \
	KEY(KEY_PAUSE, 19, "pause") \
	KEY(KEY_ESCAPE, 27, "escape") \
	KEY(KEY_SPACE, 32, "space") \
	KEY(KEY_EXCLAIM, 33, "exclaim") \
	KEY(KEY_QUOTEDBL, 34, "quotedbl") \
	KEY(KEY_HASH, 35, "hash") \
	KEY(KEY_DOLLAR, 36, "dollar") \
	KEY(KEY_AMPERSAND, 38, "ampersand") \
	KEY(KEY_QUOTE, 39, "quote") \
	KEY(KEY_LEFTPAREN, 40, "leftparen") \
	KEY(KEY_RIGHTPAREN, 41, "rightparen") \
	KEY(KEY_ASTERISK, 42, "asterisk") \
	KEY(KEY_PLUS, 43, "plus") \
	KEY(KEY_COMMA, 44, "comma") \
	KEY(KEY_MINUS, 45, "minus") \
	KEY(KEY_PERIOD, 46, "period") \
	KEY(KEY_SLASH, 47, "slash") \
	KEY(KEY_0, 48, "0") \
	KEY(KEY_1, 49, "1") \
	KEY(KEY_2, 50, "2") \
	KEY(KEY_3, 51, "3") \
	KEY(KEY_4, 52, "4") \
	KEY(KEY_5, 53, "5") \
	KEY(KEY_6, 54, "6") \
	KEY(KEY_7, 55, "7") \
	KEY(KEY_8, 56, "8") \
	KEY(KEY_9, 57, "9") \
	KEY(KEY_COLON, 58, "colon") \
	KEY(KEY_SEMICOLON, 59, "semicolon") \
	KEY(KEY_LESS, 60, "less") \
	KEY(KEY_EQUALS, 61, "equals") \
	KEY(KEY_GREATER, 62, "greater") \
	KEY(KEY_QUESTION, 63, "question") \
	KEY(KEY_AT, 64, "at") \
	KEY(KEY_LEFTBRACKET, 91, "leftbracket") \
	KEY(KEY_BACKSLASH, 92, "backslash") \
	KEY(KEY_RIGHTBRACKET, 93, "rightbracket") \
	KEY(KEY_CARET, 94, "caret") \
	KEY(KEY_UNDERSCORE, 95, "underscore") \
	KEY(KEY_BACKQUOTE, 96, "backquote") \
	KEY(KEY_A, 97, "a") \
	KEY(KEY_B, 98, "b") \
	KEY(KEY_C, 99, "c") \
	KEY(KEY_D, 100, "d") \
	KEY(KEY_E, 101, "e") \
	KEY(KEY_F, 102, "f") \
	KEY(KEY_G, 103, "g") \
	KEY(KEY_H, 104, "h") \
	KEY(KEY_I, 105, "i") \
	KEY(KEY_J, 106, "j") \
	KEY(KEY_K, 107, "k") \
	KEY(KEY_L, 108, "l") \
	KEY(KEY_M, 109, "m") \
	KEY(KEY_N, 110, "n") \
	KEY(KEY_O, 111, "o") \
	KEY(KEY_P, 112, "p") \
	KEY(KEY_Q, 113, "q") \
	KEY(KEY_R, 114, "r") \
	KEY(KEY_S, 115, "s") \
	KEY(KEY_T, 116, "t") \
	KEY(KEY_U, 117, "u") \
	KEY(KEY_V, 118, "v") \
	KEY(KEY_W, 119, "w") \
	KEY(KEY_X, 120, "x") \
	KEY(KEY_Y, 121, "y") \
	KEY(KEY_Z, 122, "z") \
	KEY(KEY_DELETE, 127, "delete") \
	KEY(KEY_KP0, 256, "kp0") \
	KEY(KEY_KP1, 257, "kp1") \
	KEY(KEY_KP2, 258, "kp2") \
	KEY(KEY_KP3, 259, "kp3") \
	KEY(KEY_KP4, 260, "kp4") \
	KEY(KEY_KP5, 261, "kp5") \
	KEY(KEY_KP6, 262, "kp6") \
	KEY(KEY_KP7, 263, "kp7") \
	KEY(KEY_KP8, 264, "kp8") \
	KEY(KEY_KP9, 265, "kp9") \
	KEY(KEY_KP_PERIOD, 266, "kp_period") \
	KEY(KEY_KP_DIVIDE, 267, "kp_divide") \
	KEY(KEY_KP_MULTIPLY, 268, "kp_multiply") \
	KEY(KEY_KP_MINUS, 269, "kp_minus") \
	KEY(KEY_KP_PLUS, 270, "kp_plus") \
	KEY(KEY_KP_ENTER, 271, "kp_enter") \
	KEY(KEY_KP_EQUALS, 272, "kp_equals") \
	KEY(KEY_UP, 273, "up") \
	KEY(KEY_DOWN, 274, "down") \
	KEY(KEY_RIGHT, 275, "right") \
	KEY(KEY_LEFT, 276, "left") \
	KEY(KEY_INSERT, 277, "insert") \
	KEY(KEY_HOME, 278, "home") \
	KEY(KEY_END, 279, "end") \
	KEY(KEY_PAGEUP, 280, "pageup") \
	KEY(KEY_PAGEDOWN, 281, "pagedown") \
	KEY(KEY_F1, 282, "f1") \
	KEY(KEY_F2, 283, "f2") \
	KEY(KEY_F3, 284, "f3") \
	KEY(KEY_F4, 285, "f4") \
	KEY(KEY_F5, 286, "f5") \
	KEY(KEY_F6, 287, "f6") \
	KEY(KEY_F7, 288, "f7") \
	KEY(KEY_F8, 289, "f8") \
	KEY(KEY_F9, 290, "f9") \
	KEY(KEY_F10, 291, "f10") \
	KEY(KEY_F11, 292, "f11") \
	KEY(KEY_F12, 293, "f12") \
	KEY(KEY_F13, 294, "f13") \
	KEY(KEY_F14, 295, "f14") \
	KEY(KEY_F15, 296, "f15") \
	KEY(KEY_NUMLOCK, 300, "numlock") \
	KEY(KEY_CAPSLOCK, 301, "capslock") \
	KEY(KEY_SCROLLOCK, 302, "scrollock") \
	KEY(KEY_RSHIFT, 303, "rshift") \
	KEY(KEY_LSHIFT, 304, "lshift") \
	KEY(KEY_RCTRL, 305, "rctrl") \
	KEY(KEY_LCTRL, 306, "lctrl") \
	KEY(KEY_RALT, 307, "ralt") \
	KEY(KEY_LALT, 308, "lalt") \
	KEY(KEY_RMETA, 309, "rmeta") \
	KEY(KEY_LMETA, 310, "lmeta") \
	KEY(KEY_LSUPER, 311, "lsuper") \
	KEY(KEY_RSUPER, 312, "rsuper") \
	KEY(KEY_MODE, 313, "mode") \
	KEY(KEY_COMPOSE, 314, "compose") \
	KEY(KEY_HELP, 315, "help") \
	KEY(KEY_PRINT, 316, "print") \
	KEY(KEY_SYSREQ, 317, "sysreq") \
	KEY(KEY_BREAK, 318, "break") \
	KEY(KEY_MENU, 319, "menu") \
	KEY(KEY_POWER, 320, "power") \
	KEY(KEY_EURO, 321, "euro") \
	KEY(KEY_UNDO, 322, "undo") \
	KEY(KEY_MOUSE1, 323, "mouse1") \
	KEY(KEY_MOUSE2, 324, "mouse2") \
	KEY(KEY_MOUSE3, 325, "mouse3") \
	KEY(KEY_MOUSE4, 326, "mouse4") \
	KEY(KEY_MOUSE5, 327, "mouse5") \
	KEY(KEY_MOUSE6, 328, "mouse6") \
	KEY(KEY_MOUSE7, 329, "mouse7") \
	KEY(KEY_MOUSE8, 330, "mouse8") \
	KEY(KEY_MOUSEWHEELUP, 331, "mousewheelup") \
	KEY(KEY_MOUSEWHEELDOWN, 332, "mousewheeldown")

// The enum has no name and its values serve as plain integers: they convert to int without a cast
// and can index g_aaKeyStrings directly.
enum
{
// Uses the code and drops the name, so the first entry becomes KEY_FIRST = (0). The macro is
// undefined right after its use, while FOR_EACH_NAMED_KEY stays available to whoever includes this
// header.
#define KEY_ENUMERATOR(Enumerator, Code, Name) Enumerator = (Code),
	FOR_EACH_NAMED_KEY(KEY_ENUMERATOR)
#undef KEY_ENUMERATOR
};

// The keys of international keyboards, named "world_0" to "world_95".
constexpr int KEY_WORLD_FIRST = 160;
// Both ends are included, which makes 96 keys. The number in the name is the code minus
// KEY_WORLD_FIRST: code 255 gives 255 - 160 = 95, hence "world_95".
constexpr int KEY_WORLD_LAST = 255;

// One more than the highest code that a key can have.
constexpr int NUM_KEYS = KEY_MOUSEWHEELDOWN + 1;

// Larger than NUM_KEYS, which is 332 + 1 = 333, so codes 333 to 511 have an entry in the table
// too, with a name such as "&400". A code that may lie outside 0 to 511 has to be checked before
// it is used as an index, as the array's operator[] promises no check.
constexpr int NUM_KEY_NAMES = 512;
// Counts the terminating zero, which leaves 15 characters for a name. The longest one above,
// "mousewheeldown", has 14.
constexpr int KEY_NAME_SIZE = 16;

// Indexed by key code. A code without a name of its own is called "&<code>".
extern const std::array<char[KEY_NAME_SIZE], NUM_KEY_NAMES> g_aaKeyStrings;
