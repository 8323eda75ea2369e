/*
 * Tests the clock that glides towards a target time instead of jumping to it. The fake clock
 * stands still, and GainAfter() asks for later times instead, so the tests can look ahead without
 * changing any state.
 */
#include "engine/client/smooth_time.h"

#include "base/clock.h"
#include "engine/client/graph.h"
#include "support/fake_clock.h"

#include <gtest/gtest.h>

class SmoothTime : public testing::Test
{
protected:
	static constexpr int64_t GAP = 1000000;

	void SetUp() override { m_Time.Init(0); }

	void AimAhead(int TimeLeft) { m_Time.Update(&m_Graph, GAP, TimeLeft, CSmoothTime::ADJUST_UP); }

	// What it will have gained on the local clock after that long.
	int64_t GainAfter(int64_t Milliseconds) const
	{
		return m_Time.Get(time_get() + Milliseconds * 1000) - Milliseconds * 1000;
	}

	CFakeClock m_Clock;
	CGraph m_Graph;
	CSmoothTime m_Time;
};

TEST_F(SmoothTime, GlidesAtEachDirectionsSpeedAndStopsAtTheTarget)
{
	m_Time.SetAdjustSpeed(CSmoothTime::ADJUST_UP, 2.0f);
	m_Time.UpdateInt(GAP);
	EXPECT_EQ(GainAfter(0), 0);
	// The speed is the share of the gap closed per second: 0.25 s * 2.0 = 0.5.
	EXPECT_EQ(GainAfter(250), GAP / 2);
	EXPECT_EQ(GainAfter(5000), GAP);
	EXPECT_EQ(GainAfter(-5000), 0);

	m_Time.UpdateInt(-GAP);
	EXPECT_NEAR(GainAfter(1000), -0.3 * GAP, 1);
}

TEST_F(SmoothTime, OnlyRepeatedSpikesAreBelieved)
{
	AimAhead(-60);
	AimAhead(-60);
	EXPECT_EQ(GainAfter(1000), 0);
	// The third late report in a row is believed, and doubles the speed from 0.3 to 0.6.
	AimAhead(-60);
	EXPECT_NEAR(GainAfter(1000), 0.6 * GAP, 1);
}

TEST_F(SmoothTime, LatenessSpeedsItUpAndPunctualityCalmsIt)
{
	// 0.3 doubles until it has passed 30.
	for(int i = 0; i < 20; i++)
		AimAhead(-50);
	// Seven doublings lead from 0.3 to 38.4, and 10 ms at that speed close 0.384 of the gap.
	EXPECT_NEAR(GainAfter(10), 0.384 * GAP, 1);

	for(int i = 0; i < 200; i++)
		AimAhead(0);
	// The speed has sunk to 2 and stays there: 0.01 s * 2 = 0.02.
	EXPECT_NEAR(GainAfter(10), 0.02 * GAP, 1);
}
