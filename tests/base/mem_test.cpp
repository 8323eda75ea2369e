/*
 * Checks the tracking allocator, byte helpers and locks. The allocator's counters and block list
 * are shared by the whole process, so the tests note the counters first and compare differences.
 */
#include "base/io.h"
#include "base/mem.h"
#include "base/thread.h"
#include "support/log_capture.h"
#include "support/sandbox.h"

#include <gmock/gmock.h>

TEST(Mem, DumpListsLiveBlocksNewestFirst)
{
	const int Bytes = mem_stats()->m_AllocatedBytes;
	const int Total = mem_stats()->m_TotalAllocations;
	const mem_ptr<void> Oldest(mem_alloc_debug("a.cpp", 1, 10, 1));
	mem_ptr<void> Middle(mem_alloc_debug("b.cpp", 2, 20, 1));
	const mem_ptr<void> Newest(mem_alloc_debug("c.cpp", 3, 33, 1));
	Middle.reset();
	mem_free(nullptr);
	// The largest size leaves no room for any bookkeeping, so the request must fail rather than
	// wrap round to a small block.
	EXPECT_EQ(mem_alloc(static_cast<size_t>(-1)), nullptr);

	mem_debug_dump(nullptr);
	// Only the start is compared, because older blocks from elsewhere may follow.
	EXPECT_THAT(ReadFile("memory.txt"), testing::StartsWith("c.cpp(3): 33\na.cpp(1): 10\n"));
	// 33 + 10 bytes are still live. The total counts the freed middle block too, but not the
	// failed request.
	EXPECT_EQ(mem_stats()->m_AllocatedBytes, Bytes + 43);
	EXPECT_EQ(mem_stats()->m_TotalAllocations, Total + 3);
	EXPECT_EQ(reinterpret_cast<uintptr_t>(Newest.get()) % alignof(std::max_align_t), 0u);
}

TEST(Mem, AnOverrunIsReportedAndTheBlockStillFreed)
{
	const CLogCapture Log;
	const int Active = mem_stats()->m_ActiveAllocations;
	auto *pBlock = static_cast<char *>(mem_alloc_debug("a.cpp", 7, 5, 1));
	EXPECT_TRUE(mem_check_imp());
	// The first byte past the five requested; the check before it shows that the damage comes from
	// this write.
	pBlock[5] = 0;
	EXPECT_FALSE(mem_check_imp());
	mem_free(pBlock);
	EXPECT_TRUE(Log.Has("[mem]: Memory check failed at a.cpp(7): 5"));
	EXPECT_EQ(Log.Count("[mem]: !! 0x"), 1);
	EXPECT_EQ(mem_stats()->m_ActiveAllocations, Active);
}

TEST(Mem, TwoThreadsMayAllocateAtOnce)
{
	const int Bytes = mem_stats()->m_AllocatedBytes;
	const auto Churn = [](void *) {
		for(int i = 0; i < 50000; i++)
			mem_free(mem_alloc(i % 64));
	};
	void *pThread = thread_create(Churn, nullptr);
	// Runs on this thread while the other one does the same, so both change the block list and
	// counters together.
	Churn(nullptr);
	thread_wait(pThread);
	EXPECT_EQ(mem_stats()->m_AllocatedBytes, Bytes);
	EXPECT_TRUE(mem_check_imp());
}

TEST(Mem, BytesCompareUnsignedAndSwapByElement)
{
	// As a signed char the first byte would be -128 and compare as smaller.
	EXPECT_EQ(mem_comp("\x80", "\x01", 1), 1);
	EXPECT_EQ(mem_comp(nullptr, nullptr, 0), 0);
	char aData[] = "abcdef";
	// Two elements of three bytes: each is reversed in place, and their order stays.
	swap_endian(aData, 3, 2);
	EXPECT_STREQ(aData, "cbafed");
}

TEST(Lock, TryFailsWhileHeld)
{
	LOCK Lock = lock_create();
	{
		const CLockScope Scope(Lock);
		EXPECT_NE(lock_try(Lock), 0);
	}
	// Zero means the lock was taken, so it has to be released before it is destroyed.
	EXPECT_EQ(lock_try(Lock), 0);
	lock_release(Lock);
	lock_destroy(Lock);
}
