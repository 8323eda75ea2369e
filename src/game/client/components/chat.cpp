/*
 * Runs the chat's input line and its ring of received lines. A message passes from OnMessage to
 * AddLine, which splits it at line breaks and has StoreLine keep each piece. While a mode is set,
 * OnInput consumes every event and edits, completes, submits or closes. Submitted text goes to the
 * server through Say and is not put into the ring here. A m_CompletionChosen of -1 means that the
 * next Tab takes a new word.
 */
#include "game/client/components/chat.h"

#include "base/clock.h"
#include "base/str.h"
#include "game/client/components/sounds.h"
#include "game/client/finish_line.h"

#include <algorithm>

// The race components show these in their own way.
static bool IsRaceAnnouncement(const char *pText)
{
	return str_find(pText, CFinishLine::MARKER) || str_find(pText, "New record: ");
}

void CChat::OnConsoleInit()
{
	Console()->Register("say", "r", CONFLAG_CLIENT, ConSay, this, "Say in chat");
	Console()->Register("say_team", "r", CONFLAG_CLIENT, ConSayTeam, this, "Say in team chat");
	Console()->Register("chat", "s", CONFLAG_CLIENT, ConChat, this, "Enable chat with all/team mode");
	Console()->Register("+show_chat", "", CONFLAG_CLIENT, ConShowChat, this, "Show chat");
}

void CChat::ConSay(IConsole::IResult *pResult, void *pUserData)
{
	static_cast<CChat *>(pUserData)->Say(0, pResult->GetString(0));
}

void CChat::ConSayTeam(IConsole::IResult *pResult, void *pUserData)
{
	static_cast<CChat *>(pUserData)->Say(1, pResult->GetString(0));
}

void CChat::ConChat(IConsole::IResult *pResult, void *pUserData)
{
	CChat *pSelf = static_cast<CChat *>(pUserData);
	if(str_comp(pResult->GetString(0), "all") == 0)
		pSelf->EnableMode(0);
	else if(str_comp(pResult->GetString(0), "team") == 0)
		pSelf->EnableMode(1);
	else
		pSelf->Console()->Print(IConsole::LEVEL_STANDARD, "console", "expected all or team as mode");
}

void CChat::ConShowChat(IConsole::IResult *pResult, void *pUserData)
{
	static_cast<CChat *>(pUserData)->m_Show = pResult->GetInteger(0) != 0;
}

void CChat::OnReset()
{
	// m_Mode is left alone, so an input that is open stays open; OnStateChange is what closes it.
	std::ranges::fill(m_aLines, CLine());
	m_Show = false;
	m_InputUpdate = false;
	m_ChatStringOffset = 0;
	m_CompletionChosen = -1;
	m_aCompletionBuffer[0] = '\0';
	m_PlaceholderOffset = 0;
	m_PlaceholderLength = 0;
	m_History.StopBrowsing();
}

void CChat::OnStateChange(int NewState, int OldState)
{
	// Also on going offline, or an input hidden behind the menus would keep the keyboard from them.
	if(OldState > IClient::STATE_CONNECTING && NewState != IClient::STATE_OFFLINE)
		return;
	m_Mode = MODE_NONE;
	std::ranges::fill(m_aLines, CLine());
	m_CurrentLine = 0;
}

void CChat::OnMessage(int MsgId, const void *pRawMsg)
{
	const auto *pChat = MessageAs<CNetMsg_Sv_Chat>(MsgId, pRawMsg);
	// Only the server's announcements are dropped. A player who types the same words is still
	// shown.
	if(!pChat || (m_pClient->m_IsRace && pChat->m_ClientID == SERVER_ID && IsRaceAnnouncement(pChat->m_pMessage)))
		return;
	AddLine(pChat->m_ClientID, pChat->m_Team, pChat->m_pMessage);
}

void CChat::AddLine(int ClientID, int Team, const char *pText)
{
	const bool FromServer = ClientID == SERVER_ID;
	// The server's id is ruled out before the id is used as an index. A sender who has no name or
	// is ignored leaves neither a line nor a sound.
	if(!FromServer && (!m_pClient->m_aClients[ClientID].m_aName[0] || m_pClient->m_aClients[ClientID].m_ChatIgnore))
		return;

	// Each piece gets the sender's name, so that a line break can't fake another player's line.
	bool Highlighted = false;
	// "a\nb" gives two lines, and a break at the very end adds no empty one.
	while(*pText)
	{
		const char *pBreak = str_find(pText, "\n");
		const int Length = pBreak ? static_cast<int>(pBreak - pText) : str_length(pText);
		char aPiece[sizeof(CLine::m_aText)];
		// The extra one is for the terminator. An overlong piece is cut to the buffer, but pText
		// moves on by its full length, so the rest is dropped.
		str_copy(aPiece, pText, std::min<int>(Length + 1, sizeof(aPiece)));
		pText += pBreak ? Length + 1 : Length;

		const CLine &Line = StoreLine(ClientID, Team, aPiece);
		Console()->Printf(IConsole::LEVEL_STANDARD, "chat", "%s%s", Line.m_aName, Line.m_aText);
		Highlighted |= Line.m_Highlighted;
	}

	// The sound plays once for the whole message, and one highlighted piece is enough to change
	// it.
	const int PlayerSound = Highlighted ? SOUND_CHAT_HIGHLIGHT : SOUND_CHAT_CLIENT;
	m_pClient->m_pSounds->Play(CSounds::CHN_GUI, FromServer ? SOUND_CHAT_SERVER : PlayerSound, 1.0f, {});
}

