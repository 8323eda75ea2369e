// The server browser's page and its list. The toolbox beside it is in menus_browser_toolbox.cpp.
#include "game/client/components/menus.h"

#include "engine/shared/config.h"
#include "engine/text_render.h"
#include "game/tables/content.h"

static constexpr char DOWNLOAD_SITE[] = "www.vellorium.invalid";
static constexpr float CELL_FONT_SIZE = 12.0f;

// The columns, as wide as in the header.
struct CMenus::CServerCells
{
	// These lie in the header. A row takes over their x, width and height, and puts its own top in
	// place of y.
	CUIRect m_Lock, m_Unpure, m_Favorite, m_Name, m_GameType, m_Map, m_Players, m_Ping;
};

// Compares the text of the addresses, and gives -1 for one that is not in the filtered list, such
// as an address typed by hand.
static int FindServer(const IServerBrowser *pBrowser, const char *pAddress)
{
	for(int Index = 0; Index < pBrowser->NumSortedServers(); Index++)
	{
		if(str_comp(pBrowser->SortedGet(Index)->m_aAddress, pAddress) == 0)
			return Index;
	}
	return -1;
}

// Does nothing for a page that lists no servers.
void CMenus::RefreshBrowser(int Page)
{
	if(Page == PAGE_INTERNET)
		ServerBrowser()->Refresh(IServerBrowser::TYPE_INTERNET);
	else if(Page == PAGE_LAN)
		ServerBrowser()->Refresh(IServerBrowser::TYPE_LAN);
	else if(Page == PAGE_FAVORITES)
		ServerBrowser()->Refresh(IServerBrowser::TYPE_FAVORITES);
}

void CMenus::RenderServerbrowser(CUIRect View)
{
	FillPage(View);
	View = View.Inset(10.0f);
	// The order of the cuts makes the layout: the toolbox gets the full height, the status bar the
	// bottom of what is left, and the toolbox tabs the right end of that bar.
	const CUIRect Toolbox = View.CutRight(205.0f);
	CUIRect Status = View.CutBottom(70.0f);
	const CUIRect ToolboxTabs = Status.CutRight(100.0f);
	View.CutRight(5.0f);

	// The list comes first because it may change the selection and the address box, which the
	// status bar's Connect button then uses in the same frame.
	RenderServerbrowserServerList(View);
	RenderToolbox(ToolboxTabs, Toolbox);
	RenderServerbrowserStatus(Status);
}

void CMenus::RenderServerbrowserStatus(CUIRect View)
{
	View.CutTop(5.0f);
	char aVersion[256];
	if(str_comp(Client()->LatestVersion(), "0") == 0)
		str_format(aVersion, sizeof(aVersion), Localize("Current version: %s"), m_pClient->Version());
	else
	{
		str_format(aVersion, sizeof(aVersion), Localize("Vellorium %s is available from %s"), Client()->LatestVersion(),
			DOWNLOAD_SITE);
		// Stays in force for later text, so it is set back to white after the label.
		TextRender()->TextColor(1.0f, 0.4f, 0.4f, 1.0f);
	}
	Label(View.CutBottom(15.0f), aVersion, 14.0f);
	TextRender()->SetColor(COLOR_WHITE);

	View.CutRight(80.0f);
	// Of the 170 cut off, the left 20 remain as a gap. The inset takes 2 from each side, which
	// leaves buttons 146 wide.
	CUIRect Buttons = View.CutRight(170.0f).CutRight(150.0f).Inset(2.0f, 0.0f);
	View.CutLeft(20.0f);
	Label(View.CutTop(ROW_HEIGHT), Localize("Host address"), 14.0f);
	DoEditBox(g_Config.m_UiServerAddress, View.CutTop(ROW_HEIGHT), g_Config.m_UiServerAddress, 14.0f);

	static CWidgetID s_RefreshButton, s_ConnectButton;
	if(DoButton_Menu(&s_RefreshButton, Localize("Refresh"), 0, Buttons.CutTop(ROW_HEIGHT)))
		RefreshBrowser(g_Config.m_UiPage);
	Buttons.CutTop(5.0f);
	// The button stands before the ||, so it is drawn even when Enter was pressed. Clearing the
	// flag keeps the same key press from being used again.
	if(DoButton_Menu(&s_ConnectButton, Localize("Connect"), 0, Buttons.CutTop(ROW_HEIGHT)) || m_EnterPressed)
	{
		m_EnterPressed = false;
		Client()->Connect(g_Config.m_UiServerAddress);
	}
}

