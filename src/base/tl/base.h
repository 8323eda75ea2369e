// What the container templates share: their assertion and their allocator.
#pragma once

#include "base/log.h"

// Reaching outside a container is fatal in every build. The log names this place, without the file's extension,
// whichever container it was.
inline void tl_assert(bool Test)
{
	dbg_assert_imp("src/base/tl/base", __LINE__, Test, "assert!");
}

template<typename T>
class allocator_default
{
public:
	static T *alloc_array(int Count) { return new T[Count](); }
	static void free_array(T *pElements) { delete[] pElements; }
};
