// The geometry of a list of the menus or the editor in one frame: rows of equal height that are moved behind a view by
// a scroll value from 0 to 1. When all the rows fit, the value stays 0.
#pragma once

#include "game/client/ui.h"

class CScrolledRows
{
public:
	CScrolledRows() = default;
	CScrolledRows(const CUIRect &View, float RowHeight, int NumRows, float ScrollValue);

	const CUIRect &View() const { return m_View; }
	float ScrollValue() const { return m_ScrollValue; }
	// Whether some rows do not fit, so that there is something to scroll.
	bool Scrolls() const { return m_NumHiddenRows > 0; }

	void ScrollTo(float ScrollValue);
	// Downwards for a positive number.
	void ScrollBy(float Rows);
	// Scrolls by whole rows until this one lies in the view.
	void Reveal(int Row);

	CUIRect RowRect(int Row) const;
	bool IsVisible(const CUIRect &Rect) const;
	// The part of a row or a cell that is not scrolled out of the view.
	CUIRect VisiblePart(CUIRect Rect) const;

private:
	CUIRect m_View;
	float m_RowHeight = 0.0f;
	int m_NumHiddenRows = 0;
	float m_ScrollValue = 0.0f;
};
