// The panels beside the server list: the filters, the selected server, and the friends.
#include "game/client/components/menus.h"

#include "engine/shared/config.h"
#include "game/client/components/country_flags.h"

static constexpr float FONT_SIZE = 12.0f;
static constexpr float FIELD_HEIGHT = 19.0f;
static constexpr float FIELD_GAP = 3.0f;

// Deliberately not br_filter_spectators and br_filter_friends.
static void ResetFilters()
{
	// Writing the terminator empties each string in place. The edit boxes work on two of these
	// same buffers, so they come up empty the next time they are drawn.
	g_Config.m_BrFilterString[0] = '\0';
	g_Config.m_BrFilterGametype[0] = '\0';
	g_Config.m_BrFilterServeraddress[0] = '\0';
	g_Config.m_BrFilterFull = 0;
	g_Config.m_BrFilterEmpty = 0;
	g_Config.m_BrFilterPw = 0;
	// This is also the upper limit of the ping box, so a reset leaves a number there that can be
	// typed as well.
	g_Config.m_BrFilterPing = CServerInfo::MAX_LATENCY;
	g_Config.m_BrFilterCompatversion = 1;
	g_Config.m_BrFilterPure = 1;
	g_Config.m_BrFilterPureMap = 1;
}

// Takes the panel by value, so the caller's rectangle stays as it was. The left margin comes to 5
// + 8 = 13 units, the right one to 8.
static CUIRect PanelContent(CUIRect Panel)
{
	Panel.CutLeft(5.0f);
	return Panel.Inset(8.0f, 3.0f);
}

void CMenus::RenderToolbox(CUIRect Tabs, const CUIRect &View)
{
	// m_UiToolboxPage stores a position in this table, so reordering the entries changes what a
	// stored number means. The table is static because the addresses of its entries serve as the
	// widget IDs of the tabs.
	static const CPageTab s_aPages[] = {
		{"Filter"_loc, &CMenus::RenderServerbrowserFilters},
		{"Info"_loc, &CMenus::RenderServerbrowserServerDetail},
		{"Friends"_loc, &CMenus::RenderServerbrowserFriends},
	};

	Fill(View, Black(0.15f), CORNER_T, 4.0f);
	Tabs.CutTop(5.0f);
	for(int Page = 0; Page < std::ssize(s_aPages); Page++)
	{
		const vec4 Color = Black(Page == g_Config.m_UiToolboxPage ? 0.3f : 0.15f);
		if(DoButton_Tab(&s_aPages[Page], s_aPages[Page].m_Label, Color, Tabs.CutTop(ROW_HEIGHT), CORNER_L))
			g_Config.m_UiToolboxPage = Page;
		Tabs.CutTop(2.5f);
	}
	// Looked up after the loop, so a click shows its page in the same frame. The colour of the tab
	// was chosen before the click and follows one frame later.
	const auto &Shown = s_aPages[g_Config.m_UiToolboxPage];
	(this->*Shown.m_pfnRender)(View);
}

// Returns what lies below the title.
CUIRect CMenus::ToolboxFrame(CUIRect View, const char *pTitle)
{
	// CutTop takes the strip off View, so the second fill starts where the header ends. Each fill
	// rounds just its outer corners, which makes the two look like one box.
	const CUIRect Header = View.CutTop(ms_ListheaderHeight);
	Fill(Header, White(0.25f), CORNER_T, 4.0f);
	Label(Header, pTitle, 14.0f, ALIGN_CENTER);
	Fill(View, Black(0.15f), CORNER_B, 4.0f);
	return View;
}

