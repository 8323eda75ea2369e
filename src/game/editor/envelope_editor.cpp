// The envelope editor, the panel at the bottom of the editor screen. Its tool bar creates, picks, names and deletes
// envelopes and chooses the channels shown; below it a bar of buttons between the points switches the curve from
// each point to the next; the rest shows the channels' curves over one period, where points are added with a right
// click, dragged and deleted. A colour envelope also shows its colours in a strip above the curves.
#include "game/editor/editor.h"

#include "base/math.h"
#include "base/str.h"
#include "engine/input.h"
#include "engine/keys.h"
#include "game/localization.h"

#include <iterator>

namespace
{
constexpr float BAR_HEIGHT = 15.0f;
constexpr float BAR_MARGIN = 2.0f;
constexpr float COLOR_BAR_HEIGHT = 20.0f;
constexpr float BUTTON_WIDTH = 50.0f;
constexpr float SMALL_BUTTON_WIDTH = 15.0f;
constexpr float SELECTOR_WIDTH = 60.0f;
constexpr float NAME_LABEL_WIDTH = 35.0f;
constexpr float NAME_BOX_WIDTH = 80.0f;
constexpr float FONT_SIZE = 10.0f;
constexpr float HANDLE_SIZE = 4.0f;

constexpr float MILLISECONDS = 1000.0f;
constexpr float PRECISE_VALUE_PER_UNIT = 0.001f; // with ctrl, per unit of mouse movement
constexpr float FIRST_CURVE_TIME = 0.000001f;
constexpr float HOT_BRIGHTNESS = 100.0f;
constexpr float INACTIVE_BRIGHTNESS = 0.5f;

constexpr int POS_CHANNELS = 3;
constexpr int COLOR_CHANNELS = 4;
constexpr int FULL = FIXED_ONE;

constexpr char CURVE_LETTERS[NUM_CURVETYPES + 1] = "NLSFM";
constexpr vec3 CHANNEL_COLORS[CEnvPoint::MAX_CHANNELS] = {
	{1.0f, 0.2f, 0.2f}, {0.2f, 1.0f, 0.2f}, {0.2f, 0.2f, 1.0f}, {1.0f, 1.0f, 0.2f}};

struct CChannelButton
{
	const char *m_pLabel;
	const char *m_pTooltip;
};

constexpr CChannelButton POS_CHANNEL_BUTTONS[POS_CHANNELS] = {
	{"X", "X-axis of the envelope"},
	{"Y", "Y-axis of the envelope"},
	{"R", "Rotation of the envelope"},
};

constexpr CChannelButton COLOR_CHANNEL_BUTTONS[COLOR_CHANNELS] = {
	{"R", "Red value of the envelope"},
	{"G", "Green value of the envelope"},
	{"B", "Blue value of the envelope"},
	{"A", "Alpha value of the envelope"},
};

// A bit per channel.
int s_ActiveChannels = CEnvelope::ALL_CHANNELS;

// The point handle being dragged, and whether it was drawn in this frame; see the quads' handles.
const void *s_pDraggedPoint = nullptr;
bool s_DraggedPointSeen = false;

bool IsColorEnvelope(const CEnvelope &Envelope)
{
	return Envelope.m_Channels == COLOR_CHANNELS;
}

// A curve type that a map may hold but that has no button behaves, and is shown, as linear.
int ShownCurveType(int CurveType)
{
	return CurveType >= 0 && CurveType < NUM_CURVETYPES ? CurveType : CURVETYPE_LINEAR;
}

// The curve view of one envelope in one frame: where a time and a value are drawn.
class CCurveView
{
public:
	CCurveView(CEditor *pEditor, CEnvelope *pEnvelope, const CUIRect &View, const CUIRect &ColorBar);

	// The time and value of the point handle under the mouse or being dragged, if any.
	void Run(const CUIRect &CurveBar, vec2 *pHotPoint);

private:
	IGraphics *Graphics() const { return m_pEditor->Graphics(); }
	CUI *UI() const { return m_pEditor->UI(); }
	array<CEnvPoint> &Points() const { return m_pEnvelope->m_Points; }

