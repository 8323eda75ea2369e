// A growable array that holds its elements by value; they may be move-only. Growing or removing moves elements, so
// pointers into an array last only until it next changes. An index outside it is a fatal assertion.
#pragma once

#include "base/tl/base.h"
#include "base/tl/range.h"

#include <algorithm>
#include <type_traits>
#include <utility>

template<typename T, typename TAllocator = allocator_default<T>>
class array
{
public:
	array() { alloc(1); }
	~array() { TAllocator::free_array(m_pElements); }

	array(const array &Other)
	{
		alloc(std::max(Other.m_Size, 1));
		std::copy(Other.begin(), Other.end(), m_pElements);
		m_Size = Other.m_Size;
	}

	array(array &&Other) noexcept { exchange_with(Other); }

	array &operator=(array Other) noexcept
	{
		exchange_with(Other);
		return *this;
	}

	int size() const { return m_Size; }
	int capacity() const { return m_Capacity; }
	bool empty() const { return m_Size == 0; }

	T *begin() { return m_pElements; }
	T *end() { return m_pElements + m_Size; }
	const T *begin() const { return m_pElements; }
	const T *end() const { return m_pElements + m_Size; }
	plain_range<T> all() { return {begin(), end()}; }
	plain_range<const T> all() const { return {begin(), end()}; }

	T &operator[](int Index) { return all().index(Index); }
	const T &operator[](int Index) const { return all().index(Index); }
	bool has_index(int Index) const { return Index >= 0 && Index < m_Size; }

	// Returns the new element's index. Taken by value: it may be one of this array's own, which growing would move.
	int add(T Element)
	{
		incsize();
		m_pElements[m_Size] = std::move(Element);
		return m_Size++;
	}

	// Puts the element before the one at Index; size() appends.
	void insert(T Element, int Index)
	{
		tl_assert(Index >= 0 && Index <= m_Size);
		add(std::move(Element));
		std::rotate(begin() + Index, end() - 1, end());
	}

	// Keeps the order of the others.
	void remove_index(int Index)
	{
		tl_assert(has_index(Index));
		std::move(begin() + Index + 1, end(), begin() + Index);
		set_size(m_Size - 1);
	}

	// Keeps the storage.
	void clear() { set_size(0); }

	// New elements have their default value.
	void set_size(int NewSize)
	{
		tl_assert(NewSize >= 0);
		if(NewSize > std::max(m_Capacity, 0)) // the optimiser cannot tell that clearing never allocates, and warns
			alloc(NewSize);
		// Dropped elements are reset too when they own something.
		if(NewSize > m_Size || !std::is_trivially_destructible_v<T>)
		{
			for(int i = std::min(NewSize, m_Size); i < std::max(NewSize, m_Size); i++)
				m_pElements[i] = T();
		}
		m_Size = NewSize;
	}

	// Moves to storage of exactly this capacity, dropping the elements that do not fit.
	void alloc(int NewCapacity)
	{
		T *pElements = TAllocator::alloc_array(NewCapacity);
		m_Size = std::min(m_Size, NewCapacity);
		std::move(begin(), end(), pElements);
		TAllocator::free_array(std::exchange(m_pElements, pElements));
		m_Capacity = NewCapacity;
	}

	// Makes room for one more element, growing by half.
	void incsize()
	{
		if(m_Size == m_Capacity)
			alloc(m_Capacity + std::max(m_Capacity / 2, 1));
	}

private:
	void exchange_with(array &Other)
	{
		std::swap(m_pElements, Other.m_pElements);
		std::swap(m_Capacity, Other.m_Capacity);
		std::swap(m_Size, Other.m_Size);
	}

	T *m_pElements = nullptr;
	int m_Capacity = 0;
	int m_Size = 0;
};
