// The feed of finish times in the upper right corner of a race: who finished, in what time, and by how much that
// differs from their own best time or beats the server's.
#pragma once

#include "game/client/component.h"

struct CFinishLine;

class CTimeMessages : public CComponent
{
public:
	void OnReset() override;
	void OnRender() override;
	void OnMessage(int MsgId, const void *pRawMsg) override;

private:
	static constexpr int MAX_ENTRIES = 7;

	// Times are in seconds, and a difference of 0 is none.
	struct CEntry
	{
		float m_Time = 0.0f;
		float m_Diff = 0.0f;
		float m_RecordDiff = 0.0f;
		int m_ClientID = 0;
		char m_aName[MAX_NAME_LENGTH] = "";
		CBixRenderInfo m_RenderInfo;
		int64_t m_Arrival = 0; // long ago until it is used
	};

	void AddFinish(const CFinishLine &Finish);
	void RenderEntry(const CEntry &Entry, float Right, float y, float Alpha) const;
	// Returns the left end of the text.
	float RenderLeftwards(const char *pText, float Right, float y) const;

	CEntry m_aEntries[MAX_ENTRIES];
	int m_Newest = 0;
};
