/*
 * Keeps one caret for whichever text field is being edited and translates it between the real text
 * and the stars of a hidden one. Callers pass the text in with each call, and ShownText builds the
 * stars in a shared buffer. Measuring is done on the shown text, while editing is done on the real
 * one, with ShownIndex and TextIndex converting between them.
 */
#include "game/client/ui_edit_box.h"

#include "base/str.h"
#include "base/utf8.h"
#include "engine/text_render.h"
#include "game/client/line_input.h"

#include <algorithm>

bool CUIEditBox::DoFocusLogic(CUI *pUI, const void *pID, const CUIRect &Rect)
{
	// Read first, because DoDragLogic makes the field the last active item when it is grabbed.
	const bool HadFocus = HasFocus(pUI, pID);
	return pUI->DoDragLogic(pID, pUI->MouseInside(Rect)) && !HadFocus;
}

const char *CUIEditBox::ShownText(const char *pText, bool Hidden)
{
	if(!Hidden)
		return pText;
	*std::fill_n(m_aStars, ShownIndex(pText, Hidden, str_length(pText)), '*') = '\0';
	return m_aStars;
}

int CUIEditBox::ShownIndex(const char *pText, bool Hidden, int Index) const
{
	if(!Hidden)
		return Index;
	if(m_Stars == EStars::PER_BYTE)
		return std::min(Index, MAX_STARS);
	int Characters = 0;
	// A two-byte character advances i by two but adds one star.
	for(int i = 0; i < Index && pText[i] != '\0'; i = str_utf8_forward(pText, i))
		Characters++;
	return std::min(Characters, MAX_STARS);
}

int CUIEditBox::TextIndex(const char *pText, bool Hidden, int ShownIndex) const
{
	if(!Hidden || m_Stars == EStars::PER_BYTE)
		return ShownIndex;
	int Index = 0;
	for(int Star = 0; Star < ShownIndex && pText[Index] != '\0'; Star++)
		Index = str_utf8_forward(pText, Index);
	return Index;
}

void CUIEditBox::SetCaret(const char *pText, int Index)
{
	const int Length = str_length(pText);
	// Rewinding from one byte further on keeps an index that starts a character and moves one
	// inside it back. In a text of a one-byte and a two-byte character, both 1 and 2 give 1.
	m_Caret = Index < Length ? str_utf8_rewind(pText, std::max(Index, 0) + 1) : Length;
}

void CUIEditBox::StepCaret(const char *pText, int Direction)
{
	SetCaret(pText, m_Caret);
	m_Caret = Direction < 0 ? str_utf8_rewind(pText, m_Caret) : str_utf8_forward(pText, m_Caret);
}

void CUIEditBox::PlaceCaret(ITextRender *pTextRender, const char *pText, bool Hidden, float FontSize, float Distance)
{
	constexpr float CLICK_BIAS = 10.0f; // allows for the field's margin, and favours the gap before a character
	const char *pShown = ShownText(pText, Hidden);
	int Caret = 0;
	while(pShown[Caret] != '\0')
	{
		const int Next = str_utf8_forward(pShown, Caret);
		// Stops before the first character whose right edge, plus the bias, passes the mouse: an
		// edge at 20 stops a click at 25.
		if(pTextRender->TextWidth(nullptr, FontSize, pShown, Next) + CLICK_BIAS > Distance)
			break;
		Caret = Next;
	}
	m_Caret = TextIndex(pText, Hidden, Caret);
}

float CUIEditBox::CaretOffset(ITextRender *pTextRender, const char *pText, bool Hidden, float FontSize)
{
	const char *pShown = ShownText(pText, Hidden);
	// The caret may come from a longer text, so it is limited to what is shown here.
	const int Caret = std::min(ShownIndex(pText, Hidden, m_Caret), str_length(pShown));
	return pTextRender->TextWidth(nullptr, FontSize, pShown, Caret);
}

bool CUIEditBox::Type(std::span<const IInput::CEvent> Events, char *pText, int TextSize)
{
	SetCaret(pText, m_Caret);
	int Length = str_length(pText);
	bool Changed = false;
	for(const IInput::CEvent &Event : Events)
		Changed |= CLineInput::Manipulate(Event, pText, TextSize, &Length, &m_Caret);
	return Changed;
}
