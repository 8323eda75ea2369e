/*
 * Records demos and ghosts, takes automatic screenshots, and limits how many automatic files are
 * kept. Demos of every kind start through StartDemoRecorder, which notes in m_RecordingRace
 * whether a race owns the recorder. Ghosts have a recorder of their own, so they can run beside a
 * demo. An automatic screenshot takes two calls, one to take it and a later one to trim the
 * folder.
 */
#include "engine/client/client.h"

#include "base/log.h"
#include "base/str.h"
#include "engine/client/file_collection.h"
#include "engine/game_client.h"
#include "engine/graphics.h"
#include "engine/shared/config.h"

// A maximum of 0 means no limit.
static void TrimFolder(IStorage *pStorage, const char *pPath, const char *pPrefix, const char *pExtension, int MaxFiles)
{
	if(MaxFiles != 0)
		CFileCollection().Init(pStorage, pPath, pPrefix, pExtension, MaxFiles);
}

// Manual, automatic and race demos share the one recorder, and whichever came first keeps it.
bool CClient::StartDemoRecorder(const char *pFilename, bool IsRace)
{
	if(m_DemoRecorder.Start(m_pStorage, m_pConsole, pFilename, m_pGameClient->NetVersion(), m_aCurrentMap,
		   m_CurrentMapCrc, "client") != 0)
		return false;
	// Set only after a successful start, so that a refused one does not change whom the running
	// recording belongs to.
	m_RecordingRace = IsRace;
	return true;
}

void CClient::DemoRecorder_Start(const char *pName, bool WithTimestamp)
{
	if(m_State != STATE_ONLINE)
	{
		m_pConsole->Print(IConsole::LEVEL_STANDARD, "demorec/record", "client is not online");
		return;
	}

	char aFilename[IStorage::MAX_PATH_LENGTH];
	if(WithTimestamp)
	{
		// The extra byte is for the terminating zero.
		char aTimestamp[CFileCollection::TIMESTRING_LENGTH + 1];
		str_timestamp(aTimestamp, sizeof(aTimestamp));
		str_format(aFilename, sizeof(aFilename), "demos/%s_%s.demo", pName, aTimestamp);
	}
	else
		str_format(aFilename, sizeof(aFilename), "demos/%s.demo", pName);
	StartDemoRecorder(aFilename, false);
}

void CClient::DemoRecorder_Stop()
{
	m_DemoRecorder.Stop();
}

void CClient::DemoRecorder_HandleAutoStart()
{
	if(!g_Config.m_ClAutoDemoRecord)
		return;
	// A recording that is still running would keep the recorder, and the new one would be refused.
	DemoRecorder_Stop();
	// The name includes the folder, so the file goes to demos/auto with the prefix that the
	// trimming below looks for.
	DemoRecorder_Start("auto/autorecord", true);
	TrimFolder(m_pStorage, "demos/auto", "autorecord", ".demo", g_Config.m_ClAutoDemoMax);
}

const char *CClient::RaceRecordStart(const char *pName)
{
	if(m_State != STATE_ONLINE)
	{
		dbg_msg("demorec/record", "client is not online");
		return nullptr;
	}

	char aFilename[IStorage::MAX_PATH_LENGTH];
	str_format(aFilename, sizeof(aFilename), "demos/%s_%s.demo", m_aCurrentMap, pName);
	// The map name doubles as the sign of success, and null means that no race recording has
	// started.
	return StartDemoRecorder(aFilename, true) ? m_aCurrentMap : nullptr;
}

bool CClient::RaceRecordStop()
{
	// The flag is tested first, so the end of a race does not stop a manual or automatic
	// recording.
	return m_RecordingRace && m_DemoRecorder.Stop() == 0;
}

bool CClient::GhostRecorder_Start(const char *pSkinName, int UseCustomColor, int ColorBody, int ColorFeet)
{
	if(GhostIsRecording())
		return false;

	// The name is built into a member, so it outlasts this call. It depends on the map, its CRC
	// and the player.
	CGhostRecorder::TemporaryName(m_aGhostFilename, m_aCurrentMap, m_CurrentMapCrc, g_Config.m_PlayerName);
	return m_GhostRecorder.Start(m_pStorage, m_pConsole, m_aGhostFilename, m_aCurrentMap, m_CurrentMapCrc,
			   g_Config.m_PlayerName, pSkinName, UseCustomColor, ColorBody, ColorFeet) == 0;
}

void CClient::GhostRecorder_AddInfo(const IGhostRecorder::CGhostCharacter *pPlayer)
{
	m_GhostRecorder.AddInfos(pPlayer);
}

bool CClient::GhostRecorder_Stop(float Time)
{
	return m_GhostRecorder.Stop(Time) == 0;
}

void CClient::AutoScreenshot_Start()
{
	if(!g_Config.m_ClAutoScreenshot)
		return;
	m_pGraphics->TakeScreenshot("auto/autoscreen");
	// Trimming is left to AutoScreenshot_Cleanup, which does nothing without this flag.
	m_AutoScreenshotCleanupDue = true;
}

void CClient::AutoScreenshot_Cleanup()
{
	if(m_AutoScreenshotCleanupDue)
		TrimFolder(m_pStorage, "screenshots/auto", "autoscreen", ".png", g_Config.m_ClAutoScreenshotMax);
	// Cleared so that the folder is gone through at most once for each screenshot.
	m_AutoScreenshotCleanupDue = false;
}
