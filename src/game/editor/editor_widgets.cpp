// The editor's own widgets: buttons of several looks, the value selector that is dragged with the mouse, the scroll
// bar, the edit box and the property rows. Sizes are interface units and are multiplied by the interface scale, text
// sizes included.
#include "game/editor/editor.h"

#include "base/math.h"
#include "base/str.h"
#include "engine/input.h"
#include "engine/keys.h"
#include "engine/text_render.h"
#include "game/client/ui_edit_box.h"
#include "game/client/ui_scrollbar.h"

#include <cmath>
#include <span>

static constexpr float BUTTON_TEXT_SIZE = 10.0f;
static constexpr float BUTTON_ROUNDING = 3.0f;
static constexpr float TAB_ROUNDING = 5.0f;
static constexpr float SELECTOR_ROUNDING = 5.0f;
static constexpr float LABEL_PADDING = 5.0f; // between a left-aligned label and its button's side
// How far above a button's vertical middle its label is put: for the text itself, and for the rectangle of a label.
static constexpr float TEXT_RAISE = 8.0f;
static constexpr float LABEL_RAISE = 7.0f;

static constexpr float PROPERTY_ROW_HEIGHT = 13.0f;
static constexpr float PROPERTY_NAME_GAP = 2.0f;
static constexpr float STEP_BUTTON_WIDTH = 10.0f;
static constexpr int COLOR_CHANNELS = 4;
static constexpr int COLOR_CHANNEL_MAX = 255;
static constexpr float SHIFT_PRECISION = 0.05f; // of a value selector's drag while shift is held

static constexpr vec4 DISABLED_COLOR = {0.0f, 0.0f, 0.0f, 0.5f};
static constexpr vec4 MENU_BUTTON_COLOR = {0.5f, 0.5f, 0.5f, 1.0f};
static constexpr vec4 VALUE_BOX_COLOR = {1.0f, 1.0f, 1.0f, 0.5f};

static constexpr const char *VALUE_TOOLTIP =
	"Use left mouse button to drag and change the value. Hold shift to be more precise.";
static constexpr const char *COLOR_TOOLTIP =
	"Use left mouse button to drag and change the color value. Hold shift to be more precise.";

// There is one editor, and only one of its bars is dragged and one of its boxes typed into at a time.
static CUIScrollbar gs_Scrollbar;
static CUIEditBox gs_EditBox(CUIEditBox::EStars::PER_CHARACTER);

static float TextSize(float Size)
{
	return Size * CUI::Scale();
}

// The rectangle that CUI::DoLabel is given for a line of text a little above the button's vertical middle.
static CUIRect LabelLine(const CUIRect &Rect)
{
	return {Rect.x, Rect.y + Rect.h / 2 - LABEL_RAISE * CUI::Scale(), Rect.w, Rect.h};
}

vec4 CEditor::GetButtonColor(const void *pID, int Checked)
{
	if(Checked < 0)
		return DISABLED_COLOR;
	const float Alpha = UI()->HotItem() == pID ? 0.75f : 0.5f;
	return Checked ? vec4(1.0f, 0.0f, 0.0f, Alpha) : vec4(1.0f, 1.0f, 1.0f, Alpha);
}

// The disabled look (a negative Checked) is only a look here: the editor's buttons act whatever they look like, and
// those that must not act for the current selection check it themselves.
int CEditor::DoButton_Editor_Common(
	const void *pID, const char *pText, int Checked, const CUIRect *pRect, int Flags, const char *pToolTip)
{
	constexpr int FLAG_CONTEXT_MENU = 1;
	if(UI()->MouseInside(*pRect))
	{
		if(Flags & FLAG_CONTEXT_MENU)
			ms_pUiGotContext = pID;
		if(m_pTooltip)
			m_pTooltip = pToolTip;
	}
	if(UI()->HotItem() == pID && pToolTip)
		m_pTooltip = pToolTip;
	return UI()->DoButtonLogic(pID, pText, std::max(Checked, 0), *pRect);
}