void CMenus::RenderServerbrowserFilters(CUIRect View)
{
	static const COption s_aFilters[] = {
		{"Has people playing"_loc, &g_Config.m_BrFilterEmpty},
		{"Count players only"_loc, &g_Config.m_BrFilterSpectators},
		{"Server not full"_loc, &g_Config.m_BrFilterFull},
		{"Show friends"_loc, &g_Config.m_BrFilterFriends},
		{"No password"_loc, &g_Config.m_BrFilterPw},
		{"Compatible version"_loc, &g_Config.m_BrFilterCompatversion},
		{"Standard gametype"_loc, &g_Config.m_BrFilterPure},
		{"Standard map"_loc, &g_Config.m_BrFilterPureMap},
	};

	// Cut off before the frame is drawn, so that the frame ends above the reset button. Of the
	// 42.5 units, 5 stay free below the button and 23 are the button, which leaves a gap of 14.5
	// above it.
	CUIRect Bottom = View.CutBottom(42.5f);
	View = PanelContent(ToolboxFrame(View, Localize("Server filter")));
	DoOptions(s_aFilters, &View);
	View.CutTop(5.0f);

	// Each call uses up FIELD_HEIGHT + FIELD_GAP = 22 units of View, so the boxes stack in the
	// order of the calls. The label gets what the 60 units of the box and the gap leave over.
	const auto NextField = [&](const char *pLabel) {
		CUIRect Row = View.CutTop(FIELD_HEIGHT);
		View.CutTop(FIELD_GAP);
		const CUIRect Field = Row.CutRight(60.0f);
		Row.CutRight(FIELD_GAP);
		Label(Row, pLabel, FONT_SIZE);
		return Field;
	};
	// References keep the array types, from which the span for DoEditBox takes its size. A plain
	// pointer would lose it.
	auto &aGameTypes = g_Config.m_BrFilterGametype;
	auto &aAddress = g_Config.m_BrFilterServeraddress;
	bool Changed = DoEditBox(aGameTypes, NextField(Localize("Game types:")), aGameTypes, FONT_SIZE);
	// The |= draws this box whatever the one before returned. A short-circuiting || would leave it
	// out in a frame in which the other was edited.
	Changed |= DoNumberBox(
		NextField(Localize("Maximum ping:")), &g_Config.m_BrFilterPing, 0, CServerInfo::MAX_LATENCY, FONT_SIZE);
	Changed |= DoEditBox(aAddress, NextField(Localize("Server address:")), aAddress, FONT_SIZE);

	static CWidgetID s_ResetButton;
	Bottom.CutBottom(5.0f);
	if(DoButton_Menu(&s_ResetButton, Localize("Reset filter"), 0, Bottom.CutBottom(23.0f).Inset(8.0f, 0.0f)))
	{
		ResetFilters();
		Changed = true;
	}
	// Typing and a reset share one update, made after the last value has been written.
	if(Changed)
		Client()->ServerBrowserUpdate();
}

void CMenus::DoFavoriteBox(const NETADDR &Addr, const CUIRect &Rect)
{
	static CWidgetID s_CheckBox;
	const bool IsFavorite = ServerBrowser()->IsFavorite(Addr);
	if(!DoButton_CheckBox(&s_CheckBox, Localize("Favorite"), IsFavorite, Rect))
		return;
	if(IsFavorite)
		ServerBrowser()->RemoveFavorite(Addr);
	else
		ServerBrowser()->AddFavorite(Addr);
}

void CMenus::RenderServerbrowserServerDetail(CUIRect View)
{
	CUIRect Details = View.CutTop(90.0f);
	Details.CutBottom(2.5f);
	Details = PanelContent(ToolboxFrame(Details, Localize("Server details")));
	View.CutBottom(20.0f);
	View = ToolboxFrame(View, Localize("Scoreboard"));

	// The frames are drawn before this lookup, so both panels stay in place, though empty, when
	// there is no selected server.
	const CServerInfo *pServer = ServerBrowser()->SortedGet(m_SelectedIndex);
	if(!pServer)
		return;

	const auto DetailRow = [&](const char *pLabel, const char *pValue) {
		CUIRect Row = Details.CutTop(15.0f);
		Label(Row.CutLeft(76.0f), pLabel, FONT_SIZE);
		Row.CutLeft(4.0f);
		CutLabel(Row, pValue, FONT_SIZE);
	};
	char aPing[16];
	str_format(aPing, sizeof(aPing), "%d", pServer->m_Latency);
	DetailRow(Localize("Version"), pServer->m_aVersion);
	DetailRow(Localize("Game type"), pServer->m_aGameType);
	DetailRow(Localize("Ping"), aPing);

	RenderServerScoreboard(*pServer, View);
	// The rows above were cut from the top of Details and this box comes from the bottom, so it
	// keeps its place whatever number of rows there is.
	DoFavoriteBox(pServer->m_NetAddr, Details.CutBottom(ROW_HEIGHT));
}