	float TimeX(int Milliseconds) const { return m_View.x + Milliseconds / MILLISECONDS / m_EndTime * m_View.w; }
	float ValueY(float Value) const { return m_View.y + m_View.h - (Value - m_Bottom) / (m_Top - m_Bottom) * m_View.h; }

	void AddPointAtMouse();
	void DrawCurves();
	void DoCurveButtons(const CUIRect &CurveBar);
	void DrawColorBar();
	void DoPointHandles(vec2 *pHotPoint);
	// True when the point was deleted.
	bool DoPointHandle(int Index, int Channel, vec2 *pHotPoint);
	void DragPoint(int Index, int Channel);
	// The time that a point may take: after the one before it and before the one after it.
	int LimitTime(int Index, int Time) const;

	CEditor *m_pEditor;
	CEnvelope *m_pEnvelope;
	CUIRect m_View;
	CUIRect m_ColorBar;
	float m_EndTime = 1.0f; // seconds
	float m_Bottom = 0.0f;
	float m_Top = 1.0f;
	float m_TimeScale = 0.0f; // seconds per interface unit
	float m_ValueScale = 0.0f; // value per interface unit
};

CCurveView::CCurveView(CEditor *pEditor, CEnvelope *pEnvelope, const CUIRect &View, const CUIRect &ColorBar) :
	m_pEditor(pEditor), m_pEnvelope(pEnvelope), m_View(View), m_ColorBar(ColorBar)
{
	// Whatever the points say, the view shows at least a second and at least the values from 0 to 1.
	if(!Points().empty())
	{
		m_EndTime = std::max(Points()[Points().size() - 1].m_Time / MILLISECONDS, 1.0f);
		pEnvelope->FindTopBottom(s_ActiveChannels);
		m_Bottom = std::min(pEnvelope->m_Bottom, 0.0f);
		m_Top = std::max(pEnvelope->m_Top, 1.0f);
	}
	m_TimeScale = m_EndTime / m_View.w;
	m_ValueScale = (m_Top - m_Bottom) / m_View.h;
}

void CCurveView::Run(const CUIRect &CurveBar, vec2 *pHotPoint)
{
	static int s_CurveViewID;
	if(UI()->MouseInside(m_View))
		UI()->SetHotItem(&s_CurveViewID);
	if(UI()->HotItem() == &s_CurveViewID)
	{
		m_pEditor->m_pTooltip = "Press right mouse button to create a new point";
		if(UI()->MouseButtonClicked(CUI::BUTTON_RIGHT))
			AddPointAtMouse();
	}

	DrawCurves();
	DoCurveButtons(CurveBar);
	DrawColorBar();
	DoPointHandles(pHotPoint);
}

void CCurveView::AddPointAtMouse()
{
	const float Fraction = (UI()->MouseX() - m_View.x) / m_View.w;
	const int Time = truncate_to_int(Fraction * m_EndTime * MILLISECONDS);
	float aValues[CEnvPoint::MAX_CHANNELS] = {};
	m_pEnvelope->Eval(Time / MILLISECONDS, aValues);
	m_pEnvelope->AddPoint(Time, truncate_to_int(aValues[0] * FULL), truncate_to_int(aValues[1] * FULL),
		truncate_to_int(aValues[2] * FULL), truncate_to_int(aValues[3] * FULL));
	m_pEditor->m_Map.m_Modified = true;
}

void CCurveView::DrawCurves()
{
	// A line for each pixel of the view's width on the screen.
	const int Steps = truncate_to_int(m_View.w / UI()->Screen().w * Graphics()->m_ScreenWidth);
	UI()->ClipEnable(m_View);
	Graphics()->TextureSet(IGraphics::NO_TEXTURE);
	Graphics()->LinesBegin();
	for(int c = 0; c < m_pEnvelope->m_Channels; c++)
	{
		const vec3 &Color = CHANNEL_COLORS[c];
		const float Brightness = s_ActiveChannels & (1 << c) ? 1.0f : INACTIVE_BRIGHTNESS;
		Graphics()->SetColor(Color.r * Brightness, Color.g * Brightness, Color.b * Brightness, 1.0f);

		float aValues[CEnvPoint::MAX_CHANNELS] = {};
		m_pEnvelope->Eval(FIRST_CURVE_TIME, aValues);
		vec2 From(m_View.x, ValueY(aValues[c]));
		for(int k = 1; k <= Steps; k++)
		{
			const float Fraction = static_cast<float>(k) / Steps;
			m_pEnvelope->Eval(Fraction * m_EndTime, aValues);
			const vec2 To(m_View.x + Fraction * m_View.w, ValueY(aValues[c]));
			Graphics()->DrawLine(From.x, From.y, To.x, To.y);
			From = To;
		}
	}
	Graphics()->LinesEnd();
	UI()->ClipDisable();
}

void CCurveView::DoCurveButtons(const CUIRect &CurveBar)
{
	for(int i = 0; i + 1 < Points().size(); i++)
	{
		CEnvPoint &Point = Points()[i];
		const float Middle = (TimeX(Point.m_Time) + TimeX(Points()[i + 1].m_Time)) / 2.0f;
		const CUIRect Button = {Middle - CurveBar.h / 2.0f, CurveBar.y, CurveBar.h, CurveBar.h};
		const int CurveType = ShownCurveType(Point.m_CurveType);
		const char aLabel[] = {CURVE_LETTERS[CurveType], '\0'};
		if(m_pEditor->DoButton_Editor(&Point.m_CurveType, aLabel, 0, &Button, 0, "Switch curve type"))
		{
			Point.m_CurveType = (CurveType + 1) % NUM_CURVETYPES;
			m_pEditor->m_Map.m_Modified = true;
		}
	}
}

void CCurveView::DrawColorBar()
{
	if(!IsColorEnvelope(*m_pEnvelope) || Points().size() < 2)
		return;

	Graphics()->TextureSet(IGraphics::NO_TEXTURE);
	Graphics()->QuadsBegin();
	for(int i = 0; i + 1 < Points().size(); i++)
	{
		const CEnvPoint &From = Points()[i];
		const CEnvPoint &To = Points()[i + 1];
		const auto Corner = [](int Index, const CEnvPoint &Point) {
			return IGraphics::CColorVertex{Index, FromFixed(Point.m_aValues[0]), FromFixed(Point.m_aValues[1]),
				FromFixed(Point.m_aValues[2]), FromFixed(Point.m_aValues[3])};
		};
		// Clockwise from the top left: the left side has this point's colour, the right side the next one's.
		const IGraphics::CColorVertex aColors[] = {Corner(0, From), Corner(1, To), Corner(2, To), Corner(3, From)};
		Graphics()->SetColorVertex(aColors, std::size(aColors));
		const float Left = TimeX(From.m_Time);
		Graphics()->DrawQuadTL(Left, m_ColorBar.y, TimeX(To.m_Time) - Left, m_ColorBar.h);
	}
	Graphics()->QuadsEnd();
}

void CCurveView::DoPointHandles(vec2 *pHotPoint)
{
	Graphics()->TextureSet(IGraphics::NO_TEXTURE);
	for(int c = 0; c < m_pEnvelope->m_Channels; c++)
	{
		if(!(s_ActiveChannels & (1 << c)))
			continue;
		for(int i = 0; i < Points().size(); i++)
		{
			// The points after a deleted one have moved; they are handled in the next frame.
			if(DoPointHandle(i, c, pHotPoint))
				return;
		}
	}
}

bool CCurveView::DoPointHandle(int Index, int Channel, vec2 *pHotPoint)
{
	CEnvPoint &Point = Points()[Index];
	const void *pID = &Point.m_aValues[Channel];
	const vec2 Center(TimeX(Point.m_Time), ValueY(FromFixed(Point.m_aValues[Channel])));
	const CUIRect Handle = {Center.x - HANDLE_SIZE / 2.0f, Center.y - HANDLE_SIZE / 2.0f, HANDLE_SIZE, HANDLE_SIZE};
	if(UI()->MouseInside(Handle))
		UI()->SetHotItem(pID);

	const vec3 &Color = CHANNEL_COLORS[Channel];
	float Brightness = 1.0f;
	if(UI()->ActiveItem() == pID)
	{
		s_DraggedPointSeen = true;
		if(UI()->MouseButton(CUI::BUTTON_LEFT))
			DragPoint(Index, Channel);
		else
		{
			UI()->SetActiveItem(nullptr);
			s_pDraggedPoint = nullptr;
		}
		Brightness = HOT_BRIGHTNESS;
	}
	else if(UI()->HotItem() == pID)
	{
		m_pEditor->m_pTooltip = "Left mouse to drag. Hold ctrl to be more precise. Hold shift to alter time point "
								"aswell. Right click to delete.";
		if(UI()->MouseButton(CUI::BUTTON_LEFT))
		{
			UI()->SetActiveItem(pID);
			s_pDraggedPoint = pID;
			s_DraggedPointSeen = true;
		}
		else if(UI()->MouseButtonClicked(CUI::BUTTON_RIGHT))
		{
			// Once per click: the next point takes this one's place, and would go too while the button is held.
			Points().remove_index(Index);
			m_pEditor->m_Map.m_Modified = true;
			return true;
		}
		Brightness = HOT_BRIGHTNESS;
	}

	if(Brightness == HOT_BRIGHTNESS)
		*pHotPoint = {Point.m_Time / MILLISECONDS, FromFixed(Point.m_aValues[Channel])};
	const vec2 Shown(TimeX(Point.m_Time), ValueY(FromFixed(Point.m_aValues[Channel])));
	Graphics()->QuadsBegin();
	Graphics()->SetColor(std::min(Color.r * Brightness, 1.0f), std::min(Color.g * Brightness, 1.0f),
		std::min(Color.b * Brightness, 1.0f), 1.0f);
	Graphics()->DrawQuad(Shown.x, Shown.y, HANDLE_SIZE, HANDLE_SIZE);
	Graphics()->QuadsEnd();
	return false;
}

void CCurveView::DragPoint(int Index, int Channel)
{
	CEnvPoint &Point = Points()[Index];
	const CEnvPoint Old = Point;
	const bool Precise = m_pEditor->ControlHeld();
	const float dx = m_pEditor->m_MouseDeltaX;
	const float dy = m_pEditor->m_MouseDeltaY;

	const float ValueChange = Precise ? dy * PRECISE_VALUE_PER_UNIT : dy * m_ValueScale;
	Point.m_aValues[Channel] = saturating_sub(Point.m_aValues[Channel], truncate_to_int(ValueChange * FULL));
	// The first point stays at the start of the period.
	if(m_pEditor->ShiftHeld() && Index > 0)
	{
		const int TimeChange = Precise ? truncate_to_int(dx) : truncate_to_int(dx * m_TimeScale * MILLISECONDS);
		Point.m_Time = LimitTime(Index, saturating_add(Point.m_Time, TimeChange));
	}

	if(Point.m_aValues[Channel] != Old.m_aValues[Channel] || Point.m_Time != Old.m_Time)
		m_pEditor->m_Map.m_Modified = true;
}

int CCurveView::LimitTime(int Index, int Time) const
{
	const int Before = Points()[Index - 1].m_Time;
	if(Time < Before)
		Time = saturating_add(Before, 1);
	if(Index + 1 < Points().size() && Time > Points()[Index + 1].m_Time)
		Time = saturating_sub(Points()[Index + 1].m_Time, 1);
	// Neighbours less than two apart leave no room: the point keeps its time, and the points their order.
	if(Time < Before)
		Time = Points()[Index].m_Time;
	return Time;
}

// The selection is kept inside the list: -1 only when there are no envelopes.
CEnvelope *ClampSelectedEnvelope(CEditor *pEditor)
{
	const array<std::unique_ptr<CEnvelope>> &Envelopes = pEditor->m_Map.m_Envelopes;
	int &Selected = pEditor->m_SelectedEnvelope;
	if(Selected < 0)
		Selected = 0;
	if(Selected >= Envelopes.size())
		Selected = Envelopes.size() - 1;
	return Envelopes.has_index(Selected) ? Envelopes[Selected].get() : nullptr;
}

// The tool bar's right side, from the right edge leftwards. Returns the envelope that the rest of the frame works on.
CEnvelope *DoEnvelopeButtons(CEditor *pEditor, CUIRect *pToolBar, CEnvelope *pEnvelope)
{
	static int s_DeleteButton, s_NewColorButton, s_NewPosButton, s_DeleteSelectedButton;
	CEditorMap &Map = pEditor->m_Map;
	if(!Map.m_Envelopes.empty())
	{
		pToolBar->CutRight(5.0f);
		const CUIRect Button = pToolBar->CutRight(BUTTON_WIDTH);
		if(pEditor->DoButton_Editor(
			   &s_DeleteButton, Localize("Delete"), 0, &Button, 0, Localize("Delete this envelope")))
		{
			Map.DeleteEnvelope(pEditor->m_SelectedEnvelope);
			pEnvelope = ClampSelectedEnvelope(pEditor);
		}
		pToolBar->CutRight(10.0f);
	}

	CUIRect Button = pToolBar->CutRight(BUTTON_WIDTH);
	if(pEditor->DoButton_Editor(&s_NewColorButton, "Color+", 0, &Button, 0, "Creates a new color envelope"))
	{
		// White and opaque.
		Map.m_Modified = true;
		CEnvelope *pNew = Map.NewEnvelope(COLOR_CHANNELS);
		pNew->AddPoint(0, FULL, FULL, FULL, FULL);
		pNew->AddPoint(1000, FULL, FULL, FULL, FULL);
	}

	pToolBar->CutRight(5.0f);
	Button = pToolBar->CutRight(BUTTON_WIDTH);
	if(pEditor->DoButton_Editor(&s_NewPosButton, "Pos.+", 0, &Button, 0, "Creates a new pos envelope"))
	{
		Map.m_Modified = true;
		CEnvelope *pNew = Map.NewEnvelope(POS_CHANNELS);
		pNew->AddPoint(0, 0, 0, 0, 0);
		pNew->AddPoint(1000, 0, 0, 0, 0);
	}

	if(pEnvelope)
	{
		pToolBar->CutRight(10.0f);
		Button = pToolBar->CutRight(BUTTON_WIDTH);
		if(pEditor->DoButton_Editor(&s_DeleteSelectedButton, "Delete", 0, &Button, 0, "Delete this envelope"))
		{
			Map.m_Modified = true;
			Map.DeleteEnvelope(pEditor->m_SelectedEnvelope);
			pEnvelope = ClampSelectedEnvelope(pEditor);
		}
	}
	return pEnvelope;
}

// The tool bar's left side: the envelope selector and, for the selected envelope, its name and its channels.
CEnvelope *DoEnvelopeSelector(CEditor *pEditor, CUIRect *pToolBar, CEnvelope *pEnvelope)
{
	static int s_PrevButton, s_NextButton, s_NameBox;
	static int s_aChannelButtons[CEnvPoint::MAX_CHANNELS];

	CUIRect Selector = pToolBar->CutLeft(SELECTOR_WIDTH);
	const CUIRect Prev = Selector.CutLeft(SMALL_BUTTON_WIDTH);
	const CUIRect Next = Selector.CutRight(SMALL_BUTTON_WIDTH);
	pEditor->RenderTools()->DrawUIRect(Selector, vec4(1.0f, 1.0f, 1.0f, 0.5f), CORNER_NONE, 0.0f);
	char aBuf[32];
	str_format(aBuf, sizeof(aBuf), "%d/%d", pEditor->m_SelectedEnvelope + 1, pEditor->m_Map.m_Envelopes.size());
	pEditor->UI()->DoLabelScaled(Selector, aBuf, FONT_SIZE, ALIGN_CENTER);
	if(pEditor->DoButton_ButtonDec(&s_PrevButton, "-", 0, &Prev, 0, "Previous Envelope"))
	{
		pEditor->m_SelectedEnvelope--;
		pEnvelope = ClampSelectedEnvelope(pEditor);
	}
	if(pEditor->DoButton_ButtonInc(&s_NextButton, "+", 0, &Next, 0, "Next Envelope"))
	{
		pEditor->m_SelectedEnvelope++;
		pEnvelope = ClampSelectedEnvelope(pEditor);
	}
	if(!pEnvelope)
		return nullptr;

	pToolBar->CutLeft(15.0f);
	pEditor->UI()->DoLabelScaled(pToolBar->CutLeft(NAME_LABEL_WIDTH), "Name:", FONT_SIZE, ALIGN_LEFT);
	const CUIRect NameBox = pToolBar->CutLeft(NAME_BOX_WIDTH);
	if(pEditor->DoEditBox(&s_NameBox, &NameBox, pEnvelope->m_aName, sizeof(pEnvelope->m_aName), FONT_SIZE))
		pEditor->m_Map.m_Modified = true;

	pToolBar->CutLeft(15.0f);
	const CChannelButton *pButtons = IsColorEnvelope(*pEnvelope) ? COLOR_CHANNEL_BUTTONS : POS_CHANNEL_BUTTONS;
	for(int c = 0; c < pEnvelope->m_Channels; c++)
	{
		const CUIRect Button = pToolBar->CutLeft(SMALL_BUTTON_WIDTH);
		const int Bit = 1 << c;
		if(pEditor->DoButton_Editor(&s_aChannelButtons[c], pButtons[c].m_pLabel, (s_ActiveChannels & Bit) != 0, &Button,
			   0, pButtons[c].m_pTooltip))
			s_ActiveChannels ^= Bit;
	}
	return pEnvelope;
}
} // namespace

