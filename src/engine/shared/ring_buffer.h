// A first-in, first-out queue of items of varying size in one fixed block of memory. When it is full it either refuses
// new items or, with FLAG_RECYCLE, drops the oldest to make room.
#pragma once

#include <cstdint>
#include <type_traits>

class CRingBufferBase
{
public:
	static constexpr int FLAG_RECYCLE = 1;
	// The size of an item's head. Every item takes a multiple of it.
	static constexpr int GRANULE = 16;

	CRingBufferBase() = default;
	CRingBufferBase(const CRingBufferBase &) = delete;
	CRingBufferBase &operator=(const CRingBufferBase &) = delete;

	// The block stays the caller's. It must be aligned for whatever is stored in it, and for 32-bit words.
	void Init(void *pMemory, int Size, int Flags);

	// Uncleared room for a new newest item, or null.
	void *Allocate(int Size);
	// Drops the oldest item; false when there is none.
	bool PopFirst();

	// From the oldest item to the newest and back; null beyond the ends.
	void *First() const;
	void *Last() const;
	void *Next(const void *pData) const;
	void *Prev(const void *pData) const;

private:
	// Links are offsets into the block, so that as many items fit on every platform.
	struct CItem
	{
		int32_t m_Prev;
		int32_t m_Next;
		int32_t m_Free;
		int32_t m_Size; // this head included
	};
	static_assert(sizeof(CItem) == GRANULE);
	static constexpr int FIRST_ITEM = 0;
	static constexpr int NO_ITEM = -1;

	CItem &At(int Item) const;
	void *DataOf(int Item) const;
	int ItemOf(const void *pData) const;
	int After(int Item) const;
	int Before(int Item) const;
	int FindRoom(int ItemSize) const;
	void Split(int Item, int ItemSize);
	int MergeBack(int Item);
	void *UsedBefore(int Item) const;

	char *m_pMemory = nullptr;
	int m_Size = 0;
	int m_Flags = 0;
	int m_Produce = FIRST_ITEM; // where the next allocation is tried
	int m_Consume = FIRST_ITEM; // the oldest item
	int m_Last = FIRST_ITEM; // in memory order
};

// A ring buffer with its own memory, whose items each begin with a T. It is ready for use when constructed.
template<class T, int SIZE, int FLAGS = 0>
class CRingBuffer
{
public:
	CRingBuffer() { Init(); }

	// Drops every item.
	void Init() { m_Ring.Init(m_aMemory, SIZE, FLAGS); }

	// Size counts the T and whatever follows it.
	T *Allocate(int Size)
	{
		static_assert(alignof(T) <= CRingBufferBase::GRANULE && std::is_trivially_destructible_v<T>);
		return static_cast<T *>(m_Ring.Allocate(Size));
	}
	bool PopFirst() { return m_Ring.PopFirst(); }

	T *First() const { return static_cast<T *>(m_Ring.First()); }
	T *Last() const { return static_cast<T *>(m_Ring.Last()); }
	T *Next(const T *pItem) const { return static_cast<T *>(m_Ring.Next(pItem)); }
	T *Prev(const T *pItem) const { return static_cast<T *>(m_Ring.Prev(pItem)); }

private:
	CRingBufferBase m_Ring;
	alignas(CRingBufferBase::GRANULE) char m_aMemory[SIZE];
};
