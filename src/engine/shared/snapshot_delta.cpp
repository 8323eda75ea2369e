/*
 * Turns two snapshots into a delta and a delta back into a snapshot. A delta is a head with two
 * counts, the keys that are gone, and then updates made of type, id, an integer count if the type
 * has no static size, and the integers. Those are differences if the base has the item and plain
 * values if not. CEncoder writes straight into the caller's buffer, while CDecoder builds in the
 * codec's own builder, so one codec can't unpack two deltas at once. Both ends need the same sizes
 * from SetStaticsize, or the decoder misreads where updates end.
 */
#include "engine/shared/snapshot_delta.h"

#include "base/math.h"
#include "engine/shared/variable_int.h"

#include <algorithm>
#include <span>

static constexpr int INT_SIZE = sizeof(int32_t);
static constexpr int HEADER_INTS = sizeof(CSnapshotDelta::CHeader) / INT_SIZE;

static std::span<const int> ItemValues(const CSnapshot &Snapshot, int Index)
{
	return {Snapshot.GetItem(Index)->Data(), static_cast<size_t>(Snapshot.GetItemSize(Index) / INT_SIZE)};
}

namespace
{
// Finds the items of one snapshot by key in constant time, which keeps both directions linear in the item count.
class CItemList
{
public:
	static constexpr int NOT_FOUND = -1;

	CItemList() { std::fill_n(m_aFirst, NUM_BUCKETS, NOT_FOUND); }

	// Chains are searched from their latest entry, so going backwards finds the first of two items with one key.
	explicit CItemList(const CSnapshot &Snapshot) : CItemList()
	{
		for(int i = Snapshot.NumItems() - 1; i >= 0; i--)
			Add(Snapshot.GetItem(i)->Key(), i);
	}

	// Puts the item at the front of its bucket's chain, so a later item with the same key hides an
	// earlier one. Index must be below MAX_ITEMS and not yet in the list.
	void Add(int Key, int Index)
	{
		m_aKeys[Index] = Key;
		m_aNext[Index] = m_aFirst[Bucket(Key)];
		m_aFirst[Bucket(Key)] = static_cast<int16_t>(Index);
	}

	int Find(int Key) const
	{
		int Index = m_aFirst[Bucket(Key)];
		while(Index != NOT_FOUND && m_aKeys[Index] != Key)
			Index = m_aNext[Index];
		return Index;
	}

private:
	static constexpr int BUCKET_BITS = 12;
	static constexpr int NUM_BUCKETS = 1 << BUCKET_BITS;
	static constexpr uint32_t GOLDEN_RATIO = 0x9e3779b1; // spreads runs of ids evenly over the buckets

	// Multiplies modulo 2^32 and keeps the top 12 bits: key 1 lands in bucket 0x9e3 and key 2 in
	// 0x3c6.
	static uint32_t Bucket(int Key) { return (static_cast<uint32_t>(Key) * GOLDEN_RATIO) >> (32 - BUCKET_BITS); }

	int16_t m_aFirst[NUM_BUCKETS];
	int16_t m_aNext[CSnapshot::MAX_ITEMS];
	int m_aKeys[CSnapshot::MAX_ITEMS];
};
} // namespace

class CSnapshotDelta::CEncoder
{
public:
	CEncoder(const CSnapshotDelta &Codec, const CSnapshot &From, void *pDelta) :
		m_Codec(Codec), m_From(From), m_FromItems(From), m_pHeader(static_cast<CHeader *>(pDelta)),
		m_pInts(static_cast<int *>(pDelta))
	{
	}

	// Returns the size in bytes, 0 when nothing has changed, or -1 when an item can't be expressed
	// or does not fit.
	int Encode(const CSnapshot &To)
	{
		*m_pHeader = {};
		WriteDeletedKeys(To);
		for(int i = 0; i < To.NumItems(); i++)
		{
			if(!WriteUpdate(*To.GetItem(i), ItemValues(To, i)))
				return -1;
		}
		return m_NumInts == HEADER_INTS ? 0 : m_NumInts * INT_SIZE;
	}

private:
	void WriteDeletedKeys(const CSnapshot &To)
	{
		const CItemList ToItems(To);
		for(int i = 0; i < m_From.NumItems(); i++)
		{
			const int Key = m_From.GetItem(i)->Key();
			if(ToItems.Find(Key) == CItemList::NOT_FOUND)
			{
				m_pInts[m_NumInts++] = Key;
				m_pHeader->m_NumDeleted++;
			}
		}
	}

