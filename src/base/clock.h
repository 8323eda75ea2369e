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

// Between units of time_get() and milliseconds, cut towards zero.
constexpr int64_t time_to_ms(int64_t Time)
{
	return Time * 1000 / time_freq();
}

constexpr int64_t ms_to_time(int64_t Milliseconds)
{
	return Milliseconds * time_freq() / 1000;
}

// Whole seconds since 1970.
int time_timestamp();
