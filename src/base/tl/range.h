// A view of consecutive elements that somebody else owns. Reaching outside it is a fatal assertion.
#pragma once

#include "base/tl/base.h"

template<typename T>
class plain_range
{
public:
	plain_range() = default;
	plain_range(T *pBegin, T *pEnd) : m_pBegin(pBegin), m_pEnd(pEnd) {}

	bool empty() const { return m_pBegin == m_pEnd; }
	int size() const { return static_cast<int>(m_pEnd - m_pBegin); }
	T *begin() const { return m_pBegin; }
	T *end() const { return m_pEnd; }

	T &front() const { return index(0); }
	T &back() const { return index(size() - 1); }

	T &index(int Index) const
	{
		tl_assert(Index >= 0 && Index < size());
		return m_pBegin[Index];
	}

	void pop_front() { *this = slice(1, size()); }
	void pop_back() { *this = slice(0, size() - 1); }

	// The elements from Start up to, but without, End.
	plain_range slice(int Start, int End) const
	{
		tl_assert(0 <= Start && Start <= End && End <= size());
		return {m_pBegin + Start, m_pBegin + End};
	}

private:
	T *m_pBegin = nullptr;
	T *m_pEnd = nullptr;
};

// A range whose elements are known to be in ascending order.
template<typename T>
class plain_range_sorted : public plain_range<T>
{
public:
	using plain_range<T>::plain_range;
};
