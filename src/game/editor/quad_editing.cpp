// The handles of the quads being edited, drawn in the group's mapping over the map view. The pivot's handle moves the
// whole quad, moves the pivot alone (shift) or turns the corners about it (ctrl), and opens the quad popup on a right
// click. Each corner's handle moves the selected corners, or with shift their texture coordinates, and opens the point
// popup on a right click; a click without a drag changes which corners are selected.
#include "game/editor/editor.h"

#include "base/color.h"
#include "base/math.h"
#include "engine/input.h"
#include "engine/keys.h"

namespace
{
enum
{
	QUAD_OP_NONE = 0,
	QUAD_OP_MOVE,
	QUAD_OP_MOVE_PIVOT,
	QUAD_OP_ROTATE,
	QUAD_OP_CONTEXT_MENU,
};

enum
{
	POINT_OP_NONE = 0,
	POINT_OP_MOVE,
	POINT_OP_MOVE_TEXTURE,
	POINT_OP_CONTEXT_MENU,
};

// Handle sizes are in world units at zoom 1, so that the handles keep their size on the screen.
constexpr float HANDLE_SIZE = 5.0f;
constexpr float SELECTION_SIZE = 7.0f;
constexpr float GRAB_DISTANCE_SQUARED = 50.0f;
constexpr float RADIANS_PER_UNIT = 0.002f; // turning, per unit of horizontal mouse movement
constexpr float TEXTURE_PER_UNIT = 0.001f; // texture coordinates, per world unit of mouse movement
constexpr float DRAG_THRESHOLD_SQUARED = 0.5f; // a smaller movement still counts as a click

constexpr float QUAD_POPUP_WIDTH = 120.0f;
constexpr float QUAD_POPUP_HEIGHT = 180.0f;
constexpr float POINT_POPUP_WIDTH = 120.0f;
constexpr float POINT_POPUP_HEIGHT = 150.0f;

constexpr vec4 BLACK = {0.0f, 0.0f, 0.0f, 1.0f};
constexpr vec4 RED = {1.0f, 0.0f, 0.0f, 1.0f};
constexpr vec4 GREEN = {0.0f, 1.0f, 0.0f, 1.0f};

int s_QuadOperation = QUAD_OP_NONE;
vec2 s_LastMouseWorld;
float s_RotateAngle = 0.0f;
CPoint s_RotatePoints[CQuad::NUM_CORNERS];

int s_PointOperation = POINT_OP_NONE;
bool s_Moved = false;

// The popups' ids.
int s_QuadPopup;
int s_PointPopup;

// The handle being dragged, and whether it was drawn in this frame. One that was not has lost its quad, for instance
// to a map loaded by a key during the drag, and its drag is ended: nobody else would see the release.
const void *s_pDraggedHandle = nullptr;
bool s_DraggedHandleSeen = false;

int ToFixed(float WorldUnits)
{
	return truncate_to_int(WorldUnits * FIXED_ONE);
}

// Moves a point by a fixed-point amount; true when it moved.
bool MovePoint(CPoint *pPoint, int dx, int dy)
{
	const CPoint Old = *pPoint;
	pPoint->x = saturating_add(pPoint->x, dx);
	pPoint->y = saturating_add(pPoint->y, dy);
	return pPoint->x != Old.x || pPoint->y != Old.y;
}

// The corner below or above, which shares a corner's texture u, and the one beside it, which shares its v.
int SameColumn(int Corner)
{
	return (Corner + 2) % CQuad::NUM_CORNERS;
}

int SameRow(int Corner)
{
	return Corner ^ 1;
}

void DrawSquare(IGraphics *pGraphics, vec2 Center, float Size, const vec4 &Color)
{
	pGraphics->QuadsBegin();
	pGraphics->SetColor(Color.r, Color.g, Color.b, Color.a);
	pGraphics->DrawQuad(Center.x, Center.y, Size, Size);
	pGraphics->QuadsEnd();
}

// A corner set belongs to one quad: selecting another quad starts it afresh.
void SelectQuad(CEditor *pEditor, int Index)
{
	if(pEditor->m_SelectedQuad != Index)
		pEditor->m_SelectedPoints = 0;
	pEditor->m_SelectedQuad = Index;
}

void StartHandleDrag(CEditor *pEditor, const void *pID)
{
	pEditor->UI()->SetActiveItem(pID);
	s_pDraggedHandle = pID;
	s_DraggedHandleSeen = true;
}

void EndHandleDrag(CEditor *pEditor)
{
	pEditor->UI()->SetActiveItem(nullptr);
	pEditor->m_LockMouse = false;
	s_pDraggedHandle = nullptr;
	s_QuadOperation = QUAD_OP_NONE;
	s_PointOperation = POINT_OP_NONE;
}

bool IsGrabbable(const CEditor *pEditor, vec2 Point)
{
	const vec2 Mouse(pEditor->m_UI.MouseWorldX(), pEditor->m_UI.MouseWorldY());
	const vec2 Distance = (Point - Mouse) / pEditor->m_WorldZoom;
	return dot(Distance, Distance) < GRAB_DISTANCE_SQUARED;
}

// Ends a handle's drag once its button is let go; the right button's opens the handle's popup at the mouse. True when
// the left button was let go.
bool EndDragOnRelease(CEditor *pEditor, bool ContextMenu, int *pPopupID, vec2 PopupSize, CEditor::FPopupFunc pfnPopup)
{
	CUI *pUI = pEditor->UI();
	if(ContextMenu)
	{
		if(!pUI->MouseButton(CUI::BUTTON_RIGHT))
		{
			pEditor->UiInvokePopupMenu(pPopupID, 0, pUI->MouseX(), pUI->MouseY(), PopupSize.x, PopupSize.y, pfnPopup);
			EndHandleDrag(pEditor);
		}
		return false;
	}
	if(pUI->MouseButton(CUI::BUTTON_LEFT))
		return false;
	EndHandleDrag(pEditor);
	return true;
}

// Moves, shifts the pivot of or turns the quad being dragged by the mouse's movement in fixed point. True when any of
// its points moved.
bool DragQuad(CQuad *pQuad, int dx, int dy, float MouseDeltaX)
{
	CPoint *pPivot = &pQuad->m_aPoints[CQuad::PIVOT];
	bool Changed = false;
	if(s_QuadOperation == QUAD_OP_MOVE)
	{
		for(CPoint &Point : pQuad->m_aPoints)
			Changed |= MovePoint(&Point, dx, dy);
	}
	else if(s_QuadOperation == QUAD_OP_MOVE_PIVOT)
		Changed = MovePoint(pPivot, dx, dy);
	else if(s_QuadOperation == QUAD_OP_ROTATE)
	{
		const vec2 Center = pPivot->ToVec2();
		for(int i = 0; i < CQuad::NUM_CORNERS; i++)
		{
			vec2 Turned = s_RotatePoints[i].ToVec2();
			Rotate(&Center, &Turned, s_RotateAngle);
			const CPoint New = {ToFixed(Turned.x), ToFixed(Turned.y)};
			Changed |= New.x != pQuad->m_aPoints[i].x || New.y != pQuad->m_aPoints[i].y;
			pQuad->m_aPoints[i] = New;
		}
		s_RotateAngle += MouseDeltaX * RADIANS_PER_UNIT;
	}
	return Changed;
}

// A press on a pivot's handle: the left button moves the quad, with shift its pivot alone, with ctrl turns its corners
// about the pivot; the right button opens the quad popup when it is let go.
void StartQuadDrag(CEditor *pEditor, CQuad *pQuad, int Index, const void *pID, vec2 Mouse)
{
	const bool Left = pEditor->UI()->MouseButton(CUI::BUTTON_LEFT);
	if(!Left && !pEditor->UI()->MouseButton(CUI::BUTTON_RIGHT))
		return;
	StartHandleDrag(pEditor, pID);
	SelectQuad(pEditor, Index);
	if(!Left)
	{
		s_QuadOperation = QUAD_OP_CONTEXT_MENU;
		return;
	}
	s_LastMouseWorld = Mouse;
	if(pEditor->ShiftHeld())
		s_QuadOperation = QUAD_OP_MOVE_PIVOT;
	else if(pEditor->ControlHeld())
	{
		s_QuadOperation = QUAD_OP_ROTATE;
		std::copy_n(pQuad->m_aPoints, CQuad::NUM_CORNERS, s_RotatePoints);
		s_RotateAngle = 0.0f;
		pEditor->m_LockMouse = true;
	}
	else
		s_QuadOperation = QUAD_OP_MOVE;
}

// A press on a corner's handle: the left button moves the selected corners, with shift their texture coordinates; the
// right button opens the point popup when it is let go. A corner that was not selected becomes the selection, or joins
// it with shift, and its drag counts as moved at once.
void StartPointDrag(CEditor *pEditor, int QuadIndex, const void *pID, int Bit)
{
	const bool Left = pEditor->UI()->MouseButton(CUI::BUTTON_LEFT);
	if(!Left && !pEditor->UI()->MouseButton(CUI::BUTTON_RIGHT))
		return;
	StartHandleDrag(pEditor, pID);
	SelectQuad(pEditor, QuadIndex);
	s_Moved = false;
	if(!Left)
		s_PointOperation = POINT_OP_CONTEXT_MENU;
	else if(pEditor->ShiftHeld())
	{
		s_PointOperation = POINT_OP_MOVE_TEXTURE;
		pEditor->m_LockMouse = true;
	}
	else
		s_PointOperation = POINT_OP_MOVE;

	if(!(pEditor->m_SelectedPoints & Bit))
	{
		pEditor->m_SelectedPoints = pEditor->ShiftHeld() ? pEditor->m_SelectedPoints | Bit : Bit;
		s_Moved = true;
	}
}
} // namespace

