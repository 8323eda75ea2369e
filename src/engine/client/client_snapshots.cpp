/*
 * Turns snapshot messages into stored snapshots, and gives the game side access to their items.
 * OnSnapshotMessage leads each message through reading, assembly, decoding, the CRC check and
 * storage, with m_DecodedSnapshot carrying the result between the later steps. Only a stored
 * snapshot is acknowledged, through m_AckGameTick, which goes to the server with the input. A
 * value of -1 there names no snapshot as a base.
 */
#include "engine/client/client.h"

#include "base/clock.h"
#include "base/log.h"
#include "base/math.h"
#include "engine/shared/config.h"
#include "engine/shared/packer.h"
#include "engine/shared/variable_int.h"

#include <algorithm>

// Beyond this many recent mismatches, the client gives up on its delta bases.
static constexpr int MAX_CRC_ERRORS = 10;

// Servers build on a snapshot of the last few seconds. One that names no base at all would never let any go.
static constexpr int MAX_STORED_SNAPSHOTS = 10 * SERVER_TICK_SPEED;

std::optional<CClient::CSnapshotMessage> CClient::ReadSnapshotMessage(int MsgID, CUnpacker *pUnpacker)
{
	CSnapshotMessage Message;
	CSnapshotPart &Part = Message.m_Part;
	Part.m_Tick = pUnpacker->GetInt();
	// The message holds the distance to the base, not its tick. Tick 100 with a distance of 4
	// means base 96, and a distance of 101 gives -1, which stands for no base.
	Message.m_DeltaTick = saturating_sub(Part.m_Tick, pUnpacker->GetInt());

	if(MsgID == Sys_Snap)
	{
		Part.m_NumParts = pUnpacker->GetInt();
		Part.m_Index = pUnpacker->GetInt();
	}
	// An empty snapshot message carries neither CRC nor data. Its CRC stays unset, which
	// CheckSnapshotCrc accepts.
	if(MsgID != Sys_SnapEmpty)
	{
		Message.m_Crc = pUnpacker->GetInt();
		const int Size = pUnpacker->GetInt();
		if(const unsigned char *pData = pUnpacker->GetRaw(Size))
			Part.m_Data = {pData, static_cast<size_t>(Size)};
	}

	if(pUnpacker->Error())
		return std::nullopt;
	return Message;
}

void CClient::OnSnapshotMessage(int MsgID, CUnpacker *pUnpacker)
{
	if(m_MapStage != MAP_SET_UP)
		return;
	const std::optional<CSnapshotMessage> Message = ReadSnapshotMessage(MsgID, pUnpacker);
	if(!Message)
		return;
	const std::optional<std::span<const unsigned char>> Payload = m_SnapshotAssembly.Add(Message->m_Part);
	if(!Payload)
		return;

	const int Tick = Message->m_Part.m_Tick;
	// The order matters, as each step works on what the one before left behind. The tick is
	// acknowledged last, because the server may then use it as a base, and DecodeSnapshot has to
	// find it in the storage.
	if(DecodeSnapshot(Message->m_DeltaTick, *Payload) && CheckSnapshotCrc(*Message, Payload->size()) &&
		StoreSnapshot(Tick, Message->m_DeltaTick))
	{
		m_AckGameTick = Tick;
		OnSnapshotStored(Tick);
	}
}

// Leaves the result in m_DecodedSnapshot.
bool CClient::DecodeSnapshot(int DeltaTick, std::span<const unsigned char> Payload)
{
	CSnapshot Empty;
	CSnapshot *pBase = &Empty;
	// A negative tick skips the lookup and leaves the empty snapshot as the base.
	if(DeltaTick >= 0 && m_SnapshotStorage.Get(DeltaTick, nullptr, &pBase, nullptr) < 0)
	{
		if(g_Config.m_Debug)
			m_pConsole->Print(IConsole::LEVEL_DEBUG, "client", "error, couldn't find the delta snapshot");
		m_AckGameTick = -1;
		return false;
	}

	// No payload means that nothing has changed since the base, so a delta that consists of just a
	// header stands in.
	const void *pDelta = m_SnapshotDelta.EmptyDelta();
	int DeltaSize = sizeof(CSnapshotDelta::CHeader);
	if(!Payload.empty())
	{
		pDelta = m_aDeltaBuffer;
		DeltaSize = CVariableInt::Decompress(
			Payload.data(), static_cast<int>(Payload.size()), m_aDeltaBuffer, sizeof(m_aDeltaBuffer));
	}

	// A negative size means that decompression failed, and the delta is then not unpacked.
	if(DeltaSize >= 0 && m_SnapshotDelta.UnpackDelta(pBase, m_DecodedSnapshot.Get(), pDelta, DeltaSize) >= 0)
		return true;
	m_pConsole->Print(IConsole::LEVEL_DEBUG, "client", "delta unpack failed!");
	return false;
}

