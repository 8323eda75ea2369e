// The first two pages of the in-game menu: joining and leaving, and the other players.
#include "game/client/components/menus.h"

#include "game/tables/content.h"

static constexpr float BUTTON_WIDTH = 120.0f;
static constexpr float PLAYER_HEIGHT = 28.0f;
static constexpr float ICON_HEIGHT = 32.0f;

namespace
{
// The columns at the right of the players page.
struct CToggleColumns
{
	// Shortens the caller's row by 220 at its right end, so names must be laid out afterwards in
	// what is left of *pRow. The two columns and their gap use 64 + 20 + 64 = 148 of that, and the
	// last 72 stay empty. Header and player rows share the right edge, which lines their columns
	// up.
	explicit CToggleColumns(CUIRect *pRow)
	{
		CUIRect Columns = pRow->CutRight(220.0f);
		m_Mute = Columns.CutLeft(2 * ICON_HEIGHT);
		Columns.CutLeft(20.0f);
		m_Friend = Columns.CutLeft(2 * ICON_HEIGHT);
	}

	CUIRect m_Mute;
	CUIRect m_Friend;
};

// The side is the height of the cell: one 64 wide and 24 high gives a square of 24 that starts 20
// from its left edge.
CUIRect CenteredSquare(const CUIRect &Rect)
{
	return {Rect.x + (Rect.w - Rect.h) / 2, Rect.y, Rect.h, Rect.h};
}
} // namespace

void CMenus::RenderGame(CUIRect View)
{
	static CWidgetID s_SpectateButton, s_RedButton, s_BlueButton, s_RecordButton, s_DisconnectButton;
	const CUIRect Bar = View.CutTop(45.0f);
	FillPage(Bar);
	CUIRect Row = Bar.Inset(10.0f);
	// Cut off before the team buttons, so that it keeps its place however many of them are shown.
	const CUIRect Disconnect = Row.CutRight(BUTTON_WIDTH);

	// DoTeamButton reads m_pLocalInfo without a check of its own, so it must only be called in
	// here.
	if(Snap().m_pLocalInfo && Snap().m_pGameInfoObj)
	{
		DoTeamButton(&Row, &s_SpectateButton, Localize("Spectate"), TEAM_SPECTATORS);
		DoTeamButton(&Row, &s_RedButton, Snap().IsTeamGame() ? Localize("Join red") : Localize("Join game"), TEAM_RED);
		if(Snap().IsTeamGame())
			DoTeamButton(&Row, &s_BlueButton, Localize("Join blue"), TEAM_BLUE);
	}

	Row.CutLeft(100.0f);
	const bool Recording = DemoRecorder()->IsRecording();
	if(DoButton_Menu(
		   &s_RecordButton, Recording ? Localize("Stop record") : Localize("Record demo"), 0, Row.CutLeft(150.0f)))
	{
		if(Recording)
			Client()->DemoRecorder_Stop();
		else
			Client()->DemoRecorder_Start("demo", true);
	}

	if(DoButton_Menu(&s_DisconnectButton, Localize("Disconnect"), 0, Disconnect))
		Client()->Disconnect();
}

// There is no button for the team that the player is in.
void CMenus::DoTeamButton(CUIRect *pRow, const void *pID, const char *pText, int Team)
{
	// Returning before anything is cut lets the next button move up into the free place.
	if(Snap().m_pLocalInfo->m_Team == Team)
		return;
	pRow->CutLeft(10.0f);
	if(DoButton_Menu(pID, pText, 0, pRow->CutLeft(BUTTON_WIDTH)))
	{
		m_pClient->SendSwitchTeam(Team);
		SetActive(false);
	}
}

bool CMenus::IsOtherPlayer(int ClientID) const
{
	// The range is tested first because the ID indexes the snapshot's array.
	return IsClientID(ClientID) && Snap().m_paPlayerInfos[ClientID] && ClientID != Snap().m_LocalClientID;
}

void CMenus::RenderPlayers(CUIRect View)
{
	FillPage(View);
	FillPanel(View.Inset(10.0f));
	View = View.Inset(20.0f);
	Label(View.CutTop(50.0f), Localize("Player options"), 34.0f);

	CUIRect Header = View.CutTop(ICON_HEIGHT + 2.0f).Inset(0.0f, 1.0f);
	const CToggleColumns Columns(&Header);
	Label(Header, Localize("Player"), 24.0f);
	DoButton_Icon(IMAGE_GUIICONS, SPRITE_GUIICON_MUTE, Columns.m_Mute);
	DoButton_Icon(IMAGE_GUIICONS, SPRITE_GUIICON_FRIEND, Columns.m_Friend);

	int NumRows = 0;
	for(int ClientID = 0; ClientID < MAX_CLIENTS; ClientID++)
	{
		if(!IsOtherPlayer(ClientID))
			continue;
		const CUIRect Row = View.CutTop(PLAYER_HEIGHT);
		// Counts the rows drawn, not the client IDs, so the stripes alternate across gaps: with
		// IDs 0, 3 and 4 shown, 0 and 4 get a panel.
		if(NumRows++ % 2 == 0)
			FillPanel(Row);
		RenderPlayerRow(ClientID, Row);
	}
}

void CMenus::RenderPlayerRow(int ClientID, CUIRect Row)
{
	CGameClient::CClientData &Player = m_pClient->m_aClients[ClientID];
	const CUIRect Bix = Row.CutLeft(PLAYER_HEIGHT);
	DrawBix(Player.m_RenderInfo, PLAYER_HEIGHT, vec2(Bix.x + Bix.w / 2, Bix.y + Bix.h / 2));

	Row = Row.Inset(0.0f, 2.0f);
	const CToggleColumns Columns(&Row);
	CUIRect Name, Clan;
	Row.VSplitMid(&Name, &Clan);
	CutLabel(Name, Player.m_aName, 14.0f);
	CutLabel(Clan, Player.m_aClan, 14.0f);

	if(DoButton_Toggle(&Player.m_ChatIgnore, Player.m_ChatIgnore, CenteredSquare(Columns.m_Mute)))
		Player.m_ChatIgnore = !Player.m_ChatIgnore;
	if(DoButton_Toggle(&Player.m_Friend, Player.m_Friend, CenteredSquare(Columns.m_Friend)))
	{
		// Goes through the friends list and leaves m_Friend unwritten here, while the mute flag
		// above is flipped in place.
		if(Player.m_Friend)
			m_pClient->m_pFriends->RemoveFriend(Player.m_aName, Player.m_aClan);
		else
			m_pClient->m_pFriends->AddFriend(Player.m_aName, Player.m_aClan);
	}
}
