// The popups of the selected quad and of its selected corners. The rows show fixed-point coordinates in thousandths of
// their value, so that a drag moves a quad by about a world unit a step.
#include "game/editor/editor.h"
#include "game/editor/popup_buttons.h"

#include "base/math.h"

#include <algorithm>
#include <cstdint>

namespace
{
constexpr float DELETE_GAP = 10.0f;
constexpr float BUTTON_GAP = 6.0f;
constexpr int ROW_UNIT = 1000;
constexpr int POSITION_RANGE = 1000000;
constexpr int CORNERS[] = {CQuad::TOP_LEFT, CQuad::TOP_RIGHT, CQuad::BOTTOM_LEFT, CQuad::BOTTOM_RIGHT};

struct CBounds
{
	int m_Left, m_Top, m_Right, m_Bottom;
};

CBounds CornerBounds(const CQuad &Quad)
{
	CBounds Bounds = {INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
	for(int Corner : CORNERS)
	{
		const CPoint &Point = Quad.m_aPoints[Corner];
		Bounds = {std::min(Bounds.m_Left, Point.x), std::min(Bounds.m_Top, Point.y), std::max(Bounds.m_Right, Point.x),
			std::max(Bounds.m_Bottom, Point.y)};
	}
	return Bounds;
}

// Makes the corners an upright box; the pivot stays.
void SetCorners(CQuad *pQuad, const CBounds &Box)
{
	pQuad->m_aPoints[CQuad::TOP_LEFT] = {Box.m_Left, Box.m_Top};
	pQuad->m_aPoints[CQuad::TOP_RIGHT] = {Box.m_Right, Box.m_Top};
	pQuad->m_aPoints[CQuad::BOTTOM_LEFT] = {Box.m_Left, Box.m_Bottom};
	pQuad->m_aPoints[CQuad::BOTTOM_RIGHT] = {Box.m_Right, Box.m_Bottom};
}

// Keeps the quad's width and top edge and gives it the image's shape. A quad so wide that a tall image would take its
// bottom beyond the coordinates ends at their edge.
void FitAspectRatio(CQuad *pQuad, const CEditorImage &Image)
{
	CBounds Box = CornerBounds(*pQuad);
	const int64_t Height = (static_cast<int64_t>(Box.m_Right) - Box.m_Left) * Image.m_Height / Image.m_Width;
	Box.m_Bottom = saturate_to_int(Box.m_Top + Height);
	SetCorners(pQuad, Box);
}

// Rounds the corners but the first toward zero, to multiples of ROW_UNIT; the first stays as it is.
void AlignCorners(CQuad *pQuad)
{
	for(int Corner : {CQuad::TOP_RIGHT, CQuad::BOTTOM_LEFT, CQuad::BOTTOM_RIGHT})
	{
		CPoint &Point = pQuad->m_aPoints[Corner];
		Point = {Point.x / ROW_UNIT * ROW_UNIT, Point.y / ROW_UNIT * ROW_UNIT};
	}
}

// An envelope row shows the index plus one, so that 0 stands for none.
int EnvelopeOf(const CEditorMap &Map, int RowValue)
{
	return std::clamp(RowValue - 1, -1, Map.m_Envelopes.size() - 1);
}

// The image that gives the quad its shape; one whose picture is missing has none.
const CEditorImage *ShapingImage(const CEditorMap &Map, const CLayerQuads &Layer)
{
	if(!Map.m_Images.has_index(Layer.m_Image) || Map.m_Images[Layer.m_Image]->m_Width <= 0)
		return nullptr;
	return Map.m_Images[Layer.m_Image].get();
}

// Changes the corners, from the bottom up; true when one of the commands acted.
bool DoShapeCommands(CEditor *pEditor, const CLayerQuads &Layer, CQuad *pQuad, CUIRect *pView)
{
	static int s_AspectRatioButton = 0;
	const CEditorImage *pImage = ShapingImage(pEditor->m_Map, Layer);
	if(pImage &&
		DoBottomButton(pEditor, pView, DELETE_GAP, &s_AspectRatioButton, "Aspect ratio",
			"Resizes the current Quad based on the aspect ratio of the image"))
	{
		FitAspectRatio(pQuad, *pImage);
		return true;
	}
	static int s_AlignButton = 0;
	if(DoBottomButton(pEditor, pView, BUTTON_GAP, &s_AlignButton, "Align", "Aligns coordinates of the quad points"))
	{
		AlignCorners(pQuad);
		return true;
	}
	static int s_SquareButton = 0;
	if(DoBottomButton(pEditor, pView, BUTTON_GAP, &s_SquareButton, "Square", "Squares the current quad"))
	{
		SetCorners(pQuad, CornerBounds(*pQuad));
		return true;
	}
	return false;
}

// "Delete" and the shape commands; true when one of them acted.
bool DoQuadCommands(CEditor *pEditor, CLayerQuads *pLayer, CQuad *pQuad, CUIRect *pView)
{
	static int s_DeleteButton = 0;
	if(DoBottomButton(pEditor, pView, 0.0f, &s_DeleteButton, "Delete", "Deletes the current quad"))
	{
		pLayer->m_Quads.remove_index(pEditor->m_SelectedQuad);
		pEditor->m_SelectedQuad--;
	}
	else if(!DoShapeCommands(pEditor, *pLayer, pQuad, pView))
		return false;
	pEditor->m_Map.m_Modified = true;
	return true;
}

void DoQuadProperties(CEditor *pEditor, CQuad *pQuad, CUIRect *pView)
{
	enum
	{
		PROP_POS_X,
		PROP_POS_Y,
		PROP_POS_ENV,
		PROP_POS_ENV_OFFSET,
		PROP_COLOR_ENV,
		PROP_COLOR_ENV_OFFSET,
		NUM_PROPS,
	};
	CEditorMap &Map = pEditor->m_Map;
	const CPoint &Pivot = pQuad->m_aPoints[CQuad::PIVOT];
	const int NumEnvelopes = Map.m_Envelopes.size();
	CProperty aProps[] = {
		{"Pos X", Pivot.x / ROW_UNIT, PROPTYPE_INT_SCROLL, -POSITION_RANGE, POSITION_RANGE},
		{"Pos Y", Pivot.y / ROW_UNIT, PROPTYPE_INT_SCROLL, -POSITION_RANGE, POSITION_RANGE},
		{"Pos. Env", pQuad->m_PosEnvelope + 1, PROPTYPE_INT_STEP, 0, NumEnvelopes + 1},
		{"Pos. TO", pQuad->m_PosEnvelopeOffset, PROPTYPE_INT_SCROLL, -POSITION_RANGE, POSITION_RANGE},
		{"Color Env", pQuad->m_ColorEnvelope + 1, PROPTYPE_INT_STEP, 0, NumEnvelopes + 1},
		{"Color TO", pQuad->m_ColorEnvelopeOffset, PROPTYPE_INT_SCROLL, -POSITION_RANGE, POSITION_RANGE},
		{},
	};

	static int s_aIDs[NUM_PROPS] = {};
	int Value = 0;
	const int Prop = pEditor->DoProperties(pView, aProps, s_aIDs, &Value);
	if(Prop == PROP_POS_X || Prop == PROP_POS_Y)
	{
		// The whole quad moves with its pivot. A pivot far outside the rows' range may be a whole range of ints away,
		// and the corners stop at the edge of the coordinates.
		const bool X = Prop == PROP_POS_X;
		const int64_t Move = static_cast<int64_t>(Value) * ROW_UNIT - (X ? Pivot.x : Pivot.y);
		for(CPoint &Point : pQuad->m_aPoints)
		{
			int32_t &Coordinate = X ? Point.x : Point.y;
			Coordinate = saturate_to_int(Coordinate + Move);
		}
		Map.m_Modified = Map.m_Modified || Move != 0;
	}
	else if(Prop == PROP_POS_ENV)
		Map.Assign(&pQuad->m_PosEnvelope, EnvelopeOf(Map, Value));
	else if(Prop == PROP_POS_ENV_OFFSET)
		Map.Assign(&pQuad->m_PosEnvelopeOffset, Value);
	else if(Prop == PROP_COLOR_ENV)
		Map.Assign(&pQuad->m_ColorEnvelope, EnvelopeOf(Map, Value));
	else if(Prop == PROP_COLOR_ENV_OFFSET)
		Map.Assign(&pQuad->m_ColorEnvelopeOffset, Value);
}
} // namespace

int CEditor::PopupQuad(CEditor *pEditor, CUIRect View)
{
	auto *pLayer = static_cast<CLayerQuads *>(pEditor->GetSelectedLayerType(0, LAYERTYPE_QUADS));
	CQuad *pQuad = pEditor->GetSelectedQuad();
	if(!pLayer || !pQuad)
		return 1;
	if(DoQuadCommands(pEditor, pLayer, pQuad, &View))
		return 1;
	DoQuadProperties(pEditor, pQuad, &View);
	return 0;
}

int CEditor::PopupPoint(CEditor *pEditor, CUIRect View)
{
	CQuad *pQuad = pEditor->GetSelectedQuad();
	int Shown = -1; // the highest selected corner
	for(int Corner : CORNERS)
	{
		if(pEditor->m_SelectedPoints & 1 << Corner)
			Shown = Corner;
	}
	if(!pQuad || Shown < 0)
		return 1;

	enum
	{
		PROP_POS_X,
		PROP_POS_Y,
		PROP_COLOR,
		NUM_PROPS,
	};
	const CPoint &Point = pQuad->m_aPoints[Shown];
	CProperty aProps[] = {
		{"Pos X", Point.x / ROW_UNIT, PROPTYPE_INT_SCROLL, -POSITION_RANGE, POSITION_RANGE},
		{"Pos Y", Point.y / ROW_UNIT, PROPTYPE_INT_SCROLL, -POSITION_RANGE, POSITION_RANGE},
		{"Color", PackColor(pQuad->m_aColors[Shown]), PROPTYPE_COLOR, 0, 0},
		{},
	};

	static int s_aIDs[NUM_PROPS] = {};
	int Value = 0;
	const int Prop = pEditor->DoProperties(&View, aProps, s_aIDs, &Value);
	if(Prop < 0)
		return 0;
	CEditorMap &Map = pEditor->m_Map;
	for(int Corner : CORNERS)
	{
		if(!(pEditor->m_SelectedPoints & 1 << Corner))
			continue;
		if(Prop == PROP_POS_X)
			Map.Assign(&pQuad->m_aPoints[Corner].x, Value * ROW_UNIT);
		else if(Prop == PROP_POS_Y)
			Map.Assign(&pQuad->m_aPoints[Corner].y, Value * ROW_UNIT);
		else if(Prop == PROP_COLOR)
		{
			const CColor Color = UnpackColor(Value);
			CColor &Old = pQuad->m_aColors[Corner];
			Map.m_Modified =
				Map.m_Modified || Color.r != Old.r || Color.g != Old.g || Color.b != Old.b || Color.a != Old.a;
			Old = Color;
		}
	}
	return 0;
}