void CEditor::RenderEnvelopeEditor(CUIRect View)
{
	s_DraggedPointSeen = false;
	CEnvelope *pEnvelope = ClampSelectedEnvelope(this);

	CUIRect ToolBar = View.CutTop(BAR_HEIGHT).Inset(BAR_MARGIN);
	const CUIRect CurveBar = View.CutTop(BAR_HEIGHT).Inset(BAR_MARGIN);

	pEnvelope = DoEnvelopeButtons(this, &ToolBar, pEnvelope);
	pEnvelope = DoEnvelopeSelector(this, &ToolBar, pEnvelope);

	vec2 HotPoint(0.0f, 0.0f);
	if(!pEnvelope)
		RenderBackground(View, ms_CheckerTexture, 32.0f, 0.1f);
	else
	{
		CUIRect ColorBar;
		if(IsColorEnvelope(*pEnvelope))
		{
			ColorBar = View.CutTop(COLOR_BAR_HEIGHT).Inset(BAR_MARGIN);
			RenderBackground(ColorBar, ms_CheckerTexture, 16.0f, 1.0f);
		}
		RenderBackground(View, ms_CheckerTexture, 32.0f, 0.1f);
		// A view squeezed to nothing has no scale to draw by.
		if(View.w > 0.0f && View.h > 0.0f)
			CCurveView(this, pEnvelope, View, ColorBar).Run(CurveBar, &HotPoint);
	}

	char aBuf[64];
	str_format(aBuf, sizeof(aBuf), "%.3f %.3f", HotPoint.x, HotPoint.y);
	UI()->DoLabelScaled(ToolBar, aBuf, FONT_SIZE, ALIGN_CENTER);

	if(s_pDraggedPoint && UI()->ActiveItem() == s_pDraggedPoint && !s_DraggedPointSeen)
	{
		UI()->SetActiveItem(nullptr);
		s_pDraggedPoint = nullptr;
	}
}
