/*
 * Turns the scroll value into a visible window in content units, then moves a cursor down through
 * the rows, which callers must request from top to bottom, and scales the visible ones to the
 * screen.
 */
#include "game/editor/panel_rows.h"

#include "game/editor/editor.h"

#include <algorithm>

// Rounding must not hide the last row when the list is scrolled to its end.
static constexpr float FIT_TOLERANCE = 0.01f;

CPanelRows::CPanelRows(CEditor *pEditor, const void *pScrollID, float *pScrollValue, CUIRect Box, float ContentHeight)
{
	const float Scale = CUIRect::Scale();
	if(ContentHeight * Scale > Box.h)
	{
		CUIRect Scroll = Box.CutRight(SCROLLBAR_WIDTH);
		Box.CutRight(SCROLLBAR_GAP);
		Scroll.HMargin(SCROLLBAR_MARGIN, &Scroll);
		*pScrollValue = pEditor->UiDoScrollbarV(pScrollID, &Scroll, *pScrollValue);
		m_Scrolls = true;
	}
	const float VisibleHeight = Box.h / Scale;
	m_Box = Box;
	// Content 300 high in a window of 200, scrolled to 0.5, starts at 50; content that fits gives
	// a negative difference, held at 0.
	m_StartAt = std::max(0.0f, (ContentHeight - VisibleHeight) * *pScrollValue);
	m_StopAt = m_StartAt + VisibleHeight;
}

bool CPanelRows::Next(float Height, CUIRect *pRow)
{
	const float Top = m_Cur;
	m_Cur += Height;
	if(Top < m_StartAt - FIT_TOLERANCE || m_Cur > m_StopAt + FIT_TOLERANCE)
		return false;

	const float Scale = CUIRect::Scale();
	*pRow = {m_Box.x, m_Box.y + (Top - m_StartAt) * Scale, m_Box.w, Height * Scale};
	return true;
}
