/*
 * Lays out scrolling lists and keeps track of the chosen entry. BeginRows applies mouse wheel and
 * scrollbar and turns clipping on, and EndRows turns it off and stores the scroll position, so the
 * two must be paired around the drawing. The list box adds a title, a footer and a grid of items
 * on top of them. Its state lives in m_ListBox, so the order is UiDoListboxStart, one call for
 * each item, then UiDoListboxEnd, with no second list box begun in between.
 */
#include "game/client/components/menus_widgets.h"

CScrolledRows CMenuWidgets::BeginRows(float *pScrollValue, CUIRect Area, float RowHeight, int NumRows, int RowsPerNotch)
{
	Fill(Area, Black(0.15f), CORNER_NONE, 0.0f);
	const CUIRect Scrollbar = Area.CutRight(SCROLLBAR_WIDTH).Inset(0.0f, 5.0f);

	CScrolledRows Rows(Area, RowHeight * CUI::Scale(), NumRows, *pScrollValue);
	if(Input()->KeyPresses(KEY_MOUSEWHEELUP))
		Rows.ScrollBy(-RowsPerNotch);
	if(Input()->KeyPresses(KEY_MOUSEWHEELDOWN))
		Rows.ScrollBy(RowsPerNotch);
	Rows.ScrollTo(DoScrollbarV(pScrollValue, Scrollbar, Rows.ScrollValue()));
	UI()->ClipEnable(Area);
	return Rows;
}

void CMenuWidgets::EndRows(const CScrolledRows &Rows, float *pScrollValue)
{
	UI()->ClipDisable();
	*pScrollValue = Rows.ScrollValue();
}

int CMenuWidgets::StepSelection(int Selected, int NumItems) const
{
	// No selection, which includes an empty list, stays none: the arrow keys don't start one.
	if(Selected < 0 || Selected >= NumItems)
		return -1;
	for(const IInput::CEvent &Event : InputEvents())
	{
		if(!(Event.m_Flags & IInput::FLAG_PRESS))
			continue;
		if(Event.m_Key == KEY_DOWN && Selected + 1 < NumItems)
			Selected++;
		else if(Event.m_Key == KEY_UP && Selected > 0)
			Selected--;
	}
	return Selected;
}

void CMenuWidgets::DrawSelection(const CUIRect &Rect) const
{
	Fill(Rect.Inset(1.5f), White(0.5f), CORNER_ALL, 4.0f);
}

void CMenuWidgets::UiDoListboxStart(float *pScrollValue, CUIRect Rect, float RowHeight, const char *pTitle,
	const char *pBottomText, int NumItems, int ItemsPerRow, int SelectedIndex)
{
	const CUIRect Header = Rect.CutTop(ms_ListheaderHeight);
	Fill(Header, White(0.25f), CORNER_T, 5.0f);
	WidgetLabel(Header, pTitle, Header.h * ms_FontmodHeight, ALIGN_CENTER);

	CUIRect Footer = Rect.CutBottom(ms_ListheaderHeight);
	Fill(Footer, White(0.25f), CORNER_B, 5.0f);
	Footer.CutLeft(10.0f);
	WidgetLabel(Footer, pBottomText, Footer.h * ms_FontmodHeight, ALIGN_CENTER);

	if(SelectedIndex < 0 || SelectedIndex >= NumItems)
		SelectedIndex = -1;
	// Rows are rounded up: 7 items at 3 per row give (7 + 2) / 3 = 3. Leaving out m_ItemIndex sets
	// it back to its initial value. Enter activates the current selection and ignores the arrow
	// keys for this frame.
	m_ListBox = {
		.m_Rows = BeginRows(pScrollValue, Rect, RowHeight, (NumItems + ItemsPerRow - 1) / ItemsPerRow),
		.m_pScrollValue = pScrollValue,
		.m_ItemsPerRow = ItemsPerRow,
		.m_SelectedIndex = SelectedIndex,
		.m_NewSelected = m_EnterPressed ? SelectedIndex : StepSelection(SelectedIndex, NumItems),
		.m_ItemActivated = m_EnterPressed && SelectedIndex >= 0,
	};
	if(m_ListBox.m_NewSelected != SelectedIndex)
		m_ListBox.m_Rows.Reveal(m_ListBox.m_NewSelected / ItemsPerRow);
}

CListboxItem CMenuWidgets::UiDoListboxNextRow()
{
	// Advances for hidden items too, since the position follows from it: item 7 at 3 per row lands
	// in row 2, column 1, both counted from 0.
	const int Index = m_ListBox.m_ItemIndex++;
	const CScrolledRows &Rows = m_ListBox.m_Rows;
	CUIRect Cell = Rows.RowRect(Index / m_ListBox.m_ItemsPerRow).Inset(5.0f, 0.0f);
	Cell.w /= m_ListBox.m_ItemsPerRow;
	Cell.x += Cell.w * (Index % m_ListBox.m_ItemsPerRow);
	return {Rows.IsVisible(Cell), Index == m_ListBox.m_SelectedIndex, Rows.VisiblePart(Cell), Cell};
}

CListboxItem CMenuWidgets::UiDoListboxNextItem(const void *pID)
{
	const int Index = m_ListBox.m_ItemIndex;
	const CListboxItem Item = UiDoListboxNextRow();
	if(!Item.m_Visible)
		return Item;

	if(UI()->DoButtonLogic(pID, "", Item.m_Selected, Item.m_HitRect))
	{
		m_ListBox.m_NewSelected = Index;
		// Goes by the selection at the start of the frame, so the first click on an item only
		// selects it.
		m_ListBox.m_ItemActivated = Item.m_Selected && Input()->MouseDoubleClick();
	}
	if(Item.m_Selected)
		DrawSelection(Item.m_Rect);
	return Item;
}

int CMenuWidgets::UiDoListboxEnd(bool *pItemActivated)
{
	EndRows(m_ListBox.m_Rows, m_ListBox.m_pScrollValue);
	if(pItemActivated)
		*pItemActivated = m_ListBox.m_ItemActivated;
	return m_ListBox.m_NewSelected;
}
