// Counts what is taken from the heap, whether by malloc, new or mem_alloc, and by whichever library.
#pragma once

#include <cstdint>

// How many blocks the calling thread has allocated so far.
int64_t NumHeapAllocations();

// How many blocks, taken by any thread, have not been freed yet.
int64_t NumLiveHeapBlocks();
