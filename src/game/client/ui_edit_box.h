// How the one-line text fields of the menus and the editor behave; each draws them in its own way. The field that was
// clicked last has the keyboard focus, so one object serves all those of an interface.
#pragma once

#include "engine/input.h"
#include "game/client/ui.h"

#include <span>

class CUIEditBox
{
public:
	static constexpr int MAX_STARS = 127;

	// What a star of a hidden field stands for: the menus show one for each byte of the text, the editor one for each
	// character.
	enum class EStars
	{
		PER_BYTE,
		PER_CHARACTER,
	};

	CUIEditBox() = default;
	explicit CUIEditBox(EStars Stars) : m_Stars(Stars) {}

	static bool HasFocus(const CUI *pUI, const void *pID) { return pUI->LastActiveItem() == pID; }
	// Lets a click give a field the focus. True in the frame in which it gets it.
	static bool DoFocusLogic(CUI *pUI, const void *pID, const CUIRect &Rect);

	// What a field displays: its text, or the stars of a hidden one. Valid until the next call.
	const char *ShownText(const char *pText, bool Hidden);

	// The caret counts bytes. Every operation first moves it to a code point of the text that it is given.
	int Caret() const { return m_Caret; }
	void SetCaret(const char *pText, int Index);
	// Moves by one code point, to the left for a negative direction.
	void StepCaret(const char *pText, int Direction);
	// Puts the caret where the mouse is, Distance from the start of the shown text.
	void PlaceCaret(ITextRender *pTextRender, const char *pText, bool Hidden, float FontSize, float Distance);
	// The width of the shown text up to the caret.
	float CaretOffset(ITextRender *pTextRender, const char *pText, bool Hidden, float FontSize);

	// Returns whether the text changed.
	bool Type(std::span<const IInput::CEvent> Events, char *pText, int TextSize);

private:
	// Where a place in the text is in the shown text, and back.
	int ShownIndex(const char *pText, bool Hidden, int Index) const;
	int TextIndex(const char *pText, bool Hidden, int ShownIndex) const;

	EStars m_Stars = EStars::PER_BYTE;
	int m_Caret = 0;
	char m_aStars[MAX_STARS + 1] = "";
};
