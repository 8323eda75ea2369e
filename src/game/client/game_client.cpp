/*
 * Passes the engine's events on to the components and maintains the state they share. OnConnected
 * builds layers, collision and flag stands from the map, and a change to a state below online
 * empties them again. Each frame OnRender brings time and positions up to date, offers the input,
 * and then lets the components draw, so they all see the same moment. SendInfo and
 * ResendInfoIfIgnored work together through m_LastSendInfo, which is 0 while no check is due.
 */
#include "game/client/game_client.h"

#include "base/clock.h"
#include "base/str.h"
#include "engine/demo.h"
#include "engine/shared/config.h"
#include "game/client/components/controls.h"
#include "game/client/components/country_flags.h"
#include "game/client/components/game_console.h"
#include "game/client/components/ghost.h"
#include "game/client/components/menus.h"
#include "game/client/components/race_demo.h"
#include "game/client/components/sounds.h"

// Servers ignore a change of the player's information that comes sooner than this after the last.
static constexpr int64_t INFO_CHANGE_INTERVAL = 5 * time_freq();

void CGameClient::OnRconLine(const char *pLine)
{
	m_pGameConsole->PrintLine(CGameConsole::CONSOLETYPE_REMOTE, pLine);
}

void CGameClient::OnShutdown()
{
	m_pRaceDemo->OnShutdown();
	m_pGhost->OnShutdown();
	m_pSounds->OnShutdown();
}

int CGameClient::OnSnapInput(int *pData)
{
	return m_pControls->SnapInput(pData);
}

int CGameClient::GetCountryIndex(int Code) const
{
	const int Index = m_pCountryFlags->Find(Code);
	// An unknown code gets the flag for no country, or the first flag if that one is missing too,
	// so the result is never negative.
	return Index >= 0 ? Index : std::max(m_pCountryFlags->Find(CCountryFlags::NO_COUNTRY), 0);
}

void CGameClient::OnRelease()
{
	for(CComponent *pComponent : m_All.All())
		pComponent->OnRelease();
}

void CGameClient::OnGameOver()
{
	if(!IsDemoPlayback())
		m_pClient->AutoScreenshot_Start();
}

void CGameClient::OnStartGame()
{
	if(!IsDemoPlayback())
		m_pClient->DemoRecorder_HandleAutoStart();
}

bool CGameClient::IsServerDemo() const
{
	return IsDemoPlayback() && m_pDemoPlayer->GetDemoType() == IDemoPlayer::DEMOTYPE_SERVER;
}

bool CGameClient::ShowsPrediction() const
{
	return g_Config.m_ClPredict && !IsDemoPlayback() && m_Snap.m_pLocalCharacter && !m_Snap.IsGameOver();
}

float CGameClient::PlaybackSpeed() const
{
	if(!IsDemoPlayback())
		return 1.0f;
	const IDemoPlayer::CInfo *pInfo = m_pDemoPlayer->BaseInfo();
	return pInfo->m_Paused ? 0.0f : pInfo->m_Speed;
}

float CGameClient::SecondsSinceTick(int Tick) const
{
	// At 50 ticks a second, a tick 10 before the previous snapshot's gives 0.2 seconds, to which
	// the time since that snapshot's tick is added.
	const auto Ticks = static_cast<float>(saturating_sub(m_pClient->m_PrevGameTick, Tick));
	return Ticks / SERVER_TICK_SPEED + m_pClient->m_GameTickTime;
}

int CGameClient::FindClientByName(const char *pName) const
{
	for(int Id = 0; Id < MAX_CLIENTS; Id++)
	{
		if(str_comp(m_aClients[Id].m_aName, pName) == 0)
			return Id;
	}
	return -1;
}

const CGameClient::CClientData *CGameClient::LocalClient() const
{
	return m_Snap.m_LocalClientID < 0 ? nullptr : &m_aClients[m_Snap.m_LocalClientID];
}

void CGameClient::OnStateChange(int NewState, int OldState)
{
	if(NewState < IClient::STATE_ONLINE)
	{
		m_Layers.Clear();
		m_Collision = CCollision();
		// Comes before the components hear of the new state, so they find the old snapshot and
		// clients already gone.
		OnReset();
	}
	for(CComponent *pComponent : m_All.All())
		pComponent->OnStateChange(NewState, OldState);
}

