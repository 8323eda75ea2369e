// The tiles that only a server acts on, and the race that is run over them.
#include "peers/stand_in_server.h"

#include "base/str.h"
#include "game/geometry.h"

namespace
{
// Longer than the second for which a client goes on recording its race demo.
constexpr int TICKS_AT_FINISH = 3 * SERVER_TICK_SPEED;
constexpr int TICKS_PER_MINUTE = 60 * SERVER_TICK_SPEED;

int Milliseconds(int Ticks)
{
	return Ticks * (1000 / SERVER_TICK_SPEED);
}

int Hundredths(int Ticks)
{
	return Ticks * (100 / SERVER_TICK_SPEED);
}

double Seconds(int Ticks)
{
	return static_cast<double>(Ticks) / SERVER_TICK_SPEED;
}
} // namespace

bool CStandInServer::IsRace() const
{
	return str_find_nocase(m_Options.m_GameType.c_str(), "race");
}

// A fast character would jump over a line that is one tile thick, so every point of its way counts.
void CStandInServer::CrossTiles(CStandInPlayer &Player, vec2 From)
{
	const CCollision &Collision = m_pMap->m_Collision;
	CCharacterCore &Core = Player.m_Core;
	const CLineWalk Walk(From, Core.m_Pos);
	for(int i = 0; i < Walk.NumPoints(); i++)
	{
		const int Index = Collision.GetIndex(Walk.Point(i));
		if(IsRace())
			CrossRaceTile(Player, Index);

		if(const int Number = Collision.IsTeleport(Index); Number && m_pMap->m_TeleExits.contains(Number))
		{
			Core.m_Pos = Core.m_HookPos = m_pMap->m_TeleExits.at(Number);
			Core.m_HookState = HOOK_RETRACTED;
			Core.m_HookedPlayer = -1;
			return;
		}
		if(m_pMap->IsDeadly(Walk.Point(i)))
		{
			Kill(Player);
			return;
		}
	}

	vec2 Direction;
	int Force;
	Collision.GetSpeedup(Collision.GetIndex(Core.m_Pos), &Direction, &Force);
	Core.m_Vel += Direction * Force;
	Core.Quantize();
}

void CStandInServer::CrossRaceTile(CStandInPlayer &Player, int Index)
{
	const int Tile = m_pMap->m_Collision.GetCollisionRace(Index);
	const int Checkpoint = m_pMap->m_Collision.IsCheckpoint(Index);
	std::optional<CRaceRun> &Run = Player.m_Run;

	// The first touch counts, as it does for the client's ghost.
	if(!Run && Tile == TILE_START)
	{
		Run = {.m_StartTick = m_Tick};
		Player.m_ReturnTick.reset();
	}
	if(!Run || Run->m_StartTick == m_Tick)
		return;

	if(Tile == TILE_FINISH)
		Finish(Player);
	else if(Checkpoint != -1 && !Run->m_aCheckpointTimes[Checkpoint])
	{
		const int Time = Run->m_aCheckpointTimes[Checkpoint] = m_Tick - Run->m_StartTick;
		if(Player.m_BestRun && Player.m_BestRun->m_aCheckpointTimes[Checkpoint])
			Run->m_UnreportedDiff = Time - Player.m_BestRun->m_aCheckpointTimes[Checkpoint];
	}
}

void CStandInServer::TickRace(CStandInPlayer &Player)
{
	// Clients count the fraction from each report, so even a checkpoint's difference waits for the full second.
	if(Player.m_Run && (m_Tick - Player.m_Run->m_StartTick) % SERVER_TICK_SPEED == 0)
		ReportRaceTime(Player);
	// Without a kill message, which would take the finish time off the screen.
	if(Player.m_ReturnTick == m_Tick)
		Despawn(Player);
}

void CStandInServer::ReportRaceTime(CStandInPlayer &Player)
{
	const int WholeSeconds = (m_Tick - Player.m_Run->m_StartTick) / SERVER_TICK_SPEED;
	const int Diff = std::exchange(Player.m_Run->m_UnreportedDiff, 0);
	SendMessage(Player.m_ClientID, CNetMsg_Sv_RaceTime{WholeSeconds, Hundredths(Diff)});
}

void CStandInServer::Finish(CStandInPlayer &Player)
{
	if(Player.m_Run->m_UnreportedDiff)
		ReportRaceTime(Player);
	const int Time = Player.m_Run->m_Time = m_Tick - Player.m_Run->m_StartTick;

	char aLine[128];
	str_format(aLine, sizeof(aLine), "%s finished in: %d minute(s) %.3f second(s)", Player.m_Name.c_str(),
		Time / TICKS_PER_MINUTE, Seconds(Time % TICKS_PER_MINUTE));
	Say(aLine);
	if(Time < m_RecordTime)
	{
		str_format(aLine, sizeof(aLine), "New record: %.3f second(s)", Seconds(Time - m_RecordTime));
		Say(aLine);
	}

	if(!m_RecordTime || Time < m_RecordTime)
		m_RecordTime = Time;
	if(!Player.m_BestRun || Time < Player.m_BestRun->m_Time)
		Player.m_BestRun = Player.m_Run;
	Player.m_Run.reset();
	Player.m_ReturnTick = m_Tick + TICKS_AT_FINISH;
	// After the chat line, which clients compare with the time they knew before.
	SendBestTimes(EVERYONE);
}

void CStandInServer::SendBestTimes(int ClientID)
{
	if(m_RecordTime)
		SendMessage(ClientID, CNetMsg_Sv_Record{Milliseconds(m_RecordTime)});
	for(const CStandInPlayer *pPlayer : Players())
	{
		if(pPlayer->m_BestRun)
			SendMessage(ClientID, CNetMsg_Sv_PlayerTime{Milliseconds(pPlayer->m_BestRun->m_Time), pPlayer->m_ClientID});
	}
}
