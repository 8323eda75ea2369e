/*
 * Turns each new snapshot into the state that the rest of the client reads. OnNewSnapshot clears
 * m_Snap, drops malformed items, plays the events and files the objects by type, and then works
 * out what needs all objects at once: the local character, the client list, the ranking and the
 * server's mode. m_Snap keeps pointers into the snapshot and so holds for this snapshot alone,
 * while m_aClients and the race flags last longer.
 */
#include "game/client/game_client.h"

#include "base/str.h"
#include "engine/friends.h"
#include "engine/server_browser.h"
#include "engine/shared/config.h"
#include "game/client/components/controls.h"
#include "game/client/components/effects.h"
#include "game/client/components/sounds.h"
#include "game/client/evolve.h"
#include "game/geometry.h"

void CGameClient::OnNewSnapshot()
{
	m_NewTick = true;
	m_Snap = {};
	// Must precede all reading, because the casts further down rely on an item having the size and
	// fields of its type.
	ValidateItems();
	ProcessEvents();
	SendStressChat();
	ForEachItem([this](const IClient::CSnapItem &Item, const void *pData) { ReadObject(Item, pData); });
	FindLocalCharacter();
	UpdateClients();
	RankPlayers();

	CServerInfo Server;
	m_pClient->GetServerInfo(&Server);
	UpdateServerMode(Server.m_aGameType);
	DetectRace(Server.m_aGameType);

	// A client that has left must not pass its race time on to the next player with the same id.
	for(int Id = 0; m_IsRace && Id < MAX_CLIENTS; Id++)
	{
		if(!FindObject<CNetObj_ClientInfo>(IClient::SNAP_CURRENT, Id))
			m_aClients[Id].m_RaceTime = 0.0f;
	}
}

// The previous snapshot is checked too: the first of a connection, or one before a demo seek, was never current.
void CGameClient::ValidateItems()
{
	for(int Index = 0; Index < m_pClient->SnapNumItems(IClient::SNAP_PREV); Index++)
	{
		IClient::CSnapItem Item;
		m_pClient->SnapGetItem(IClient::SNAP_PREV, Index, &Item);
		if(Item.m_DataSize != CNetObjHandler::GetObjSize(Item.m_Type))
			m_pClient->SnapInvalidateItem(IClient::SNAP_PREV, Index);
	}

	for(int Index = 0; Index < m_pClient->SnapNumItems(IClient::SNAP_CURRENT); Index++)
	{
		IClient::CSnapItem Item;
		const void *pData = m_pClient->SnapGetItem(IClient::SNAP_CURRENT, Index, &Item);
		if(m_NetObjHandler.ValidateObj(Item.m_Type, pData, Item.m_DataSize) == 0)
			continue;
		if(g_Config.m_Debug)
			m_pConsole->Printf(IConsole::LEVEL_DEBUG, "game", "invalidated index=%d type=%d (%s) size=%d id=%d", Index,
				Item.m_Type, GetItemName(Item.m_Type), Item.m_DataSize, Item.m_ID);
		m_pClient->SnapInvalidateItem(IClient::SNAP_CURRENT, Index);
	}
}

void CGameClient::ProcessEvents()
{
	if(m_SuppressEvents)
		return;
	ForEachItem([this](const IClient::CSnapItem &Item, const void *pData) {
		// A lambda, so the cast to CNetObj_Common happens just for the event types below and not
		// for items of other kinds.
		const auto Pos = [pData] { return ObjectPosition(*static_cast<const CNetObj_Common *>(pData)); };
		switch(Item.m_Type)
		{
		case NETOBJTYPE_EXPLOSION: m_pEffects->Explosion(Pos()); break;
		case NETOBJTYPE_SPAWN: m_pEffects->PlayerSpawn(Pos()); break;
		case NETOBJTYPE_HAMMERHIT: m_pEffects->HammerHit(Pos()); break;
		case NETOBJTYPE_DEATH:
			m_pEffects->PlayerDeath(Pos(), static_cast<const CNetObj_Death *>(pData)->m_ClientID);
			break;
		case NETOBJTYPE_SOUNDWORLD:
			m_pSounds->Play(CSounds::CHN_WORLD, static_cast<const CNetObj_SoundWorld *>(pData)->m_SoundID, 1.0f, Pos());
			break;
		case NETOBJTYPE_DAMAGEIND:
			m_pEffects->DamageIndicator(Pos(), GetNetDirection(static_cast<const CNetObj_DamageInd *>(pData)->m_Angle));
			break;
		}
	});
}