const CChat::CLine &CChat::StoreLine(int ClientID, int Team, const char *pText)
{
	// Once the ring is full, this overwrites the oldest line.
	m_CurrentLine = (m_CurrentLine + 1) % MAX_LINES;
	CLine &Line = m_aLines[m_CurrentLine];
	Line = {};
	Line.m_Time = time_get();
	Line.m_ClientID = ClientID;
	Line.m_Team = Team;
	const CGameClient::CClientData *pLocal = m_pClient->LocalClient();
	Line.m_Highlighted = pLocal && str_find_nocase(pText, pLocal->m_aName);

	if(ClientID == SERVER_ID)
	{
		str_copy(Line.m_aName, "*** ");
		str_copy(Line.m_aText, pText);
	}
	else
	{
		Line.m_NameColor = NameColorOf(ClientID);
		str_copy(Line.m_aName, m_pClient->m_aClients[ClientID].m_aName);
		// The separator belongs to the text, so that name and text printed together read "name:
		// text", or "*** text" for the server.
		str_format(Line.m_aText, sizeof(Line.m_aText), ": %s", pText);
	}
	return Line;
}

int CChat::NameColorOf(int ClientID) const
{
	const int Team = m_pClient->m_aClients[ClientID].m_Team;
	// Spectators are marked in any game, a playing team only in a team game.
	return Team == TEAM_SPECTATORS || (Snap().IsTeamGame() && IsPlayingTeam(Team)) ? Team : NAMECOLOR_DEFAULT;
}

void CChat::Say(int Team, const char *pText)
{
	m_pClient->Send(CNetMsg_Cl_Say{Team, pText});
}

void CChat::EnableMode(int Team)
{
	// A chat command must not wipe a line that is already being typed.
	if(m_pClient->IsDemoPlayback() || IsActive())
		return;
	m_Mode = Team ? MODE_TEAM : MODE_ALL;
	m_Input.Clear();
	m_ChatStringOffset = 0;
	m_CompletionChosen = -1;
	// The key that opened the chat must not be typed into it.
	Input()->ClearEvents();
}

bool CChat::OnInput(IInput::CEvent Event)
{
	if(!IsActive())
		return false;

	// Releases leave the completion alone. Otherwise letting go of Tab would end it, and the next
	// Tab would search for the name just put in.
	if(!(Event.m_Flags & IInput::FLAG_PRESS))
		Edit(Event);
	else if(Event.m_Key == KEY_ESCAPE)
		Close();
	else if(Event.m_Key == KEY_RETURN || Event.m_Key == KEY_KP_ENTER)
		Submit();
	else if(Event.m_Key == KEY_TAB)
		CompleteName();
	else
	{
		m_CompletionChosen = -1;
		Edit(Event);
		m_History.Browse(Event.m_Key, &m_Input);
	}
	return true;
}

void CChat::Edit(IInput::CEvent Event)
{
	m_OldChatStringLength = m_Input.Length();
	m_Input.ProcessInput(Event);
	m_InputUpdate = true;
}

void CChat::Submit()
{
	// An empty line is not sent; it only closes the chat.
	if(m_Input.Length() > 0)
	{
		Say(m_Mode != MODE_ALL, m_Input.Text());
		m_History.Add(m_Input.Text());
	}
	m_History.StopBrowsing();
	Close();
}

void CChat::Close()
{
	m_Mode = MODE_NONE;
	// The chat has swallowed the releases of the keys that were held when it opened.
	m_pClient->OnRelease();
}

// Each call puts in the next player whose name contains the word.
void CChat::CompleteName()
{
	if(m_CompletionChosen < 0)
		TakeWordAtCaret();

	// The search starts after the last choice and wraps round. After player 5 it tries 6 first and
	// 5 last, so a sole match is found again; after -1 it starts at 0.
	for(int Step = 1; Step <= MAX_CLIENTS; Step++)
	{
		const int Id = (m_CompletionChosen + Step) % MAX_CLIENTS;
		const char *pName = m_pClient->m_aClients[Id].m_aName;
		// The buffer still holds the word as typed, not the name that replaced it, so repeated
		// calls go through the same matches.
		if(Snap().m_paPlayerInfos[Id] && str_find_nocase(pName, m_aCompletionBuffer))
		{
			m_CompletionChosen = Id;
			ReplaceWord(pName);
			return;
		}
	}
}

void CChat::TakeWordAtCaret()
{
	const char *pText = m_Input.Text();
	int Start = m_Input.Cursor();
	while(Start > 0 && pText[Start - 1] != ' ')
		Start--;
	// The word is taken whole even with the caret inside it. In "hi name" with the caret at 5,
	// Start goes back to 3 and End on to 7, a length of 4.
	int End = Start;
	while(pText[End] && pText[End] != ' ')
		End++;

	m_PlaceholderOffset = Start;
	m_PlaceholderLength = End - Start;
	str_copy(m_aCompletionBuffer, pText + Start, m_PlaceholderLength + 1);
}

void CChat::ReplaceWord(const char *pName)
{
	// The name put in last may have been cut off with the end of a full line.
	const int WordEnd = std::min(m_PlaceholderOffset + m_PlaceholderLength, m_Input.Length());
	char aText[CLineInput::BUFFER_SIZE];
	// With "hi na you", offset 3 and length 2, the name "nameless" gives "hi nameless you".
	str_format(aText, sizeof(aText), "%.*s%s%s", m_PlaceholderOffset, m_Input.Text(), pName, m_Input.Text() + WordEnd);

	m_OldChatStringLength = m_Input.Length();
	// The placeholder now covers the inserted name, so the next Tab replaces all of it.
	m_PlaceholderLength = str_length(pName);
	m_Input.Set(aText);
	m_Input.SetCursor(m_PlaceholderOffset + m_PlaceholderLength);
	m_InputUpdate = true;
}
