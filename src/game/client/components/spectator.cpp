/*
 * Lets a spectator choose whom to follow, by console command or from a pop-up list. While the key
 * is held, RenderOpen draws the entries and BeginEntry notes the one under the pointer in
 * m_SelectedSpectatorID; after the release ApplyChoice passes it to Spectate. The commands for the
 * next and previous player end in Spectate too, which is where demo playback and a live game part
 * ways.
 */
#include "game/client/components/spectator.h"

#include "base/color.h"
#include "engine/text_render.h"
#include "game/client/anim_state.h"
#include "game/localization.h"

#include <algorithm>

static constexpr float SCREEN_HEIGHT = 1200.0f;
static constexpr float FONT_SIZE = 20.0f;
static constexpr float ROUNDING = 20.0f;
static constexpr float POINTER_SIZE = 48.0f;
static constexpr vec4 PANEL_COLOR = {0.0f, 0.0f, 0.0f, 0.3f};
static constexpr vec4 FOLLOWED_COLOR = {1.0f, 1.0f, 1.0f, 0.25f};
static constexpr float UNSELECTED_ALPHA = 0.5f;

// From the centre of the screen.
static constexpr vec2 PANEL_SIZE = {600.0f, 600.0f};
static constexpr float POINTER_REACH = 280.0f;
static constexpr vec2 FREE_VIEW_CORNER = {-280.0f, -280.0f};
static constexpr vec2 FIRST_PLAYER_CORNER = {-280.0f, -200.0f};
static constexpr float COLUMN_SPACING = 290.0f;
static constexpr int PLAYERS_PER_COLUMN = 8;

// From the corner of an entry.
static constexpr vec2 ENTRY_SIZE = {270.0f, 60.0f};
static constexpr vec2 FREE_VIEW_TEXT = {40.0f, 15.0f};
static constexpr vec2 PLAYER_BIX = {30.0f, 30.0f};
static constexpr vec2 PLAYER_NAME = {60.0f, 15.0f};
static constexpr int PLAYER_NAME_WIDTH = 220;

void CSpectator::OnConsoleInit()
{
	// ConHold casts its user data back to a CSelector, so the pointer has to be converted to that
	// type before it becomes a void pointer. The other commands cast back to CSpectator and take
	// this as it is.
	Console()->Register(
		"+spectate", "", CONFLAG_CLIENT, ConHold, static_cast<CSelector *>(this), "Open spectator mode selector");
	Console()->Register("spectate", "i", CONFLAG_CLIENT, ConSpectate, this, "Switch spectator mode");
	Console()->Register("spectate_next", "", CONFLAG_CLIENT, ConSpectateNext, this, "Spectate the next player");
	Console()->Register(
		"spectate_previous", "", CONFLAG_CLIENT, ConSpectatePrevious, this, "Spectate the previous player");
}

void CSpectator::ConSpectate(IConsole::IResult *pResult, void *pUserData)
{
	static_cast<CSpectator *>(pUserData)->Spectate(pResult->GetInteger(0));
}

void CSpectator::ConSpectateNext(IConsole::IResult *, void *pUserData)
{
	static_cast<CSpectator *>(pUserData)->SpectateNeighbour(1);
}

void CSpectator::ConSpectatePrevious(IConsole::IResult *, void *pUserData)
{
	static_cast<CSpectator *>(pUserData)->SpectateNeighbour(-1);
}

void CSpectator::OnReset()
{
	CSelector::OnReset();
	m_SelectedSpectatorID = NO_SELECTION;
}

void CSpectator::Spectate(int SpectatorID)
{
	// In a demo the choice is a local setting, held within the valid ids. In a live game it is a
	// request to the server, sent only if it would change something.
	if(m_pClient->IsDemoPlayback())
		m_pClient->m_DemoSpectatorID = std::clamp(SpectatorID, SPECTATE_FREE_VIEW, MAX_CLIENTS - 1);
	else if(SpectatorID != Snap().m_SpecInfo.m_SpectatorID)
		m_pClient->Send(CNetMsg_Cl_SetSpectatorMode{SpectatorID});
}

bool CSpectator::IsPlaying(int ClientID) const
{
	const CNetObj_PlayerInfo *pInfo = Snap().m_paPlayerInfos[ClientID];
	return pInfo && pInfo->m_Team != TEAM_SPECTATORS;
}

void CSpectator::SpectateNeighbour(int Direction)
{
	// The free view lies between the last id and the first.
	const int Current = Snap().m_SpecInfo.m_SpectatorID;
	// Going back from the free view starts one past the last id, so that the first step lands on
	// the last.
	const int Start = Current == SPECTATE_FREE_VIEW && Direction < 0 ? MAX_CLIENTS : Current;
	for(int Step = 1; Step <= MAX_CLIENTS; Step++)
	{
		// Adding MAX_CLIENTS keeps the sum from going below zero: with 16 ids, one step back from
		// 0 gives (0 - 1 + 16) % 16 = 15. If nobody else is playing, the loop runs out and the
		// view stays.
		const int Id = (Start + Direction * Step + MAX_CLIENTS) % MAX_CLIENTS;
		if(Id != Current && IsPlaying(Id))
			return Spectate(Id);
	}
}

