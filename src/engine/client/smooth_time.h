// An estimate of a server's clock. It runs at the local rate and glides towards a target that is set whenever news
// arrives, so that the picture never jumps. News that comes late makes it glide faster; news in time calms it again.
#pragma once

#include <cstdint>

class CGraph;

class CSmoothTime
{
public:
	enum
	{
		ADJUST_DOWN, // while the target lies at or behind the clock
		ADJUST_UP,
		NUM_DIRECTIONS,
	};

	// Jumps to the target.
	void Init(int64_t Target);
	// At speed s, a gap is closed in 1/s seconds.
	void SetAdjustSpeed(int Direction, float Value) { m_aAdjustSpeed[Direction] = Value; }

	int64_t Get(int64_t Now) const;

	// Sets the target, whatever the circumstances.
	void UpdateInt(int64_t Target);
	// Sets the target and tunes one direction's speed, unless the news is a lone spike. TimeLeft says how many
	// milliseconds early it came, and is added to the graph.
	void Update(CGraph *pGraph, int64_t Target, int TimeLeft, int AdjustDirection);

private:
	// Counts the news if it is a spike, and tells whether spikes are still rare enough to be ignored.
	bool CountLoneSpike(int TimeLeft);

	// The local time at which the target was set, and the two values at that moment.
	int64_t m_Snap = 0;
	int64_t m_Current = 0;
	int64_t m_Target = 0;

	int m_SpikeCounter = 0;
	float m_aAdjustSpeed[NUM_DIRECTIONS] = {};
};