void CEditor::DoQuadHandles(CLayerQuads *pLayer)
{
	s_DraggedHandleSeen = false;
	if(pLayer)
	{
		Graphics()->TextureSet(IGraphics::NO_TEXTURE);
		for(int i = 0; i < pLayer->m_Quads.size(); i++)
		{
			CQuad *pQuad = &pLayer->m_Quads[i];
			for(int Corner = 0; Corner < CQuad::NUM_CORNERS; Corner++)
				DoQuadPoint(pQuad, i, Corner);
			DoQuad(pQuad, i);
		}
	}

	if(s_pDraggedHandle && UI()->ActiveItem() == s_pDraggedHandle && !s_DraggedHandleSeen)
		EndHandleDrag(this);
}

void CEditor::DoQuad(CQuad *pQuad, int Index)
{
	CPoint *pPivot = &pQuad->m_aPoints[CQuad::PIVOT];
	const void *pID = pPivot;
	const vec2 Mouse(UI()->MouseWorldX(), UI()->MouseWorldY());
	if(IsGrabbable(this, pPivot->ToVec2()))
		UI()->SetHotItem(pID);
	if(m_SelectedQuad == Index)
		DrawSquare(Graphics(), pPivot->ToVec2(), SELECTION_SIZE * m_WorldZoom, BLACK);

	vec4 Color = COLOR_WHITE;
	if(UI()->ActiveItem() == pID)
	{
		s_DraggedHandleSeen = true;
		const int dx = ToFixed(Mouse.x - s_LastMouseWorld.x);
		const int dy = ToFixed(Mouse.y - s_LastMouseWorld.y);
		if(DragQuad(pQuad, dx, dy, m_MouseDeltaX))
			m_Map.m_Modified = true;
		s_LastMouseWorld = Mouse;
		EndDragOnRelease(this, s_QuadOperation == QUAD_OP_CONTEXT_MENU, &s_QuadPopup,
			vec2(QUAD_POPUP_WIDTH, QUAD_POPUP_HEIGHT), PopupQuad);
	}
	else if(UI()->HotItem() == pID)
	{
		ms_pUiGotContext = pID;
		m_pTooltip = "Left mouse button to move. Hold shift to move pivot. Hold ctrl to rotate.";
		StartQuadDrag(this, pQuad, Index, pID, Mouse);
	}
	else
		Color = GREEN;

	DrawSquare(Graphics(), pPivot->ToVec2(), HANDLE_SIZE * m_WorldZoom, Color);
}