bool CClient::CheckSnapshotCrc(const CSnapshotMessage &Message, size_t PayloadSize)
{
	const int Crc = m_DecodedSnapshot.Get()->Crc();
	if(!Message.m_Crc || *Message.m_Crc == Crc)
	{
		// Each good snapshot takes back one error, so scattered mismatches do not add up. After 10
		// mismatches and 2 good snapshots the count is 8, and it takes 3 more to pass the limit.
		m_NumCrcErrors = std::max(m_NumCrcErrors - 1, 0);
		return true;
	}

	if(g_Config.m_Debug)
	{
		m_pConsole->Printf(IConsole::LEVEL_DEBUG, "client",
			"snapshot crc error #%d - tick=%d wantedcrc=%d gotcrc=%d compressed_size=%d delta_tick=%d", m_NumCrcErrors,
			Message.m_Part.m_Tick, *Message.m_Crc, Crc, static_cast<int>(PayloadSize), Message.m_DeltaTick);
	}
	if(++m_NumCrcErrors > MAX_CRC_ERRORS)
	{
		m_AckGameTick = -1;
		// Sends the reset acknowledgement now, without waiting for the next predicted tick.
		SendInput();
		m_NumCrcErrors = 0;
	}
	return false;
}

static bool IsFull(const CSnapshotStorage &Storage)
{
	int Count = 0;
	for(const CSnapshotStorage::CEntry *pEntry = Storage.Oldest(); pEntry; pEntry = pEntry->m_pNext)
		Count++;
	return Count >= MAX_STORED_SNAPSHOTS;
}

bool CClient::StoreSnapshot(int Tick, int DeltaTick)
{
	// The server will not build on anything older than this delta's base again.
	const int OldestInUse = m_apSnapshots[SNAP_PREV] ? m_apSnapshots[SNAP_PREV]->m_Tick : DeltaTick;
	// The previous snapshot is still drawn from, so it must survive. With base 90 and previous
	// tick 94, everything from 90 on is normally kept. When the storage is full, the base is given
	// up too and only 94 and later stay. Without a base the minimum is -1, and nothing is purged
	// until the storage is full.
	m_SnapshotStorage.PurgeUntil(IsFull(m_SnapshotStorage) ? OldestInUse : std::min(DeltaTick, OldestInUse));

	const CSnapshot *pSnapshot = m_DecodedSnapshot.Get();
	// If purging has made no room, the snapshot is refused and so never acknowledged.
	if(IsFull(m_SnapshotStorage) || !m_SnapshotStorage.Add(Tick, time_get(), pSnapshot->Size(), pSnapshot, true))
		return false;
	m_DemoRecorder.RecordSnapshot(Tick, pSnapshot, pSnapshot->Size());
	return true;
}

void CClient::ForgetSnapshots()
{
	// These may point at entries of the storage, so they must not outlive the purge below.
	m_apSnapshots[SNAP_CURRENT] = nullptr;
	m_apSnapshots[SNAP_PREV] = nullptr;
	m_SnapshotStorage.PurgeAll();
	m_SnapshotAssembly.Reset();
	// OnSnapshotStored counts from here again before it goes online.
	m_NumReceivedSnapshots = 0;
	m_AckGameTick = -1;
}

// The game side gets the alternative copy, so that what it invalidates stays intact in the delta base.
CSnapshot *CClient::ReadableSnapshot(int SnapID) const
{
	dbg_assert(SnapID >= 0 && SnapID < NUM_SNAPSHOT_TYPES, "invalid SnapId");
	return m_apSnapshots[SnapID] ? m_apSnapshots[SnapID]->m_pAltSnap : nullptr;
}

int CClient::SnapNumItems(int SnapID) const
{
	const CSnapshot *pSnapshot = ReadableSnapshot(SnapID);
	return pSnapshot ? pSnapshot->NumItems() : 0;
}

const void *CClient::SnapFindItem(int SnapID, int Type, int ID) const
{
	const CSnapshot *pSnapshot = SnapID >= 0 && SnapID < NUM_SNAPSHOT_TYPES ? ReadableSnapshot(SnapID) : nullptr;

	// An id that does not fit its half of the key would pass for an item of another type.
	const CSnapshotItem Wanted = {CSnapshotItem::MakeKey(Type, ID)};
	// The key is taken apart again and compared, which shows whether both numbers fitted.
	if(!pSnapshot || Wanted.Type() != Type || Wanted.ID() != ID || Wanted.Key() == CSnapshotItem::INVALID_KEY)
		return nullptr;

	const int Index = pSnapshot->GetItemIndex(Wanted.Key());
	return Index >= 0 ? pSnapshot->GetItem(Index)->Data() : nullptr;
}

const void *CClient::SnapGetItem(int SnapID, int Index, CSnapItem *pItem) const
{
	// Without a snapshot the item count is 0 and no index passes, so the pointer below is not null
	// once this holds.
	dbg_assert(Index >= 0 && Index < SnapNumItems(SnapID), "invalid snapshot item index");
	const CSnapshot *pSnapshot = ReadableSnapshot(SnapID);
	const CSnapshotItem *pFound = pSnapshot->GetItem(Index);
	*pItem = {pFound->Type(), pFound->ID(), pSnapshot->GetItemSize(Index)};
	return pFound->Data();
}

void CClient::SnapInvalidateItem(int SnapID, int Index)
{
	// The item keeps its place and only loses its key. The count and the other indexes stay valid
	// during a loop, and SnapFindItem does not look for the invalid key.
	if(Index >= 0 && Index < SnapNumItems(SnapID))
		ReadableSnapshot(SnapID)->GetItem(Index)->m_Key = CSnapshotItem::INVALID_KEY;
	else
		m_pConsole->Print(IConsole::LEVEL_DEBUG, "client", "snap invalidate problem");
}
