/*
 * Tests how a snapshot is put together from parts that arrive in any order. Add() returns the
 * whole data with the part that completes it, and nothing otherwise.
 */
#include "engine/client/snapshot_assembly.h"

#include <gtest/gtest.h>

#include <string>

class SnapshotAssembly : public testing::Test
{
protected:
	std::optional<std::string> Add(int Tick, int NumParts, int Index, const std::string &Data)
	{
		const std::span Bytes(reinterpret_cast<const unsigned char *>(Data.data()), Data.size());
		const auto Whole = m_Assembly.Add({Tick, NumParts, Index, Bytes});
		return Whole ? std::optional(std::string(Whole->begin(), Whole->end())) : std::nullopt;
	}

	const std::string m_Full = std::string(MAX_SNAPSHOT_PART_SIZE, 'x');
	CSnapshotAssembly m_Assembly;
};

TEST_F(SnapshotAssembly, ANewerTickAbandonsTheOlderOne)
{
	EXPECT_FALSE(Add(5, 2, 0, m_Full));
	EXPECT_FALSE(Add(6, 2, 1, "end"));
	EXPECT_FALSE(Add(5, 2, 0, m_Full));
	// A repeated part must not count as the missing one.
	EXPECT_FALSE(Add(6, 2, 1, "end"));
	// The parts are joined by index, not in the order of arrival.
	EXPECT_EQ(Add(6, 2, 0, m_Full), m_Full + "end");
	EXPECT_FALSE(Add(6, 2, 0, m_Full));
}

TEST_F(SnapshotAssembly, PartsOfDifferentSetsDoNotCompleteEachOther)
{
	EXPECT_FALSE(Add(5, 3, 1, m_Full));
	// Parts 0 and 1 are now there, but they belong to sets of different sizes.
	EXPECT_FALSE(Add(5, 2, 0, m_Full));
}

TEST_F(SnapshotAssembly, PartsOutsideTheLimitsDisturbNothing)
{
	for(int i = 0; i < 30; i++)
		EXPECT_FALSE(Add(5, 31, i, m_Full));

	// Tick 9 is newer, yet a part with impossible numbers must not abandon the 30 parts gathered
	// for tick 5.
	for(const auto &[NumParts, Index] : {std::pair(32, 31), {0, 0}, {-1, -2}, {2, 2}, {2, -1}, {1000, 999}})
		EXPECT_FALSE(Add(9, NumParts, Index, "bad"));
	EXPECT_FALSE(Add(9, 1, 0, m_Full + "x"));

	EXPECT_EQ(Add(5, 31, 30, m_Full), std::string(31 * 900, 'x'));
}