// Moves the selected corners by a movement in world units. True when any of them moved.
static bool MoveSelectedCorners(CQuad *pQuad, int SelectedPoints, vec2 Movement)
{
	bool Changed = false;
	for(int i = 0; i < CQuad::NUM_CORNERS; i++)
	{
		if(SelectedPoints & (1 << i))
			Changed |= MovePoint(&pQuad->m_aPoints[i], ToFixed(Movement.x), ToFixed(Movement.y));
	}
	return Changed;
}

// Whole columns take the change of u and whole rows the change of v, which keeps the mapping rectangular. True when
// any texture coordinate moved.
static bool MoveSelectedTexCoords(CQuad *pQuad, int SelectedPoints, vec2 Movement)
{
	int ColumnsMoved = 0;
	int RowsMoved = 0;
	for(int i = 0; i < CQuad::NUM_CORNERS; i++)
	{
		if(SelectedPoints & (1 << i))
		{
			ColumnsMoved |= 1 << i | 1 << SameColumn(i);
			RowsMoved |= 1 << i | 1 << SameRow(i);
		}
	}
	const int du = ToFixed(Movement.x * TEXTURE_PER_UNIT);
	const int dv = ToFixed(Movement.y * TEXTURE_PER_UNIT);
	bool Changed = false;
	for(int i = 0; i < CQuad::NUM_CORNERS; i++)
		Changed |= MovePoint(&pQuad->m_aTexCoords[i], ColumnsMoved & (1 << i) ? du : 0, RowsMoved & (1 << i) ? dv : 0);
	return Changed;
}

