/*
 * Checks the codec that turns two snapshots into a delta of ints and applies such a delta to the
 * older snapshot. The fixture's Create and Unpack build the snapshots from item lists, and Result
 * reads back what the last Unpack left in m_Result. A delta starts with the number of deleted
 * keys, the number of updates and a zero; then come the deleted keys and the updates.
 */
#include "engine/shared/snapshot_delta.h"

#include "support/engine/snapshot_items.h"

#include <gmock/gmock.h>

#include <climits>
#include <optional>

namespace
{
using CInts = std::vector<int>;

class SnapshotDelta : public testing::Test
{
protected:
	static constexpr int STATIC_TYPE = 9;

	// Items of this type have a fixed size of 8 bytes, two ints, so their updates carry no size.
	SnapshotDelta() { m_Codec.SetStaticsize(STATIC_TYPE, 8); }

	std::optional<CInts> Create(const CTestItems &From, const CTestItems &To) const
	{
		CInts Delta(CSnapshotDelta::MAX_SIZE / sizeof(int));
		const int Size = m_Codec.CreateDelta(CTestSnapshot(From).Get(), CTestSnapshot(To).Get(), Delta.data());
		// A negative size becomes nullopt, which keeps failure apart from the empty delta that
		// means no change.
		if(Size < 0)
			return std::nullopt;
		Delta.resize(Size / sizeof(int));
		return Delta;
	}

	int Unpack(const CTestItems &From, CInts Delta)
	{
		return m_Codec.UnpackDelta(CTestSnapshot(From).Get(), m_Result.Get(), Delta.data(), Delta.size() * sizeof(int));
	}

	CTestItems Result() const { return ItemsOf(m_Result.Get()); }

	CSnapshotDelta m_Codec;
	CSnapshotBuffer m_Result;
};
} // namespace

TEST_F(SnapshotDelta, ListsDeletedChangedAndNewItems)
{
	const CTestItems From = {{1, 1, {5}}, {1, 2, {7}}, {STATIC_TYPE, 3, {10, INT_MAX}}, {2, 0, {}}};
	const CTestItems To = {{1, 2, {7}}, {STATIC_TYPE, 3, {4, INT_MIN}}, {2, 0, {}}, {70, 4, {1, 2, 3}}};
	// One key is deleted and two items follow; unchanged items are left out. Known items store
	// differences: 4 - 10 is -6, and INT_MIN - INT_MAX wraps to 1. The new item 70 has its size in
	// ints, 3, before its data.
	const CInts Delta = {1, 2, 0, 0x10001, STATIC_TYPE, 3, -6, 1, 70, 4, 3, 1, 2, 3};
	EXPECT_EQ(Create(From, To), Delta);
	EXPECT_EQ(Unpack(From, Delta), CTestSnapshot(To).Size());
	EXPECT_EQ(Result(), To);
}

TEST_F(SnapshotDelta, NoChangeIsNoDelta)
{
	const CTestItems Items = {{1, 1, {5}}};
	EXPECT_EQ(Create(Items, Items), CInts{});
	// The 12 bytes are the three leading ints alone.
	m_Codec.UnpackDelta(CTestSnapshot(Items).Get(), m_Result.Get(), m_Codec.EmptyDelta(), 12);
	EXPECT_EQ(Result(), Items);
}

TEST_F(SnapshotDelta, MatchesEveryItemOfAFullSnapshotWithSimilarKeys)
{
	CTestItems From, To;
	for(int i = 0; i < 1023; i++)
	{
		From.push_back({1, i * 16, {i, 1000}});
		To.push_back({1, (1100 - i) * 16, {i, 1001}});
	}
	const CInts Delta = Create(From, To).value();
	// The old ids are 0 to 1022 times 16 and the new ones 78 to 1100 times 16, so exactly the
	// first 78 keys vanish. A missed match would raise this count.
	EXPECT_EQ(Delta[0], 78);
	ASSERT_GT(Unpack(From, Delta), 0);
	EXPECT_THAT(Result(), testing::UnorderedElementsAreArray(To));
}