	bool WriteUpdate(const CSnapshotItem &Item, std::span<const int> Values)
	{
		const int PastIndex = m_FromItems.Find(Item.Key());
		if(PastIndex == CItemList::NOT_FOUND)
		{
			int *pOut = BeginUpdate(Item, static_cast<int>(Values.size()));
			if(pOut)
				std::ranges::copy(Values, pOut);
			return pOut != nullptr;
		}

		const std::span<const int> Past = ItemValues(m_From, PastIndex);
		// A difference needs equally many integers on both sides, so an item that changed its size
		// makes the whole delta fail.
		if(Past.size() != Values.size())
			return false;
		// An unchanged item is left out; the decoder carries it over from the base because its key
		// is not among the deleted ones.
		if(std::equal(Past.begin(), Past.end(), Values.begin()))
			return true;

		int *pOut = BeginUpdate(Item, static_cast<int>(Values.size()));
		if(!pOut)
			return false;
		// From 10 to 7 the difference is -3. Wrapping keeps this reversible even where the true
		// difference does not fit 32 bits.
		for(size_t i = 0; i < Values.size(); i++)
			pOut[i] = wrapping_sub(Values[i], Past[i]);
		return true;
	}

	// Writes the head of an update and returns the room for its integers, or null when it can't be written.
	int *BeginUpdate(const CSnapshotItem &Item, int Count)
	{
		const int StaticCount = m_Codec.StaticCount(Item.Type());
		const int HeadInts = StaticCount ? 2 : 3;
		// The decoder takes the length of a static type from its own table, so an item of another
		// length can't be sent.
		if((StaticCount && StaticCount != Count) || m_NumInts + HeadInts + Count > MAX_SIZE / INT_SIZE)
			return nullptr;

		int *pHead = m_pInts + m_NumInts;
		pHead[0] = Item.Type();
		pHead[1] = Item.ID();
		if(!StaticCount)
			pHead[2] = Count;
		m_NumInts += HeadInts + Count;
		m_pHeader->m_NumUpdates++;
		return pHead + HeadInts;
	}

	const CSnapshotDelta &m_Codec;
	const CSnapshot &m_From;
	const CItemList m_FromItems;
	CHeader *m_pHeader;
	int *m_pInts;
	int m_NumInts = HEADER_INTS;
};

// Rebuilds a snapshot in the codec's builder. The steps return 0 or an error.
class CSnapshotDelta::CDecoder
{
public:
	CDecoder(CSnapshotDelta &Codec, const CSnapshot &From, std::span<const int> Delta) :
		m_Codec(Codec), m_Builder(Codec.m_Builder), m_From(From), m_FromItems(From), m_Rest(Delta)
	{
	}

	int Decode()
	{
		if(!Holds(HEADER_INTS))
			return ERROR_TRUNCATED;
		const CHeader Header = *reinterpret_cast<const CHeader *>(Take(HEADER_INTS).data());
		// The number of updates needs no upper bound here: ReadUpdate consumes at least two
		// integers or fails, so an exaggerated count ends in an error.
		if(!Holds(Header.m_NumDeleted) || Header.m_NumUpdates < 0)
			return ERROR_TRUNCATED;

		m_Builder.Init();
		// Kept items come first, with their values from the base; updates then overwrite them in
		// place or append new items.
		int Error = CopyKeptItems(Take(Header.m_NumDeleted));
		for(int i = 0; i < Header.m_NumUpdates && !Error; i++)
			Error = ReadUpdate();
		return Error;
	}

private:
	bool Holds(int Count) const { return Count >= 0 && static_cast<size_t>(Count) <= m_Rest.size(); }

	std::span<const int> Take(int Count)
	{
		const std::span<const int> Taken = m_Rest.first(Count);
		m_Rest = m_Rest.subspan(Count);
		return Taken;
	}

	int *NewItem(int Type, int ID, int Size)
	{
		void *pData = m_Builder.NewItem(Type, ID, Size);
		if(pData)
			m_BuiltItems.Add(CSnapshotItem::MakeKey(Type, ID), m_Builder.NumItems() - 1);
		return static_cast<int *>(pData);
	}

	int CopyKeptItems(std::span<const int> DeletedKeys)
	{
		bool aDeleted[CSnapshot::MAX_ITEMS] = {};
		for(const int Key : DeletedKeys)
		{
			const int Index = m_FromItems.Find(Key);
			if(Index != CItemList::NOT_FOUND)
				aDeleted[Index] = true;
		}

		for(int i = 0; i < m_From.NumItems(); i++)
		{
			const CSnapshotItem &Item = *m_From.GetItem(i);
			// Find gives the first item with this key, the same one that was marked above, so
			// duplicates are dropped together.
			if(aDeleted[m_FromItems.Find(Item.Key())])
				continue;
			int *pData = NewItem(Item.Type(), Item.ID(), m_From.GetItemSize(i));
			if(!pData)
				return ERROR_TOO_BIG;
			std::ranges::copy(ItemValues(m_From, i), pData);
		}
		return 0;
	}

