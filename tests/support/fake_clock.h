// Replaces the system clock for as long as it lives. Time then stands still unless the test advances it.
#pragma once

#include <cstdint>

class CFakeClock
{
public:
	CFakeClock();
	~CFakeClock();
	CFakeClock(const CFakeClock &) = delete;
	CFakeClock &operator=(const CFakeClock &) = delete;

	// Negative amounts set the clock back, as a user can.
	void AdvanceMicroseconds(int64_t Microseconds);
	void AdvanceMilliseconds(int64_t Milliseconds) { AdvanceMicroseconds(Milliseconds * 1000); }
	void AdvanceSeconds(int64_t Seconds) { AdvanceMilliseconds(Seconds * 1000); }
};
