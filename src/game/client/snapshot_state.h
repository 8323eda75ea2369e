// The current snapshot as the components see it, rebuilt whenever another one becomes current. The pointers lead
// into the client engine's snapshots and last until then.
//
// The client ids kept here are in range or -1. The objects' own fields are as the server sent them: check a team, a
// weapon or an id from an object before indexing with it.
#pragma once

#include "base/vector.h"
#include "engine/shared/protocol.h"
#include "game/tables/net_objects.h"

constexpr bool IsClientID(int Id)
{
	return Id >= 0 && Id < MAX_CLIENTS;
}

// Red or blue.
constexpr bool IsPlayingTeam(int Team)
{
	return Team == TEAM_RED || Team == TEAM_BLUE;
}

template<typename TObject>
vec2 ObjectPosition(const TObject &Object)
{
	return vec2(Object.m_X, Object.m_Y);
}

template<typename TObject>
vec2 MixPositions(const TObject &Prev, const TObject &Current, float Amount)
{
	return mix(ObjectPosition(Prev), ObjectPosition(Current), Amount);
}

struct CSnapshotState
{
	struct CSpectateInfo
	{
		bool m_Active = false; // the local player is a spectator, or there is none
		int m_SpectatorID = SPECTATE_FREE_VIEW;
		bool m_UsePosition = false;
		vec2 m_Position;
	};

	struct CCharacterInfo
	{
		bool m_Active = false; // present in this snapshot and the previous one
		CNetObj_Character m_Prev; // both evolved to their snapshot's tick
		CNetObj_Character m_Cur;
		vec2 m_Position; // between the two, in this frame
	};

	const CNetObj_Character *m_pLocalCharacter = nullptr;
	const CNetObj_Character *m_pLocalPrevCharacter = nullptr;
	const CNetObj_PlayerInfo *m_pLocalInfo = nullptr;
	const CNetObj_SpectatorInfo *m_pSpectatorInfo = nullptr;
	const CNetObj_SpectatorInfo *m_pPrevSpectatorInfo = nullptr;
	const CNetObj_Flag *m_paFlags[NUM_TEAMS] = {};
	const CNetObj_GameInfo *m_pGameInfoObj = nullptr;
	const CNetObj_GameData *m_pGameDataObj = nullptr;
	int m_GameDataSnapID = 0;

	// The m_ClientID of each of these is in range.
	const CNetObj_PlayerInfo *m_paPlayerInfos[MAX_CLIENTS] = {};
	const CNetObj_PlayerInfo *m_paInfoByScore[MAX_CLIENTS] = {}; // the best first, null last

	int m_LocalClientID = -1;
	int m_NumPlayers = 0;
	int m_aTeamSize[NUM_TEAMS] = {};
	CSpectateInfo m_SpecInfo;
	CCharacterInfo m_aCharacters[MAX_CLIENTS];

	// All false without a game info object.
	bool HasGameFlag(int Flag) const { return m_pGameInfoObj && (m_pGameInfoObj->m_GameFlags & Flag); }
	bool HasGameState(int Flag) const { return m_pGameInfoObj && (m_pGameInfoObj->m_GameStateFlags & Flag); }
	bool IsTeamGame() const { return HasGameFlag(GAMEFLAG_TEAMS); }
	bool IsGameOver() const { return HasGameState(GAMESTATEFLAG_GAMEOVER); }
	bool IsPaused() const { return HasGameState(GAMESTATEFLAG_PAUSED); }

	// Spectating without anyone to follow.
	bool IsFreeView() const { return m_SpecInfo.m_Active && !m_SpecInfo.m_UsePosition; }
};
