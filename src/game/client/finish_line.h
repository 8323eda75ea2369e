// Race servers have no message for a finish. They announce it in the chat, and several components listen for that:
//
//   <name> finished in: 1 minute(s) 12.345 second(s)
#pragma once

#include <optional>

struct CFinishLine
{
	static constexpr char MARKER[] = " finished in: ";

	char m_aName[256] = ""; // whatever stands before the first marker; each reader matches it by its own rule
	int m_Minutes = 0;
	float m_Seconds = 0.0f;

	// In seconds: finite and above 0.
	float Time() const { return static_cast<float>(m_Minutes) * 60.0f + m_Seconds; }
};

std::optional<CFinishLine> ParseFinishLine(const char *pText);

// For a component's OnMessage: the finish that this message announces, if it is a chat line of the server's own.
std::optional<CFinishLine> FinishLineOf(int MsgId, const void *pRawMsg);
