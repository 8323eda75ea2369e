// The controls that the menus are made of. Each is drawn and evaluated in one call, every frame, and is known by an
// address that its caller owns: the variable that it edits, the table row that describes it, or a CWidgetID.
#pragma once

#include "base/color.h"
#include "game/client/component.h"
#include "game/client/scrolled_rows.h"
#include "game/client/ui_edit_box.h"
#include "game/client/ui_scrollbar.h"
#include "game/localization.h"

#include <optional>

// Only its address matters.
struct CWidgetID
{
};

// Takes the next key press away from every other component, for the key reader.
class CMenusKeyBinder : public CComponent
{
public:
	bool OnInput(IInput::CEvent Event) override;

	bool m_TakeKey = false;
	bool m_GotKey = false;
	IInput::CEvent m_Key;
};

struct CListboxItem
{
	bool m_Visible = false;
	bool m_Selected = false;
	CUIRect m_HitRect;
	CUIRect m_Rect;
};

class CMenuWidgets : public CComponent
{
public:
	static inline CMenusKeyBinder m_Binder;

protected:
	static constexpr float ms_ButtonHeight = 25.0f;
	static constexpr float ms_ListheaderHeight = 17.0f;
	static constexpr float ms_FontmodHeight = 0.8f; // the size of a label, as a part of its rectangle's height
	static constexpr float ROW_HEIGHT = 20.0f;
	static constexpr float SCROLLBAR_WIDTH = 15.0f;
	static constexpr int ROWS_PER_NOTCH = 3; // of the mouse wheel
	static constexpr int MAX_COLOR_CHANNEL = 255;

	static constexpr vec4 White(float Alpha) { return {1.0f, 1.0f, 1.0f, Alpha}; }
	static constexpr vec4 Black(float Alpha) { return {0.0f, 0.0f, 0.0f, Alpha}; }

	// A check box for a setting that is 0 or 1.
	struct COption
	{
		CLocConstString m_Label;
		int *m_pValue;
		int m_Depth = 0; // indented this often, and hidden while the option that it stands under is off
	};

	// menus_widgets.cpp: boxes and texts. Sizes are multiplied by the interface scale, and a label of one line is
	// centred on its rectangle's height.
	void Fill(const CUIRect &Rect, const vec4 &Color, int Corners, float Rounding) const;
	void FillPanel(const CUIRect &Rect) const { Fill(Rect, White(0.25f), CORNER_ALL, 10.0f); }
	void FillPage(const CUIRect &Rect, int Corners = CORNER_ALL) const;
	// For the program's own texts, whose length depends on the language: made smaller until they fit.
	void Label(const CUIRect &Rect, const char *pText, float Size, int Align = ALIGN_LEFT) const;
	void LabelWithColon(const CUIRect &Rect, const char *pText, float Size) const;
	// Wraps at the rectangle's width, or at LineWidth where that is narrower. A text with more lines than the rectangle
	// holds is made smaller, and at the smallest size cut.
	void Paragraph(const CUIRect &Rect, const char *pText, float Size, std::optional<float> LineWidth = {}) const;
	// For names from outside: cut where the rectangle ends. The first occurrence of pMarked, if any, stands out.
	void CutLabel(const CUIRect &Rect, const char *pText, float Size, const char *pMarked = "") const;
	// Takes the label's width, but at most MaxWidth, off the left of the row.
	void LeadingLabel(CUIRect *pRow, const char *pText, float Size, float MaxWidth) const;
	void DrawBix(CBixRenderInfo Info, float Size, vec2 Pos) const;

	// menus_widgets.cpp: buttons. They return a CUI::CLICK_ value.
	vec4 ButtonColorMul(const void *pID) const { return UI()->ButtonColorMul(pID); }
	int DoButton_Menu(const void *pID, const char *pText, int Checked, const CUIRect &Rect);
	int DoButton_Tab(const void *pID, const char *pText, const vec4 &Color, const CUIRect &Rect, int Corners);
	int DoButton_MenuTab(const void *pID, const char *pText, bool Checked, const CUIRect &Rect, int Corners);
	void DoButton_KeySelect(const void *pID, const char *pText, const CUIRect &Rect);
	int DoButton_GridHeader(const void *pID, const char *pText, bool Checked, const CUIRect &Rect);
	int DoButton_CheckBox(const void *pID, const char *pText, bool Checked, const CUIRect &Rect);
	int DoButton_CheckBox_Number(const void *pID, const char *pText, int Number, const CUIRect &Rect);
	int DoButton_Toggle(const void *pID, bool Checked, const CUIRect &Rect);
	void DoButton_Icon(int Image, int Sprite, const CUIRect &Rect, float Alpha = 1.0f);
	int DoButton_Sprite(const void *pID, int Image, int Sprite, bool Checked, const CUIRect &Rect, int Corners);
	int DoButton_DemoPlayer(const void *pID, const char *pText, bool Checked, const CUIRect &Rect);

