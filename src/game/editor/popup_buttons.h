// The commands of the group, layer and quad popups stand at their bottom, one above the other, below the rows.
#pragma once

#include "game/editor/editor.h"

// A button in a strip of 12 units taken off the bottom of the popup's area, after a gap.
inline bool DoBottomButton(
	CEditor *pEditor, CUIRect *pView, float Gap, const void *pID, const char *pText, const char *pToolTip)
{
	constexpr float BUTTON_HEIGHT = 12.0f;
	pView->CutBottom(Gap);
	const CUIRect Button = pView->CutBottom(BUTTON_HEIGHT);
	return pEditor->DoButton_Editor(pID, pText, 0, &Button, 0, pToolTip);
}