void CGameClient::OnReset()
{
	m_LastNewPredictedTick = -1;
	// Emptied before the components reset, so that none of them meets the old snapshot while doing
	// so.
	m_Snap = {};
	for(CClientData &Client : m_aClients)
		Client.Reset(*this);
	for(CComponent *pComponent : m_All.All())
		pComponent->OnReset();
	m_DemoSpectatorID = SPECTATE_FREE_VIEW;
	ForgetRace();
}

void CGameClient::ForgetRace()
{
	m_IsRace = false;
	m_RaceMsgSent = false;
	m_ShowOthers = -1;
	std::ranges::fill(m_aFlagPos, NO_FLAG_POS);
}

const char *CGameClient::OnConnected()
{
	// Emptied first, so that a map that fails to load does not leave the collision of the one
	// before. The caller gets the error text, or null on success.
	m_Collision = CCollision();
	if(!m_Layers.Init(Kernel()))
		return m_Layers.Reader().Error();
	m_Collision.Init(&m_Layers);
	CRenderTools::RenderTilemapGenerateSkip(&m_Layers);
	for(CComponent *pComponent : m_All.All())
	{
		// Each component learns of the map before its own reset, which may therefore rely on it.
		pComponent->OnMapLoad();
		pComponent->OnReset();
	}

	m_ServerMode = SERVERMODE_PURE;
	m_LastSendInfo = 0;
	SendInfo(true);
	// Needs the collision that was set up above.
	FindFlagStands();
	return nullptr;
}

void CGameClient::FindFlagStands()
{
	std::ranges::fill(m_aFlagPos, NO_FLAG_POS);
	// If a team has several stands, the one with the highest index counts.
	for(int Index = 0; Index < m_Collision.GetWidth() * m_Collision.GetHeight(); Index++)
	{
		const int Tile = m_Collision.GetCollisionRace(Index);
		if(Tile == ENTITY_FLAGSTAND_RED || Tile == ENTITY_FLAGSTAND_BLUE)
			m_aFlagPos[Tile == ENTITY_FLAGSTAND_RED ? TEAM_RED : TEAM_BLUE] = m_Collision.GetPos(Index);
	}
}

void CGameClient::OnRender()
{
	UpdateAnimationTime();
	UpdatePositions();
	DispatchInput();
	for(CComponent *pComponent : m_All.All())
		pComponent->OnRender();
	// Cleared only after every component has had the chance to see them.
	m_NewTick = false;
	m_NewPredictedTick = false;
	ResendInfoIfIgnored();
}

void CGameClient::UpdateAnimationTime()
{
	const float Now = m_pClient->m_LocalTime;
	// At half speed a frame of 20 ms adds 10 ms, and a paused demo adds nothing. The last local
	// time is noted outside demos as well, so the first frame of a demo does not add all the time
	// before it.
	m_AnimationTime = IsDemoPlayback() ? m_AnimationTime + (Now - m_LastLocalTime) * PlaybackSpeed() : Now;
	m_LastLocalTime = Now;
}

void CGameClient::UpdatePositions()
{
	// Comes first, because the local and the spectated position may be copied from these.
	for(CSnapshotState::CCharacterInfo &Character : m_Snap.m_aCharacters)
		Character.m_Position = MixPositions(Character.m_Prev, Character.m_Cur, m_pClient->m_GameIntraTick);

	// When prediction is on but not shown, as after the end of an online game, neither branch
	// applies and the position stays where it was.
	if(ShowsPrediction())
		m_LocalCharacterPos = mix(m_PredictedPrevChar.m_Pos, m_PredictedChar.m_Pos, m_pClient->m_PredIntraTick);
	else if(m_Snap.m_pLocalCharacter && (!g_Config.m_ClPredict || IsDemoPlayback()))
		m_LocalCharacterPos = m_Snap.m_aCharacters[m_Snap.m_LocalClientID].m_Position;

	if(m_Snap.m_SpecInfo.m_Active)
		UpdateSpectatorPosition();
}

