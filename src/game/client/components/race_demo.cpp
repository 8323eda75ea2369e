/*
 * Records a run into a temporary demo and stores it when it beats the fastest one found for the
 * map. A run begins at a spawn or at the start, is finished by the player's own finish message,
 * and is wrapped up about a second later, or sooner on death or a new start. OnReset ends the
 * recording and deletes the temporary file, so CheckDemo has to come before it.
 */
#include "game/client/components/race_demo.h"

#include "base/str.h"
#include "engine/demo.h"
#include "engine/shared/config.h"
#include "engine/shared/file_name.h"
#include "game/client/components/menus.h"

namespace
{
// The search for the fastest race demo of a map.
struct CStoredDemo
{
	const char *m_pMap;
	std::optional<float> m_Time = std::nullopt;
	char m_aPath[IStorage::MAX_PATH_LENGTH] = "";
};

// What is found here gets deleted one day, so the name must be exactly one that SaveDemo writes.
std::optional<float> TimeOfRaceDemo(const char *pFilename, const char *pMap)
{
	// The underscore keeps a map named dm1 from claiming the demos of dm10.
	if(!str_starts_with(pFilename, pMap) || pFilename[str_length(pMap)] != '_')
		return std::nullopt;
	const char *pTime = pFilename + str_length(pMap) + 1;
	const double Time = std::strtod(pTime, nullptr);
	// Text that is no number gives 0, and strtod also accepts inf and nan; this turns them all
	// away.
	if(!std::isfinite(Time) || Time <= 0.0)
		return std::nullopt;

	char aTime[IStorage::MAX_PATH_LENGTH];
	// Printing the time again shows whether the name has the exact format: 25.3 comes back as
	// 25.30 and does not match. A time of 9.5 is written with a leading space, which strtod skips
	// and this restores.
	str_format(aTime, sizeof(aTime), "%5.2f", Time);
	if(!str_starts_with(pTime, aTime))
		return std::nullopt;
	const char *pRest = pTime + str_length(aTime);
	const bool HasPlayer =
		pRest[0] == '_' && str_ends_with(pRest, ".demo") && str_length(pRest) < str_length("_.demo") + MAX_NAME_LENGTH;
	if(!HasPlayer && str_comp(pRest, ".demo") != 0)
		return std::nullopt;
	return str_tofloat(pTime);
}

int KeepFastest(const char *pName, int IsDir, int, void *pUser)
{
	auto *pStored = static_cast<CStoredDemo *>(pUser);
	const std::optional<float> Time = IsDir ? std::nullopt : TimeOfRaceDemo(pName, pStored->m_pMap);
	// Of equal times, the first one found stays.
	if(Time && (!pStored->m_Time || *Time < *pStored->m_Time))
	{
		pStored->m_Time = Time;
		str_format(pStored->m_aPath, sizeof(pStored->m_aPath), "demos/%s", pName);
	}
	return 0;
}
} // namespace

void CRaceDemo::OnReset()
{
	if(m_RaceState != RACE_IDLE)
	{
		Client()->RaceRecordStop();
		Storage()->RemoveFile(m_aTemporaryName, IStorage::TYPE_SAVE);
	}
	m_aTemporaryName[0] = '\0';
	m_RaceState = RACE_IDLE;
	m_NoStartTick = 0;
	m_StopTick = 0;
	m_FinishTime = 0.0f;
}

bool CRaceDemo::IsRacing() const
{
	return g_Config.m_ClAutoRaceRecord && m_pClient->m_IsRace && !Snap().m_SpecInfo.m_Active;
}

void CRaceDemo::OnRender()
{
	// A server says that it is a race only some time after the first spawn, which stays fresh until then.
	const bool HasCharacter = Snap().m_pLocalCharacter != nullptr;
	// Returning before the exchange leaves m_HadCharacter as it was, so the first spawn still
	// counts once the race is known.
	if(HasCharacter && !m_pClient->m_IsRace)
		return;
	const bool Spawned = !std::exchange(m_HadCharacter, HasCharacter) && HasCharacter;

	const int Tick = Client()->m_CurGameTick;
	// Without the tick limit, a player who lingers at the start would begin a new run in every
	// frame.
	if(IsRacing() && HasCharacter && (Spawned || IsAtFastCapStart(*m_pClient)) && Tick > m_NoStartTick)
		StartRun();
	else if(m_RaceState == RACE_FINISHED && Tick > m_StopTick)
		FinishRun();
}

void CRaceDemo::OnMessage(int MsgId, const void *pRawMsg)
{
	if(!IsRacing())
		return;

	if(m_RaceState == RACE_FINISHED && IsOwnDeath(*m_pClient, MsgId, pRawMsg))
		FinishRun();
	else if(const std::optional<float> Time = OwnFinishTime(*m_pClient, MsgId, pRawMsg);
			Time && m_RaceState == RACE_STARTED)
	{
		m_RaceState = RACE_FINISHED;
		// The recording goes on for another second of ticks, so the demo does not break off at the
		// finish.
		m_StopTick = saturating_add(Client()->m_CurGameTick, Client()->m_GameTickSpeed);
		m_FinishTime = *Time;
	}
}

void CRaceDemo::StartRun()
{
	// A finished run may still be waiting for its last second.
	if(m_RaceState == RACE_FINISHED)
		FinishRun();
	else
		OnReset();

	// This has to follow the reset, which sets it to 0. It also holds when the recording fails to
	// start, so the next attempt waits a second.
	m_NoStartTick = saturating_add(Client()->m_CurGameTick, Client()->m_GameTickSpeed);
	if(!Client()->RaceRecordStart("tmp"))
		return;
	m_RaceState = RACE_STARTED;
	str_copy(m_aTemporaryName, DemoRecorder()->Filename());
}

void CRaceDemo::FinishRun()
{
	// The reset clears the finish time and the temporary name, both of which CheckDemo needs.
	CheckDemo();
	OnReset();
	m_pClient->m_pMenus->DemolistPopulate();
}

void CRaceDemo::CheckDemo()
{
	if(!Client()->RaceRecordStop())
		return;
	CStoredDemo Stored = {Client()->GetCurrentMap()};
	Storage()->ListDirectory(IStorage::TYPE_ALL, "demos", KeepFastest, &Stored);
	// A tie keeps the stored demo. With none stored, the path passed on is empty.
	if(!Stored.m_Time || m_FinishTime < *Stored.m_Time)
		SaveDemo(Stored.m_aPath);
}

void CRaceDemo::SaveDemo(const char *pBeaten)
{
	const char *pMap = Client()->GetCurrentMap();
	char aFinal[IStorage::MAX_PATH_LENGTH];
	if(g_Config.m_ClDemoName)
		str_format(aFinal, sizeof(aFinal), "demos/%s_%5.2f_%s.demo", pMap, m_FinishTime,
			CFileSafeName(g_Config.m_PlayerName).m_aText);
	else
		str_format(aFinal, sizeof(aFinal), "demos/%s_%5.2f.demo", pMap, m_FinishTime);
	ReplaceBestRun(Storage(), m_aTemporaryName, aFinal, pBeaten);
}
