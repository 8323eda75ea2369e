/*
 * Checks, searches and sums snapshots in place, and keeps copies of them in a linked list ordered
 * by arrival. IsValid has to pass before data from outside is walked, because the other functions
 * follow its counts and offsets unchecked. In the storage, Add appends at the newest end and
 * FreeOldest takes from the oldest, so pointers handed out by Get last until their entry is
 * purged.
 */
#include "engine/shared/snapshot.h"

#include "base/log.h"
#include "base/mem.h"

#include <new>

static constexpr int INT_SIZE = sizeof(int32_t);

bool CSnapshot::IsValid(const void *pData, int Size)
{
	if(Size < static_cast<int>(sizeof(CSnapshot)) || Size > MAX_SIZE || Size % INT_SIZE != 0)
		return false;

	const auto &Snapshot = *static_cast<const CSnapshot *>(pData);
	// Both counts are bounded before Size() adds them up, so the sum can't overflow.
	if(Snapshot.m_NumItems < 0 || Snapshot.m_NumItems > MAX_ITEMS || Snapshot.m_DataSize < 0 ||
		Snapshot.m_DataSize > MAX_SIZE || Snapshot.Size() != Size)
		return false;

	// From the back, every item must leave room for its key before the one that follows it.
	int End = Snapshot.m_DataSize;
	// With 12 bytes of data and offsets 0 and 8, End goes from 12 to 8 to 0. Since offsets and End
	// are multiples of four, being below End leaves at least the four bytes of a key.
	for(int i = Snapshot.m_NumItems - 1; i >= 0; i--)
	{
		const int Offset = Snapshot.Offsets()[i];
		if(Offset < 0 || Offset >= End || Offset % INT_SIZE != 0)
			return false;
		End = Offset;
	}
	// The first item has to start at offset 0, and a snapshot without items must have no data.
	return End == 0;
}

int CSnapshot::GetItemIndex(int Key) const
{
	for(int i = 0; i < m_NumItems; i++)
	{
		if(GetItem(i)->Key() == Key)
			return i;
	}
	return -1;
}

int CSnapshot::Crc() const
{
	// Unsigned, because overflow of a signed sum would be undefined.
	uint32_t Sum = 0;
	for(int i = 0; i < m_NumItems; i++)
	{
		const int *pData = GetItem(i)->Data();
		const int Count = GetItemSize(i) / INT_SIZE;
		for(int k = 0; k < Count; k++)
			Sum += static_cast<uint32_t>(pData[k]);
	}
	return static_cast<int>(Sum);
}

void CSnapshot::DebugDump() const
{
	dbg_msg("snapshot", "data_size=%d num_items=%d", m_DataSize, m_NumItems);
	for(int i = 0; i < m_NumItems; i++)
	{
		const CSnapshotItem *pItem = GetItem(i);
		dbg_msg("snapshot", "\ttype=%d id=%d", pItem->Type(), pItem->ID());
		for(int k = 0; k < GetItemSize(i) / INT_SIZE; k++)
			dbg_msg("snapshot", "\t\t%3d %12d\t%08x", k, pItem->Data()[k], pItem->Data()[k]);
	}
}

void CSnapshotBuffer::Set(const void *pSnapshot, int Size)
{
	dbg_assert(Size >= 0 && Size <= CSnapshot::MAX_SIZE, "snapshot too big");
	mem_copy(this, pSnapshot, Size);
}

bool CSnapshotStorage::Add(int Tick, int64_t TagTime, int Size, const void *pData, bool CreateAlternative)
{
	// The entry and its copies are one block.
	const int NumCopies = CreateAlternative ? 2 : 1;
	void *pBlock = mem_alloc(sizeof(CEntry) + NumCopies * Size);
	if(!pBlock)
		return false;

	// One mem_free releases the entry with its copies. Size should be a multiple of four, or the
	// second copy would be misaligned.
	auto *pEntry = new(pBlock) CEntry{.m_pPrev = m_pNewest, .m_TagTime = TagTime, .m_Tick = Tick, .m_SnapSize = Size};
	auto *pCopies = reinterpret_cast<char *>(pEntry + 1);
	for(int i = 0; i < NumCopies; i++)
		mem_copy(pCopies + i * Size, pData, Size);
	pEntry->m_pSnap = reinterpret_cast<CSnapshot *>(pCopies);
	if(CreateAlternative)
		pEntry->m_pAltSnap = reinterpret_cast<CSnapshot *>(pCopies + Size);

	(m_pNewest ? m_pNewest->m_pNext : m_pOldest) = pEntry;
	m_pNewest = pEntry;
	return true;
}

int CSnapshotStorage::Get(int Tick, int64_t *pTagTime, CSnapshot **ppData, CSnapshot **ppAlternative) const
{
	const CEntry *pEntry = m_pOldest;
	while(pEntry && pEntry->m_Tick != Tick)
		pEntry = pEntry->m_pNext;
	if(!pEntry)
		return -1;

	if(pTagTime)
		*pTagTime = pEntry->m_TagTime;
	if(ppData)
		*ppData = pEntry->m_pSnap;
	if(ppAlternative)
		*ppAlternative = pEntry->m_pAltSnap;
	return pEntry->m_SnapSize;
}

void CSnapshotStorage::PurgeUntil(int Tick)
{
	// Stops at the first entry that is recent enough, even if an older tick was added after it.
	while(m_pOldest && m_pOldest->m_Tick < Tick)
		FreeOldest();
}

void CSnapshotStorage::PurgeAll()
{
	while(m_pOldest)
		FreeOldest();
}

void CSnapshotStorage::FreeOldest()
{
	CEntry *pNext = m_pOldest->m_pNext;
	mem_free(m_pOldest);
	m_pOldest = pNext;
	(pNext ? pNext->m_pPrev : m_pNewest) = nullptr;
}
