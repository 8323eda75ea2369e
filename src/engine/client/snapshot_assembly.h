// Collects the parts of one snapshot. Parts may arrive in any order; a part of a newer tick abandons whatever was
// collected so far, and a part of an older tick comes too late.
#pragma once

#include "engine/shared/protocol.h"

#include <cstdint>
#include <optional>
#include <span>

struct CSnapshotPart
{
	int m_Tick = 0;
	int m_NumParts = 1;
	int m_Index = 0;
	std::span<const unsigned char> m_Data;
};

class CSnapshotAssembly
{
public:
	// Starts over at tick 0.
	void Reset();

	// Returns the whole payload once its last missing part is in, valid until the next call. A part that does not fit
	// the limits is dropped.
	std::optional<std::span<const unsigned char>> Add(const CSnapshotPart &Part);

private:
	int m_Tick = 0;
	int m_NumParts = 0;
	uint32_t m_PartMask = 0;
	size_t m_Size = 0; // known once the last-numbered part is in
	unsigned char m_aData[MAX_SNAPSHOT_PARTS * MAX_SNAPSHOT_PART_SIZE] = {};
};
