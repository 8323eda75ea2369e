// The page on which the ghosts of the current map are switched on and off.
#include "game/client/components/menus.h"

#include "game/client/race_time.h"
#include "game/tables/content.h"

namespace
{
struct CGhostColumns
{
	// Works on a copy of the row, so the caller's rectangle stays whole. Header and rows both come
	// through here and so share their offsets: the name starts at 4 + 30 + 2 = 36 and the time at
	// 36 + 300 + 2 = 338.
	explicit CGhostColumns(CUIRect Row)
	{
		constexpr float SPACER = 2.0f;
		Row.CutLeft(2 * SPACER);
		m_Active = Row.CutLeft(30.0f);
		Row.CutLeft(SPACER);
		m_Name = Row.CutLeft(300.0f);
		Row.CutLeft(SPACER);
		m_Time = Row.CutLeft(200.0f);
	}

	CUIRect m_Active;
	CUIRect m_Name;
	CUIRect m_Time;
};
} // namespace

void CMenus::RenderGhost(CUIRect View)
{
	static CWidgetID s_NameHeader, s_TimeHeader, s_ActivateButton;
	FillPage(View, CORNER_TL | CORNER_B);
	View.CutTop(5.0f);
	View = View.Inset(5.0f);

	const CUIRect Header = View.CutTop(ms_ListheaderHeight);
	Fill(Header, White(0.25f), CORNER_T, 5.0f);
	const CGhostColumns Columns(Header);
	DoButton_GridHeader(&s_NameHeader, Localize("Name"), false, Columns.m_Name);
	DoButton_GridHeader(&s_TimeHeader, Localize("Time"), false, Columns.m_Time);

	const CUIRect Status = View.CutBottom(28.0f);
	// Runs before the button below, since a click or an arrow key can change m_SelectedGhost, and
	// both the caption and Toggle must go by the new one.
	const bool DoubleClicked = RenderGhostRows(View);

	Fill(Status, White(0.25f), CORNER_B, 5.0f);
	const auto &Ghosts = m_GhostList.Items();
	const bool IsActive = Ghosts.has_index(m_SelectedGhost) && Ghosts[m_SelectedGhost].m_Active;
	const char *pAction = IsActive ? Localize("Deactivate") : Localize("Activate");
	if(DoButton_Menu(&s_ActivateButton, pAction, 0, Status.Inset(5.0f).CutRight(120.0f)) || DoubleClicked)
		m_GhostList.Toggle(m_SelectedGhost, m_pClient->m_pGhost);
}

// Returns whether the selected row was double-clicked.
bool CMenus::RenderGhostRows(const CUIRect &View)
{
	const auto &Ghosts = m_GhostList.Items();
	CScrolledRows Rows = BeginRows(&m_Scroll.m_Ghosts, View, ms_ListheaderHeight, Ghosts.size(), 1);
	const int OldSelected = Ghosts.has_index(m_SelectedGhost) ? m_SelectedGhost : 0;
	// StepSelection gives -1 for an empty list, which max turns into 0. An index past the end,
	// such as 5 among 3 ghosts, was already reset to 0 above.
	m_SelectedGhost = std::max(StepSelection(OldSelected, Ghosts.size()), 0);
	if(m_SelectedGhost != OldSelected)
		Rows.Reveal(m_SelectedGhost);

	bool DoubleClicked = false;
	for(int Index = 0; Index < Ghosts.size(); Index++)
	{
		const CUIRect Row = Rows.RowRect(Index);
		if(!Rows.IsVisible(Row))
			continue;
		if(Index == m_SelectedGhost)
			DrawSelection(Row);
		// exchange selects the clicked row and hands back the former selection, so a double click
		// counts only on a row that was selected before. With row 1 selected, a click on row 2
		// just moves the selection.
		if(UI()->DoButtonLogic(&Ghosts[Index], "", 0, Rows.VisiblePart(Row)))
			DoubleClicked = std::exchange(m_SelectedGhost, Index) == Index && Input()->MouseDoubleClick();
		RenderGhostRow(Ghosts[Index], Row);
	}
	EndRows(Rows, &m_Scroll.m_Ghosts);
	return DoubleClicked;
}

void CMenus::RenderGhostRow(const CGhostList::CGhostItem &Ghost, const CUIRect &Row)
{
	const CGhostColumns Columns(Row);
	// The cell stays blank for a ghost that is switched off.
	if(Ghost.m_Active)
	{
		const float Size = 20.0f * CUI::Scale();
		const CUIRect &Cell = Columns.m_Active;
		DoButton_Icon(
			IMAGE_EMOTICONS, SPRITE_GHOST, {Cell.x + (Cell.w - Size) / 2, Cell.y + (Cell.h - Size) / 2, Size, Size});
	}

	char aName[128];
	str_format(aName, sizeof(aName), "%s%s", Ghost.m_aPlayer, Ghost.IsOwn() ? Localize(" (own)") : "");
	CutLabel(Columns.m_Name.Inset(5.0f, 0.0f), aName, 12.0f);
	CutLabel(Columns.m_Time.Inset(5.0f, 0.0f), CRaceTimeText(Ghost.m_Time).m_aText, 12.0f);
}