void CGameClient::UpdateSpectatorPosition()
{
	CSnapshotState::CSpectateInfo &Spec = m_Snap.m_SpecInfo;
	const bool Following = Spec.m_SpectatorID != SPECTATE_FREE_VIEW;
	// In a server demo the view follows the character itself; otherwise it follows the spectator
	// object of the snapshot. In the free view online neither is used, and the position is left
	// alone.
	if(Following && IsServerDemo())
	{
		Spec.m_Position = m_Snap.m_aCharacters[Spec.m_SpectatorID].m_Position;
		Spec.m_UsePosition = true;
	}
	else if(m_Snap.m_pSpectatorInfo && (Following || IsDemoPlayback()))
	{
		const CNetObj_SpectatorInfo &Current = *m_Snap.m_pSpectatorInfo;
		// Without a previous object the current one is mixed with itself, which gives a view at
		// rest.
		const CNetObj_SpectatorInfo &Prev = m_Snap.m_pPrevSpectatorInfo ? *m_Snap.m_pPrevSpectatorInfo : Current;
		Spec.m_Position = MixPositions(Prev, Current, m_pClient->m_GameIntraTick);
		Spec.m_UsePosition = true;
	}
}

void CGameClient::DispatchInput()
{
	// find_if stops at the first component that returns true, so those of lower priority never see
	// what it consumed. The result itself is not needed.
	const auto OfferInOrder = [this](auto Consumes) { std::ranges::find_if(m_Input.All(), Consumes); };

	vec2 Motion;
	m_pInput->MouseRelative(&Motion.x, &Motion.y);
	if(Motion != vec2())
		OfferInOrder([&](CComponent *pComponent) { return pComponent->OnMouseMove(Motion.x, Motion.y); });

	// A consumer may empty the queue, which ends the loop.
	for(int i = 0; i < m_pInput->m_NumEvents; i++)
	{
		// A copy, since the queue may be emptied while the event is still being offered.
		const IInput::CEvent Event = m_pInput->m_aInputEvents[i];
		OfferInOrder([&](CComponent *pComponent) { return pComponent->OnInput(Event); });
	}
	// Events that nobody consumed are dropped, or they would be offered again in the next frame.
	m_pInput->ClearEvents();
}

template<typename TMessage>
static TMessage PlayerDetails()
{
	return {g_Config.m_PlayerName, g_Config.m_PlayerClan, g_Config.m_PlayerCountry, g_Config.m_PlayerSkin,
		g_Config.m_PlayerUseCustomColor, g_Config.m_PlayerColorBody, g_Config.m_PlayerColorFeet};
}

void CGameClient::SendInfo(bool Start)
{
	if(Start)
	{
		Send(PlayerDetails<CNetMsg_Cl_StartInfo>());
		return;
	}
	// Changes at 0, 2 and 4 seconds leave the mark at 0, so a single check follows once 5 seconds
	// have passed.
	Send(PlayerDetails<CNetMsg_Cl_ChangeInfo>());
	// One check covers a burst of changes.
	if(m_LastSendInfo == 0 || time_get() - m_LastSendInfo > INFO_CHANGE_INTERVAL)
		m_LastSendInfo = time_get();
}

bool CGameClient::ServerHasOurInfo() const
{
	// Without a local player the answer is no, which leads to another attempt.
	const CClientData *pLocal = LocalClient();
	if(!pLocal || str_comp(g_Config.m_PlayerName, pLocal->m_aName) != 0 ||
		str_comp(g_Config.m_PlayerClan, pLocal->m_aClan) != 0 || g_Config.m_PlayerCountry != pLocal->m_CountryCode ||
		str_comp(g_Config.m_PlayerSkin, pLocal->m_aSkinName) != 0)
		return false;
	// In a team game the server chooses the colours.
	if(!m_Snap.m_pGameInfoObj || m_Snap.IsTeamGame())
		return true;
	return g_Config.m_PlayerUseCustomColor == pLocal->m_UseCustomColor &&
		g_Config.m_PlayerColorBody == pLocal->m_ColorBody && g_Config.m_PlayerColorFeet == pLocal->m_ColorFeet;
}

void CGameClient::ResendInfoIfIgnored()
{
	// An open menu only postpones the check: the mark stays, and the comparison is made after the
	// menu closes.
	if(m_LastSendInfo == 0 || m_pClient->m_State != IClient::STATE_ONLINE || m_pMenus->m_MenuActive ||
		time_get() - m_LastSendInfo <= INFO_CHANGE_INTERVAL)
		return;
	if(!ServerHasOurInfo())
		SendInfo(false);
	// Has to come after SendInfo, which sets the mark again. Clearing it here limits this to one
	// repetition per check instead of one every 5 seconds for as long as the server disagrees.
	m_LastSendInfo = 0;
}

void CGameClient::SendSwitchTeam(int Team)
{
	Send(CNetMsg_Cl_SetTeam{Team});
}

void CGameClient::SendKill(int)
{
	Send(CNetMsg_Cl_Kill{});
}
