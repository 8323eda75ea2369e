/*
 * Plays a demo in place of a server connection. DemoPlayer_Play checks and loads the demo and its
 * map, and the player then calls back with snapshots and messages, which go on to the game side.
 * UpdateDemo drives the player and copies its position into the tick fields.
 */
#include "engine/client/client.h"

#include "base/mem.h"
#include "engine/game_client.h"
#include "engine/shared/packer.h"

#include <utility>

const char *CClient::DemoPlayer_Play(const char *pFilename, int StorageType)
{
	Disconnect();
	m_NetClient.ResetErrorString();
	m_DemoPlayer.SetListner(this);

	// Loading a demo stores its map, so the map is judged before.
	CDemoHeader Header;
	const bool HasHeader = m_DemoPlayer.GetDemoInfo(m_pStorage, pFilename, StorageType, &Header);
	const char *pError = HasHeader ? CheckDemoMap(Header) : nullptr;
	if(!pError && m_DemoPlayer.Load(m_pStorage, m_pConsole, pFilename, StorageType) != 0)
		return "error loading demo";

	if(!pError)
		pError = LoadMapSearch(Header.m_aMapName, Header.m_MapCrc.Get());
	if(!pError)
		pError = SetUpMap();
	if(pError)
	{
		DisconnectWithReason(pError);
		return pError;
	}

	// Loading the map has cleared the snapshot pointers, and OnDemoPlayerSnapshot writes through
	// them, so they must be set before playback starts.
	HoldEmptyDemoSnapshots();
	SetState(STATE_DEMOPLAYBACK);
	m_DemoPlayer.Play();
	m_pGameClient->OnEnterGame();
	return nullptr;
}

// A demo that carries no map of its own cannot pass one off as a standard map.
const char *CClient::CheckDemoMap(const CDemoHeader &Header) const
{
	const int Size = static_cast<int>(Header.m_MapSize.Get());
	return Size == 0 ? CheckMapName(Header.m_aMapName) : CheckMap(Header.m_aMapName, Header.m_MapCrc.Get(), Size);
}

void CClient::HoldEmptyDemoSnapshots()
{
	for(int SnapID = 0; SnapID < NUM_SNAPSHOT_TYPES; SnapID++)
	{
		CDemoSnapshot &Held = m_aDemoSnapshots[SnapID];
		Held.m_Snap.Clear();
		Held.m_AltSnap.Clear();
		// The entry points into the same element's own buffers. The tick of -1 marks that nothing
		// has been played into it.
		Held.m_Entry = {.m_Tick = -1, .m_pSnap = Held.m_Snap.Get(), .m_pAltSnap = Held.m_AltSnap.Get()};
		m_apSnapshots[SnapID] = &Held.m_Entry;
	}
}

void CClient::UpdateDemo()
{
	m_DemoPlayer.Update();
	if(!m_DemoPlayer.IsPlaying())
	{
		Disconnect();
		return;
	}

	const CDemoPlayer::CPlaybackInfo *pInfo = m_DemoPlayer.Info();
	m_CurGameTick = pInfo->m_CurrentTick;
	m_PrevGameTick = pInfo->m_PreviousTick;
	m_GameIntraTick = pInfo->m_IntraTick;
	m_GameTickTime = pInfo->m_TickTime;
}

void CClient::OnDemoPlayerSnapshot(void *pData, int Size)
{
	// UpdateDemo copies the ticks only after the player's update, which is too late for the
	// OnNewSnapshot call below.
	m_CurGameTick = m_DemoPlayer.Info()->m_CurrentTick;
	m_PrevGameTick = m_DemoPlayer.Info()->m_PreviousTick;

	// Only the pointers change places. The former current snapshot becomes the previous one, and
	// the older buffer is overwritten with the new data.
	std::swap(m_apSnapshots[SNAP_CURRENT], m_apSnapshots[SNAP_PREV]);
	mem_copy(m_apSnapshots[SNAP_CURRENT]->m_pSnap, pData, Size);
	// Readers get the alternative copy, so it needs the data as well.
	mem_copy(m_apSnapshots[SNAP_CURRENT]->m_pAltSnap, pData, Size);
	m_pGameClient->OnNewSnapshot();
}

void CClient::OnDemoPlayerMessage(void *pData, int Size)
{
	CUnpacker Unpacker;
	Unpacker.Reset(pData, Size);
	const int Header = Unpacker.GetInt();
	if(!Unpacker.Error() && !IsSystemMessage(Header))
		m_pGameClient->OnMessage(MessageID(Header), &Unpacker);
}
