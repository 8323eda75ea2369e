/*
 * Surrounds each block with a header and a guard word, and links the headers into a doubly linked
 * list. Freeing steps back from the caller's pointer to the header, so it accepts only pointers
 * that mem_alloc_debug returned. The dump and the check walk the same list from its newest end,
 * and one mutex protects the links.
 */
#include "base/mem.h"

#include "base/io.h"
#include "base/log.h"
#include "base/str.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <mutex>

namespace
{
// One system allocation:   | MEMHEADER | m_Size bytes for the caller | guard word, unaligned |
struct alignas(std::max_align_t) MEMHEADER
{
	const char *m_pFile;
	int m_Line;
	int m_Size;
	MEMHEADER *m_pNewer;
	MEMHEADER *m_pOlder;
};
} // namespace

static constexpr uint32_t GUARD_WORD = 0xbaadc0de;

static std::mutex gs_ListMutex;
static MEMHEADER *gs_pNewest;
static MEMCOUNTERS gs_Counters;

static void *GuardOf(MEMHEADER *pHeader)
{
	// For a block of 5 bytes the guard fills bytes 5 to 8, so it must be copied and compared
	// bytewise, not through a uint32_t pointer.
	return reinterpret_cast<char *>(pHeader + 1) + pHeader->m_Size;
}

static bool IsGuardIntact(MEMHEADER *pHeader)
{
	return mem_comp(GuardOf(pHeader), &GUARD_WORD, sizeof(GUARD_WORD)) == 0;
}

void *mem_alloc_debug(const char *pFile, int Line, size_t Size, size_t)
{
	// The size must fit m_Size, and the limit also keeps the sum below from overflowing.
	if(Size > INT_MAX)
		return nullptr;
	auto *pHeader = static_cast<MEMHEADER *>(malloc(sizeof(MEMHEADER) + Size + sizeof(GUARD_WORD)));
	if(!pHeader)
		return nullptr;

	const std::lock_guard Lock(gs_ListMutex);
	*pHeader = {pFile, Line, static_cast<int>(Size), nullptr, gs_pNewest};
	// Must follow the header's assignment, because GuardOf reads m_Size.
	mem_copy(GuardOf(pHeader), &GUARD_WORD, sizeof(GUARD_WORD));
	if(gs_pNewest)
		gs_pNewest->m_pNewer = pHeader;
	gs_pNewest = pHeader;

	gs_Counters.m_AllocatedBytes += pHeader->m_Size;
	gs_Counters.m_ActiveAllocations++;
	gs_Counters.m_TotalAllocations++;
	// The header's alignment makes its size a multiple of the strictest one, so the block behind
	// it is aligned as well.
	return pHeader + 1;
}

static void Untrack(const MEMHEADER *pHeader)
{
	const std::lock_guard Lock(gs_ListMutex);
	// A block without a newer neighbour is the list's head, so the head moves to the next older
	// block.
	if(pHeader->m_pNewer)
		pHeader->m_pNewer->m_pOlder = pHeader->m_pOlder;
	else
		gs_pNewest = pHeader->m_pOlder;
	if(pHeader->m_pOlder)
		pHeader->m_pOlder->m_pNewer = pHeader->m_pNewer;

	gs_Counters.m_AllocatedBytes -= pHeader->m_Size;
	gs_Counters.m_ActiveAllocations--;
}

void mem_free(void *pBlock)
{
	if(!pBlock)
		return;
	MEMHEADER *pHeader = static_cast<MEMHEADER *>(pBlock) - 1;
	// Damage is only reported; the block is still unlinked and freed.
	if(!IsGuardIntact(pHeader))
		dbg_msg("mem", "!! %p", pBlock);
	Untrack(pHeader);
	free(pHeader);
}

const MEMCOUNTERS *mem_stats()
{
	return &gs_Counters;
}

void mem_debug_dump(IOINTERNAL *pFile)
{
	// A file passed in is owned from here on, so the caller must not use or close it afterwards.
	const io_ptr pDump(pFile ? pFile : io_open("memory.txt", IO_WRITE));
	if(!pDump)
		return;
	const std::lock_guard Lock(gs_ListMutex);
	for(const MEMHEADER *pHeader = gs_pNewest; pHeader; pHeader = pHeader->m_pOlder)
	{
		char aLine[1024];
		str_format(aLine, sizeof(aLine), "%s(%d): %d\n", pHeader->m_pFile, pHeader->m_Line, pHeader->m_Size);
		io_write(pDump.get(), aLine, str_length(aLine));
	}
}

bool mem_check_imp()
{
	const std::lock_guard Lock(gs_ListMutex);
	for(MEMHEADER *pHeader = gs_pNewest; pHeader; pHeader = pHeader->m_pOlder)
	{
		if(!IsGuardIntact(pHeader))
		{
			// The list is still locked here, so a logger must not allocate or free through this
			// allocator.
			dbg_msg("mem", "Memory check failed at %s(%d): %d", pHeader->m_pFile, pHeader->m_Line, pHeader->m_Size);
			return false;
		}
	}
	return true;
}

void swap_endian(void *pData, size_t ElementSize, size_t Count)
{
	auto *pElement = static_cast<char *>(pData);
	// With 4-byte elements, 1 2 3 4 becomes 4 3 2 1; single bytes stay as they are.
	for(size_t i = 0; i < Count; i++, pElement += ElementSize)
		std::reverse(pElement, pElement + ElementSize);
}