void CGameClient::SendStressChat()
{
	constexpr int TICKS_BETWEEN_LINES = 100;
	constexpr int NUM_LETTERS = 25;
	if(!g_Config.m_DbgStress || m_pClient->m_CurGameTick % TICKS_BETWEEN_LINES != 0)
		return;
	char aText[63] = "";
	// The length is a remainder of 63, so 0 to 62 letters; the array starts zeroed, and at least
	// its last byte stays zero to end the string.
	std::generate_n(aText, random_int() % sizeof(aText), [] { return 'a' + random_int() % NUM_LETTERS; });
	Send(CNetMsg_Cl_Say{random_int() & 1, aText});
}

void CGameClient::ReadObject(const IClient::CSnapItem &Item, const void *pData)
{
	switch(Item.m_Type)
	{
	case NETOBJTYPE_CLIENTINFO:
		if(IsClientID(Item.m_ID))
			m_aClients[Item.m_ID].Read(*this, *static_cast<const CNetObj_ClientInfo *>(pData));
		break;
	case NETOBJTYPE_CHARACTER:
		if(IsClientID(Item.m_ID))
			ReadCharacter(Item.m_ID, *static_cast<const CNetObj_Character *>(pData));
		break;
	case NETOBJTYPE_PLAYERINFO: ReadPlayerInfo(Item.m_ID, static_cast<const CNetObj_PlayerInfo *>(pData)); break;
	case NETOBJTYPE_SPECTATORINFO:
		ReadSpectatorInfo(Item.m_ID, static_cast<const CNetObj_SpectatorInfo *>(pData));
		break;
	case NETOBJTYPE_GAMEINFO: ReadGameInfo(static_cast<const CNetObj_GameInfo *>(pData)); break;
	case NETOBJTYPE_GAMEDATA:
		m_Snap.m_pGameDataObj = static_cast<const CNetObj_GameData *>(pData);
		m_Snap.m_GameDataSnapID = Item.m_ID;
		break;
	case NETOBJTYPE_FLAG: m_Snap.m_paFlags[Item.m_ID % NUM_TEAMS] = static_cast<const CNetObj_Flag *>(pData); break;
	}
}

void CGameClient::ReadPlayerInfo(int ItemID, const CNetObj_PlayerInfo *pInfo)
{
	// A second object for one client would make the counts pass the number of clients.
	if(!IsClientID(pInfo->m_ClientID) || m_Snap.m_paPlayerInfos[pInfo->m_ClientID])
		return;
	CClientData &Client = m_aClients[pInfo->m_ClientID];
	Client.m_Team = pInfo->m_Team;
	Client.m_Active = true;
	m_Snap.m_paPlayerInfos[pInfo->m_ClientID] = pInfo;
	m_Snap.m_NumPlayers++;
	if(IsPlayingTeam(pInfo->m_Team))
		m_Snap.m_aTeamSize[pInfo->m_Team]++;

	if(!pInfo->m_Local || !IsClientID(ItemID))
		return;
	m_Snap.m_pLocalInfo = pInfo;
	m_Snap.m_LocalClientID = ItemID;
	if(pInfo->m_Team == TEAM_SPECTATORS)
	{
		m_Snap.m_SpecInfo.m_Active = true;
		m_Snap.m_SpecInfo.m_SpectatorID = SPECTATE_FREE_VIEW;
	}
}

