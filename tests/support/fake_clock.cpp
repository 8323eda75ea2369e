/*
 * Stands in for gettimeofday and time, which both read one atomic counter. CFakeClock sets the
 * counter and resets it; at REAL_CLOCK the calls go through to the system.
 */
#include "support/fake_clock.h"

#include "base/clock.h"

#include <atomic>
#include <ctime>
#include <sys/time.h>

static constexpr int64_t REAL_CLOCK = 0;
// The counter is in units of time_freq(), which have to be microseconds: AdvanceMicroseconds adds
// to it without converting. After 1500000 more, the clock reads 1700000001 seconds and 500000
// microseconds.
static constexpr int64_t START_TIME = 1700000000 * time_freq();
static std::atomic<int64_t> gs_FakeTime = REAL_CLOCK;

// NOLINTBEGIN(bugprone-reserved-identifier): the linker dictates these names.
extern "C" int __real_gettimeofday(timeval *pTime, void *pZone);

extern "C" int __wrap_gettimeofday(timeval *pTime, void *pZone)
{
	const int64_t Now = gs_FakeTime;
	if(Now == REAL_CLOCK)
		return __real_gettimeofday(pTime, pZone);
	*pTime = {Now / time_freq(), Now % time_freq()};
	return 0;
}

extern "C" time_t __wrap_time(time_t *pResult)
{
	timeval Now;
	__wrap_gettimeofday(&Now, nullptr);
	if(pResult)
		*pResult = Now.tv_sec;
	return Now.tv_sec;
}
// NOLINTEND(bugprone-reserved-identifier)

CFakeClock::CFakeClock()
{
	gs_FakeTime = START_TIME;
}

CFakeClock::~CFakeClock()
{
	gs_FakeTime = REAL_CLOCK;
}

void CFakeClock::AdvanceMicroseconds(int64_t Microseconds)
{
	gs_FakeTime += Microseconds;
}