	int ReadUpdate()
	{
		if(!Holds(2))
			return ERROR_TRUNCATED;
		const int Type = Take(1).front();
		const int ID = Take(1).front();

		int Count = m_Codec.StaticCount(Type);
		if(Count == 0)
		{
			if(!Holds(1))
				return ERROR_NO_SIZE;
			Count = Take(1).front();
		}
		// Count may come from the delta itself; Holds rejects a negative one as well as one beyond
		// the end before Take cuts it off.
		return Holds(Count) ? ApplyUpdate(Type, ID, Take(Count)) : ERROR_BAD_SIZE;
	}

	int ApplyUpdate(int Type, int ID, std::span<const int> Values)
	{
		const int Key = CSnapshotItem::MakeKey(Type, ID);
		const int Size = static_cast<int>(Values.size_bytes());

		// An id or a type that overflows its half of the key makes an item of another type, whose size must hold too.
		const int StaticCount = m_Codec.StaticCount(CSnapshotItem{Key}.Type());
		// For example, type 2 with id 0x10005 makes key 0x30005, which is an item of type 3 with
		// id 5.
		if(StaticCount != 0 && StaticCount * INT_SIZE != Size)
			return ERROR_BAD_SIZE;

		const int PastIndex = m_FromItems.Find(Key);
		const int BuiltIndex = m_BuiltItems.Find(Key);
		const bool HasPast = PastIndex != CItemList::NOT_FOUND;
		const bool IsBuilt = BuiltIndex != CItemList::NOT_FOUND;
		// Both sizes are compared because with duplicate keys the base finds the first item and
		// the built list the latest, and these may differ in length. Without this the loops below
		// could run past an item.
		if((HasPast && m_From.GetItemSize(PastIndex) != Size) || (IsBuilt && m_Builder.GetItemSize(BuiltIndex) != Size))
			return ERROR_BAD_SIZE;

		// An item that was kept, or updated before in this delta, is written over; a new or
		// deleted one is appended.
		int *pTarget = IsBuilt ? m_Builder.GetItem(BuiltIndex)->Data() : NewItem(Type, ID, Size);
		if(!pTarget)
			return ERROR_TOO_BIG;

		// A new item counts with its full 32 bits per integer.
		int Bits = Size * 8;
		if(HasPast)
			Bits = UndiffItem(m_From.GetItem(PastIndex)->Data(), Values.data(), pTarget, Size / INT_SIZE);
		else
			std::ranges::copy(Values, pTarget);
		m_Codec.CountUpdate(Type, Bits);
		return 0;
	}

	CSnapshotDelta &m_Codec;
	CSnapshotBuilder &m_Builder;
	const CSnapshot &m_From;
	const CItemList m_FromItems;
	CItemList m_BuiltItems;
	std::span<const int> m_Rest;
};

void CSnapshotDelta::SetStaticsize(int Type, int Size)
{
	// Other types are ignored here, so their updates carry a count.
	if(Type >= 0 && Type < NUM_STATIC_TYPES)
		m_aStaticSizes[Type] = static_cast<uint16_t>(Size);
}

int CSnapshotDelta::StaticCount(int Type) const
{
	return Type >= 0 && Type < NUM_STATIC_TYPES ? m_aStaticSizes[Type] / INT_SIZE : 0;
}

void CSnapshotDelta::CountUpdate(int Type, int Bits)
{
	if(Type < 0 || Type >= NUM_COUNTED_TYPES)
		return;
	m_aTraffic[Type].m_Bits += Bits;
	m_aTraffic[Type].m_Updates++;
}

int CSnapshotDelta::CreateDelta(const CSnapshot *pFrom, const CSnapshot *pTo, void *pDelta) const
{
	return CEncoder(*this, *pFrom, pDelta).Encode(*pTo);
}

int CSnapshotDelta::UnpackDelta(const CSnapshot *pFrom, CSnapshot *pTo, const void *pDelta, int Size)
{
	// A negative size becomes an empty delta, which fails as truncated, and bytes after the last
	// whole integer are ignored.
	const std::span Delta(static_cast<const int *>(pDelta), std::max(Size, 0) / INT_SIZE);
	if(const int Error = CDecoder(*this, *pFrom, Delta).Decode())
		return Error;

	// The output is written only here, so a delta that fails to decode leaves it untouched.
	const int SnapshotSize = m_Builder.Finish(pTo);
	return SnapshotSize < 0 ? ERROR_TOO_BIG : SnapshotSize;
}

// Adds the differences to the old values and returns an estimate of the bits they took. A zero and
// a difference that packs into two bytes give 1 + 16 = 17.
int CSnapshotDelta::UndiffItem(const int *pPast, const int *pDiff, int *pOut, int Count)
{
	int Bits = 0;
	for(int i = 0; i < Count; i++)
	{
		pOut[i] = wrapping_add(pPast[i], pDiff[i]);
		Bits += pDiff[i] == 0 ? 1 : 8 * CVariableInt::PackedSize(pDiff[i]); // a zero byte has a one-bit Huffman code
	}
	return Bits;
}