int CEditor::DoButton_Editor(
	const void *pID, const char *pText, int Checked, const CUIRect *pRect, int Flags, const char *pToolTip)
{
	RenderTools()->DrawUIRect(*pRect, GetButtonColor(pID, Checked), CORNER_ALL, BUTTON_ROUNDING);

	// Centred, unless it is wider than the button: then it starts at the left edge and stops at the right one.
	const float Size = TextSize(BUTTON_TEXT_SIZE);
	const float y = pRect->y + pRect->h / 2 - TEXT_RAISE * CUI::Scale();
	const float Width = TextRender()->Width(Size, pText);
	if(Width > pRect->w)
		TextRender()->TextCut(pRect->x, y, Size, pText, pRect->w);
	else
		TextRender()->TextLeft(pRect->x + (pRect->w - Width) / 2, y, Size, pText);
	return DoButton_Editor_Common(pID, pText, Checked, pRect, Flags, pToolTip);
}

int CEditor::DoButton_Ex(
	const void *pID, const char *pText, int Checked, const CUIRect *pRect, int Flags, const char *pToolTip, int Corners)
{
	RenderTools()->DrawUIRect(*pRect, GetButtonColor(pID, Checked), Corners, BUTTON_ROUNDING);
	UI()->DoLabelScaled(LabelLine(*pRect), pText, BUTTON_TEXT_SIZE, ALIGN_CENTER);
	return DoButton_Editor_Common(pID, pText, Checked, pRect, Flags, pToolTip);
}

int CEditor::DoButton_Tab(
	const void *pID, const char *pText, int Checked, const CUIRect *pRect, int Flags, const char *pToolTip)
{
	RenderTools()->DrawUIRect(*pRect, GetButtonColor(pID, Checked), CORNER_T, TAB_ROUNDING);
	UI()->DoLabelScaled(LabelLine(*pRect), pText, BUTTON_TEXT_SIZE, ALIGN_CENTER);
	return DoButton_Editor_Common(pID, pText, Checked, pRect, Flags, pToolTip);
}

int CEditor::DoButton_ButtonDec(
	const void *pID, const char *pText, int Checked, const CUIRect *pRect, int Flags, const char *pToolTip)
{
	RenderTools()->DrawUIRect(*pRect, GetButtonColor(pID, Checked), CORNER_L, BUTTON_ROUNDING);
	UI()->DoLabelScaled(LabelLine(*pRect), pText && pText[0] ? pText : "-", BUTTON_TEXT_SIZE, ALIGN_CENTER);
	return DoButton_Editor_Common(pID, pText, Checked, pRect, Flags, pToolTip);
}

int CEditor::DoButton_ButtonInc(
	const void *pID, const char *pText, int Checked, const CUIRect *pRect, int Flags, const char *pToolTip)
{
	RenderTools()->DrawUIRect(*pRect, GetButtonColor(pID, Checked), CORNER_R, BUTTON_ROUNDING);
	UI()->DoLabelScaled(LabelLine(*pRect), pText && pText[0] ? pText : "+", BUTTON_TEXT_SIZE, ALIGN_CENTER);
	return DoButton_Editor_Common(pID, pText, Checked, pRect, Flags, pToolTip);
}

int CEditor::DoButton_MenuItem(
	const void *pID, const char *pText, int Checked, const CUIRect *pRect, int Flags, const char *pToolTip)
{
	if(UI()->HotItem() == pID || Checked)
		RenderTools()->DrawUIRect(*pRect, GetButtonColor(pID, Checked), CORNER_ALL, BUTTON_ROUNDING);

	const CUIRect Text = pRect->Inset(LABEL_PADDING, 0.0f);
	TextRender()->TextCut(Text.x, Text.y - CUI::Scale(), TextSize(BUTTON_TEXT_SIZE), pText, Text.w);
	return DoButton_Editor_Common(pID, pText, Checked, pRect, Flags, pToolTip);
}

int CEditor::DoButton_Menu(
	const void *pID, const char *pText, int Checked, const CUIRect *pRect, int Flags, const char *pToolTip)
{
	RenderTools()->DrawUIRect(*pRect, MENU_BUTTON_COLOR, CORNER_T, BUTTON_ROUNDING);
	UI()->DoLabelScaled(LabelLine(pRect->Inset(LABEL_PADDING, 0.0f)), pText, BUTTON_TEXT_SIZE, ALIGN_LEFT);
	return DoButton_Editor_Common(pID, pText, Checked, pRect, Flags, pToolTip);
}

