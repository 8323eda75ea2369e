// One line of UTF-8 text being typed. Lengths and cursors count bytes; a cursor stands between code points.
#pragma once

#include "engine/input.h"

class CLineInput
{
public:
	static constexpr int BUFFER_SIZE = 256;

	// Applies one event to a text that the caller owns: a typed character, backspace, delete, left, right, home or
	// end. A character that does not fit is dropped. Returns whether the text changed.
	static bool Manipulate(IInput::CEvent Event, char *pText, int TextSize, int *pLength, int *pCursor);

	void Clear() { Set(""); }
	// Leaves the cursor at the end.
	void Set(const char *pText);
	bool ProcessInput(IInput::CEvent Event);

	const char *Text() const { return m_aText; }
	int Length() const { return m_Length; }
	int Cursor() const { return m_Cursor; }
	void SetCursor(int Cursor);

private:
	char m_aText[BUFFER_SIZE] = "";
	int m_Length = 0;
	int m_Cursor = 0;
};
