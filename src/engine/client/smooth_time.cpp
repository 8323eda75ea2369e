/*
 * Reads the clock as a straight line from the last stored local time, with the gap to the target
 * added gradually. Update judges how timely the news is, adjusts a speed and hands the target to
 * UpdateInt, which restarts that line from the present reading.
 */
#include "engine/client/smooth_time.h"

#include "base/clock.h"
#include "engine/client/graph.h"

#include <algorithm>

static constexpr float INITIAL_SPEED = 0.3f;
static constexpr float CALM_SPEED = 2.0f;
static constexpr float CALMING_FACTOR = 0.95f;
static constexpr float DOUBLING_LIMIT = 30.0f;

// News this many milliseconds late is a spike. Each spike adds to a counter that news in time takes down by one.
static constexpr int SPIKE_LATENESS = 50;
static constexpr int SPIKE_WEIGHT = 5;
static constexpr int SPIKE_TOLERANCE = 14;
static constexpr int MAX_SPIKE_COUNTER = 50;

void CSmoothTime::Init(int64_t Target)
{
	m_Snap = time_get();
	m_Current = Target;
	m_Target = Target;
	m_aAdjustSpeed[ADJUST_DOWN] = INITIAL_SPEED;
	m_aAdjustSpeed[ADJUST_UP] = INITIAL_SPEED;
}

int64_t CSmoothTime::Get(int64_t Now) const
{
	const int64_t Elapsed = Now - m_Snap;
	const int64_t Gap = m_Target - m_Current;
	const double Speed = m_aAdjustSpeed[Gap > 0 ? ADJUST_UP : ADJUST_DOWN];
	// At speed 2, half of the gap is closed after 0.25 seconds; the clamp keeps the glide from
	// overshooting the target.
	const double Closed = std::clamp(Elapsed * Speed / time_freq(), 0.0, 1.0);
	return m_Current + Elapsed + static_cast<int64_t>(Gap * Closed);
}

void CSmoothTime::UpdateInt(int64_t Target)
{
	const int64_t Now = time_get();
	// Must come first, as Get still needs the old m_Snap and m_Target.
	m_Current = Get(Now);
	m_Snap = Now;
	m_Target = Target;
}

void CSmoothTime::Update(CGraph *pGraph, int64_t Target, int TimeLeft, int AdjustDirection)
{
	float &Speed = m_aAdjustSpeed[AdjustDirection];
	if(TimeLeft >= 0)
	{
		m_SpikeCounter = std::max(m_SpikeCounter - 1, 0);
		pGraph->Add(TimeLeft, 0.0f, 1.0f, 0.0f);
		Speed = std::max(Speed * CALMING_FACTOR, CALM_SPEED);
	}
	else if(CountLoneSpike(TimeLeft))
	{
		pGraph->Add(TimeLeft, 1.0f, 1.0f, 0.0f);
		return;
	}
	else
	{
		pGraph->Add(TimeLeft, 1.0f, 0.0f, 0.0f);
		if(Speed < DOUBLING_LIMIT)
			Speed *= 2.0f;
	}
	UpdateInt(Target);
}

bool CSmoothTime::CountLoneSpike(int TimeLeft)
{
	if(TimeLeft >= -SPIKE_LATENESS)
		return false;
	m_SpikeCounter = std::min(m_SpikeCounter + SPIKE_WEIGHT, MAX_SPIKE_COUNTER);
	// Spikes in a row bring the counter to 5, 10 and 15, so the third is no longer ignored.
	return m_SpikeCounter <= SPIKE_TOLERANCE;
}
