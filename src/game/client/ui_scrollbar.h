// The scroll bars of the menus and the editor, which the menus use as sliders too. Only one bar is dragged at a time,
// so one object serves all those of an interface.
#pragma once

#include "game/client/ui.h"

class CRenderTools;

class CUIScrollbar
{
public:
	static constexpr float HANDLE_LENGTH = 33.0f;

	// These draw a bar and return its position: Current, or from 0 to 1 while the handle is being dragged.
	float DoVertical(CRenderTools *pRenderTools, const void *pID, const CUIRect &Rect, float Current);
	float DoHorizontal(CRenderTools *pRenderTools, const void *pID, const CUIRect &Rect, float Current);

private:
	struct CAxis;

	float Do(const CAxis &Axis, CRenderTools *pRenderTools, const void *pID, const CUIRect &Rect, float Current);

	float m_GrabOffset = 0.0f; // from the handle's start to the mouse
};
