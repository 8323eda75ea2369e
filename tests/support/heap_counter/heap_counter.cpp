#include "support/heap_counter/heap_counter.h"

#include <cstddef>

static thread_local int64_t gs_NumAllocations = 0;

int64_t NumHeapAllocations()
{
	return gs_NumAllocations;
}

// NOLINTBEGIN(bugprone-reserved-identifier): the sanitizers and the C library dictate these names.
#ifdef SANITIZED

// A sanitizer has an allocator of its own, which reports here.
extern "C" void __sanitizer_malloc_hook(const volatile void *, size_t)
{
	gs_NumAllocations++;
}

#else

#define COUNT_CALLS(Name, RealName, Parameters, Arguments) \
	extern "C" void *RealName Parameters; \
	extern "C" void *Name Parameters noexcept \
	{ \
		gs_NumAllocations++; \
		return RealName Arguments; \
	}

COUNT_CALLS(malloc, __libc_malloc, (size_t Size), (Size))
COUNT_CALLS(calloc, __libc_calloc, (size_t Count, size_t Size), (Count, Size))
COUNT_CALLS(realloc, __libc_realloc, (void *pBlock, size_t Size), (pBlock, Size))
COUNT_CALLS(aligned_alloc, __libc_memalign, (size_t Alignment, size_t Size), (Alignment, Size))

#endif
// NOLINTEND(bugprone-reserved-identifier)
