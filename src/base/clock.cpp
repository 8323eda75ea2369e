/*
 * Reads the wall clock; adding tv_usec unscaled relies on time_freq() being one million.
 */
#include "base/clock.h"

#include <ctime>
#include <sys/time.h>

int64_t time_get()
{
	timeval Now;
	gettimeofday(&Now, nullptr);
	return static_cast<int64_t>(Now.tv_sec) * time_freq() + Now.tv_usec;
}

int time_timestamp()
{
	return static_cast<int>(time(nullptr));
}
