/*
 * Checks how the arrays grow, copy, remove, sort and search. Each test builds its own container
 * and compares contents, sizes or reference counts. Values copies a container or a found range
 * into a vector, so the expected results can be written as plain lists.
 */
#include "base/tl/sorted_array.h"

#include <gtest/gtest.h>
#include <memory>
#include <set>

using CInts = std::vector<int>;

template<typename TContainer>
static CInts Values(const TContainer &Container)
{
	return {Container.begin(), Container.end()};
}

TEST(Array, GrowsByHalfAlsoWhenAddingItsOwnElement)
{
	const std::string Long(100, 'x');
	array<std::string> Array;
	std::set<int> Capacities;
	for(int i = 0; i < 10; i++)
	{
		// From the second round on, the argument lies in the array's own storage, so growing must
		// not destroy the old elements before the new one is copied.
		EXPECT_EQ(Array.add(i == 0 ? Long : Array[0]), i);
		Capacities.insert(Array.capacity());
	}
	// Growth adds half, rounded down, but at least one: 1, 2, 3, 4, then 4 + 2 = 6, 6 + 3 = 9, 9 +
	// 4 = 13.
	EXPECT_EQ(Values(Capacities), (CInts{1, 2, 3, 4, 6, 9, 13}));
	EXPECT_EQ(std::count(Array.begin(), Array.end(), Long), 10);
}

TEST(Array, RemovingKeepsTheOrderAndReleasesTheElement)
{
	const auto pShared = std::make_shared<int>(1);
	array<std::shared_ptr<int>> Array;
	Array.add(pShared);
	Array.add(std::make_shared<int>(2));
	Array.add(pShared);
	array<std::shared_ptr<int>> Copy = Array;
	Array.remove_index(0);
	EXPECT_EQ(*Array[0], 2);
	EXPECT_EQ(Copy.size(), 3);
	Copy.clear();
	// The two owners left are pShared itself and the last element of Array.
	EXPECT_EQ(pShared.use_count(), 2);
}

TEST(ArrayDeathTest, ReachingOutsideIsFatal)
{
	const auto Reach = [] {
		// EXPECT_DEATH matches what the dying process writes to stderr, so the log has to go
		// there.
		dbg_logger([](const char *pLine) { fputs(pLine, stderr); });
		array<int>().all().front();
	};
	EXPECT_DEATH(Reach(), "src/base/tl/base\\(10\\): assert!");
}

TEST(SortedArray, KeepsOrderAndIsSearched)
{
	sorted_array<int> Array;
	for(const int Value : {5, 1, 7, 3})
		Array.add(Value);
	EXPECT_EQ(Values(Array), (CInts{1, 3, 5, 7}));

	// The result holds at most one element, the first not below the value: 4 is absent and gives
	// 5, 8 gives nothing.
	for(const auto &[Value, Found] : {std::pair{0, CInts{1}}, {4, {5}}, {7, {7}}, {8, {}}})
		EXPECT_EQ(Values(partition_binary(Array.all(), Value)), Found);
	EXPECT_EQ(Values(find_binary(Array.all(), 3)), (CInts{3, 5, 7}));
	EXPECT_TRUE(find_binary(Array.all(), 4).empty());
}

TEST(Sort, BubbleSortIsStable)
{
	struct CByTens
	{
		int m_Value;
		bool operator<(const CByTens &Other) const { return m_Value / 10 < Other.m_Value / 10; }
		operator int() const { return m_Value; }
	};
	array<CByTens> Array;
	sort_bubble(Array.all());
	for(const int Value : {31, 12, 30, 11, 25, 4})
		Array.add({Value});
	sort_bubble(Array.all());
	// Only the tens are compared, so 12 stays before 11 and 31 before 30.
	EXPECT_EQ(Values(Array), (CInts{4, 12, 11, 25, 31, 30}));
}
