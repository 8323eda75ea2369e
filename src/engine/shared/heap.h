// A bump allocator for many small things that all go away together. Nothing is freed singly and no destructor runs.
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>

class CHeap
{
public:
	static constexpr size_t CHUNK_SIZE = 65600;

	CHeap();
	CHeap(const CHeap &) = delete;
	CHeap &operator=(const CHeap &) = delete;
	~CHeap();

	// Frees everything.
	void Reset();

	// Uncleared bytes, directly behind the previous ones unless an alignment is asked for. Null when the size exceeds
	// CHUNK_SIZE or memory has run out.
	void *Allocate(size_t Size, size_t Alignment = 1);

	// An aligned, value-initialised T; null when memory has run out.
	template<class T>
	T *New()
	{
		static_assert(std::is_trivially_destructible_v<T> && sizeof(T) <= CHUNK_SIZE);
		void *pMemory = Allocate(sizeof(T), alignof(T));
		return pMemory ? new(pMemory) T() : nullptr;
	}

private:
	struct CChunk;

	bool StartChunk();
	void FreeChunks();

	CChunk *m_pCurrent = nullptr;
};
