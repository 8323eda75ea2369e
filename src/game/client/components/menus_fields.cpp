/*
 * Draws the menu's input widgets and handles their input in the same call, once per frame. The
 * caller owns the values, and the widgets report changes. Just one edit box can have the focus, so
 * caret, scroll offset and drag state are kept once, in m_Focus, and must be reset when the focus
 * moves. DoEditBox takes the mouse first, then the typed keys, then scrolls to the caret and
 * draws. DoNumberBox puts a number through it as text, and DoKeyReader waits for a key by way of
 * m_Binder.
 */
#include "game/client/components/menus_widgets.h"

#include "base/clock.h"
#include "base/math.h"
#include "base/str.h"
#include "engine/text_render.h"

bool CMenuWidgets::DoOption(int *pValue, const char *pText, const CUIRect &Rect)
{
	// The address of the value is the widget ID, so two boxes for one value on the same page would
	// share their state.
	if(!DoButton_CheckBox(pValue, pText, *pValue, Rect))
		return false;
	*pValue = !*pValue;
	return true;
}

bool CMenuWidgets::DoOptions(std::span<const COption> Options, CUIRect *pView)
{
	constexpr float INDENT = 15.0f;
	bool Changed = false;
	int DeepestShown = 0;
	for(const COption &Option : Options)
	{
		// An option is shown if the one shown before it is at least as deep, or is its switched-on
		// parent. With depths 0, 1, 0 and the first off, the second is skipped and the third
		// shown. A list has to start with depth 0.
		if(Option.m_Depth > DeepestShown)
			continue;
		CUIRect Row = pView->CutTop(ROW_HEIGHT);
		Row.CutLeft(INDENT * Option.m_Depth);
		Changed |= DoOption(Option.m_pValue, Option.m_Label, Row);
		// Read after the click was handled, so the options below appear or vanish in the same
		// frame.
		DeepestShown = Option.m_Depth + (*Option.m_pValue ? 1 : 0);
	}
	return Changed;
}

float CMenuWidgets::DoScrollbarV(const void *pID, const CUIRect &Rect, float Current)
{
	return m_Scrollbar.DoVertical(RenderTools(), pID, Rect, Current);
}

float CMenuWidgets::DoScrollbarH(const void *pID, const CUIRect &Rect, float Current)
{
	return m_Scrollbar.DoHorizontal(RenderTools(), pID, Rect, Current);
}

bool CMenuWidgets::DoSlider(const void *pID, const CUIRect &Row, int *pValue, int Min, int Max)
{
	// Max must be greater than Min, since the position is divided by this.
	const float Range = Max - Min;
	const float Position = (std::clamp(*pValue, Min, Max) - Min) / Range;
	const float NewPosition = DoScrollbarH(pID, Row.Inset(0.0f, 2.0f), Position);
	// A value outside the range is shown at the nearest end but stays untouched until the slider
	// is moved.
	if(NewPosition == Position)
		return false;
	// The 0.1 makes up for rounding errors before the fraction is dropped: 6.99 still becomes 7.
	const int Value = Min + truncate_to_int(Range * NewPosition + 0.1f);
	return std::exchange(*pValue, Value) != Value;
}

// Returns whether the caret was dragged beyond a side of the box.
bool CMenuWidgets::DragCaret(const CUIRect &Rect, const char *pText, bool Hidden, float FontSize)
{
	constexpr float DRAG_STEP = 10.0f;
	const float Mouse = UI()->MouseX();
	CUIEditBox &Logic = m_Focus.m_Logic;
	if(!UI()->MouseButton(CUI::BUTTON_LEFT))
		m_Focus.m_DoScroll = false;
	else if(UI()->MouseInside(Rect))
	{
		// Dragging past a side counts just after the pressed mouse has been inside the box.
		m_Focus.m_DoScroll = true;
		m_Focus.m_ScrollStart = Mouse;
		Logic.PlaceCaret(TextRender(), pText, Hidden, FontSize, Mouse - Rect.x + m_Focus.m_Offset);
	}
	else if(m_Focus.m_DoScroll)
	{
		// Each further 10 units move the caret by one step. With the left side at 100 and the
		// start at 102, a mouse at 91 has gone 11, so the caret steps and 91 is the new start.
		// Holding still moves nothing.
		const bool ToLeft = Mouse < Rect.x && m_Focus.m_ScrollStart - Mouse > DRAG_STEP;
		const bool ToRight = Mouse > Rect.x + Rect.w && Mouse - m_Focus.m_ScrollStart > DRAG_STEP;
		if(ToLeft || ToRight)
		{
			Logic.StepCaret(pText, ToLeft ? -1 : 1);
			m_Focus.m_ScrollStart = Mouse;
			return true;
		}
	}
	return false;
}

// Moves by at least a third of the box, so that some text is seen beyond the caret, but never past the text's ends.
void CMenuWidgets::ScrollToCaret(const char *pText, bool Hidden, float FontSize, float Width)
{
	const float Caret = m_Focus.m_Logic.CaretOffset(TextRender(), pText, Hidden, FontSize);
	const float TextWidth = TextRender()->Width(FontSize, m_Focus.m_Logic.ShownText(pText, Hidden));
	float &Offset = m_Focus.m_Offset;
	// In a box 90 wide with offset 0, a caret at 95 gives max(30, 5) = 30. If the text ends at 95,
	// the offset is limited to 5.
	if(Caret - Offset > Width)
		Offset = std::min(std::max(Offset + Width / 3, Caret - Width), TextWidth - Width);
	else if(Caret < Offset)
		Offset = std::max(std::min(Offset - Width / 3, Caret), 0.0f);
}

