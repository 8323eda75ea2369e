/*
 * Finds, checks, loads and downloads the map that a server or a demo names. OnMapChange tries the
 * local files first and otherwise starts a download, in which RequestMapChunk and OnMapData take
 * turns until the last chunk. m_MapStage goes from missing to loaded to set up, and snapshots are
 * accepted only in the last stage. Several methods return a reason that lives in m_aMapError,
 * which the next map error overwrites.
 */
#include "engine/client/client.h"

#include "base/str.h"
#include "engine/game_client.h"
#include "engine/map.h"
#include "engine/message.h"
#include "engine/shared/config.h"
#include "engine/shared/file_name.h"
#include "engine/shared/map_search.h"

// The name comes from a server or a demo, and becomes a part of several file names.
const char *CClient::CheckMapName(const char *pName)
{
	if(!IsPlainFileName(pName))
		return "strange character in map name";
	char aFilename[CMapDownload::MAX_FILENAME_SIZE];
	// The path is built only to see whether it fits, and the text is then dropped.
	return FormatDownloadedMapPath(aFilename, pName, 0) ? nullptr : "map name is too long";
}

// Like everything here that can fail, returns null or the reason.
const char *CClient::CheckMap(const char *pName, unsigned Crc, int Size) const
{
	if(Size < 0)
		return "invalid map size";
	if(const char *pError = CheckMapName(pName))
		return pError;
	return m_MapChecker.IsMapValid(pName, Crc, Size) ? nullptr : "invalid standard map";
}

const char *CClient::CheckMapCrc(unsigned Crc, unsigned WantedCrc)
{
	if(Crc == WantedCrc)
		return nullptr;
	str_format(m_aMapError, sizeof(m_aMapError), "map differs from the server. %08x != %08x", Crc, WantedCrc);
	m_pConsole->Print(IConsole::LEVEL_INFO, "client", m_aMapError);
	return m_aMapError;
}

const char *CClient::LoadMap(const char *pName, const char *pFilename, unsigned WantedCrc)
{
	SetState(STATE_LOADING);
	// From here on the old map is gone, even if the new one fails to load.
	UnloadMap();

	if(!m_pMap->Load(pFilename))
	{
		str_format(m_aMapError, sizeof(m_aMapError), "map '%s' not found", pFilename);
		return m_aMapError;
	}
	if(const char *pError = CheckMapCrc(m_pMap->Crc(), WantedCrc))
	{
		// Without this, a map with the wrong CRC would stay loaded while the stage says that there
		// is none.
		m_pMap->Unload();
		return pError;
	}

	// A recording was started with the name and CRC of the old map, so it ends before these
	// change.
	DemoRecorder_Stop();
	m_pConsole->Printf(IConsole::LEVEL_INFO, "client", "loaded map '%s'", pFilename);
	str_copy(m_aCurrentMap, pName);
	m_CurrentMapCrc = WantedCrc;
	m_MapStage = MAP_LOADED;
	return nullptr;
}

const char *CClient::LoadMapSearch(const char *pMapName, unsigned WantedCrc)
{
	m_pConsole->Printf(IConsole::LEVEL_INFO, "client", "loading map, map=%s wanted crc=%08x", pMapName, WantedCrc);

	const char *pError = nullptr;
	SearchMap(m_pStorage, pMapName, WantedCrc, [&](const char *pFilename) {
		// Each candidate overwrites the outcome of the one before, so after a failed search the
		// reason is that of the last file tried.
		pError = LoadMap(pMapName, pFilename, WantedCrc);
		return !pError;
	});
	return pError;
}

// Returns null, or the game side's reason for refusing the map.
const char *CClient::SetUpMap()
{
	const char *pRefusal = m_pGameClient->OnConnected();
	if(!pRefusal)
	{
		m_MapStage = MAP_SET_UP;
		return nullptr;
	}
	// The copy makes the reason independent of how long the game side keeps its own text.
	str_copy(m_aMapError, pRefusal);
	return m_aMapError;
}

// Drops all that belongs to the map as well. The game side must have been told of a state below online before.
void CClient::UnloadMap()
{
	m_MapStage = MAP_MISSING;
	m_pMap->Unload();
	// FinishMapDownload gets here through LoadMap, and both still use the download's file name
	// afterwards.
	m_MapDownload.Reset();
	ForgetSnapshots();
}

