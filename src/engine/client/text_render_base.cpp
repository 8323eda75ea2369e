/*
 * Reduces drawing, measuring and line counting to one TextEx call on a local cursor, whose final
 * state holds the measured results. The font set arguments are ignored.
 */
#include "engine/client/text_render_base.h"

void CTextRenderBase::SetCursor(CTextCursor *pCursor, float x, float y, float FontSize, int Flags)
{
	*pCursor = {.m_Flags = Flags, .m_StartX = x, .m_StartY = y, .m_X = x, .m_Y = y, .m_FontSize = FontSize};
}

void CTextRenderBase::Text(void *, float x, float y, float Size, const char *pText, int MaxWidth)
{
	CTextCursor Cursor;
	SetCursor(&Cursor, x, y, Size, TEXTFLAG_RENDER);
	// SetCursor replaces the whole cursor, so the width must be set after it.
	Cursor.m_LineWidth = static_cast<float>(MaxWidth);
	TextEx(&Cursor, pText, -1);
}

float CTextRenderBase::TextWidth(void *, float Size, const char *pText, int Length)
{
	CTextCursor Cursor;
	SetCursor(&Cursor, 0.0f, 0.0f, Size, 0);
	TextEx(&Cursor, pText, Length);
	// The pen started at 0, so its end position is the width.
	return Cursor.m_X;
}

int CTextRenderBase::TextLineCount(void *, float Size, const char *pText, float LineWidth)
{
	CTextCursor Cursor;
	SetCursor(&Cursor, 0.0f, 0.0f, Size, 0);
	Cursor.m_LineWidth = LineWidth;
	TextEx(&Cursor, pText, -1);
	return Cursor.m_LineCount;
}
