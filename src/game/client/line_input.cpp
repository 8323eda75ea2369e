/*
 * Edits a line of UTF-8 text in place and keeps its byte length and cursor in step with it. One
 * event may first insert its character and then, if it is a press, act as an editing key on the
 * result. ProcessInput runs this on the object's own buffer, while Manipulate also serves a text
 * kept elsewhere.
 */
#include "game/client/line_input.h"

#include "base/mem.h"
#include "base/str.h"
#include "base/utf8.h"

#include <algorithm>

static bool IsPrintable(int CodePoint)
{
	constexpr int DELETE_CHARACTER = 127;
	return CodePoint >= ' ' && CodePoint != DELETE_CHARACTER;
}

static bool Insert(int CodePoint, char *pText, int TextSize, int &Length, int &Cursor)
{
	char aEncoded[UTF8_MAX_BYTES];
	const int Size = str_utf8_encode(aEncoded, CodePoint);
	// Length leaves out the terminator: with a TextSize of 256 and a Length of 254, one more byte
	// fits, two do not.
	if(Size == 0 || Length + Size >= TextSize)
		return false;
	// The extra byte takes the terminator along with the tail.
	mem_move(pText + Cursor + Size, pText + Cursor, Length - Cursor + 1);
	mem_copy(pText + Cursor, aEncoded, Size);
	Cursor += Size;
	Length += Size;
	return true;
}

static bool Erase(int Start, int End, char *pText, int &Length, int &Cursor)
{
	mem_move(pText + Start, pText + End, Length - End + 1);
	Length -= End - Start;
	Cursor = Start;
	// An empty range moves the text onto itself and counts as no change.
	return End > Start;
}

static bool PressKey(int Key, char *pText, int &Length, int &Cursor)
{
	const int Previous = str_utf8_rewind(pText, Cursor);
	const int Next = std::min(str_utf8_forward(pText, Cursor), Length);
	switch(Key)
	{
	case KEY_BACKSPACE: return Erase(Previous, Cursor, pText, Length, Cursor);
	case KEY_DELETE: return Erase(Cursor, Next, pText, Length, Cursor);
	case KEY_LEFT: Cursor = Previous; break;
	case KEY_RIGHT: Cursor = Next; break;
	case KEY_HOME: Cursor = 0; break;
	case KEY_END: Cursor = Length; break;
	}
	return false;
}

bool CLineInput::Manipulate(IInput::CEvent Event, char *pText, int TextSize, int *pLength, int *pCursor)
{
	*pCursor = std::clamp(*pCursor, 0, *pLength);
	bool Changed = IsPrintable(Event.m_Unicode) && Insert(Event.m_Unicode, pText, TextSize, *pLength, *pCursor);
	if(Event.m_Flags & IInput::FLAG_PRESS)
		Changed |= PressKey(Event.m_Key, pText, *pLength, *pCursor);
	return Changed;
}

void CLineInput::Set(const char *pText)
{
	str_copy(m_aText, pText);
	// Measured on the copy, so that a text cut to fit gets the length of what was kept.
	m_Length = str_length(m_aText);
	m_Cursor = m_Length;
}

bool CLineInput::ProcessInput(IInput::CEvent Event)
{
	return Manipulate(Event, m_aText, BUFFER_SIZE, &m_Length, &m_Cursor);
}

void CLineInput::SetCursor(int Cursor)
{
	m_Cursor = std::clamp(Cursor, 0, m_Length);
}