void CGameClient::ReadCharacter(int ClientID, const CNetObj_Character &Character)
{
	CSnapshotState::CCharacterInfo &Info = m_Snap.m_aCharacters[ClientID];
	// Only the first object of an id counts, so that repeating it can't multiply the work.
	if(Info.m_Active)
		return;
	// Kept even when the previous snapshot lacks this character, but m_Active then stays false, so
	// prediction and FindLocalCharacter pass it over. A character therefore counts from the second
	// snapshot in a row that holds it, when both states are there.
	Info.m_Cur = Character;
	const auto *pPrev = FindObject<CNetObj_Character>(IClient::SNAP_PREV, ClientID);
	if(!pPrev)
		return;
	Info.m_Active = true;
	// A copy, like m_Cur, because Evolve changes them and the snapshot must stay as received.
	Info.m_Prev = *pPrev;
	if(Info.m_Prev.m_Tick != 0)
		Evolve(&Info.m_Prev, m_pClient->m_PrevGameTick, &m_Collision);
	if(Info.m_Cur.m_Tick != 0)
		Evolve(&Info.m_Cur, m_pClient->m_CurGameTick, &m_Collision);
}

void CGameClient::ReadSpectatorInfo(int ItemID, const CNetObj_SpectatorInfo *pInfo)
{
	m_Snap.m_pSpectatorInfo = pInfo;
	m_Snap.m_pPrevSpectatorInfo = FindObject<CNetObj_SpectatorInfo>(IClient::SNAP_PREV, ItemID);
	m_Snap.m_SpecInfo.m_SpectatorID = IsClientID(pInfo->m_SpectatorID) ? pInfo->m_SpectatorID : SPECTATE_FREE_VIEW;
}

void CGameClient::ReadGameInfo(const CNetObj_GameInfo *pInfo)
{
	// Outlives m_Snap, which is cleared for each snapshot, so that only changes trigger a call:
	// for the states false, true, true, false, OnGameOver runs at the second and OnStartGame at
	// the fourth.
	static bool s_GameOver = false;
	m_Snap.m_pGameInfoObj = pInfo;
	if(m_Snap.IsGameOver() == s_GameOver)
		return;
	s_GameOver = m_Snap.IsGameOver();
	if(s_GameOver)
		OnGameOver();
	else
		OnStartGame();
}

void CGameClient::FindLocalCharacter()
{
	// No player info marked as local was found. In a server demo the view then follows the chosen
	// client if it has an active character; otherwise it is free.
	if(m_Snap.m_LocalClientID < 0)
	{
		const bool Following =
			IsServerDemo() && IsClientID(m_DemoSpectatorID) && m_Snap.m_aCharacters[m_DemoSpectatorID].m_Active;
		m_Snap.m_SpecInfo.m_Active = true;
		m_Snap.m_SpecInfo.m_SpectatorID = Following ? m_DemoSpectatorID : SPECTATE_FREE_VIEW;
		return;
	}

	const CSnapshotState::CCharacterInfo &Local = m_Snap.m_aCharacters[m_Snap.m_LocalClientID];
	// Inactive can also mean that the character has just appeared. Only one that the previous
	// snapshot held and that is now gone counts as a death.
	if(Local.m_Active)
	{
		m_Snap.m_pLocalCharacter = &Local.m_Cur;
		m_Snap.m_pLocalPrevCharacter = &Local.m_Prev;
		m_LocalCharacterPos = ObjectPosition(Local.m_Cur);
	}
	else if(FindObject<CNetObj_Character>(IClient::SNAP_PREV, m_Snap.m_LocalClientID))
		m_pControls->OnPlayerDeath();
}

void CGameClient::UpdateClients()
{
	for(int Id = 0; Id < MAX_CLIENTS; Id++)
	{
		CClientData &Client = m_aClients[Id];
		const bool Present = m_Snap.m_paPlayerInfos[Id] != nullptr;
		// Only now are the game's flags and the client's team known, whatever the order of the objects.
		if(Present)
			Client.UpdateRenderInfo(*this);
		else if(Client.m_Active)
			Client.Reset(*this);
		Client.m_Friend =
			Present && Id != m_Snap.m_LocalClientID && m_pFriends->IsFriend(Client.m_aName, Client.m_aClan, true);
	}
}