void CMenus::RenderServerbrowserServerList(CUIRect View)
{
	const CServerCells Cells = RenderServerHeader(View.CutTop(ms_ListheaderHeight));
	// Cut off before the rows are drawn, so they end above the search bar.
	CUIRect Status = View.CutBottom(28.0f);
	RenderServerRows(View, Cells);
	RenderServerListMessage(View);

	Fill(Status, White(0.25f), CORNER_B, 5.0f);
	Status = Status.Inset(5.0f);
	RenderQuickSearch(Status.CutLeft(240.0f));
	RenderServerCount(Status);
}

CMenus::CServerCells CMenus::RenderServerHeader(CUIRect Header)
{
	// Listed from right to left, in the order in which they are cut. The name has width 0 and must
	// stay last, since it takes all that remains. The table is static because the address of an
	// entry is the widget ID of its header.
	static const struct
	{
		CLocConstString m_Caption;
		CUIRect CServerCells::*m_pCell;
		int m_Sort;
		float m_Width; // 0 for all that is left
		float m_GapAfter;
	} s_aColumnsFromRight[] = {
		{"Ping"_loc, &CServerCells::m_Ping, IServerBrowser::SORT_PING, 40.0f, 0.0f},
		{"Players"_loc, &CServerCells::m_Players, IServerBrowser::SORT_NUMPLAYERS, 60.0f, 14.0f},
		{"Map"_loc, &CServerCells::m_Map, IServerBrowser::SORT_MAP, 100.0f, 2.0f},
		{"Type"_loc, &CServerCells::m_GameType, IServerBrowser::SORT_GAMETYPE, 50.0f, 2.0f},
		{"Name"_loc, &CServerCells::m_Name, IServerBrowser::SORT_NAME, 0.0f, 2.0f},
	};

	Fill(Header, White(0.25f), CORNER_T, 5.0f);
	Header.CutRight(20.0f);
	Header.CutLeft(4.0f);
	CServerCells Cells;
	for(CUIRect *pIcon : {&Cells.m_Lock, &Cells.m_Unpure, &Cells.m_Favorite})
	{
		*pIcon = Header.CutLeft(14.0f);
		Header.CutLeft(2.0f);
	}

	for(const auto &Column : s_aColumnsFromRight)
	{
		// The gap lies to the right of its column, so it goes first: after the 40 for the ping, 14
		// are skipped and the players get the next 60.
		Header.CutRight(Column.m_GapAfter);
		const CUIRect &Cell = Cells.*Column.m_pCell = Column.m_Width > 0.0f ? Header.CutRight(Column.m_Width) : Header;
		const bool IsSorted = g_Config.m_BrSort == Column.m_Sort;
		if(DoButton_GridHeader(&Column, Column.m_Caption, IsSorted, Cell))
		{
			// A click on the sorted column flips the order, and one on another column starts at 0.
			// Sorted by ping with order 0, a click gives 1 and the next gives 0 again, while a
			// click on the map gives 0 in either case.
			g_Config.m_BrSortOrder = IsSorted && !g_Config.m_BrSortOrder;
			g_Config.m_BrSort = Column.m_Sort;
		}
	}
	return Cells;
}

