// Code points in UTF-8 text. The functions are lenient (over-long forms and surrogates pass), and none of them
// reads past the terminator, whatever the bytes are.
#pragma once

constexpr int UTF8_MAX_BYTES = 4;

// Returns the code point at the cursor and moves the cursor behind it; the terminator is returned as 0 and is
// stepped over too. Malformed input gives -1; a sequence cut short leaves the cursor on the terminator.
int str_utf8_decode(const char **ppCursor);

// Writes up to UTF8_MAX_BYTES bytes and no terminator. Returns their number: 0 for what is not a code point.
int str_utf8_encode(char *pBuffer, int CodePoint);

// Whether every lead byte has the continuation bytes that it announces.
bool str_utf8_check(const char *pText);

// The index of the previous or next code point. Both stay inside the text.
int str_utf8_rewind(const char *pText, int Index);
int str_utf8_forward(const char *pText, int Index);
