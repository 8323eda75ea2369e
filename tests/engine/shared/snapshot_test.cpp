/*
 * Checks the flat snapshot block, the builder that fills it and the storage that keeps snapshots
 * by tick. A block holds its data size, its item count, one offset per item and then the items,
 * each a key followed by its ints. CTestSnapshot makes such blocks from item lists, and ItemsOf
 * turns them back for comparison.
 */
#include "engine/shared/snapshot.h"

#include "base/mem.h"
#include "engine/shared/snapshot_builder.h"
#include "support/engine/snapshot_items.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <climits>

TEST(Snapshot, LayoutChecksumAndDump)
{
	const CTestSnapshot Snapshot({{1, 2, {1, 2, 3}}, {-1, 7, {}}, {3, 0, {INT_MAX}}});
	// The items take 16, 4 and 8 bytes with their keys, hence the offsets 0, 16 and 20 and the
	// size 28. A key is the type times 0x10000 plus the id.
	EXPECT_EQ(Snapshot.Ints(), (std::vector{28, 3, 0, 16, 20, 0x10002, 1, 2, 3, -0x10000 + 7, 0x30000, INT_MAX}));
	// The sum covers the data without the keys and wraps: INT_MAX + 6 is INT_MIN + 5.
	EXPECT_EQ(Snapshot.Get()->Crc(), INT_MIN + 5);
	EXPECT_EQ(Snapshot.Get()->GetItemIndex(0x30000), 2);
	EXPECT_EQ(Snapshot.Get()->GetItemIndex(0x30001), -1);

	const CLogCapture Log;
	CTestSnapshot({{-1, 7, {255}}}).Get()->DebugDump();
	EXPECT_EQ(Log.Lines(),
		(std::vector<std::string>{"[snapshot]: data_size=8 num_items=1", "[snapshot]: \ttype=-1 id=7",
			"[snapshot]: \t\t  0          255\t000000ff"}));
}

TEST(Snapshot, OnlyAConsistentBlockIsValid)
{
	const auto IsValid = [](std::vector<int> Ints) { return CSnapshot::IsValid(Ints.data(), Ints.size() * 4); };
	EXPECT_TRUE(IsValid({0, 0}));
	EXPECT_TRUE(IsValid({12, 2, 0, 8, 1, 1, 2}));

	// Among these, 0x40000000 items would need zero bytes of offsets if the product wrapped at 32
	// bits. The later cases break one offset each: not starting at 0, not rising, leaving no room
	// for a key, unaligned or negative.
	const std::vector<int> aBroken[] = {{}, {0}, {4, 0, 1}, {0, 1, 0}, {4, -1}, {-4, 1}, {INT_MAX, 1, 0, 1},
		{4, 0x40000000, 1}, {16, 2, 0, 8, 1, 1, 2}, {12, 2, 4, 8, 1, 1, 2}, {12, 2, 0, 0, 1, 1, 2},
		{12, 2, 0, 12, 1, 1, 2}, {12, 2, 0, 6, 1, 1, 2}, {12, 2, 0, -4, 1, 1, 2}};
	for(const std::vector<int> &Ints : aBroken)
		EXPECT_FALSE(IsValid(Ints)) << testing::PrintToString(Ints);
}

TEST(SnapshotBuilder, RefusesWhatDoesNotFit)
{
	CSnapshotBuilder Builder;
	for(int i = 0; i < 1023; i++)
		*static_cast<int *>(Builder.NewItem(1, i, 4)) = i;
	EXPECT_EQ(Builder.NewItem(2, 0, 0), nullptr);
	EXPECT_EQ(*Builder.GetItemData(0x10009), 9);
	EXPECT_EQ(Builder.GetItemData(0x20000), nullptr);

	Builder.Init();
	for(const int Size : {-4, 65532, INT_MAX})
		EXPECT_EQ(Builder.NewItem(1, 0, Size), nullptr);
	const auto *pData = static_cast<int *>(Builder.NewItem(1, 0, 65531));
	ASSERT_NE(pData, nullptr);
	// Data starts out as zero even where items from before Init lay.
	EXPECT_EQ(pData[2], 0);
	CSnapshotBuffer Buffer;
	// The builder took 4 + 65531 bytes, but the finished block needs 12 more than the data, which
	// passes 65536.
	EXPECT_EQ(Builder.Finish(Buffer.Get()), -1) << "no room for the head and the offset";
}

TEST(SnapshotStorage, KeepsCopiesByTickUntilPurged)
{
	const int AllocationsBefore = mem_stats()->m_ActiveAllocations;
	CSnapshotStorage Storage;
	for(const int Tick : {8, 9, 10, 12})
	{
		// This snapshot ends with each pass, so the storage has to keep its own copy.
		const CTestSnapshot Snapshot({{1, 0, {Tick}}});
		Storage.Add(Tick, Tick * 100, Snapshot.Size(), Snapshot.Get(), Tick != 12);
	}

	int64_t TagTime = 0;
	CSnapshot *pFirst = nullptr, *pAlternative = nullptr;
	// Five ints: size, count, offset, key and value.
	ASSERT_EQ(Storage.Get(10, &TagTime, &pFirst, &pAlternative), 20);
	// Changing the alternative must not show in the first copy.
	pAlternative->GetItem(0)->m_Key = CSnapshotItem::INVALID_KEY;
	EXPECT_EQ(ItemsOf(pFirst), (CTestItems{{1, 0, {10}}}));
	EXPECT_EQ(ItemsOf(pAlternative), (CTestItems{{-1, 0xffff, {10}}}));
	EXPECT_EQ(Storage.Get(11, &TagTime, nullptr, nullptr), -1);
	// A failed Get leaves the time from tick 10, 10 * 100.
	EXPECT_EQ(TagTime, 1000);
	Storage.Get(12, nullptr, nullptr, &pAlternative);
	EXPECT_EQ(pAlternative, nullptr);

	// The given tick itself survives, and its link to the freed predecessor must be cleared.
	Storage.PurgeUntil(10);
	EXPECT_EQ(Storage.Oldest()->m_Tick, 10);
	EXPECT_EQ(Storage.Oldest()->m_pPrev, nullptr);
	EXPECT_EQ(Storage.Oldest()->m_pNext, Storage.Newest());
	Storage.PurgeUntil(13);
	EXPECT_EQ(Storage.Newest(), nullptr);
	EXPECT_EQ(mem_stats()->m_ActiveAllocations, AllocationsBefore);
}
