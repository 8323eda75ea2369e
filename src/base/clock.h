// The system's wall clock. Every time-out and period in the program is a multiple or a fraction of time_freq().
#pragma once

#include <cstdint>

// Microseconds since 1970. Not monotonic: setting the system clock moves it.
int64_t time_get();

// Units of time_get() per second.
constexpr int64_t time_freq()
{
	return 1000000;
}

// Whole seconds since 1970.
int time_timestamp();