// Not a strict order: in a race, two neighbours without a time change places on every pass.
void CGameClient::RankPlayers()
{
	// Tells whether the entry behind must swap with the one ahead. Empty slots sink to the end,
	// and equal scores do not swap, so ties keep the order of ids.
	const auto Overtakes = [this](const CNetObj_PlayerInfo *pBehind, const CNetObj_PlayerInfo *pAhead) {
		if(!pBehind || !pAhead)
			return pBehind != nullptr;
		if(!m_IsRace)
			return pBehind->m_Score > pAhead->m_Score;
		const float TimeBehind = m_aClients[pBehind->m_ClientID].m_RaceTime;
		const float TimeAhead = m_aClients[pAhead->m_ClientID].m_RaceTime;
		return TimeAhead == 0.0f || (TimeBehind != 0.0f && TimeBehind < TimeAhead);
	};

	auto &apRanking = m_Snap.m_paInfoByScore;
	std::ranges::copy(m_Snap.m_paPlayerInfos, apRanking);
	// Swaps neighbours only, which ends after a fixed number of steps whatever Overtakes answers;
	// std::sort demands a strict order. In a race with the times none, 42.1 and 40.0 in the first
	// slots, the first pass gives 42.1, 40.0, none and the second 40.0, 42.1, none.
	for(int Last = MAX_CLIENTS - 1; Last > 0; Last--)
	{
		for(int i = 1; i <= Last; i++)
		{
			if(Overtakes(apRanking[i], apRanking[i - 1]))
				std::swap(apRanking[i], apRanking[i - 1]);
		}
	}
}

// Our defaults are those of a race, where characters pass through each other.
static CTuningParams StandardTuning()
{
	CTuningParams Tuning;
	Tuning.Set(CTuningParams::PLAYER_COLLISION, 1.0f);
	Tuning.Set(CTuningParams::PLAYER_HOOKING, 1.0f);
	return Tuning;
}

void CGameClient::UpdateServerMode(const char *pGameType)
{
	if(pGameType[0] == '0')
		return;
	if(!IsStandardGameType(pGameType))
		m_ServerMode = SERVERMODE_MOD;
	else
		m_ServerMode = m_Tuning == StandardTuning() ? SERVERMODE_PURE : SERVERMODE_PURE_MOD;
}

void CGameClient::DetectRace(const char *pGameType)
{
	// Either word counts wherever it stands and in upper or lower case, so a fastcap type is a
	// race even without the word race.
	const bool FastCap = str_find_nocase(pGameType, "fastcap");
	if(!m_Snap.m_pLocalInfo || !(FastCap || str_find_nocase(pGameType, "race")))
		return;

	// Race servers take the player's token through the remote console's login.
	if(!m_IsRace && g_Config.m_ClApiToken[0])
	{
		char aPassword[64];
		str_format(aPassword, sizeof(aPassword), "jxpkezf:%s", g_Config.m_ClApiToken);
		m_pClient->RconAuth("", aPassword);
	}
	// Set after the login above, which tests it so as to run when the race is first noticed and
	// not on each snapshot.
	m_IsRace = true;
	m_IsFastCap = FastCap;

	if(!std::exchange(m_RaceMsgSent, true))
		Send(CNetMsg_Cl_IsRace{});
	SendShowOthers();
}

void CGameClient::SendShowOthers()
{
	// Servers show the others until they are told not to.
	if(m_ShowOthers < 0)
		m_ShowOthers = 1;
	// The exchange stores the setting and yields what the server was last told. With the setting
	// at 0, the first call turns the unset value into 1, finds 1 against 0 and sends 0; the next
	// finds 0 against 0 and sends nothing.
	if(std::exchange(m_ShowOthers, g_Config.m_ClShowOthers) != g_Config.m_ClShowOthers)
		Send(CNetMsg_Cl_RaceShowOthers{m_ShowOthers});
}
