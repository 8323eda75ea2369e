/*
 * Checks a ring buffer of variable-sized items against a std::deque that models what it should
 * hold, with and without recycling. Push stores a text as one item, and Contents reads the ring
 * both ways and expects the same order. The other tests fill small rings to exact sizes.
 */
#include "engine/shared/ring_buffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <random>
#include <string>

namespace
{
using CTexts = std::deque<std::string>;

template<class TRing>
bool Push(TRing &Ring, const std::string &Text)
{
	char *pItem = Ring.Allocate(Text.size() + 1);
	return pItem && strcpy(pItem, Text.c_str());
}

template<class TRing>
CTexts Contents(const TRing &Ring)
{
	CTexts Forwards, Backwards;
	for(const char *pItem = Ring.First(); pItem; pItem = Ring.Next(pItem))
		Forwards.push_back(pItem);
	for(const char *pItem = Ring.Last(); pItem; pItem = Ring.Prev(pItem))
		Backwards.push_front(pItem);
	EXPECT_EQ(Forwards, Backwards);
	return Forwards;
}

template<int FLAGS>
void CompareWithAQueue()
{
	CRingBuffer<char, 512, FLAGS> Ring;
	CTexts Model;
	std::mt19937 Random(1);
	for(int Step = 0; Step < 20000; Step++)
	{
		// The longest text has 5 digits and 489 letters: 495 bytes with the terminator, 496
		// rounded up, 512 with the 16 extra. It just fits an empty ring, so an empty ring may
		// refuse nothing.
		const std::string Text = std::to_string(Step) + std::string(Random() % (Step % 50 ? 90 : 490), 'x');
		if(Random() % 5 < 2)
		{
			ASSERT_EQ(Ring.PopFirst(), !Model.empty());
			if(!Model.empty())
				Model.pop_front();
		}
		else if(Push(Ring, Text))
		{
			Model.push_back(Text);
			// Recycling does not report how many old items went, so the model drops its front
			// until both start alike. Step numbers make the texts unique.
			while(FLAGS && Model.size() > 1 && Model.front() != Ring.First())
				Model.pop_front();
		}
		else
			ASSERT_FALSE(FLAGS || Model.empty()) << "refused at step " << Step;
		ASSERT_EQ(Contents(Ring), Model) << "at step " << Step;
	}
}
} // namespace

TEST(RingBuffer, BehavesAsAQueue)
{
	CompareWithAQueue<0>();
	CompareWithAQueue<CRingBufferBase::FLAG_RECYCLE>();
}

TEST(RingBuffer, AnItemTakesItsSizeRoundedUpPlusSixteenBytes)
{
	CRingBuffer<char, 32 * 1024> Ring;
	int Count = 0;
	// 97 rounds up to 112, and 16 more make 128.
	while(Ring.Allocate(97))
		Count++;
	EXPECT_EQ(Count, 32 * 1024 / 128);
}

TEST(RingBuffer, RecyclingDropsNoMoreThanItMust)
{
	CRingBuffer<char, 96 + 15, CRingBufferBase::FLAG_RECYCLE> Ring;
	for(const char *pText : {"a", "b", "c", "d"})
		Push(Ring, pText);
	// 81 needs 96 + 16 = 112 bytes, more than the whole ring offers. A refused size must not
	// recycle anything first.
	for(const int Size : {81, -1, INT32_MAX})
		EXPECT_EQ(Ring.Allocate(Size), nullptr);
	EXPECT_EQ(Contents(Ring), (CTexts{"b", "c", "d"}));
	EXPECT_NE(Ring.Allocate(80), nullptr);
}
