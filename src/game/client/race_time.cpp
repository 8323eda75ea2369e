#include "game/client/race_time.h"

#include "base/math.h"
#include "base/str.h"

CRaceTimeText::CRaceTimeText(float Seconds)
{
	// Rounded before it is split, or a time just short of a minute would read 00:60.000.
	constexpr int MILLISECONDS_PER_MINUTE = SECONDS_PER_MINUTE * 1000;
	const int Milliseconds = std::max(truncate_to_int(std::round(Seconds * 1000.0)), 0);
	str_format(m_aText, sizeof(m_aText), "%02d:%06.3f", Milliseconds / MILLISECONDS_PER_MINUTE,
		Milliseconds % MILLISECONDS_PER_MINUTE / 1000.0);
}

CMinutesText::CMinutesText(int64_t Seconds)
{
	str_format(m_aText, sizeof(m_aText), "%lld:%02d", static_cast<long long>(Seconds / SECONDS_PER_MINUTE),
		static_cast<int>(Seconds % SECONDS_PER_MINUTE));
}
