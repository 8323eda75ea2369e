/*
 * Draws the boxes, texts and buttons of the menus, and collects the input that they work with. A
 * button draws its face and label and then returns what DoButtonLogic makes of its rectangle.
 * Label and its relatives scale the size themselves and centre the line, while WidgetLabel expects
 * a scaled size and draws at the top; both shrink a text through FittingSize. Input gathers
 * through QueueInput and stays until ClearInput, so widgets drawn in between see the same events.
 */
#include "game/client/components/menus_widgets.h"

#include "base/math.h"
#include "base/str.h"
#include "engine/text_render.h"
#include "game/client/anim_state.h"

static constexpr float SMALLEST_FONT = 6.0f;
static constexpr float FONT_STEP = 0.5f;
static constexpr float BUTTON_ROUNDING = 5.0f;
static constexpr float LABEL_PADDING = 3.0f; // between a label and what follows it
static constexpr float BOX_TEXT_DROP = 2.0f; // how much lower a check box's mark stands than its label

// Where CUI::DoLabel has to be told to draw for one line to stand in the middle of the rectangle.
static CUIRect CenterLine(CUIRect Rect, float Size)
{
	// A line of size 14 in a rectangle 20 high moves down by 3.
	Rect.y += (Rect.h - Size) / 2;
	return Rect;
}

bool CMenusKeyBinder::OnInput(IInput::CEvent Event)
{
	// While a key is awaited, other events are swallowed too, releases included. The first press
	// ends the waiting, so the release of that same key goes on to the other components.
	if(!m_TakeKey)
		return false;
	if(Event.m_Flags & IInput::FLAG_PRESS)
	{
		m_Key = Event;
		m_GotKey = true;
		m_TakeKey = false;
	}
	return true;
}

void CMenuWidgets::QueueInput(const IInput::CEvent &Event)
{
	if(Event.m_Flags & IInput::FLAG_PRESS)
	{
		m_EnterPressed |= Event.m_Key == KEY_RETURN || Event.m_Key == KEY_KP_ENTER;
		m_DeletePressed |= Event.m_Key == KEY_DELETE;
	}
	// Events beyond MAX_EVENTS are dropped, but the flags above are set even for those.
	if(m_NumInputEvents < IInput::MAX_EVENTS)
		m_aInputEvents[m_NumInputEvents++] = Event;
}

void CMenuWidgets::ClearInput()
{
	m_EscapePressed = false;
	m_EnterPressed = false;
	m_DeletePressed = false;
	// The old events stay in the array; InputEvents hands out only the first m_NumInputEvents.
	m_NumInputEvents = 0;
}

// A widget that vanishes while it is pressed never lets go by itself, and no other could become hot again.
void CMenuWidgets::ReleaseAbandonedItem()
{
	const bool Held = UI()->MouseButton(CUI::BUTTON_LEFT) || UI()->MouseButton(CUI::BUTTON_RIGHT);
	// A key reader waits for its key with no mouse button held, so it must be spared here.
	if(!Held && !m_Binder.m_TakeKey)
		ReleaseActiveItem();
}

void CMenuWidgets::ReleaseActiveItem()
{
	UI()->SetActiveItem(nullptr);
	m_Binder.m_TakeKey = false;
	// A key that was caught but not yet fetched must not turn up in the next key reader.
	m_Binder.m_GotKey = false;
}

void CMenuWidgets::Fill(const CUIRect &Rect, const vec4 &Color, int Corners, float Rounding) const
{
	RenderTools()->DrawUIRect(Rect, Color, Corners, Rounding);
}

void CMenuWidgets::FillPage(const CUIRect &Rect, int Corners) const
{
	Fill(Rect, ms_ColorTabbarActive, Corners, 10.0f);
}

