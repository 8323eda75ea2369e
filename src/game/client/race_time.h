// A race time as the player reads it, wherever it is shown: 01:12.345. Minutes never turn into hours.
#pragma once

struct CRaceTimeText
{
	explicit CRaceTimeText(float Seconds);

	char m_aText[24];
};
