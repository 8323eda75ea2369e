/*
 * Judges the local player's run from the game's state and from single server messages, and keeps
 * nothing between calls. The callers therefore have to track the state of the run themselves. It
 * also swaps a new recording for the beaten one on the disk.
 */
#include "game/client/race_run.h"

#include "base/str.h"
#include "engine/storage.h"
#include "game/client/component.h"
#include "game/client/finish_line.h"

static constexpr float FLAG_STAND_REACH = 32.0f;

bool IsAtFastCapStart(const CGameClient &Game)
{
	const CGameClient::CClientData *pLocal = Game.LocalClient();
	if(!Game.m_IsFastCap || !pLocal || !IsPlayingTeam(pLocal->m_Team))
		return false;
	// A red player starts at the blue stand, and the other way round.
	const vec2 Stand = Game.m_aFlagPos[pLocal->m_Team == TEAM_RED ? TEAM_BLUE : TEAM_RED];
	return Stand != CGameClient::NO_FLAG_POS && distance(Game.m_LocalCharacterPos, Stand) < FLAG_STAND_REACH;
}

bool IsOwnDeath(const CGameClient &Game, int MsgId, const void *pRawMsg)
{
	const auto *pKill = MessageAs<CNetMsg_Sv_KillMsg>(MsgId, pRawMsg);
	return pKill && pKill->m_Victim == Game.m_Snap.m_LocalClientID;
}

std::optional<float> OwnFinishTime(const CGameClient &Game, int MsgId, const void *pRawMsg)
{
	const std::optional<CFinishLine> Finish = FinishLineOf(MsgId, pRawMsg);
	const CGameClient::CClientData *pLocal = Game.LocalClient();
	if(!Finish || !pLocal || str_comp(Finish->m_aName, pLocal->m_aName) != 0)
		return std::nullopt;
	return Finish->Time();
}

bool ReplaceBestRun(IStorage *pStorage, const char *pTemporary, const char *pFinal, const char *pBeaten)
{
	if(!pStorage->RenameFile(pTemporary, pFinal, IStorage::TYPE_SAVE))
		return false;
	// Under an equal name the rename has already put the new recording in place, and removing it
	// would delete the new best run.
	if(pBeaten[0] && str_comp(pBeaten, pFinal) != 0)
		pStorage->RemoveFile(pBeaten, IStorage::TYPE_SAVE);
	return true;
}
