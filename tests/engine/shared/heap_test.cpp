/*
 * Tests a heap that hands out memory from chunks and frees it by Reset.
 */
#include "engine/shared/heap.h"

#include "base/mem.h"

#include <gtest/gtest.h>

TEST(Heap, PacksBytesAndAlignsObjects)
{
	CHeap Heap;
	char *pFirst = static_cast<char *>(Heap.Allocate(101));
	EXPECT_EQ(Heap.Allocate(100), pFirst + 101);
	// Bytes up to 201 are taken, so the int32_t moves up to 204.
	EXPECT_EQ(static_cast<void *>(Heap.New<int32_t>()), pFirst + 204);
}

TEST(Heap, GrowsByChunksAndGivesThemBack)
{
	CHeap Heap;
	const int Blocks = mem_stats()->m_ActiveAllocations;
	EXPECT_EQ(Heap.Allocate(65601), nullptr);
	// The first request fills the chunk present from the start; the single byte needs a second,
	// and the last no longer fits there and takes a third.
	for(const size_t Size : {65600, 1, 65600})
		mem_zero(Heap.Allocate(Size), Size);
	EXPECT_EQ(mem_stats()->m_ActiveAllocations, Blocks + 2);
	EXPECT_TRUE(mem_check_imp());
	Heap.Reset();
	EXPECT_EQ(mem_stats()->m_ActiveAllocations, Blocks);
}
