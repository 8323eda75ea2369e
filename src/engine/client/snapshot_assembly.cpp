/*
 * Copies each accepted part into its own fixed slot of one buffer and marks it in a bit mask, so
 * that order does not matter and a repeated part changes no count.
 */
#include "engine/client/snapshot_assembly.h"

#include "base/mem.h"

static bool IsWithinLimits(const CSnapshotPart &Part)
{
	return Part.m_Index >= 0 && Part.m_Index < Part.m_NumParts && Part.m_NumParts <= MAX_SNAPSHOT_PARTS &&
		Part.m_Data.size() <= MAX_SNAPSHOT_PART_SIZE;
}

void CSnapshotAssembly::Reset()
{
	m_Tick = 0;
	m_PartMask = 0;
}

std::optional<std::span<const unsigned char>> CSnapshotAssembly::Add(const CSnapshotPart &Part)
{
	if(!IsWithinLimits(Part) || Part.m_Tick < m_Tick)
		return std::nullopt;

	// Parts that disagree on their number cannot belong together.
	if(Part.m_Tick > m_Tick || Part.m_NumParts != m_NumParts)
	{
		m_Tick = Part.m_Tick;
		m_NumParts = Part.m_NumParts;
		m_PartMask = 0;
	}

	const size_t Offset = static_cast<size_t>(Part.m_Index) * MAX_SNAPSHOT_PART_SIZE;
	mem_copy(m_aData + Offset, Part.m_Data.data(), Part.m_Data.size());
	if(Part.m_Index == m_NumParts - 1)
		m_Size = Offset + Part.m_Data.size();

	m_PartMask |= 1u << Part.m_Index;
	// Three parts are complete at binary 111, which is 7.
	if(m_PartMask != (1u << m_NumParts) - 1)
		return std::nullopt;
	// A repeated part of this tick then starts a new collection.
	m_PartMask = 0;
	return std::span(m_aData, m_Size);
}