bool CSpectator::MayOpen() const
{
	// A demo recorded by a client holds only what that client saw.
	return Snap().m_SpecInfo.m_Active && (!m_pClient->IsDemoPlayback() || m_pClient->IsServerDemo());
}

void CSpectator::ApplyChoice()
{
	if(m_SelectedSpectatorID != NO_SELECTION)
		Spectate(m_SelectedSpectatorID);
}

void CSpectator::RenderOpen()
{
	// Cleared in each frame, so that letting go with the pointer beside the entries chooses
	// nothing.
	m_SelectedSpectatorID = NO_SELECTION;
	// The clamped position is stored, so a pointer pushed against the edge turns back at once
	// instead of first undoing the excess.
	m_SelectorMouse.x = std::clamp(m_SelectorMouse.x, -POINTER_REACH, POINTER_REACH);
	m_SelectorMouse.y = std::clamp(m_SelectorMouse.y, -POINTER_REACH, POINTER_REACH);

	const vec2 Center(Graphics()->MapScreenToHeight(SCREEN_HEIGHT) / 2, SCREEN_HEIGHT / 2);
	Graphics()->BlendNormal();
	RenderBox(Center - PANEL_SIZE * 0.5f, PANEL_SIZE, PANEL_COLOR);

	// Has to come before the entry's text, because it sets the text's colour.
	BeginEntry(SPECTATE_FREE_VIEW, Center, FREE_VIEW_CORNER);
	const vec2 TextPos = Center + FREE_VIEW_CORNER + FREE_VIEW_TEXT;
	TextRender()->TextLeft(TextPos.x, TextPos.y, FONT_SIZE, Localize("Free-View"));

	int NumListed = 0;
	for(int Id = 0; Id < MAX_CLIENTS; Id++)
	{
		if(!IsPlaying(Id))
			continue;
		const int Column = NumListed / PLAYERS_PER_COLUMN;
		const int Row = NumListed % PLAYERS_PER_COLUMN;
		// The tenth player has NumListed 9, hence column 1 and row 1, and a corner at (-280 + 290,
		// -200 + 60) = (10, -140). Two columns of eight fill the area up to 280 on both axes.
		RenderPlayer(Id, Center, FIRST_PLAYER_CORNER + vec2(Column * COLUMN_SPACING, Row * ENTRY_SIZE.y));
		NumListed++;
	}

	// The entries leave their own colour and alpha behind, which later text would otherwise take
	// on.
	TextRender()->SetColor(COLOR_WHITE);
	RenderPointer(Center, POINTER_SIZE);
}

// Marks the entry if it is the one being followed, selects it if the pointer is on it, and sets its text colour.
void CSpectator::BeginEntry(int SpectatorID, vec2 Center, vec2 Corner)
{
	if(SpectatorID == Snap().m_SpecInfo.m_SpectatorID)
		RenderBox(Center + Corner, ENTRY_SIZE, FOLLOWED_COLOR);

	// Both the pointer and the corner count from the centre, so the difference is the place inside
	// the entry. The edges belong to it on all sides; on the line between two rows the later entry
	// wins.
	const vec2 Pointer = m_SelectorMouse - Corner;
	const bool Selected = Pointer.x >= 0 && Pointer.x <= ENTRY_SIZE.x && Pointer.y >= 0 && Pointer.y <= ENTRY_SIZE.y;
	if(Selected)
		m_SelectedSpectatorID = SpectatorID;
	TextRender()->SetColor(with_alpha(COLOR_WHITE, Selected ? 1.0f : UNSELECTED_ALPHA));
}

void CSpectator::RenderPlayer(int ClientID, vec2 Center, vec2 Corner)
{
	BeginEntry(ClientID, Center, Corner);
	const CGameClient::CClientData &Player = m_pClient->m_aClients[ClientID];
	const vec2 NamePos = Center + Corner + PLAYER_NAME;
	TextRender()->Text(nullptr, NamePos.x, NamePos.y, FONT_SIZE, Player.m_aName, PLAYER_NAME_WIDTH);
	RenderTools()->RenderBix(
		CAnimState::GetIdle(), Player.m_RenderInfo, EMOTE_NORMAL, vec2(1.0f, 0.0f), Center + Corner + PLAYER_BIX);
}

void CSpectator::RenderBox(vec2 Corner, vec2 Size, const vec4 &Color) const
{
	RenderTools()->BeginSolid(Color);
	RenderTools()->DrawRoundRect(Corner.x, Corner.y, Size.x, Size.y, ROUNDING);
	Graphics()->QuadsEnd();
}