// Once the mouse has gone further than a click, the drag of a corner's handle moves the selected corners or their
// texture coordinates. True when any of them moved.
static bool DragCorners(CQuad *pQuad, int SelectedPoints, vec2 Movement)
{
	if(!s_Moved && dot(Movement, Movement) > DRAG_THRESHOLD_SQUARED)
		s_Moved = true;
	if(s_Moved && s_PointOperation == POINT_OP_MOVE)
		return MoveSelectedCorners(pQuad, SelectedPoints, Movement);
	if(s_Moved && s_PointOperation == POINT_OP_MOVE_TEXTURE)
		return MoveSelectedTexCoords(pQuad, SelectedPoints, Movement);
	return false;
}

void CEditor::DoQuadPoint(CQuad *pQuad, int QuadIndex, int V)
{
	CPoint *pPoint = &pQuad->m_aPoints[V];
	const void *pID = pPoint;
	const int Bit = 1 << V;
	if(IsGrabbable(this, pPoint->ToVec2()))
		UI()->SetHotItem(pID);
	if(m_SelectedQuad == QuadIndex && (m_SelectedPoints & Bit))
		DrawSquare(Graphics(), pPoint->ToVec2(), SELECTION_SIZE * m_WorldZoom, BLACK);

	vec4 Color = COLOR_WHITE;
	if(UI()->ActiveItem() == pID)
	{
		s_DraggedHandleSeen = true;
		if(DragCorners(pQuad, m_SelectedPoints, vec2(m_MouseDeltaWx, m_MouseDeltaWy)))
			m_Map.m_Modified = true;
		const bool Released = EndDragOnRelease(this, s_PointOperation == POINT_OP_CONTEXT_MENU, &s_PointPopup,
			vec2(POINT_POPUP_WIDTH, POINT_POPUP_HEIGHT), PopupPoint);
		// A click on a corner that was already selected.
		if(Released && !s_Moved)
			m_SelectedPoints = ShiftHeld() ? m_SelectedPoints ^ Bit : Bit;
	}
	else if(UI()->HotItem() == pID)
	{
		ms_pUiGotContext = pID;
		m_pTooltip = "Left mouse button to move. Hold shift to move the texture.";
		StartPointDrag(this, QuadIndex, pID, Bit);
	}
	else
		Color = RED;

	DrawSquare(Graphics(), pPoint->ToVec2(), HANDLE_SIZE * m_WorldZoom, Color);
}