void CClient::OnMapChange(CUnpacker *pUnpacker)
{
	const char *pName = pUnpacker->GetString(CUnpacker::SANITIZE_CC | CUnpacker::SKIP_START_WHITESPACES);
	const unsigned Crc = pUnpacker->GetInt();
	const int Size = pUnpacker->GetInt();
	if(pUnpacker->Error())
		return;

	// A failed check ends the connection, while a failed search only means that the map has to be
	// downloaded.
	if(const char *pError = CheckMap(pName, Crc, Size))
		DisconnectWithReason(pError);
	else if(!LoadMapSearch(pName, Crc))
		ReportMapLoaded();
	else
		StartMapDownload(pName, Crc, Size);
}

void CClient::StartMapDownload(const char *pName, unsigned Crc, int Size)
{
	const char *pError = m_MapDownload.Start(m_pStorage, pName, Crc, Size);
	m_pConsole->Printf(
		IConsole::LEVEL_INFO, "client/network", "starting to download map to '%s'", m_MapDownload.Filename());
	if(pError)
		DisconnectWithReason(pError);
	else
		RequestMapChunk();
}

void CClient::RequestMapChunk()
{
	CMsgPacker Msg(Sys_RequestMapData);
	Msg.AddInt(m_MapDownload.NextChunk());
	// The next chunk is requested only after the last one has arrived, so a lost request would
	// stall the download. The vital flag has it sent again if lost, and the flush flag sends it
	// without waiting for more data.
	SendMsgEx(&Msg, MSGFLAG_VITAL | MSGFLAG_FLUSH, true);

	if(g_Config.m_Debug)
		m_pConsole->Printf(IConsole::LEVEL_DEBUG, "client/network", "requested chunk %d", m_MapDownload.NextChunk());
}

void CClient::OnMapData(CUnpacker *pUnpacker)
{
	const bool IsLast = pUnpacker->GetInt() != 0;
	const unsigned Crc = pUnpacker->GetInt();
	const int Chunk = pUnpacker->GetInt();
	const int Size = pUnpacker->GetInt();
	const unsigned char *pData = pUnpacker->GetRaw(Size);
	// A chunk that is not the expected one is dropped without a new request. Sizes of zero or less
	// must stop here, because the size becomes unsigned below.
	if(pUnpacker->Error() || Size <= 0 || !m_MapDownload.Expects(Crc, Chunk))
		return;

	const char *pError = m_MapDownload.AddChunk({pData, static_cast<size_t>(Size)});
	if(!pError && IsLast)
		pError = FinishMapDownload(Crc);

	if(pError)
		DisconnectWithReason(pError);
	else if(IsLast)
		ReportMapLoaded();
	else
		RequestMapChunk();
}

const char *CClient::FinishMapDownload(unsigned WantedCrc)
{
	m_pConsole->Print(IConsole::LEVEL_INFO, "client/network", "download complete, loading map");
	// This comes first, so that a download with the wrong CRC reaches neither Finish nor LoadMap.
	if(const char *pError = CheckMapCrc(m_MapDownload.ReceivedCrc(), WantedCrc))
		return pError;
	if(const char *pError = m_MapDownload.Finish())
		return pError;

	// It has the right CRC and may still be no map.
	const char *pError = LoadMap(m_MapDownload.MapName(), m_MapDownload.Filename(), WantedCrc);
	// If the file stayed, a later search for the same map could come upon it again.
	if(pError)
		m_pStorage->RemoveFile(m_MapDownload.Filename(), IStorage::TYPE_SAVE);
	return pError;
}

void CClient::ReportMapLoaded()
{
	m_pConsole->Print(IConsole::LEVEL_INFO, "client/network", "loading done");
	SendReady();
}

void CClient::OnConReady()
{
	// Once the map is set up, a repeated message stops here, so the game side is not told twice
	// that it is connected.
	if(m_MapStage != MAP_LOADED)
		return;
	if(const char *pError = SetUpMap())
		DisconnectWithReason(pError);
}
