/*
 * Draws a bar and follows its handle with one routine for both directions. DoVertical and
 * DoHorizontal describe their direction as a set of member pointers, and Do works only through
 * those. The caller owns the position and passes the returned value back in the next frame, while
 * the grab offset is kept here between frames.
 */
#include "game/client/ui_scrollbar.h"

#include "game/client/render_tools.h"

static constexpr float RAIL_MARGIN = 5.0f;
static constexpr float ROUNDING = 2.5f;
static constexpr vec4 BAR_COLOR = {1.0f, 1.0f, 1.0f, 0.25f};

// Which members of a rectangle run along a bar and which across it.
struct CUIScrollbar::CAxis
{
	float CUIRect::*m_pStart;
	float CUIRect::*m_pLength;
	float CUIRect::*m_pSide;
	float CUIRect::*m_pThickness;
	float (CUI::*m_pfnMouse)() const;
	// The corners to round on the piece at the start of the thickness, left or top; the other
	// field serves the opposite piece.
	int m_NearCorners;
	int m_FarCorners;
};

float CUIScrollbar::DoVertical(CRenderTools *pRenderTools, const void *pID, const CUIRect &Rect, float Current)
{
	return Do({&CUIRect::y, &CUIRect::h, &CUIRect::x, &CUIRect::w, &CUI::MouseY, CORNER_L, CORNER_R}, pRenderTools, pID,
		Rect, Current);
}

float CUIScrollbar::DoHorizontal(CRenderTools *pRenderTools, const void *pID, const CUIRect &Rect, float Current)
{
	return Do({&CUIRect::x, &CUIRect::w, &CUIRect::y, &CUIRect::h, &CUI::MouseX, CORNER_T, CORNER_B}, pRenderTools, pID,
		Rect, Current);
}

float CUIScrollbar::Do(
	const CAxis &Axis, CRenderTools *pRenderTools, const void *pID, const CUIRect &Rect, float Current)
{
	CUI *pUI = pRenderTools->UI();
	CUIRect Handle = Rect;
	Handle.*Axis.m_pLength = HANDLE_LENGTH * CUI::Scale();
	// At scale 1 a bar 233 long leaves 200 to travel, so a Current of 0.25 puts the handle 50
	// along.
	const float Travel = Rect.*Axis.m_pLength - Handle.*Axis.m_pLength;
	Handle.*Axis.m_pStart += Travel * Current;

	const float Mouse = (pUI->*Axis.m_pfnMouse)();
	// The check on Travel avoids dividing by zero when the handle fills the bar.
	if(pUI->ActiveItem() == pID && Travel > 0.0f)
		Current = std::clamp((Mouse - m_GrabOffset - Rect.*Axis.m_pStart) / Travel, 0.0f, 1.0f);
	// Keeping the offset from the grab stops the handle from jumping its start to the mouse. It is
	// stored before the item is first seen as active above, which happens in the next frame.
	if(pUI->DoDragLogic(pID, pUI->MouseInside(Handle)))
		m_GrabOffset = Mouse - Handle.*Axis.m_pStart;

	const float Margin = RAIL_MARGIN * CUI::Scale();
	CUIRect Rail = Rect;
	Rail.*Axis.m_pSide += Margin;
	Rail.*Axis.m_pThickness -= 2 * Margin;
	pRenderTools->DrawUIRect(Rail, BAR_COLOR, CORNER_NONE, 0.0f);

	// The handle is the two pieces that stand out beside the rail, and a knob on it.
	CUIRect Piece = Handle;
	Piece.*Axis.m_pThickness = Margin;
	pRenderTools->DrawUIRect(Piece, BAR_COLOR, Axis.m_NearCorners, ROUNDING);
	// Moves the same piece to the opposite edge of the bar.
	Piece.*Axis.m_pSide += Rect.*Axis.m_pThickness - Margin;
	pRenderTools->DrawUIRect(Piece, BAR_COLOR, Axis.m_FarCorners, ROUNDING);
	pRenderTools->DrawUIRect(Handle.Inset(RAIL_MARGIN), BAR_COLOR * pUI->ButtonColorMul(pID), CORNER_ALL, ROUNDING);
	return Current;
}
