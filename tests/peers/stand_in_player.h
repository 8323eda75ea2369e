// A player on the stand-in game server, steered by a client or by a test's script.
#pragma once

#include "game/character_core.h"
#include "game/map_items.h"

#include <array>
#include <functional>
#include <optional>
#include <string>

// Times are in ticks.
struct CRaceRun
{
	int m_StartTick = 0;
	std::array<int, NUM_CHECKPOINTS> m_aCheckpointTimes = {}; // 0 until reached
	int m_UnreportedDiff = 0; // how much later than in the best run the last checkpoint was reached
	int m_Time = 0; // once it is finished
};

struct CStandInPlayer
{
	// Runs at the start of each tick, usually to set m_Core.m_Input.
	using FScript = std::function<void(CStandInPlayer &Player, int Tick)>;

	int m_ClientID = 0;
	FScript m_Script;

	std::string m_Name;
	std::string m_Clan;
	std::string m_Skin = "default";
	int m_Country = -1;
	bool m_UseCustomColor = false;
	int m_ColorBody = 0;
	int m_ColorFeet = 0;

	int m_Team = TEAM_RED;
	int m_Score = 0;
	int m_Latency = 0;
	int m_SpectatorID = SPECTATE_FREE_VIEW;
	bool m_ShowOthers = true;
	std::optional<int> m_Emoticon; // the last one sent

	bool m_Alive = false;
	int m_SpawnTick = 0; // the earliest
	CCharacterCore m_Core;
	int m_Health = MAX_HEALTH;
	int m_Armor = 0;
	int m_Ammo = MAX_AMMO;
	int m_Weapon = WEAPON_GUN;
	int m_Emote = EMOTE_NORMAL;
	int m_AttackTick = 0;

	std::optional<CRaceRun> m_Run;
	std::optional<CRaceRun> m_BestRun;
	std::optional<int> m_ReturnTick; // when a finisher is taken back to the spawn point
};
