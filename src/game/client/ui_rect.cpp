/*
 * Does the arithmetic of layouts. The splits with a cut scale it, work out two sizes that add up
 * to the original, and go through SplitRows or SplitColumns to HandOut, which writes the results.
 * The Cut functions reuse those splits with this rectangle as one output, and the margins all come
 * down to Inset.
 */
#include "game/client/ui.h"

#include "engine/shared/config.h"

float CUIRect::Scale()
{
	return static_cast<float>(g_Config.m_UiScale) / 100.0f;
}

// The parts are taken by value, so that an output may be the rectangle that they were made from.
static void HandOut(CUIRect First, CUIRect Second, CUIRect *pFirst, CUIRect *pSecond)
{
	// When both outputs are the same rectangle, the second part is the one that remains.
	if(pFirst)
		*pFirst = First;
	if(pSecond)
		*pSecond = Second;
}

void CUIRect::SplitRows(float TopHeight, float BottomHeight, CUIRect *pTop, CUIRect *pBottom) const
{
	// The lower part starts where the upper one ends, so the two leave no gap.
	HandOut({x, y, w, TopHeight}, {x, y + TopHeight, w, BottomHeight}, pTop, pBottom);
}

void CUIRect::SplitColumns(float LeftWidth, float RightWidth, CUIRect *pLeft, CUIRect *pRight) const
{
	HandOut({x, y, LeftWidth, h}, {x + LeftWidth, y, RightWidth, h}, pLeft, pRight);
}

void CUIRect::HSplitMid(CUIRect *pTop, CUIRect *pBottom) const
{
	// Halves follow the rectangle's own size, so the interface scale plays no part.
	SplitRows(h / 2, h / 2, pTop, pBottom);
}

void CUIRect::HSplitTop(float Cut, CUIRect *pTop, CUIRect *pBottom) const
{
	// At a scale of 1.5 a cut of 20 takes 30, leaving 70 of a height of 100.
	SplitRows(Cut * Scale(), h - Cut * Scale(), pTop, pBottom);
}

void CUIRect::HSplitBottom(float Cut, CUIRect *pTop, CUIRect *pBottom) const
{
	SplitRows(h - Cut * Scale(), Cut * Scale(), pTop, pBottom);
}

void CUIRect::VSplitMid(CUIRect *pLeft, CUIRect *pRight) const
{
	SplitColumns(w / 2, w / 2, pLeft, pRight);
}

void CUIRect::VSplitLeft(float Cut, CUIRect *pLeft, CUIRect *pRight) const
{
	SplitColumns(Cut * Scale(), w - Cut * Scale(), pLeft, pRight);
}

void CUIRect::VSplitRight(float Cut, CUIRect *pLeft, CUIRect *pRight) const
{
	SplitColumns(w - Cut * Scale(), Cut * Scale(), pLeft, pRight);
}

void CUIRect::Margin(float Cut, CUIRect *pInner) const
{
	*pInner = Inset(Cut);
}

void CUIRect::VMargin(float Cut, CUIRect *pInner) const
{
	*pInner = Inset(Cut, 0.0f);
}

void CUIRect::HMargin(float Cut, CUIRect *pInner) const
{
	*pInner = Inset(0.0f, Cut);
}

CUIRect CUIRect::CutTop(float Cut)
{
	CUIRect Strip;
	// Passing this as the bottom output shrinks the rectangle in place, so successive cuts stack
	// downwards.
	HSplitTop(Cut, &Strip, this);
	return Strip;
}

CUIRect CUIRect::CutBottom(float Cut)
{
	CUIRect Strip;
	HSplitBottom(Cut, this, &Strip);
	return Strip;
}

CUIRect CUIRect::CutLeft(float Cut)
{
	CUIRect Strip;
	VSplitLeft(Cut, &Strip, this);
	return Strip;
}

CUIRect CUIRect::CutRight(float Cut)
{
	CUIRect Strip;
	VSplitRight(Cut, this, &Strip);
	return Strip;
}

CUIRect CUIRect::Inset(float LeftAndRight, float TopAndBottom) const
{
	const float CutX = LeftAndRight * Scale();
	const float CutY = TopAndBottom * Scale();
	// Each cut is taken from both sides, hence twice from the size: 10 off a width of 100 leaves
	// 80 at scale 1.
	return {x + CutX, y + CutY, w - 2 * CutX, h - 2 * CutY};
}
