// The page for calling votes. With remote-console rights it can also force them and change the server's options.
#include "game/client/components/menus.h"

static constexpr float BUTTON_WIDTH = 120.0f;
static constexpr float ITEM_HEIGHT = 24.0f;
static constexpr float ITEM_FONT_SIZE = 16.0f;
static constexpr float FONT_SIZE = 14.0f;

void CMenus::RenderServerControl(CUIRect View)
{
	// Indexed by EControlPage, so the labels must stand in the order of its values. Their
	// addresses are also the widget IDs of the tabs.
	static const CLocConstString s_aTabs[] = {
		"Change settings"_loc, "Kick player"_loc, "Move player to spectators"_loc};
	FillPage(View.CutTop(ROW_HEIGHT), CORNER_T);
	CUIRect Tab = View.CutTop(ROW_HEIGHT);
	Tab.w /= std::size(s_aTabs);
	for(const EControlPage Page : {CONTROL_SETTINGS, CONTROL_KICK, CONTROL_SPECTATE})
	{
		if(DoButton_MenuTab(&s_aTabs[Page], s_aTabs[Page], Page == m_ControlPage, Tab, CORNER_NONE))
			m_ControlPage = Page;
		Tab.x += Tab.w;
	}

	FillPage(View, CORNER_B);
	View = View.Inset(10.0f);
	// Reserved with or without remote-console rights, so the list keeps its height when the rights
	// come or go.
	const CUIRect Administration = View.CutBottom(90.0f);
	CUIRect Actions = View.CutBottom(ms_ButtonHeight + 10.0f).Inset(0.0f, 5.0f);
	// The list must run before the buttons: it stores the selection that CallVote reads, so a vote
	// called in this frame uses the row that is marked now.
	if(m_ControlPage == CONTROL_SETTINGS)
		RenderServerControlServer(View);
	else
		RenderServerControlKick(View, m_ControlPage == CONTROL_SPECTATE);

	static CWidgetID s_CallVoteButton;
	if(DoButton_Menu(&s_CallVoteButton, Localize("Call vote"), 0, Actions.CutRight(BUTTON_WIDTH)))
		CallVote(false);
	// The row is filled from the right: 120 units for the button, a gap of 40, then 160 for the
	// reason with its label.
	Actions.CutRight(40.0f);
	CUIRect Reason = Actions.CutRight(160.0f).Inset(0.0f, 2.5f);
	LeadingLabel(&Reason, Localize("Reason:"), FONT_SIZE, 70.0f);
	Reason.CutLeft(10.0f);
	DoEditBox(m_aCallvoteReason, Reason, m_aCallvoteReason, FONT_SIZE);

	if(Client()->RconAuthed())
		RenderVoteAdministration(Administration.Inset(10.0f));
}

void CMenus::RenderServerControlServer(CUIRect View)
{
	const CVoting *pVoting = m_pClient->m_pVoting;
	UiDoListboxStart(
		&m_Scroll.m_VoteOptions, View, ITEM_HEIGHT, "", "", pVoting->m_NumVoteOptions, 1, m_CallvoteSelectedOption);
	// The position in this linked list is the index that is stored as the selection and handed to
	// CallvoteOption. m_NumVoteOptions has to match the length of the list.
	for(const CVoteOption *pOption = pVoting->m_pFirst; pOption; pOption = pOption->m_pNext)
	{
		const CListboxItem Item = UiDoListboxNextItem(pOption);
		if(Item.m_Visible)
			CutLabel(Item.m_Rect.Inset(5.0f, 0.0f), pOption->m_aDescription, ITEM_FONT_SIZE);
	}
	m_CallvoteSelectedOption = UiDoListboxEnd();
}