float CMenuWidgets::FittingSize(const char *pText, float Size, float Width) const
{
	// Glyphs come in whole pixels, so the width is not quite proportional to the size.
	const float TextWidth = TextRender()->Width(Size, pText);
	if(TextWidth <= Width)
		return Size;
	// A first estimate, rounded down to a half: a text that takes 130 at size 20, with room for
	// 100, gives 15.38 and so 15. The loop corrects what the glyphs' rounding leaves too wide. It
	// ends at SMALLEST_FONT, where the text may still stick out.
	Size = std::max(std::floor(Size * Width / TextWidth / FONT_STEP) * FONT_STEP, SMALLEST_FONT);
	while(Size > SMALLEST_FONT && TextRender()->Width(Size, pText) > Width)
		Size -= FONT_STEP;
	return Size;
}

void CMenuWidgets::FitLabel(CUIRect Rect, const char *pText, float Size, int Align) const
{
	Size = FittingSize(pText, Size, Rect.w);
	UI()->DoLabel(CenterLine(Rect, Size), pText, Size, Align);
}

// A text made smaller to fit keeps the baseline that it would have had at its size, which is its neighbours' one.
void CMenuWidgets::WidgetLabel(CUIRect Rect, const char *pText, float Size, int Align) const
{
	const float Fitting = FittingSize(pText, Size, Rect.w);
	const auto Baseline = [](float AtSize) { return AtSize - CUI::TextRise(AtSize); };
	Rect.y += Baseline(Size) - Baseline(Fitting);
	UI()->DoLabel(Rect, pText, Fitting, Align);
}

void CMenuWidgets::Label(const CUIRect &Rect, const char *pText, float Size, int Align) const
{
	FitLabel(Rect, pText, Size * CUI::Scale(), Align);
}

void CMenuWidgets::LabelWithColon(const CUIRect &Rect, const char *pText, float Size) const
{
	char aText[128];
	str_format(aText, sizeof(aText), "%s:", pText);
	Label({Rect.x, Rect.y, Rect.w - LABEL_PADDING, Rect.h}, aText, Size);
}

void CMenuWidgets::LeadingLabel(CUIRect *pRow, const char *pText, float Size, float MaxWidth) const
{
	// Measured in pixels as it will be drawn, then divided by the scale, which CutLeft multiplies
	// in again. The extra unit below keeps the label from counting as too wide for its own
	// rectangle.
	const float Width = TextRender()->Width(Size * CUI::Scale(), pText) / CUI::Scale();
	Label(pRow->CutLeft(std::min(Width + 1.0f, MaxWidth)), pText, Size);
}

void CMenuWidgets::Paragraph(const CUIRect &Rect, const char *pText, float Size, std::optional<float> LineWidth) const
{
	const float Wrap = LineWidth ? std::min(*LineWidth * CUI::Scale(), Rect.w) : Rect.w;
	const int Width = std::max(truncate_to_int(Wrap), 1);
	// Line feeds at the end begin lines that stay empty, and need no room.
	int Length = str_length(pText);
	while(Length > 0 && pText[Length - 1] == '\n')
		Length--;
	// Lays the text out without TEXTFLAG_RENDER, so that its lines are counted and not drawn.
	const auto NumLines = [&](float AtSize) {
		CTextCursor Cursor;
		TextRender()->SetCursor(&Cursor, 0.0f, 0.0f, AtSize, 0);
		Cursor.m_LineWidth = Width;
		TextRender()->TextEx(&Cursor, pText, Length);
		return Cursor.m_LineCount;
	};

	Size *= CUI::Scale();
	// Five lines at size 14 need 70, so in a height of 60 the size falls to 12 if there are still
	// five. They are counted anew at each size, as smaller text wraps later.
	while(Size > SMALLEST_FONT && NumLines(Size) * Size > Rect.h)
		Size -= 1.0f;

	// A server can send more lines than fit at any size.
	CTextCursor Cursor;
	TextRender()->SetCursor(&Cursor, Rect.x, Rect.y, Size, TEXTFLAG_RENDER);
	Cursor.m_LineWidth = Width;
	// A height of 50 at size 12 holds 4 whole lines; at least one is allowed, however low the
	// rectangle is.
	Cursor.m_MaxLines = std::max(truncate_to_int(Rect.h / Size), 1);
	TextRender()->TextEx(&Cursor, pText, -1);
}

