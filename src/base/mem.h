// Raw memory. The allocator remembers every live block with the source line that asked for it, and puts a guard
// word behind each block to notice overruns. Any thread may allocate and free. Objects use new and delete.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstring>
#include <memory>

struct IOINTERNAL;

struct MEMCOUNTERS
{
	std::atomic<int> m_AllocatedBytes;
	std::atomic<int> m_ActiveAllocations;
	std::atomic<int> m_TotalAllocations;
};

// An uncleared block, aligned for any type whatever Alignment says. Null when the system refuses or Size exceeds
// the range of int. pFile is kept, not copied.
void *mem_alloc_debug(const char *pFile, int Line, size_t Size, size_t Alignment);
#define mem_alloc(Size) mem_alloc_debug(__FILE__, __LINE__, Size, 1)

void mem_free(void *pBlock);

struct CMemFreer
{
	void operator()(void *pBlock) const { mem_free(pBlock); }
};

// Owns a block from mem_alloc.
template<typename T>
using mem_ptr = std::unique_ptr<T, CMemFreer>;

template<typename T>
mem_ptr<T[]> mem_alloc_array_debug(const char *pFile, int Line, size_t Count)
{
	return mem_ptr<T[]>(static_cast<T *>(mem_alloc_debug(pFile, Line, sizeof(T) * Count, alignof(T))));
}

// A tracked block of Count uninitialised elements.
#define mem_alloc_array(Type, Count) mem_alloc_array_debug<Type>(__FILE__, __LINE__, Count)

const MEMCOUNTERS *mem_stats();

// Lists the live blocks, newest first, and closes the file. Without a file it writes "memory.txt".
void mem_debug_dump(IOINTERNAL *pFile);

// Whether every live block's guard word is intact. Logs the first that is not.
bool mem_check_imp();

// Unlike their standard counterparts, these four accept null pointers when Size is 0.
inline void mem_copy(void *pDest, const void *pSource, size_t Size)
{
	if(Size)
		memcpy(pDest, pSource, Size);
}

inline void mem_move(void *pDest, const void *pSource, size_t Size)
{
	if(Size)
		memmove(pDest, pSource, Size);
}

inline void mem_zero(void *pBlock, size_t Size)
{
	if(Size)
		memset(pBlock, 0, Size);
}

// Exactly -1, 0 or 1.
inline int mem_comp(const void *pA, const void *pB, size_t Size)
{
	const int Order = Size ? memcmp(pA, pB, Size) : 0;
	return (Order > 0) - (Order < 0);
}

// Reverses the bytes of each element.
void swap_endian(void *pData, size_t ElementSize, size_t Count);
