/*
 * Places equal rows behind a view without storing any of them. The constructor counts the whole
 * rows that do not fit, and that count times the scroll value is how many rows the list has moved
 * up. ScrollTo clamps every new value, ScrollBy turns rows into a share of that count, and Reveal
 * measures through RowRect before it scrolls.
 */
#include "game/client/scrolled_rows.h"

#include "base/math.h"

CScrolledRows::CScrolledRows(const CUIRect &View, float RowHeight, int NumRows, float ScrollValue) :
	m_View(View), m_RowHeight(RowHeight),
	m_NumHiddenRows(NumRows - std::clamp(truncate_to_int(View.h / RowHeight), 0, NumRows))
{
	ScrollTo(ScrollValue);
}

void CScrolledRows::ScrollTo(float ScrollValue)
{
	m_ScrollValue = m_NumHiddenRows > 0 ? std::clamp(ScrollValue, 0.0f, 1.0f) : 0.0f;
}

void CScrolledRows::ScrollBy(float Rows)
{
	if(m_NumHiddenRows > 0)
		ScrollTo(m_ScrollValue + Rows / m_NumHiddenRows);
}

void CScrolledRows::Reveal(int Row)
{
	constexpr float TOLERANCE = 0.01f; // of a row: rounding errors are not worth a whole step
	const CUIRect Rect = RowRect(Row);
	const float Above = (m_View.y - Rect.y) / m_RowHeight - TOLERANCE;
	const float Below = (Rect.y + Rect.h - m_View.y - m_View.h) / m_RowHeight - TOLERANCE;
	if(Above > 0.0f)
		ScrollBy(-std::ceil(Above));
	else if(Below > 0.0f)
		ScrollBy(std::ceil(Below));
}

CUIRect CScrolledRows::RowRect(int Row) const
{
	// With 7 of 10 rows hidden and a value of 1, row 9 starts two row heights below the top.
	return {m_View.x, m_View.y + (Row - m_NumHiddenRows * m_ScrollValue) * m_RowHeight, m_View.w, m_RowHeight};
}

bool CScrolledRows::IsVisible(const CUIRect &Rect) const
{
	return Rect.y + Rect.h > m_View.y && Rect.y < m_View.y + m_View.h;
}

CUIRect CScrolledRows::VisiblePart(CUIRect Rect) const
{
	const float Bottom = std::min(Rect.y + Rect.h, m_View.y + m_View.h);
	Rect.y = std::max(Rect.y, m_View.y);
	Rect.h = Bottom - Rect.y;
	return Rect;
}