int CEditor::DoButton_File(
	const void *pID, const char *pText, int Checked, const CUIRect *pRect, int Flags, const char *pToolTip)
{
	if(Checked)
		RenderTools()->DrawUIRect(*pRect, GetButtonColor(pID, Checked), CORNER_ALL, BUTTON_ROUNDING);
	UI()->DoLabelScaled(LabelLine(pRect->Inset(LABEL_PADDING, 0.0f)), pText, BUTTON_TEXT_SIZE, ALIGN_LEFT);
	return DoButton_Editor_Common(pID, pText, Checked, pRect, Flags, pToolTip);
}

int CEditor::UiDoValueSelector(void *pID, CUIRect *pRect, const char *pLabel, int Current, int Min, int Max, int Step,
	float Scale, const char *pToolTip)
{
	// The horizontal movement since the press that has not yet made a whole step.
	static float s_Accumulated = 0.0f;

	if(UI()->ActiveItem() == pID)
	{
		if(UI()->MouseButton(CUI::BUTTON_LEFT))
		{
			const bool Precise = ShiftHeld();
			s_Accumulated += Precise ? m_MouseDeltaX * SHIFT_PRECISION : m_MouseDeltaX;
			if(std::fabs(s_Accumulated) > Scale)
			{
				const int Steps = truncate_to_int(s_Accumulated / Scale);
				s_Accumulated = std::fmod(s_Accumulated, Scale);
				Current = std::clamp(Current + Step * Steps, Min, Max);
			}
		}
		else
		{
			m_LockMouse = false;
			UI()->SetActiveItem(nullptr);
		}
		if(pToolTip)
			m_pTooltip = pToolTip;
	}
	else if(UI()->HotItem() == pID)
	{
		if(UI()->MouseButton(CUI::BUTTON_LEFT))
		{
			m_LockMouse = true;
			s_Accumulated = 0.0f;
			UI()->SetActiveItem(pID);
		}
		if(pToolTip)
			m_pTooltip = pToolTip;
	}

	if(UI()->MouseInside(*pRect))
		UI()->SetHotItem(pID);

	RenderTools()->DrawUIRect(*pRect, GetButtonColor(pID, 0), CORNER_ALL, SELECTOR_ROUNDING);
	char aText[128];
	str_format(aText, sizeof(aText), "%s %d", pLabel, Current);
	UI()->DoLabelScaled(LabelLine(*pRect), aText, BUTTON_TEXT_SIZE, ALIGN_CENTER);
	return Current;
}

float CEditor::UiDoScrollbarV(const void *pID, const CUIRect *pRect, float Current)
{
	return gs_Scrollbar.DoVertical(RenderTools(), pID, *pRect, Current);
}

bool CEditor::DoEditBox(void *pID, const CUIRect *pRect, char *pStr, unsigned StrSize, float FontSize, bool Hidden)
{
	const float Size = TextSize(FontSize);
	const int TextBufferSize = static_cast<int>(std::min(StrSize, static_cast<unsigned>(INT32_MAX)));
	bool Changed = false;
	if(CUIEditBox::HasFocus(UI(), pID))
	{
		m_pEditBoxWithKeyboard = pID;
		if(UI()->MouseButton(CUI::BUTTON_LEFT) && UI()->MouseInside(*pRect))
			gs_EditBox.PlaceCaret(TextRender(), pStr, Hidden, Size, UI()->MouseX() - pRect->x);
		const std::span<const IInput::CEvent> Events(Input()->m_aInputEvents, Input()->m_NumEvents);
		Changed = gs_EditBox.Type(Events, pStr, TextBufferSize);
	}

	// A box that has just been given the keyboard shows its caret from the next frame on.
	const bool JustActivated = CUIEditBox::DoFocusLogic(UI(), pID, *pRect);
	if(JustActivated)
	{
		m_pEditBoxWithKeyboard = pID;
		gs_EditBox.PlaceCaret(TextRender(), pStr, Hidden, Size, UI()->MouseX() - pRect->x);
	}

	RenderTools()->DrawUIRect(*pRect, VALUE_BOX_COLOR, CORNER_ALL, BUTTON_ROUNDING);
	constexpr float TEXT_MARGIN = 3.0f;
	constexpr float CARET_MARGIN = 2.0f;
	constexpr float CARET_SCALE = 1.1f;
	const char *pShown = gs_EditBox.ShownText(pStr, Hidden);
	const float TextY = pRect->y + (pRect->h - Size) / 2 - CUI::TextRise(Size);
	TextRender()->TextLeft(pRect->x + TEXT_MARGIN * CUI::Scale(), TextY, Size, pShown);

	if(CUIEditBox::HasFocus(UI(), pID) && !JustActivated)
	{
		const float CaretX =
			pRect->x + CARET_MARGIN * CUI::Scale() + gs_EditBox.CaretOffset(TextRender(), pStr, Hidden, Size);
		TextRender()->TextLeft(CaretX, TextY - CUI::TextRise(Size), Size * CARET_SCALE, "|");
	}
	return Changed;
}