void CMenus::RenderServerScoreboard(const CServerInfo &Server, CUIRect View)
{
	View = View.Inset(5.0f, 0.0f);
	// Entries from m_NumClients on are not read. The count must lie between zero and the size of
	// the array, as first() requires.
	for(const CServerInfo::CClient &Player : std::span(Server.m_aClients).first(Server.m_NumClients))
	{
		CUIRect Row = View.CutTop(25.0f);
		// Cut for clients without a score too, so that the names line up.
		const CUIRect Score = Row.CutLeft(30.0f);
		if(Player.m_Player)
		{
			char aScore[16];
			str_format(aScore, sizeof(aScore), "%d", Player.m_Score);
			CutLabel(Score, aScore, FONT_SIZE);
		}
		// The flag takes its 34 units before the texts are drawn, so a long name ends at the flag
		// instead of running under it.
		m_pClient->m_pCountryFlags->Render(Player.m_Country, Row.CutRight(34.0f).Inset(0.0f, 4.0f), 0.5f);
		CutLabel(Row.CutTop(12.0f), Player.m_aName, 10.0f, g_Config.m_BrFilterString);
		CutLabel(Row, Player.m_aClan, 10.0f, g_Config.m_BrFilterString);
	}
}

void CMenus::RenderServerbrowserFriends(CUIRect View)
{
	const IFriends *pFriends = m_pClient->m_pFriends;
	View = PanelContent(ToolboxFrame(View, Localize("Friends")));
	// Reserved before the list is started, which then gets the remaining height.
	CUIRect Controls = View.CutBottom(100.0f);

	UiDoListboxStart(&m_Scroll.m_Friends, View, 40.0f, "", "", pFriends->NumFriends(), 1, m_FriendlistSelectedIndex);
	for(int Index = 0; Index < pFriends->NumFriends(); Index++)
	{
		const CFriendInfo *pFriend = pFriends->GetFriend(Index);
		// Called for hidden rows too, since the list was started with the full number of friends.
		// Just the drawing is skipped.
		const CListboxItem Item = UiDoListboxNextItem(pFriend);
		if(!Item.m_Visible)
			continue;
		Fill(Item.m_Rect.Inset(2.5f), White(0.1f), CORNER_ALL, 4.0f);
		CUIRect Text = Item.m_Rect.Inset(5.0f);
		CutLabel(Text.CutTop(14.0f), pFriend->m_aName, FONT_SIZE);
		CutLabel(Text, pFriend->m_aClan, FONT_SIZE);
	}
	m_FriendlistSelectedIndex = UiDoListboxEnd();

	static CWidgetID s_RemoveButton;
	Controls.CutTop(2.5f);
	const CUIRect Remove = Controls.CutTop(ROW_HEIGHT);
	// The strip was cut before this test, so the controls below do not jump when the button
	// appears. The button merely opens the question; RemoveSelectedFriend does the work.
	if(m_FriendlistSelectedIndex >= 0 && DoButton_Menu(&s_RemoveButton, Localize("Remove"), 0, Remove))
		OpenPopup(POPUP_REMOVE_FRIEND);

	Controls.CutTop(10.0f);
	if(pFriends->NumFriends() < IFriends::MAX_FRIENDS)
		RenderNewFriend(Controls);
}

void CMenus::RenderNewFriend(CUIRect View)
{
	// The buffer's address is the widget ID. The texts live in m_NewFriend, since they have to
	// last from frame to frame while they are typed.
	const auto Field = [&](const char *pLabel, std::span<char> Text) {
		CUIRect Row = View.CutTop(FIELD_HEIGHT);
		View.CutTop(FIELD_GAP);
		LabelWithColon(Row.CutLeft(80.0f), pLabel, FONT_SIZE);
		DoEditBox(Text.data(), Row, Text, FONT_SIZE);
	};
	Field(Localize("Name"), m_NewFriend.m_aName);
	Field(Localize("Clan"), m_NewFriend.m_aClan);

	static CWidgetID s_AddButton;
	if(DoButton_Menu(&s_AddButton, Localize("Add Friend"), 0, View.CutTop(ROW_HEIGHT)))
	{
		m_pClient->m_pFriends->AddFriend(m_NewFriend.m_aName, m_NewFriend.m_aClan);
		Client()->ServerBrowserUpdate();
	}
}

// Works on the index that the friend list stored last. The Remove button opens its popup just for
// an index of zero or more.
void CMenus::RemoveSelectedFriend()
{
	m_pClient->m_pFriends->RemoveFriend(m_FriendlistSelectedIndex);
	Client()->ServerBrowserUpdate();
}