void CMenuWidgets::CutLabel(const CUIRect &Rect, const char *pText, float Size, const char *pMarked) const
{
	Size *= CUI::Scale();
	CTextCursor Cursor;
	// CenterLine aims at CUI::DoLabel; a cursor that is set directly needs the rise taken off.
	TextRender()->SetCursor(
		&Cursor, Rect.x, CenterLine(Rect, Size).y - CUI::TextRise(Size), Size, TEXTFLAG_RENDER | TEXTFLAG_STOP_AT_END);
	Cursor.m_LineWidth = Rect.w;
	Cursor.m_MaxLines = 1;

	// With "serv" marked, "My Server" is drawn as "My ", "Serv" and "er", all through one cursor,
	// so that the pieces join up and share the limit of the line. An empty pMarked is not searched
	// for.
	if(const char *pHit = pMarked[0] ? str_find_nocase(pText, pMarked) : nullptr)
	{
		TextRender()->TextEx(&Cursor, pText, static_cast<int>(pHit - pText));
		TextRender()->SetColor(SEARCH_HIT_COLOR);
		TextRender()->TextEx(&Cursor, pHit, str_length(pMarked));
		// The rest of the name must not take on the colour of the hit.
		TextRender()->SetColor(COLOR_WHITE);
		pText = pHit + str_length(pMarked);
	}
	TextRender()->TextEx(&Cursor, pText, -1);
}

void CMenuWidgets::DrawBix(CBixRenderInfo Info, float Size, vec2 Pos) const
{
	Info.m_Size = Size * CUI::Scale();
	RenderTools()->RenderBix(CAnimState::GetIdle(), Info, EMOTE_NORMAL, vec2(1.0f, 0.0f), Pos);
}

void CMenuWidgets::ButtonFace(const void *pID, const char *pText, const CUIRect &Rect, float Margin)
{
	Fill(Rect, White(0.5f) * ButtonColorMul(pID), CORNER_ALL, BUTTON_ROUNDING);
	const CUIRect Inner = Rect.Inset(0.0f, Margin);
	WidgetLabel(Inner, pText, Inner.h * ms_FontmodHeight, ALIGN_CENTER);
}

int CMenuWidgets::DoButton_Menu(const void *pID, const char *pText, int Checked, const CUIRect &Rect)
{
	ButtonFace(pID, pText, Rect, Rect.h >= ROW_HEIGHT ? 2.0f : 1.0f);
	return UI()->DoButtonLogic(pID, pText, Checked, Rect);
}

void CMenuWidgets::DoButton_KeySelect(const void *pID, const char *pText, const CUIRect &Rect)
{
	// There is no DoButtonLogic here, so the caller has to evaluate the clicks.
	ButtonFace(pID, pText, Rect, 1.0f);
}

int CMenuWidgets::DoButton_Tab(const void *pID, const char *pText, const vec4 &Color, const CUIRect &Rect, int Corners)
{
	Fill(Rect, Color, Corners, 10.0f);
	const CUIRect Inner = Rect.Inset(0.0f, 2.0f);
	WidgetLabel(Inner, pText, Inner.h * ms_FontmodHeight, ALIGN_CENTER);
	return UI()->DoButtonLogic(pID, pText, 0, Rect);
}

int CMenuWidgets::DoButton_MenuTab(const void *pID, const char *pText, bool Checked, const CUIRect &Rect, int Corners)
{
	return DoButton_Tab(pID, pText, Checked ? ms_ColorTabbarActive : ms_ColorTabbarInactive, Rect, Corners);
}

int CMenuWidgets::DoButton_GridHeader(const void *pID, const char *pText, bool Checked, const CUIRect &Rect)
{
	if(Checked)
		Fill(Rect, White(0.5f), CORNER_T, BUTTON_ROUNDING);
	CUIRect Inner = Rect;
	Inner.CutLeft(5.0f);
	WidgetLabel(Inner, pText, Rect.h * ms_FontmodHeight, ALIGN_LEFT);
	return UI()->DoButtonLogic(pID, pText, Checked, Rect);
}

