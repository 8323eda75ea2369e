// The difference between two snapshots, which is what servers send and demos store. A delta is a block of integers:
//
//   deleted count | update count | unused count (0) | keys of the deleted items | updates
//   update:  type | id | size in integers, unless the type has a static size | integers
//
// An update holds new minus old, wrapping, when the base has an item with its key, and plain values otherwise. So
// the format has no way to say that an item changed its size. Items that did not change are not mentioned.
#pragma once

#include "engine/shared/snapshot.h"
#include "engine/shared/snapshot_builder.h"

#include <cstdint>

class CSnapshotDelta
{
public:
	static constexpr int MAX_SIZE = 65536;
	static constexpr int NUM_STATIC_TYPES = 64;
	static constexpr int NUM_COUNTED_TYPES = 256;

	enum
	{
		ERROR_TRUNCATED = -1, // in the counts, the deleted keys or the type and id of an update
		ERROR_NO_SIZE = -2,
		ERROR_BAD_SIZE = -3, // negative, past the end, or not that of the item being updated
		ERROR_TOO_BIG = -4, // the result is more than a snapshot can hold
	};

	struct CHeader
	{
		int32_t m_NumDeleted = 0;
		int32_t m_NumUpdates = 0;
		int32_t m_NumTemporary = 0;
	};
	static_assert(sizeof(CHeader) == 12);

	// Decoded traffic of one item type since the start, for the debug overlay.
	struct CTraffic
	{
		int64_t m_Bits = 0; // an estimate of its size on the wire
		int64_t m_Updates = 0;
	};

	// In bytes. Both sides of a connection must set the same sizes. Types outside the table are ignored.
	void SetStaticsize(int Type, int Size);

	// The delta that changes nothing.
	const CHeader *EmptyDelta() const { return &m_EmptyDelta; }

	// pDelta has room for MAX_SIZE bytes. Returns the size of the delta, 0 when nothing changed, or -1 when no delta
	// can express the change: an item changed size or lacks its type's static size, or the delta would be too big.
	int CreateDelta(const CSnapshot *pFrom, const CSnapshot *pTo, void *pDelta) const;

	// The delta is not trusted. pTo has room for the largest snapshot and may be pFrom; it is only written on success.
	// Returns the size of the new snapshot or one of the errors.
	int UnpackDelta(const CSnapshot *pFrom, CSnapshot *pTo, const void *pDelta, int Size);

	// Adds the differences to the past values. Returns an estimate of the bits that they took on the wire.
	static int UndiffItem(const int *pPast, const int *pDiff, int *pOut, int Count);

	// Type lies in 0..NUM_COUNTED_TYPES-1.
	const CTraffic &Traffic(int Type) const { return m_aTraffic[Type]; }

private:
	class CEncoder;
	class CDecoder;

	// In integers; 0 when the type has none.
	int StaticCount(int Type) const;
	void CountUpdate(int Type, int Bits);

	uint16_t m_aStaticSizes[NUM_STATIC_TYPES] = {};
	CTraffic m_aTraffic[NUM_COUNTED_TYPES];
	CHeader m_EmptyDelta;
	CSnapshotBuilder m_Builder;
};
