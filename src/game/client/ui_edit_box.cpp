#include "game/client/ui_edit_box.h"

#include "base/str.h"
#include "base/utf8.h"
#include "engine/text_render.h"
#include "game/client/line_input.h"

#include <algorithm>

bool CUIEditBox::DoFocusLogic(CUI *pUI, const void *pID, const CUIRect &Rect)
{
	const bool HadFocus = HasFocus(pUI, pID);
	return pUI->DoDragLogic(pID, pUI->MouseInside(Rect)) && !HadFocus;
}

const char *CUIEditBox::ShownText(const char *pText, bool Hidden)
{
	if(!Hidden)
		return pText;
	*std::fill_n(m_aStars, std::min(str_length(pText), MAX_STARS), '*') = '\0';
	return m_aStars;
}

void CUIEditBox::SetCaret(const char *pText, int Index)
{
	const int Length = str_length(pText);
	m_Caret = Index < Length ? str_utf8_rewind(pText, std::max(Index, 0) + 1) : Length;
}

void CUIEditBox::StepCaret(const char *pText, int Direction)
{
	SetCaret(pText, m_Caret);
	m_Caret = Direction < 0 ? str_utf8_rewind(pText, m_Caret) : str_utf8_forward(pText, m_Caret);
}

void CUIEditBox::PlaceCaret(ITextRender *pTextRender, const char *pShown, float FontSize, float Distance)
{
	constexpr float CLICK_BIAS = 10.0f; // allows for the field's margin, and favours the gap before a character
	for(m_Caret = 0; pShown[m_Caret] != '\0';)
	{
		const int Next = str_utf8_forward(pShown, m_Caret);
		if(pTextRender->TextWidth(nullptr, FontSize, pShown, Next) + CLICK_BIAS > Distance)
			return;
		m_Caret = Next;
	}
}

float CUIEditBox::CaretOffset(ITextRender *pTextRender, const char *pShown, float FontSize) const
{
	return pTextRender->TextWidth(nullptr, FontSize, pShown, std::min(m_Caret, str_length(pShown)));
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