int CMenuWidgets::DoButton_CheckBox_Common(
	const void *pID, const char *pText, const char *pBoxText, const CUIRect &Rect)
{
	CUIRect Rest = Rect;
	// A square as high as the row. CutLeft multiplies by the scale, hence the division: a row of
	// 40 pixels at a scale of 2 asks for 20 and gets 40.
	const CUIRect Box = Rest.CutLeft(Rect.h / CUI::Scale()).Inset(2.0f);
	Rest.CutLeft(5.0f);
	Fill(Box, White(0.25f) * ButtonColorMul(pID), CORNER_ALL, 3.0f);
	CUIRect BoxText = Box;
	BoxText.y += BOX_TEXT_DROP * CUI::Scale();
	// In a row 20 high, the mark gets size 9.6 and the label below 12.8.
	WidgetLabel(BoxText, pBoxText, Rect.h * ms_FontmodHeight * 0.6f, ALIGN_CENTER);
	WidgetLabel(Rest, pText, Rect.h * ms_FontmodHeight * 0.8f, ALIGN_LEFT);
	return UI()->DoButtonLogic(pID, pText, 0, Rect);
}

int CMenuWidgets::DoButton_CheckBox(const void *pID, const char *pText, bool Checked, const CUIRect &Rect)
{
	return DoButton_CheckBox_Common(pID, pText, Checked ? "X" : "", Rect);
}

int CMenuWidgets::DoButton_CheckBox_Number(const void *pID, const char *pText, int Number, const CUIRect &Rect)
{
	char aNumber[16];
	str_format(aNumber, sizeof(aNumber), "%d", Number);
	return DoButton_CheckBox_Common(pID, pText, aNumber, Rect);
}

void CMenuWidgets::DoButton_Icon(int Image, int Sprite, const CUIRect &Rect, float Alpha)
{
	RenderTools()->BeginImage(Image);
	RenderTools()->SetColor(White(Alpha));
	RenderTools()->SelectSprite(Sprite);
	Graphics()->DrawQuadTL(Rect.x, Rect.y, Rect.w, Rect.h);
	Graphics()->QuadsEnd();
}

int CMenuWidgets::DoButton_Toggle(const void *pID, bool Checked, const CUIRect &Rect)
{
	DoButton_Icon(IMAGE_GUIBUTTONS, Checked ? SPRITE_GUIBUTTON_ON : SPRITE_GUIBUTTON_OFF, Rect);
	// Drawn second, so that it lies over the icon.
	if(UI()->HotItem() == pID)
		DoButton_Icon(IMAGE_GUIBUTTONS, SPRITE_GUIBUTTON_HOVER, Rect);
	return UI()->DoButtonLogic(pID, "", Checked, Rect);
}

int CMenuWidgets::DoButton_Sprite(
	const void *pID, int Image, int Sprite, bool Checked, const CUIRect &Rect, int Corners)
{
	// A checked button keeps its faint face under the mouse and shows its icon in full; an
	// unchecked one reacts through ButtonColorMul and shows the icon at half strength.
	Fill(Rect, Checked ? White(0.1f) : White(0.5f) * ButtonColorMul(pID), Corners, BUTTON_ROUNDING);
	DoButton_Icon(Image, Sprite, Rect, Checked ? 1.0f : 0.5f);
	return UI()->DoButtonLogic(pID, "", Checked, Rect);
}

int CMenuWidgets::DoButton_DemoPlayer(const void *pID, const char *pText, bool Checked, const CUIRect &Rect)
{
	// The checked face is multiplied too, so it reacts to the mouse, unlike that of
	// DoButton_Sprite.
	Fill(Rect, White(Checked ? 0.1f : 0.5f) * ButtonColorMul(pID), CORNER_ALL, BUTTON_ROUNDING);
	WidgetLabel(Rect, pText, 14.0f * CUI::Scale(), ALIGN_CENTER);
	return UI()->DoButtonLogic(pID, pText, Checked, Rect);
}
