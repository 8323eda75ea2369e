// Searching and sorting ranges, by the elements' own less-than.
#pragma once

#include "base/tl/range.h"

#include <utility>

using std::swap;

// In an ascending range: the first element that is not less than Value, as a range of one; empty when there is none.
template<typename T, typename TValue>
plain_range<T> partition_binary(plain_range<T> Range, const TValue &Value)
{
	if(Range.empty() || Range.back() < Value)
		return {};
	while(Range.size() > 1)
	{
		const int Pivot = (Range.size() - 1) / 2;
		Range = Range.index(Pivot) < Value ? Range.slice(Pivot + 1, Range.size()) : Range.slice(0, Pivot + 1);
	}
	return Range;
}

// In an ascending range: the rest of it from the first element that equals Value; empty when there is none.
template<typename T, typename TValue>
plain_range<T> find_binary(plain_range<T> Range, const TValue &Value)
{
	const plain_range<T> Found = partition_binary(Range, Value);
	if(Found.empty() || !(Found.front() == Value))
		return {};
	return {Found.begin(), Range.end()};
}

// Stable, and quick on a range that is nearly in order.
template<typename T>
void sort_bubble(plain_range<T> Range)
{
	for(bool Swapped = true; Swapped && !Range.empty(); Range.pop_back())
	{
		Swapped = false;
		for(int i = 1; i < Range.size(); i++)
		{
			if(Range.index(i) < Range.index(i - 1))
			{
				swap(Range.index(i), Range.index(i - 1));
				Swapped = true;
			}
		}
	}
}
