// The rows of a toolbox panel, whose content may be taller than the toolbox. Rows are laid out from the top in content
// units; a row that does not lie wholly inside the visible window is skipped but keeps its place, so that the scroll
// bar moves the whole list.
#pragma once

#include "game/client/ui.h"

class CEditor;

class CPanelRows
{
public:
	static constexpr float SCROLLBAR_WIDTH = 15.0f;
	static constexpr float SCROLLBAR_GAP = 3.0f;
	static constexpr float SCROLLBAR_MARGIN = 5.0f;

	// Takes a scroll bar off the box's right side when the content does not fit.
	CPanelRows(CEditor *pEditor, const void *pScrollID, float *pScrollValue, CUIRect Box, float ContentHeight);

	// Whether the scroll bar is shown.
	bool Scrolls() const { return m_Scrolls; }
	// Moves on by a row of this height, and gives it when it can be seen.
	bool Next(float Height, CUIRect *pRow);
	void Gap(float Height) { m_Cur += Height; }

private:
	CUIRect m_Box;
	bool m_Scrolls = false;
	float m_StartAt = 0.0f;
	float m_StopAt = 0.0f;
	float m_Cur = 0.0f;
};