// Each property row keeps up to four widgets, known by the bytes of the caller's int for that row.
static void *RowWidget(int *pID, int Part)
{
	return reinterpret_cast<char *>(pID) + Part;
}

static bool DoBoolRow(CEditor *pEditor, const CProperty &Prop, int *pID, const CUIRect &Shifter, int *pNewValue)
{
	CUIRect No, Yes;
	Shifter.VSplitMid(&No, &Yes);
	if(pEditor->DoButton_Ex(RowWidget(pID, 0), "No", !Prop.m_Value, &No, 0, nullptr, CORNER_L))
		*pNewValue = 0;
	else if(pEditor->DoButton_Ex(RowWidget(pID, 1), "Yes", Prop.m_Value, &Yes, 0, nullptr, CORNER_R))
		*pNewValue = 1;
	else
		return false;
	return true;
}

// A number between two buttons, which are known by two bytes of the row's int, from the first one on.
static int DoStepper(CEditor *pEditor, int *pID, int FirstPart, CUIRect Box, const char *pText,
	const char *pLessToolTip, const char *pMoreToolTip)
{
	const CUIRect Dec = Box.CutLeft(STEP_BUTTON_WIDTH);
	const CUIRect Inc = Box.CutRight(STEP_BUTTON_WIDTH);
	pEditor->RenderTools()->DrawUIRect(Box, VALUE_BOX_COLOR, CORNER_NONE, 0.0f);
	pEditor->UI()->DoLabelScaled(LabelLine(Box), pText, BUTTON_TEXT_SIZE, ALIGN_CENTER);
	if(pEditor->DoButton_ButtonDec(RowWidget(pID, FirstPart), nullptr, 0, &Dec, 0, pLessToolTip))
		return -1;
	if(pEditor->DoButton_ButtonInc(RowWidget(pID, FirstPart + 1), nullptr, 0, &Inc, 0, pMoreToolTip))
		return 1;
	return 0;
}

// Not clamped here: the caller knows what the range means.
static bool DoStepRow(CEditor *pEditor, const CProperty &Prop, int *pID, const CUIRect &Shifter, int *pNewValue)
{
	char aValue[16];
	str_format(aValue, sizeof(aValue), "%d", Prop.m_Value);
	const int Step = DoStepper(pEditor, pID, 0, Shifter, aValue, "Decrease", "Increase");
	*pNewValue = Prop.m_Value + Step;
	return Step != 0;
}

static bool DoShiftRow(CEditor *pEditor, int *pID, const CUIRect &Shifter, int *pNewValue)
{
	CUIRect X, Y;
	Shifter.VSplitMid(&X, &Y);
	const int StepX = DoStepper(pEditor, pID, 0, X, "X", "Left", "Right");
	const int StepY = DoStepper(pEditor, pID, 2, Y, "Y", "Up", "Down");
	if(StepY != 0)
		*pNewValue = StepY < 0 ? CLayerTiles::SHIFT_UP : CLayerTiles::SHIFT_DOWN;
	else if(StepX != 0)
		*pNewValue = StepX < 0 ? CLayerTiles::SHIFT_LEFT : CLayerTiles::SHIFT_RIGHT;
	return StepX != 0 || StepY != 0;
}

// The colour takes four rows: red on the property's own, and green, blue and alpha on rows taken from below it.
static bool DoColorRows(
	CEditor *pEditor, const CProperty &Prop, int *pID, CUIRect Shifter, CUIRect *pToolbox, int *pNewValue)
{
	static constexpr const char *s_apLabels[COLOR_CHANNELS] = {"R", "G", "B", "A"};
	static constexpr int32_t CColor::*s_apChannels[COLOR_CHANNELS] = {&CColor::r, &CColor::g, &CColor::b, &CColor::a};
	const CColor Old = UnpackColor(Prop.m_Value);
	CColor New = Old;
	for(int c = 0; c < COLOR_CHANNELS; c++)
	{
		if(c > 0)
		{
			const CUIRect Row = pToolbox->CutTop(PROPERTY_ROW_HEIGHT);
			Row.VSplitMid(nullptr, &Shifter);
			Shifter.HMargin(1.0f, &Shifter);
		}
		New.*s_apChannels[c] = pEditor->UiDoValueSelector(RowWidget(pID, c), &Shifter, s_apLabels[c],
			Old.*s_apChannels[c], 0, COLOR_CHANNEL_MAX, 1, 1.0f, COLOR_TOOLTIP);
	}
	*pNewValue = PackColor(New);
	return *pNewValue != Prop.m_Value;
}

