/*
 * Takes a finish announcement apart into name, minutes and seconds, and gives nothing as soon as
 * one part does not match.
 */
#include "game/client/finish_line.h"

#include "base/math.h"
#include "base/str.h"
#include "game/client/component.h"

std::optional<CFinishLine> ParseFinishLine(const char *pText)
{
	constexpr char UNIT[] = "minute(s)";
	const char *pMarker = str_find(pText, CFinishLine::MARKER);
	if(!pMarker)
		return std::nullopt;

	CFinishLine Line;
	// The 1 is for the terminator: a marker at offset 3 copies three characters.
	str_copy(Line.m_aName, pText, std::min<int>(pMarker - pText + 1, sizeof(Line.m_aName)));

	// What scanf would do with "%d minute(s) %f", but defined for numbers of any size.
	const char *pMinutes = pMarker + str_length(CFinishLine::MARKER);
	char *pEnd;
	Line.m_Minutes = saturate_to_int(std::strtoll(pMinutes, &pEnd, 10));
	const char *pUnit = str_skip_whitespaces(pEnd);
	if(pEnd == pMinutes || !str_starts_with(pUnit, UNIT))
		return std::nullopt;
	const char *pSeconds = pUnit + str_length(UNIT);
	Line.m_Seconds = std::strtof(pSeconds, &pEnd);
	// strtof also accepts "inf" and "nan", hence the check. 1 minute and 12.345 seconds give
	// 72.345; a time of 0 is refused, which keeps Time() above 0.
	if(pEnd == pSeconds || !std::isfinite(Line.Time()) || Line.Time() <= 0.0f)
		return std::nullopt;
	return Line;
}

std::optional<CFinishLine> FinishLineOf(int MsgId, const void *pRawMsg)
{
	const auto *pChat = MessageAs<CNetMsg_Sv_Chat>(MsgId, pRawMsg);
	return pChat && !IsClientID(pChat->m_ClientID) ? ParseFinishLine(pChat->m_pMessage) : std::nullopt;
}