	// menus_fields.cpp: controls that edit a value. Those that return a truth value tell whether it changed.
	bool DoOption(int *pValue, const char *pText, const CUIRect &Rect);
	// Takes a row off the top of the view for each option that is shown.
	bool DoOptions(std::span<const COption> Options, CUIRect *pView);
	float DoScrollbarV(const void *pID, const CUIRect &Rect, float Current);
	float DoScrollbarH(const void *pID, const CUIRect &Rect, float Current);
	// A value outside the slider's range is kept until the handle is dragged.
	bool DoSlider(const void *pID, const CUIRect &Row, int *pValue, int Min, int Max);
	bool DoEditBox(const void *pID, const CUIRect &Rect, std::span<char> Text, float FontSize, bool Hidden = false,
		int Corners = CORNER_ALL);
	bool DoNumberBox(const CUIRect &Rect, int *pValue, int Min, int Max, float FontSize);
	// Gives an edit box the keyboard, with the caret behind its text.
	void FocusEditBox(const void *pID, const char *pText);
	// Returns the key, changed or not; 0 is no key.
	int DoKeyReader(const void *pID, const CUIRect &Rect, int Key);

	// menus_list_box.cpp: what every list has. The first draws the background and the scroll bar, turns the wheel and
	// clips to the rows; the second ends the clipping.
	CScrolledRows BeginRows(
		float *pScrollValue, CUIRect Area, float RowHeight, int NumRows, int RowsPerNotch = ROWS_PER_NOTCH);
	void EndRows(const CScrolledRows &Rows, float *pScrollValue);
	// Where this frame's presses of Up and Down take a selection. Without one, they do nothing.
	int StepSelection(int Selected, int NumItems) const;
	void DrawSelection(const CUIRect &Rect) const;

	// menus_list_box.cpp: a framed list, one at a time. A selection beyond the items counts as none, which is -1.
	void UiDoListboxStart(float *pScrollValue, CUIRect Rect, float RowHeight, const char *pTitle,
		const char *pBottomText, int NumItems, int ItemsPerRow, int SelectedIndex);
	CListboxItem UiDoListboxNextRow();
	CListboxItem UiDoListboxNextItem(const void *pID);
	// Returns the new selection. The list is activated by Enter or by a double click.
	int UiDoListboxEnd(bool *pItemActivated = nullptr);

	// menus_widgets.cpp: the frame's input.
	void QueueInput(const IInput::CEvent &Event);
	void ClearInput();
	void ReleaseAbandonedItem();
	void ReleaseActiveItem();

	static constexpr vec4 SEARCH_HIT_COLOR = {0.4f, 0.4f, 1.0f, 1.0f};
	static inline vec4 ms_ColorTabbarInactive;
	static inline vec4 ms_ColorTabbarActive;

	bool m_EscapePressed = false;
	bool m_EnterPressed = false;
	bool m_DeletePressed = false;

private:
	struct CListBox
	{
		CScrolledRows m_Rows;
		float *m_pScrollValue = nullptr;
		int m_ItemsPerRow = 1;
		int m_ItemIndex = 0;
		int m_SelectedIndex = -1;
		int m_NewSelected = -1;
		bool m_ItemActivated = false;
	};

	// Only the edit box with the focus has a caret and is scrolled.
	struct CFocusedBox
	{
		CUIEditBox m_Logic;
		float m_Offset = 0.0f; // how far the text is moved to the left
		bool m_DoScroll = false; // the caret is being dragged
		float m_ScrollStart = 0.0f;
		bool m_Emptied = false; // a number box, all of whose digits were deleted
	};

	std::span<const IInput::CEvent> InputEvents() const { return std::span(m_aInputEvents).first(m_NumInputEvents); }
	// The largest size, up to Size, at which the text is no wider than Width.
	float FittingSize(const char *pText, float Size, float Width) const;
	void FitLabel(CUIRect Rect, const char *pText, float Size, int Align) const;
	// What widgets label themselves with: at the top of the rectangle, at a size that is already scaled.
	void WidgetLabel(CUIRect Rect, const char *pText, float Size, int Align) const;
	void ButtonFace(const void *pID, const char *pText, const CUIRect &Rect, float Margin);
	int DoButton_CheckBox_Common(const void *pID, const char *pText, const char *pBoxText, const CUIRect &Rect);
	bool DragCaret(const CUIRect &Rect, const char *pText, bool Hidden, float FontSize);
	void ScrollToCaret(const char *pText, bool Hidden, float FontSize, float Width);
	void DrawCaret(const CUIRect &TextArea, const char *pText, bool Hidden, float FontSize);

	IInput::CEvent m_aInputEvents[IInput::MAX_EVENTS];
	int m_NumInputEvents = 0;

	CUIScrollbar m_Scrollbar;
	CFocusedBox m_Focus;
	CListBox m_ListBox;
	int m_KeyReaderButton = CUI::BUTTON_LEFT; // the one that made a key reader active
};