void CMenus::RenderServerControlKick(CUIRect View, bool FilterSpectators)
{
	// Maps rows to client IDs, because skipped clients leave gaps. If clients 2 and 5 are listed,
	// row 1 stands for client 5. If client 2 leaves, client 5 moves to row 0, and the selection
	// follows it because the ID is what is kept between frames.
	int aClientIDs[MAX_CLIENTS];
	int NumListed = 0;
	int Selected = -1;
	for(int ClientID = 0; ClientID < MAX_CLIENTS; ClientID++)
	{
		// The order matters: the player info is read just for clients that IsOtherPlayer has
		// accepted.
		if(!IsOtherPlayer(ClientID) ||
			(FilterSpectators && Snap().m_paPlayerInfos[ClientID]->m_Team == TEAM_SPECTATORS))
			continue;
		if(ClientID == m_CallvoteSelectedPlayer)
			Selected = NumListed;
		aClientIDs[NumListed++] = ClientID;
	}

	UiDoListboxStart(&m_Scroll.m_VotePlayers, View, ITEM_HEIGHT, "", "", NumListed, 1, Selected);
	for(const int ClientID : std::span(aClientIDs, NumListed))
	{
		const CGameClient::CClientData &Player = m_pClient->m_aClients[ClientID];
		const CListboxItem Item = UiDoListboxNextItem(&Player);
		if(!Item.m_Visible)
			continue;
		CUIRect Row = Item.m_Rect;
		CUIRect Bix = Row.CutLeft(ITEM_HEIGHT + 5.0f);
		// Cutting 5 units off the top lowers the centre, at which the figure is drawn, by 2.5.
		Bix.CutTop(5.0f);
		DrawBix(Player.m_RenderInfo, ITEM_HEIGHT, vec2(Bix.x + Bix.w / 2, Bix.y + Bix.h / 2));
		CutLabel(Row, Player.m_aName, ITEM_FONT_SIZE);
	}
	Selected = UiDoListboxEnd();
	// Turns the row back into a client ID. If the selected player is no longer listed, the list
	// starts with -1, and without a new choice -1 is stored here.
	m_CallvoteSelectedPlayer = Selected < 0 ? -1 : aClientIDs[Selected];
}

// Serves both the normal and the forced vote, with the selection and reason of the current page. A
// vote on a player closes the menu, one on an option leaves it open.
void CMenus::CallVote(bool Force)
{
	CVoting *pVoting = m_pClient->m_pVoting;
	if(m_ControlPage == CONTROL_SETTINGS)
		pVoting->CallvoteOption(m_CallvoteSelectedOption, m_aCallvoteReason, Force);
	else if(IsOtherPlayer(m_CallvoteSelectedPlayer))
	{
		if(m_ControlPage == CONTROL_KICK)
			pVoting->CallvoteKick(m_CallvoteSelectedPlayer, m_aCallvoteReason, Force);
		else
			pVoting->CallvoteSpectate(m_CallvoteSelectedPlayer, m_aCallvoteReason, Force);
		SetActive(false);
	}
	// Cleared even if no vote was called, so an old reason is not sent with the next one.
	m_aCallvoteReason[0] = '\0';
}

void CMenus::RenderVoteAdministration(CUIRect View)
{
	static CWidgetID s_ForceButton, s_RemoveButton, s_AddButton;
	View.CutLeft(5.0f);
	View.CutRight(10.0f);
	CUIRect Row = View.CutTop(ROW_HEIGHT);
	if(DoButton_Menu(&s_ForceButton, Localize("Force vote"), 0, Row.CutLeft(BUTTON_WIDTH)))
		CallVote(true);
	// What follows edits the list of options, which is shown on the settings page alone.
	if(m_ControlPage != CONTROL_SETTINGS)
		return;
	if(DoButton_Menu(&s_RemoveButton, Localize("Remove"), 0, Row.CutRight(BUTTON_WIDTH)))
		m_pClient->m_pVoting->RemovevoteOption(m_CallvoteSelectedOption);

	View.CutTop(5.0f);
	CUIRect Command = View.CutTop(2 * ROW_HEIGHT);
	// The whole column is taken off Command, but the button gets just its lower row, level with
	// the edit boxes.
	const CUIRect Add = Command.CutRight(BUTTON_WIDTH).CutBottom(ROW_HEIGHT);
	Command.CutRight(10.0f);
	CUIRect Description = Command.CutLeft(250.0f);
	Command.CutLeft(20.0f);
	Label(Description.CutTop(ROW_HEIGHT), Localize("Vote description:"), FONT_SIZE);
	DoEditBox(m_aVoteDescription, Description, m_aVoteDescription, FONT_SIZE);
	Label(Command.CutTop(ROW_HEIGHT), Localize("Vote command:"), FONT_SIZE);
	DoEditBox(m_aVoteCommand, Command, m_aVoteCommand, FONT_SIZE);
	// The button comes first in the condition so that it is drawn even while a text is missing. A
	// click then does nothing.
	if(DoButton_Menu(&s_AddButton, Localize("Add"), 0, Add) && m_aVoteDescription[0] && m_aVoteCommand[0])
		m_pClient->m_pVoting->AddvoteOption(m_aVoteDescription, m_aVoteCommand);
}