// The selected server is whichever has the address that stands in the address box.
void CMenus::RenderServerRows(const CUIRect &View, const CServerCells &Cells)
{
	const int NumServers = ServerBrowser()->NumSortedServers();
	CScrolledRows Rows = BeginRows(&m_Scroll.m_Servers, View, ms_ListheaderHeight, NumServers);
	// Looked up by address in each frame, so the selection stays with its server when the list is
	// sorted or filtered anew.
	const int OldSelected = FindServer(ServerBrowser(), g_Config.m_UiServerAddress);
	m_SelectedIndex = StepSelection(OldSelected, NumServers);
	// Scrolls just when the selection has moved. Otherwise the list would jump back whenever the
	// player scrolled away from the selected row.
	if(m_SelectedIndex != OldSelected)
		Rows.Reveal(m_SelectedIndex);

	int Clicked = -1;
	for(int Index = 0; Index < NumServers; Index++)
	{
		const CUIRect Row = Rows.RowRect(Index);
		if(!Rows.IsVisible(Row))
			continue;
		const CServerInfo *pServer = ServerBrowser()->SortedGet(Index);
		if(Index == m_SelectedIndex)
			DrawSelection(Row);
		// The server's address in memory is the widget ID, not the row number. A row that is cut
		// off by the edge of the list takes clicks on its visible part.
		if(UI()->DoButtonLogic(pServer, "", 0, Rows.VisiblePart(Row)))
			Clicked = Index;
		RenderServerRow(*pServer, Cells, Row.y);
	}
	EndRows(Rows, &m_Scroll.m_Servers);

	// Applied after the loop, so all the rows of this frame are drawn with the same selection.
	if(Clicked >= 0)
		m_SelectedIndex = Clicked;
	// The address box is written on a change alone, so an address typed by hand is kept while no
	// row is chosen. A double click connects when the selection is unchanged: the first click
	// selects, and the second finds its server selected already.
	if(m_SelectedIndex != OldSelected)
		str_copy(g_Config.m_UiServerAddress, ServerBrowser()->SortedGet(m_SelectedIndex)->m_aAddress);
	else if(Clicked >= 0 && Input()->MouseDoubleClick())
		Client()->Connect(g_Config.m_UiServerAddress);
}

void CMenus::RenderServerRow(const CServerInfo &Server, const CServerCells &Cells, float Top)
{
	const auto InRow = [Top](const CUIRect &Column) { return CUIRect{Column.x, Top, Column.w, Column.h}; };
	const auto DrawIcon = [&](const CUIRect &Column, int Sprite) {
		// A square as wide as the column, centred in the row's height: 14 wide in a row 18 high
		// starts 2 below the top.
		DoButton_Icon(IMAGE_BROWSEICONS, Sprite, {Column.x, Top + (Column.h - Column.w) / 2, Column.w, Column.w});
	};
	// Hits count only while there is a search text.
	const auto HasHit = [&Server](int Hit) { return g_Config.m_BrFilterString[0] && (Server.m_QuickSearchHit & Hit); };
	// The text to highlight in the label, or an empty one for no highlight.
	const auto Marked = [&](int Hit) { return HasHit(Hit) ? g_Config.m_BrFilterString : ""; };

	if(Server.m_Flags & SERVER_FLAG_PASSWORD)
		DrawIcon(Cells.m_Lock, SPRITE_BROWSE_LOCK);
	if(!IsStandardGameType(Server.m_aGameType))
		DrawIcon(Cells.m_Unpure, SPRITE_BROWSE_UNPURE);
	if(Server.m_Favorite)
		DrawIcon(Cells.m_Favorite, SPRITE_BROWSE_HEART);

	CutLabel(InRow(Cells.m_Name), Server.m_aName, CELL_FONT_SIZE, Marked(IServerBrowser::QUICK_SERVERNAME));
	CutLabel(InRow(Cells.m_GameType), Server.m_aGameType, CELL_FONT_SIZE);
	CutLabel(InRow(Cells.m_Map), Server.m_aMap, CELL_FONT_SIZE, Marked(IServerBrowser::QUICK_MAPNAME));

	char aText[32];
	// The setting switches both numbers together, so that a count is never set against the other
	// kind of limit.
	if(g_Config.m_BrFilterSpectators)
		str_format(aText, sizeof(aText), "%i/%i", Server.m_NumPlayers, Server.m_MaxPlayers);
	else
		str_format(aText, sizeof(aText), "%i/%i", Server.m_NumClients, Server.m_MaxClients);
	// The row shows no player names, so a match on one is marked by colouring the count. The
	// colour is set back for the ping.
	TextRender()->SetColor(HasHit(IServerBrowser::QUICK_PLAYER) ? SEARCH_HIT_COLOR : COLOR_WHITE);
	Label(InRow(Cells.m_Players), aText, CELL_FONT_SIZE, ALIGN_RIGHT);
	TextRender()->SetColor(COLOR_WHITE);

	str_format(aText, sizeof(aText), "%i", Server.m_Latency);
	Label(InRow(Cells.m_Ping), aText, CELL_FONT_SIZE, ALIGN_RIGHT);
}