static bool DoImageRow(CEditor *pEditor, const CProperty &Prop, int *pID, const CUIRect &Shifter, int *pNewValue)
{
	const auto &Images = pEditor->m_Map.m_Images;
	const char *pName = Images.has_index(Prop.m_Value) ? Images[Prop.m_Value]->m_aName : "None";
	if(pEditor->DoButton_Editor(pID, pName, 0, &Shifter, 0, nullptr))
		PopupSelectImageInvoke(pEditor, Prop.m_Value, pEditor->UI()->MouseX(), pEditor->UI()->MouseY());
	const int Chosen = PopupSelectImageResult();
	if(Chosen < -1) // nothing chosen
		return false;
	*pNewValue = Chosen;
	return true;
}

// Returns whether the user changed the row's value in this frame.
static bool DoPropertyWidget(
	CEditor *pEditor, const CProperty &Prop, int *pID, const CUIRect &Shifter, CUIRect *pToolbox, int *pNewValue)
{
	switch(Prop.m_Type)
	{
	case PROPTYPE_BOOL: return DoBoolRow(pEditor, Prop, pID, Shifter, pNewValue);
	case PROPTYPE_INT_STEP: return DoStepRow(pEditor, Prop, pID, Shifter, pNewValue);
	case PROPTYPE_INT_SCROLL:
	{
		CUIRect Selector = Shifter;
		*pNewValue = pEditor->UiDoValueSelector(
			pID, &Selector, "", Prop.m_Value, Prop.m_Min, Prop.m_Max, 1, 1.0f, VALUE_TOOLTIP);
		return *pNewValue != Prop.m_Value;
	}
	case PROPTYPE_COLOR: return DoColorRows(pEditor, Prop, pID, Shifter, pToolbox, pNewValue);
	case PROPTYPE_IMAGE: return DoImageRow(pEditor, Prop, pID, Shifter, pNewValue);
	case PROPTYPE_SHIFT: return DoShiftRow(pEditor, pID, Shifter, pNewValue);
	default: return false;
	}
}

int CEditor::DoProperties(CUIRect *pToolbox, CProperty *pProps, int *pIDs, int *pNewVal)
{
	int Change = -1;
	for(int i = 0; pProps[i].m_pName; i++)
	{
		const CUIRect Slot = pToolbox->CutTop(PROPERTY_ROW_HEIGHT);
		CUIRect Label, Shifter;
		Slot.VSplitMid(&Label, &Shifter);
		Shifter.HMargin(1.0f, &Shifter);
		// A name too long for its half, such as "Use Clipping" in a narrow popup, is made smaller instead of running
		// into the widget.
		const float Width = TextRender()->Width(BUTTON_TEXT_SIZE * CUI::Scale(), pProps[i].m_pName);
		const float Room = Label.w - PROPERTY_NAME_GAP;
		const float Size = Width > Room && Width > 0.0f ? BUTTON_TEXT_SIZE * Room / Width : BUTTON_TEXT_SIZE;
		UI()->DoLabelScaled(LabelLine(Label), pProps[i].m_pName, Size, ALIGN_LEFT);

		int NewValue = pProps[i].m_Value;
		if(DoPropertyWidget(this, pProps[i], &pIDs[i], Shifter, pToolbox, &NewValue))
		{
			Change = i;
			*pNewVal = NewValue;
		}
	}
	return Change;
}

void CEditor::RenderBackground(CUIRect View, int Texture, float Size, float Brightness)
{
	Graphics()->TextureSet(Texture);
	Graphics()->BlendNormal();
	Graphics()->QuadsBegin();
	Graphics()->SetColor(Brightness, Brightness, Brightness, 1.0f);
	Graphics()->QuadsSetSubset(0.0f, 0.0f, View.w / Size, View.h / Size);
	Graphics()->DrawQuadTL(View.x, View.y, View.w, View.h);
	Graphics()->QuadsEnd();
}
