// The client's view of the server's votes: the one that is running, and the options that may be called. It draws
// nothing by itself; the HUD and the menus show what is kept here.
#pragma once

#include "engine/shared/heap.h"
#include "game/client/component.h"

constexpr int VOTE_DESCRIPTION_SIZE = 64;
constexpr int VOTE_REASON_SIZE = 16;

struct CVoteOption
{
	CVoteOption *m_pNext = nullptr;
	CVoteOption *m_pPrev = nullptr;
	char m_aDescription[VOTE_DESCRIPTION_SIZE] = "";
};

class CVoting : public CComponent
{
public:
	enum
	{
		VOTE_NO = -1,
		VOTE_YES = 1,
	};

	void OnConsoleInit() override;
	// Ends the running vote. The options stay.
	void OnReset() override;
	void OnMessage(int MsgId, const void *pRawMsg) override;

	void Vote(int Choice);
	void Callvote(const char *pType, const char *pValue, const char *pReason);

	// With Force these skip the vote, which takes remote-console rights. An index without an option does nothing.
	void CallvoteOption(int Index, const char *pReason, bool Force);
	void CallvoteKick(int ClientID, const char *pReason, bool Force);
	void CallvoteSpectate(int ClientID, const char *pReason, bool Force);

	// Both ask the server, through the remote console, to change its list.
	void AddvoteOption(const char *pDescription, const char *pCommand);
	void RemovevoteOption(int Index);

	void ClearOptions();
	void AddOption(const char *pDescription);

	// Until the server ends it, even when its time is up.
	bool IsVoting() const { return m_Closetime != 0; }
	void RenderBars(const CUIRect &Bars, bool WithText) const;

	// The running vote.
	int64_t m_Closetime = 0;
	char m_aDescription[VOTE_DESCRIPTION_SIZE] = "";
	char m_aReason[VOTE_REASON_SIZE] = "";

	// The options, in the order of their arrival.
	int m_NumVoteOptions = 0;
	CVoteOption *m_pFirst = nullptr;
	CVoteOption *m_pLast = nullptr;

private:
	static void ConCallvote(IConsole::IResult *pResult, void *pUserData);
	static void ConVote(IConsole::IResult *pResult, void *pUserData);

	void SetVote(const CNetMsg_Sv_VoteSet &Vote);
	void RemoveOption(const char *pDescription);
	const CVoteOption *OptionAt(int Index) const;
	void CallvotePlayer(const char *pType, int ClientID, const char *pReason);
	[[gnu::format(printf, 2, 3)]] void SendRcon(const char *pFormat, ...);
	void RenderCount(const CUIRect &Area, int Count) const;

	int m_Yes = 0;
	int m_No = 0;
	int m_Pass = 0;
	int m_Total = 0;

	// The heap frees nothing singly, so removed options wait here to be used again.
	CHeap m_Heap;
	CVoteOption *m_pRecycleFirst = nullptr;
	CVoteOption *m_pRecycleLast = nullptr;
};
