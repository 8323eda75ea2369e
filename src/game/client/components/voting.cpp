/*
 * Mirrors the server's votes and turns the player's wishes into vote messages or remote-console
 * commands. Messages fill the list of options and the state of the running vote, which RenderBars
 * draws. Options are nodes from one heap that move between two linked lists, the live one and the
 * recycled one, by way of Unlink and Append. Callers name an option by its index, which is looked
 * up by walking the live list, so an index holds only until that list changes.
 */
#include "game/client/components/voting.h"

#include "base/clock.h"
#include "base/str.h"
#include "engine/shared/quote.h"

// Includes the terminator, so a command has at most 127 characters.
static constexpr int RCON_COMMAND_SIZE = 128;

static constexpr vec4 BACKGROUND_COLOR = {0.8f, 0.8f, 0.8f, 0.5f};
static constexpr vec4 CENTER_MARK_COLOR = {0.4f, 0.4f, 0.4f, 0.5f};
static constexpr vec4 YES_COLOR = {0.2f, 0.9f, 0.2f, 0.85f};
static constexpr vec4 NO_COLOR = {0.9f, 0.2f, 0.2f, 0.85f};

namespace
{
// An option's description as one argument of a console command.
struct CQuotedDescription
{
	char m_aText[MaxQuotedLength(VOTE_DESCRIPTION_SIZE) + 1] = "";

	explicit CQuotedDescription(const char *pDescription)
	{
		// Cutting the text before it is quoted, not after, keeps the closing quote.
		char aDescription[VOTE_DESCRIPTION_SIZE];
		str_copy(aDescription, pDescription);
		AppendQuoted(m_aText, sizeof(m_aText), aDescription);
	}
};
} // namespace

static void Append(CVoteOption *pOption, CVoteOption *&pFirst, CVoteOption *&pLast)
{
	// In an empty list pLast is null, and the option becomes the first as well as the last. Both
	// links are overwritten, so whatever the option pointed to before does not matter.
	pOption->m_pPrev = pLast;
	pOption->m_pNext = nullptr;
	(pLast ? pLast->m_pNext : pFirst) = pOption;
	pLast = pOption;
}

// Joins the two neighbours; at an end of the list its first or last pointer takes the place of the
// missing neighbour. The option keeps its own stale links until Append sets them.
static CVoteOption *Unlink(CVoteOption *pOption, CVoteOption *&pFirst, CVoteOption *&pLast)
{
	(pOption->m_pPrev ? pOption->m_pPrev->m_pNext : pFirst) = pOption->m_pNext;
	(pOption->m_pNext ? pOption->m_pNext->m_pPrev : pLast) = pOption->m_pPrev;
	return pOption;
}

void CVoting::OnConsoleInit()
{
	Console()->Register("callvote", "ss?r", CONFLAG_CLIENT, ConCallvote, this, "Call vote");
	Console()->Register("vote", "r", CONFLAG_CLIENT, ConVote, this, "Vote yes/no");
}

void CVoting::ConCallvote(IConsole::IResult *pResult, void *pUserData)
{
	static_cast<CVoting *>(pUserData)->Callvote(pResult->GetString(0), pResult->GetString(1), pResult->GetString(2));
}

void CVoting::ConVote(IConsole::IResult *pResult, void *pUserData)
{
	CVoting *pSelf = static_cast<CVoting *>(pUserData);
	// Case is ignored, and any other word sends nothing.
	if(str_comp_nocase(pResult->GetString(0), "yes") == 0)
		pSelf->Vote(VOTE_YES);
	else if(str_comp_nocase(pResult->GetString(0), "no") == 0)
		pSelf->Vote(VOTE_NO);
}

void CVoting::OnReset()
{
	// This is what makes IsVoting false.
	m_Closetime = 0;
	m_aDescription[0] = '\0';
	m_aReason[0] = '\0';
	m_Yes = m_No = m_Pass = m_Total = 0;
}

