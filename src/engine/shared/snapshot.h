// A snapshot is the state of the game world at one tick: a list of items, each a key and a run of integers. It is one
// block of 32-bit integers, laid out the same in memory and in a demo's keyframes:
//
//   data size | item count n | n offsets into the data, ascending | data: key, integers, key, integers, ...
//
// An item's size is not stored; it reaches to the next item. The storage keeps recent snapshots by tick, since the
// server sends each new one as a delta against one that the client has acknowledged.
#pragma once

#include <cstdint>

// The head of an item. Its integers follow it in memory.
struct CSnapshotItem
{
	static constexpr int INVALID_KEY = -1; // given to an item that a reader has rejected

	int32_t m_Key;

	static constexpr int MakeKey(int Type, int ID)
	{
		return static_cast<int>((static_cast<uint32_t>(Type) << 16) | static_cast<uint32_t>(ID));
	}

	int Key() const { return m_Key; }
	int Type() const { return m_Key >> 16; }
	int ID() const { return m_Key & 0xffff; }
	int *Data() { return &m_Key + 1; }
	const int *Data() const { return &m_Key + 1; }
};
static_assert(sizeof(CSnapshotItem) == 4);

// The head of a snapshot; offsets and items follow it in memory. On its own it is the empty snapshot.
class CSnapshot
{
public:
	static constexpr int MAX_SIZE = 65536;
	static constexpr int MAX_ITEMS = 1023;

	// Whether Size bytes from outside are a snapshot that is safe to walk. Everything else here trusts that.
	static bool IsValid(const void *pData, int Size);

	int NumItems() const { return m_NumItems; }
	int Size() const { return static_cast<int>(sizeof(CSnapshot) + m_NumItems * sizeof(int32_t)) + m_DataSize; }

	const CSnapshotItem *GetItem(int Index) const
	{
		return reinterpret_cast<const CSnapshotItem *>(ItemData() + Offsets()[Index]);
	}
	CSnapshotItem *GetItem(int Index)
	{
		return const_cast<CSnapshotItem *>(static_cast<const CSnapshot *>(this)->GetItem(Index));
	}

	// In bytes, without the key.
	int GetItemSize(int Index) const
	{
		const int End = Index + 1 < m_NumItems ? Offsets()[Index + 1] : m_DataSize;
		return End - Offsets()[Index] - static_cast<int>(sizeof(CSnapshotItem));
	}

	// The first item with that key, or -1.
	int GetItemIndex(int Key) const;

	// The wrapping sum of all items' integers. Keys are not covered.
	int Crc() const;

	void DebugDump() const;

private:
	friend class CSnapshotBuilder;

	const int32_t *Offsets() const { return reinterpret_cast<const int32_t *>(this + 1); }
	const char *ItemData() const { return reinterpret_cast<const char *>(Offsets() + m_NumItems); }

	int32_t m_DataSize = 0;
	int32_t m_NumItems = 0;
};
static_assert(sizeof(CSnapshot) == 8);

// Room for the largest snapshot. It starts out holding the empty one.
class CSnapshotBuffer
{
public:
	CSnapshot *Get() { return &m_Head; }
	const CSnapshot *Get() const { return &m_Head; }

	void Clear() { m_Head = {}; }
	void Set(const void *pSnapshot, int Size);

private:
	CSnapshot m_Head;
	[[maybe_unused]] int32_t m_aBody[(CSnapshot::MAX_SIZE - sizeof(CSnapshot)) / sizeof(int32_t)];
};
static_assert(sizeof(CSnapshotBuffer) == CSnapshot::MAX_SIZE);

class CSnapshotStorage
{
public:
	struct CEntry
	{
		CEntry *m_pPrev = nullptr;
		CEntry *m_pNext = nullptr;
		int64_t m_TagTime = 0;
		int m_Tick = 0;
		int m_SnapSize = 0;
		CSnapshot *m_pSnap = nullptr;
		CSnapshot *m_pAltSnap = nullptr; // a copy that readers may change, while m_pSnap stays fit to be a delta base
	};

	CSnapshotStorage() = default;
	CSnapshotStorage(const CSnapshotStorage &) = delete;
	CSnapshotStorage &operator=(const CSnapshotStorage &) = delete;
	~CSnapshotStorage() { PurgeAll(); }

	void Init() { PurgeAll(); }

	// Stores a copy as the newest entry. False when there is no memory for it.
	bool Add(int Tick, int64_t TagTime, int Size, const void *pData, bool CreateAlternative);

	// The size of the oldest snapshot of that tick, or -1. Each of the results is optional.
	int Get(int Tick, int64_t *pTagTime, CSnapshot **ppData, CSnapshot **ppAlternative) const;

	// Frees the oldest entries, up to the first one whose tick is at least Tick.
	void PurgeUntil(int Tick);
	void PurgeAll();

	CEntry *Oldest() const { return m_pOldest; }
	CEntry *Newest() const { return m_pNewest; }

private:
	void FreeOldest();

	CEntry *m_pOldest = nullptr;
	CEntry *m_pNewest = nullptr;
};