TEST_F(SnapshotDelta, SaysWhenItCannotExpressAChange)
{
	EXPECT_EQ(Create({{1, 1, {5}}}, {{1, 1, {5, 0}}}), std::nullopt);
	EXPECT_EQ(Create({{1, 1, {5}}}, {{1, 1, {}}}), std::nullopt);
	EXPECT_EQ(Create({}, {{STATIC_TYPE, 1, {1, 2, 3}}}), std::nullopt);
	// Three leading ints, then type, id and size, leave 16384 - 6 = 16378 ints for the data.
	EXPECT_EQ(Create({}, {{1, 1, CInts(16379)}}), std::nullopt);
	EXPECT_EQ(Create({}, {{1, 1, CInts(16378)}}).value().size(), 16384u);
}

TEST_F(SnapshotDelta, RefusesMalformedDeltas)
{
	const CTestItems From = {{1, 1, {5, 6}}};
	// The result is -1 when the counts, the deleted keys or the start of an item do not fit the
	// delta, -2 when an item's size is missing, and -3 when its size cannot be used.
	const std::pair<CInts, int> aCases[] = {
		{{0, 0}, -1}, {{2, 0, 0, 1}, -1}, {{-1, 0, 0}, -1}, {{0x40000000, 0, 0}, -1}, {{0, -1, 0}, -1},
		{{0, 2, 0, 2, 0, 0, 2}, -1}, {{0, 1, 0, 2, 0}, -2}, {{0, 1, 0, 2, 0, -1}, -3}, {{0, 1, 0, 2, 0, 2, 7}, -3},
		{{0, 1, 0, 2, 0, 0x40000000}, -3}, // zero bytes, if multiplied carelessly
		{{0, 1, 0, STATIC_TYPE, 0, 7}, -3}, {{0, 1, 0, 1, 1, 1, 7}, -3}, // smaller than its base item
		{{0, 1, 0, 1, 1, 3, 7, 7, 7}, -3},
		{{1, 1, 0, 0x10001, 1, 1, 3, 7, 7, 7}, -3}, // deleting it first changes nothing
		{{0, 2, 0, 2, 0, 0, 2, 0, 1, 7}, -3}, // bigger than the item that the first update made
	};
	for(const auto &[Delta, Error] : aCases)
		EXPECT_EQ(Unpack(From, Delta), Error) << testing::PrintToString(Delta);
}

TEST_F(SnapshotDelta, RefusesAResultThatIsTooBig)
{
	const CInts AddEmptyItem = {0, 1, 0, 2, 0, 0};
	// Two head ints, two offsets, two keys and 16378 data ints make 16384 ints, or 65536 bytes,
	// the largest result accepted here.
	EXPECT_EQ(Unpack({{1, 1, CInts(16378)}}, AddEmptyItem), 65536);
	EXPECT_LT(Unpack({{1, 1, CInts(16379)}}, AddEmptyItem), 0);

	CTestItems Full;
	for(int i = 0; i < 1023; i++)
		Full.push_back({1, i, {}});
	// Here the number of items is the limit, as 1024 empty ones need little space.
	EXPECT_LT(Unpack(Full, AddEmptyItem), 0);
}

TEST_F(SnapshotDelta, CountsTrafficOfTheFirst256Types)
{
	ASSERT_GT(Unpack({{1, 1, {0, 0, 0}}}, {0, 4, 0, 1, 1, 3, 0, 5, 64, 255, 0, 2, 0, 0, 256, 0, 1, 0, -1, 0, 1, 0}), 0);
	// In an update a zero difference counts 1 bit and others their packed size: 5 takes one byte
	// and 64 two. The new item of type 255 counts 32 bits for each of its two ints.
	EXPECT_EQ(m_Codec.Traffic(1).m_Bits, 1 + 8 + 16);
	EXPECT_EQ(m_Codec.Traffic(255).m_Bits, 64);
	EXPECT_EQ(m_Codec.Traffic(255).m_Updates, 1);
	EXPECT_EQ(m_Codec.Traffic(0).m_Updates, 0);
}
