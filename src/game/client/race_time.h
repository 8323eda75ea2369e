// Times as the player reads them, wherever they are shown. Minutes never turn into hours.
#pragma once

#include <cstdint>

constexpr int SECONDS_PER_MINUTE = 60;

// A race time: 01:12.345.
struct CRaceTimeText
{
	explicit CRaceTimeText(float Seconds);

	char m_aText[24];
};

// A length in whole seconds, such as a round's or a demo's: 3:07.
struct CMinutesText
{
	explicit CMinutesText(int64_t Seconds);

	char m_aText[32];
};