void CMenuWidgets::DrawCaret(const CUIRect &TextArea, const char *pText, bool Hidden, float FontSize)
{
	// Counts half seconds and skips the even ones, so the caret blinks once a second.
	if(2 * time_get() / time_freq() % 2 == 0)
		return;
	CUIRect Caret = TextArea;
	Caret.x +=
		m_Focus.m_Logic.CaretOffset(TextRender(), pText, Hidden, FontSize) - TextRender()->Width(FontSize, "|") / 2;
	UI()->DoLabel(Caret, "|", FontSize, ALIGN_LEFT);
}

bool CMenuWidgets::DoEditBox(
	const void *pID, const CUIRect &Rect, std::span<char> Text, float FontSize, bool Hidden, int Corners)
{
	FontSize *= CUI::Scale();
	const bool JustGotFocus = CUIEditBox::DoFocusLogic(UI(), pID, Rect);
	if(JustGotFocus)
		m_Focus = {};

	const bool HasFocus = CUIEditBox::HasFocus(UI(), pID);
	const bool Dragged = HasFocus && DragCaret(Rect, Text.data(), Hidden, FontSize);
	// Typing starts one frame after the focus came, so keys from that same frame do not get into
	// the text.
	const bool Editing = HasFocus && !JustGotFocus;
	const bool Changed = Editing && m_Focus.m_Logic.Type(InputEvents(), Text.data(), static_cast<int>(Text.size()));

	// Taken after typing, so that the new text is drawn in this frame.
	const char *pShown = m_Focus.m_Logic.ShownText(Text.data(), Hidden);
	CUIRect TextArea = Rect.Inset(2.0f);
	TextArea.y += (TextArea.h - FontSize) / 2;
	if(Editing && (Dragged || !InputEvents().empty()))
		ScrollToCaret(Text.data(), Hidden, FontSize, TextArea.w);
	// The offset belongs to the box with the focus; other boxes would be drawn shifted by it.
	if(HasFocus)
		TextArea.x -= m_Focus.m_Offset;

	Fill(Rect, White(0.5f), Corners, 3.0f);
	// Scrolled text reaches beyond the box on either side, so it is clipped, and the caret with
	// it.
	UI()->ClipEnable(Rect);
	UI()->DoLabel(TextArea, pShown, FontSize, ALIGN_LEFT);
	if(Editing)
		DrawCaret(TextArea, Text.data(), Hidden, FontSize);
	UI()->ClipDisable();
	return Changed;
}

bool CMenuWidgets::DoNumberBox(const CUIRect &Rect, int *pValue, int Min, int Max, float FontSize)
{
	// A box that was emptied stays empty while it has the focus; else the lowest value would be in the way of typing.
	char aText[16] = "";
	if(!m_Focus.m_Emptied || !CUIEditBox::HasFocus(UI(), pValue))
		str_format(aText, sizeof(aText), "%d", *pValue);
	if(!DoEditBox(pValue, Rect, aText, FontSize))
		return false;

	m_Focus.m_Emptied = aText[0] == '\0';
	// An emptied box counts as 0, moved into the range. Text can change without the number doing
	// so, as from "7" to "07", and that is not reported.
	const int Value = std::clamp(str_toint(aText), Min, Max);
	return std::exchange(*pValue, Value) != Value;
}

void CMenuWidgets::FocusEditBox(const void *pID, const char *pText)
{
	UI()->SetActiveItem(pID);
	UI()->SetHotItem(pID);
	// The reset has to come before SetCaret, or it would wipe out the caret's place at the end of
	// the text.
	m_Focus = {};
	m_Focus.m_Logic.SetCaret(pText, str_length(pText));
}

int CMenuWidgets::DoKeyReader(const void *pID, const CUIRect &Rect, int Key)
{
	// It stays active after it has its key, until the mouse buttons are up: one that was just bound clicks nothing.
	const bool Inside = UI()->MouseInside(Rect);
	if(UI()->ActiveItem() == pID)
	{
		// The key is used up even if it is Escape, which ends the waiting and leaves the binding
		// as it was.
		if(std::exchange(m_Binder.m_GotKey, false) && m_Binder.m_Key.m_Key != KEY_ESCAPE)
			Key = m_Binder.m_Key.m_Key;
		// A right click that is released over the field removes the binding; released elsewhere,
		// it changes nothing.
		if(m_KeyReaderButton == CUI::BUTTON_RIGHT && !UI()->MouseButton(CUI::BUTTON_RIGHT) && Inside)
			Key = 0;
	}
	else if(UI()->HotItem() == pID && (UI()->MouseButton(CUI::BUTTON_LEFT) || UI()->MouseButton(CUI::BUTTON_RIGHT)))
	{
		UI()->SetActiveItem(pID);
		m_KeyReaderButton = UI()->MouseButton(CUI::BUTTON_RIGHT) ? CUI::BUTTON_RIGHT : CUI::BUTTON_LEFT;
		// Just a left click waits for a key, and a leftover one is dropped so that it is not taken
		// for the answer.
		m_Binder.m_TakeKey = m_KeyReaderButton == CUI::BUTTON_LEFT;
		m_Binder.m_GotKey = false;
	}
	if(Inside)
		UI()->SetHotItem(pID);

	if(UI()->ActiveItem() == pID && m_Binder.m_TakeKey)
		DoButton_KeySelect(pID, "???", Rect);
	else
		DoButton_KeySelect(pID, Key == 0 ? "" : g_aaKeyStrings[Key < NUM_KEY_NAMES ? Key : 0], Rect);
	return Key;
}
