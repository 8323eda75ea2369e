#include "support/heap_counter/heap_counter.h"

#include <atomic>
#include <cerrno>
#include <cstddef>

static thread_local int64_t gs_NumAllocations = 0;
static std::atomic<int64_t> gs_NumLiveBlocks = 0;

int64_t NumHeapAllocations()
{
	return gs_NumAllocations;
}

int64_t NumLiveHeapBlocks()
{
	return gs_NumLiveBlocks.load(std::memory_order_relaxed);
}

static void CountTaken()
{
	gs_NumAllocations++;
	gs_NumLiveBlocks.fetch_add(1, std::memory_order_relaxed);
}

static void CountFreed()
{
	gs_NumLiveBlocks.fetch_sub(1, std::memory_order_relaxed);
}

// NOLINTBEGIN(bugprone-reserved-identifier): the sanitizers and the C library dictate these names.
#ifdef SANITIZED

// A sanitizer has an allocator of its own, which reports here. A reallocation is a new block and a freed one.
extern "C" void __sanitizer_malloc_hook(const volatile void *, size_t)
{
	CountTaken();
}

extern "C" void __sanitizer_free_hook(const volatile void *)
{
	CountFreed();
}

#else

extern "C" void *__libc_malloc(size_t Size);
extern "C" void *__libc_calloc(size_t Count, size_t Size);
extern "C" void *__libc_realloc(void *pBlock, size_t Size);
extern "C" void *__libc_memalign(size_t Alignment, size_t Size);
extern "C" void __libc_free(void *pBlock);

static void *Counted(void *pBlock)
{
	if(pBlock)
		CountTaken();
	return pBlock;
}

extern "C" void *malloc(size_t Size) noexcept
{
	return Counted(__libc_malloc(Size));
}

extern "C" void *calloc(size_t Count, size_t Size) noexcept
{
	return Counted(__libc_calloc(Count, Size));
}

extern "C" void *aligned_alloc(size_t Alignment, size_t Size) noexcept
{
	return Counted(__libc_memalign(Alignment, Size));
}

extern "C" void *memalign(size_t Alignment, size_t Size) noexcept
{
	return Counted(__libc_memalign(Alignment, Size));
}

extern "C" int posix_memalign(void **ppBlock, size_t Alignment, size_t Size) noexcept
{
	const bool PowerOfTwo = Alignment != 0 && (Alignment & (Alignment - 1)) == 0;
	if(!PowerOfTwo || Alignment % sizeof(void *) != 0)
		return EINVAL;
	void *pBlock = Counted(__libc_memalign(Alignment, Size));
	if(!pBlock)
		return ENOMEM;
	*ppBlock = pBlock;
	return 0;
}

// Moving a block keeps the number alive; only growing from nothing or shrinking to nothing changes it.
extern "C" void *realloc(void *pBlock, size_t Size) noexcept
{
	void *pResult = __libc_realloc(pBlock, Size);
	if(!pBlock && pResult)
		CountTaken();
	else if(pBlock && pResult)
		gs_NumAllocations++;
	else if(pBlock && Size == 0)
		CountFreed();
	return pResult;
}

extern "C" void free(void *pBlock) noexcept
{
	if(pBlock)
		CountFreed();
	__libc_free(pBlock);
}

#endif
// NOLINTEND(bugprone-reserved-identifier)