void CVoting::OnMessage(int MsgId, const void *pRawMsg)
{
	if(MsgId == NETMSGTYPE_SV_VOTECLEAROPTIONS)
		ClearOptions();
	else if(const auto *pList = MessageAs<CNetMsg_Sv_VoteOptionListAdd>(MsgId, pRawMsg))
	{
		// The count comes from the message, so it is limited to the size of the array; a negative
		// one adds nothing.
		for(int i = 0; i < std::min(pList->m_NumOptions, VOTE_OPTIONS_PER_MESSAGE); i++)
			AddOption(pList->m_apDescriptions[i]);
	}
	else if(const auto *pAdd = MessageAs<CNetMsg_Sv_VoteOptionAdd>(MsgId, pRawMsg))
		AddOption(pAdd->m_pDescription);
	else if(const auto *pRemove = MessageAs<CNetMsg_Sv_VoteOptionRemove>(MsgId, pRawMsg))
		RemoveOption(pRemove->m_pDescription);
	else if(const auto *pVote = MessageAs<CNetMsg_Sv_VoteSet>(MsgId, pRawMsg))
		SetVote(*pVote);
	else if(const auto *pStatus = MessageAs<CNetMsg_Sv_VoteStatus>(MsgId, pRawMsg))
	{
		m_Yes = pStatus->m_Yes;
		m_No = pStatus->m_No;
		m_Pass = pStatus->m_Pass;
		m_Total = pStatus->m_Total;
	}
}

void CVoting::SetVote(const CNetMsg_Sv_VoteSet &Vote)
{
	// Clears the counts of an earlier vote too, which would otherwise show until the next status
	// message. A timeout of 0 stops here and thereby ends the vote.
	OnReset();
	if(Vote.m_Timeout == 0)
		return;
	str_copy(m_aDescription, Vote.m_pDescription);
	str_copy(m_aReason, Vote.m_pReason);
	m_Closetime = time_get() + Vote.m_Timeout * time_freq();
}

void CVoting::ClearOptions()
{
	// This gives up the nodes of both lists at once, so the recycled list has to be emptied as
	// well, or AddOption would hand out a node that the heap no longer holds. Pointers to options
	// kept elsewhere become invalid here.
	m_Heap.Reset();
	m_NumVoteOptions = 0;
	m_pFirst = m_pLast = nullptr;
	m_pRecycleFirst = m_pRecycleLast = nullptr;
}

void CVoting::AddOption(const char *pDescription)
{
	// Recycled nodes go first, so removing and adding one option over and over takes no more
	// memory. The option is passed by value, so it stays the same while Unlink changes
	// m_pRecycleFirst. If the heap has no node to give, the description is dropped.
	CVoteOption *pOption =
		m_pRecycleFirst ? Unlink(m_pRecycleFirst, m_pRecycleFirst, m_pRecycleLast) : m_Heap.New<CVoteOption>();
	if(!pOption)
		return;
	str_copy(pOption->m_aDescription, pDescription);
	Append(pOption, m_pFirst, m_pLast);
	m_NumVoteOptions++;
}

void CVoting::RemoveOption(const char *pDescription)
{
	// Of several options with the same description only the first is removed.
	CVoteOption *pOption = m_pFirst;
	while(pOption && str_comp(pOption->m_aDescription, pDescription) != 0)
		pOption = pOption->m_pNext;
	if(!pOption)
		return;
	// Unlink has to finish before Append, which overwrites the links that Unlink reads.
	Append(Unlink(pOption, m_pFirst, m_pLast), m_pRecycleFirst, m_pRecycleLast);
	m_NumVoteOptions--;
}

const CVoteOption *CVoting::OptionAt(int Index) const
{
	// A negative index gives null at once, and one past the end gives null when the walk runs out
	// of options.
	const CVoteOption *pOption = Index >= 0 ? m_pFirst : nullptr;
	for(; pOption && Index > 0; Index--)
		pOption = pOption->m_pNext;
	return pOption;
}

void CVoting::Vote(int Choice)
{
	m_pClient->Send(CNetMsg_Cl_Vote{Choice});
}

void CVoting::Callvote(const char *pType, const char *pValue, const char *pReason)
{
	m_pClient->Send(CNetMsg_Cl_CallVote{pType, pValue, pReason});
}

void CVoting::CallvoteOption(int Index, const char *pReason, bool Force)
{
	const CVoteOption *pOption = OptionAt(Index);
	if(!pOption)
		return;
	// The console command needs the description quoted, so that spaces do not split it; the vote
	// message has a field of its own for it. The temporary with the quoted text lives until
	// SendRcon returns.
	if(Force)
		SendRcon("force_vote option %s %s", CQuotedDescription(pOption->m_aDescription).m_aText, pReason);
	else
		Callvote("option", pOption->m_aDescription, pReason);
}