void CMenus::RenderServerListMessage(CUIRect View)
{
	// The order matters: while the master servers are being asked, the list may be empty too, and
	// NumServers() has to be 0 before a missing server can be told from one that the filter hides.
	const char *pMessage;
	if(m_ActivePage == PAGE_INTERNET && ServerBrowser()->IsRefreshingMasters())
		pMessage = Localize("Refreshing master servers");
	else if(ServerBrowser()->NumServers() == 0)
		pMessage = Localize("No servers found");
	else if(ServerBrowser()->NumSortedServers() == 0)
		pMessage = Localize("No servers match your filter criteria");
	else
		return;

	View.CutRight(SCROLLBAR_WIDTH);
	// Moves the top down by a third without changing the height, which is enough for the single
	// line cut from it.
	View.y += View.h / 3;
	Label(View.CutTop(ROW_HEIGHT), pMessage, 16.0f, ALIGN_CENTER);
}

void CMenus::RenderQuickSearch(CUIRect View)
{
	// A reference to the array and not a pointer, so its size is still known to the calls below.
	auto &aSearch = g_Config.m_BrFilterString;
	LeadingLabel(&View, Localize("Quick search:"), 12.0f, 120.0f);
	View.CutLeft(5.0f);
	const CUIRect Clear = View.CutRight(17.0f);
	if(DoEditBox(aSearch, View, aSearch, 12.0f, false, CORNER_L))
		Client()->ServerBrowserUpdate();

	static CWidgetID s_ClearButton;
	Fill(Clear, White(0.33f) * ButtonColorMul(&s_ClearButton), CORNER_R, 3.0f);
	Label(Clear, "x", 14.0f, ALIGN_CENTER);
	if(UI()->DoButtonLogic(&s_ClearButton, "x", 0, Clear))
	{
		aSearch[0] = '\0';
		// Puts the focus back in the box, so a new search can be typed at once.
		FocusEditBox(aSearch, aSearch);
		// The text was changed here and not by the edit box, so the list has to be updated from
		// here as well.
		Client()->ServerBrowserUpdate();
	}
}

void CMenus::RenderServerCount(const CUIRect &View)
{
	const IServerBrowser *pBrowser = ServerBrowser();
	char aText[128];
	if(pBrowser->IsRefreshing())
		str_format(aText, sizeof(aText), Localize("%d%% loaded"), pBrowser->LoadingProgression());
	else
	{
		// Adds up the servers that pass the filter, so the number goes with the first of the two
		// server counts.
		int NumPlayers = 0;
		for(int Index = 0; Index < pBrowser->NumSortedServers(); Index++)
			NumPlayers += pBrowser->SortedGet(Index)->m_NumPlayers;
		str_format(aText, sizeof(aText), Localize("%d of %d servers, %d players"), pBrowser->NumSortedServers(),
			pBrowser->NumServers(), NumPlayers);
	}
	Label(View.Inset(5.0f, 0.0f), aText, 14.0f, ALIGN_RIGHT);
}
