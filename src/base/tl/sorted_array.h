// An array whose add keeps the elements in ascending order.
#pragma once

#include "base/tl/algorithm.h"
#include "base/tl/array.h"

template<typename T, typename TAllocator = allocator_default<T>>
class sorted_array : public array<T, TAllocator>
{
	using CBase = array<T, TAllocator>;

public:
	plain_range_sorted<T> all() { return {this->begin(), this->end()}; }
	plain_range_sorted<const T> all() const { return {this->begin(), this->end()}; }

	// The element goes before its equals. Returns the last index, which is not necessarily the new element's.
	int add(T Element)
	{
		const plain_range<T> Next = partition_binary(all(), Element);
		const int Index = Next.empty() ? this->size() : static_cast<int>(Next.begin() - this->begin());
		CBase::insert(std::move(Element), Index);
		return this->size() - 1;
	}

private:
	using CBase::insert;
};