void CVoting::CallvoteKick(int ClientID, const char *pReason, bool Force)
{
	if(Force)
		SendRcon("force_vote kick %d %s", ClientID, pReason);
	else
		CallvotePlayer("kick", ClientID, pReason);
}

void CVoting::CallvoteSpectate(int ClientID, const char *pReason, bool Force)
{
	// When forced, the reason is not sent.
	if(Force)
		SendRcon("set_team %d -1", ClientID);
	else
		CallvotePlayer("spectate", ClientID, pReason);
}

void CVoting::CallvotePlayer(const char *pType, int ClientID, const char *pReason)
{
	// The vote message carries its value as text. The longest int has 11 characters.
	char aID[16];
	str_format(aID, sizeof(aID), "%d", ClientID);
	Callvote(pType, aID, pReason);
}

void CVoting::AddvoteOption(const char *pDescription, const char *pCommand)
{
	SendRcon("add_vote %s %s", CQuotedDescription(pDescription).m_aText, pCommand);
}

void CVoting::RemovevoteOption(int Index)
{
	if(const CVoteOption *pOption = OptionAt(Index))
		SendRcon("remove_vote %s", CQuotedDescription(pOption->m_aDescription).m_aText);
}

// A command that was cut short would mean something else, so it is sent whole or not at all.
void CVoting::SendRcon(const char *pFormat, ...)
{
	char aCommand[RCON_COMMAND_SIZE];
	va_list Args;
	va_start(Args, pFormat);
	const int Length = str_format_list(aCommand, sizeof(aCommand), pFormat, Args);
	va_end(Args);

	// This counts on the length being that of the whole text, even where the buffer cut it off:
	// 127 fits, 128 is refused.
	if(Length < RCON_COMMAND_SIZE)
		Client()->Rcon(aCommand);
	else
		Console()->Print(IConsole::LEVEL_STANDARD, "voting", "the command is too long and was not sent");
}

void CVoting::RenderBars(const CUIRect &Bars, bool WithText) const
{
	const float Rounding = Bars.h / 3;
	const CUIRect CenterMark = {Bars.x + Bars.w / 2 - Bars.h / 4, Bars.y, Bars.h / 2, Bars.h};
	RenderTools()->DrawUIRect(Bars, BACKGROUND_COLOR, CORNER_ALL, Rounding);
	RenderTools()->DrawUIRect(CenterMark, CENTER_MARK_COLOR, CORNER_ALL, Bars.h / 4);
	// Until the first status message after a reset there are no counts, and only the empty frame
	// is drawn.
	if(m_Total == 0)
		return;

	// A server may count more votes than voters; the bars stay inside the rectangle all the same.
	const float WidthPerVote = Bars.w / static_cast<float>(std::max(m_Total, m_Yes + m_No));
	// At a width of 200 with 10 voters, 4 yes and 1 no, a vote is 20 wide: yes takes 80 from the
	// left, no takes 20 from the right. With 6 against 6 the divisor is 12, and the bars meet in
	// the middle.
	const float YesWidth = WidthPerVote * static_cast<float>(m_Yes);
	const float NoWidth = WidthPerVote * static_cast<float>(m_No);
	const CUIRect YesArea = {Bars.x, Bars.y, YesWidth, Bars.h};
	const CUIRect NoArea = {Bars.x + Bars.w - NoWidth, Bars.y, NoWidth, Bars.h};
	if(m_Yes > 0)
		RenderTools()->DrawUIRect(YesArea, YES_COLOR, CORNER_ALL, Rounding);
	if(m_No > 0)
		RenderTools()->DrawUIRect(NoArea, NO_COLOR, CORNER_ALL, Rounding);

	if(!WithText)
		return;
	RenderCount(YesArea, m_Yes);
	RenderCount(NoArea, m_No);
	// The passes have no bar; their number stands in the gap between the other two.
	RenderCount({Bars.x + YesWidth, Bars.y, Bars.w - YesWidth - NoWidth, Bars.h}, m_Pass);
}

void CVoting::RenderCount(const CUIRect &Area, int Count) const
{
	if(Count == 0)
		return;
	char aCount[16];
	str_format(aCount, sizeof(aCount), "%d", Count);
	UI()->DoLabel(Area, aCount, Area.h * 0.75f, ALIGN_CENTER);
}
