/*
 * Holds what one console does with keys and lines: editing, history, completion and its backlog. A
 * key press first passes the password check, then acts on the input, and finally refreshes the
 * completion and the command that the help is shown for. Submit sends the line on through
 * ExecuteLine, which treats it as a local command, a password or a remote command, depending on
 * the console and the rights.
 */
#include "game/client/components/game_console.h"

#include "base/str.h"
#include "engine/shared/config.h"

#include <algorithm>

// Whether a word of the line is the name of a secret variable and has something behind it. Looking at every word, and
// not only at the commands, also catches a line that binds such a command to a key.
static bool MayHoldSecret(const char *pLine)
{
	// A letter is a character whose two cases differ, so digits and blanks end a name.
	const auto IsNamePart = [](char Char) { return Char == '_' || str_uppercase(Char) != str_lowercase(Char); };
	for(const CConfigVariable &Variable : ConfigVariables())
	{
		if(!Variable.m_Secret)
			continue;
		for(const char *pName = pLine; (pName = str_find_nocase(pName, Variable.m_pName)); pName++)
		{
			const char *pBehind = pName + str_length(Variable.m_pName);
			// For a secret variable called "pass", the line "pass abc" counts, but "bypass abc"
			// and a bare "pass" don't. The test for the line's start keeps pName[-1] inside the
			// text.
			if((pName == pLine || !IsNamePart(pName[-1])) && !IsNamePart(*pBehind) && *str_skip_whitespaces(pBehind))
				return true;
		}
	}
	return false;
}

CGameConsole::CInstance::CInstance(CGameConsole *pGameConsole, int Type) :
	m_pGameConsole(pGameConsole), m_Type(Type),
	m_CompletionFlagmask(Type == CONSOLETYPE_REMOTE ? CONFLAG_SERVER : CONFLAG_CLIENT)
{
}

void CGameConsole::CInstance::PrintLine(const char *pLine)
{
	// Longer lines are cut at MAX_LENGTH; the extra byte is for the terminator.
	const int TextSize = std::min(str_length(pLine), CBacklogEntry::MAX_LENGTH) + 1;
	if(CBacklogEntry *pEntry = m_Backlog.Allocate(sizeof(CBacklogEntry) + TextSize))
	{
		pEntry->m_Height = -1.0f;
		str_copy(pEntry->Text(), pLine, TextSize);
	}
}

void CGameConsole::CInstance::ClearBacklog()
{
	m_Backlog.Init();
	m_BacklogActPage = 0;
}

bool CGameConsole::CInstance::AsksForPassword() const
{
	return m_Type == CONSOLETYPE_REMOTE && !m_pGameConsole->Client()->RconAuthed();
}

void CGameConsole::CInstance::ForgetPasswordAfterLogin()
{
	// Acts only on the change from asking to not asking, so ordinary commands are left alone. The
	// new answer is then stored for the next check.
	if(m_InputIsPassword && !AsksForPassword())
	{
		m_Input.Clear();
		RestartCompletion();
	}
	m_InputIsPassword = AsksForPassword();
}

void CGameConsole::CInstance::ExecuteLine(const char *pLine)
{
	if(m_Type == CONSOLETYPE_LOCAL)
		m_pGameConsole->Console()->ExecuteLine(pLine);
	else if(AsksForPassword())
		m_pGameConsole->Client()->RconAuth("", pLine);
	else
		m_pGameConsole->Client()->Rcon(pLine);
}

void CGameConsole::CInstance::OnInput(IInput::CEvent Event)
{
	ForgetPasswordAfterLogin();
	// Releases skip the rest, so letting go of Tab doesn't restart the completion.
	if(!(Event.m_Flags & IInput::FLAG_PRESS))
	{
		m_Input.ProcessInput(Event);
		return;
	}

	OnKeyPress(Event);
	// Tab keeps the old buffer, so that further presses step through the matches of what was typed
	// and not of the name just filled in.
	if(Event.m_Key != KEY_TAB)
		RestartCompletion();
	LookUpCommand();
}

void CGameConsole::CInstance::OnKeyPress(IInput::CEvent Event)
{
	switch(Event.m_Key)
	{
	case KEY_RETURN:
	case KEY_KP_ENTER: Submit(); break;
	case KEY_UP:
	case KEY_DOWN: m_History.Browse(Event.m_Key, &m_Input); break;
	case KEY_TAB: CompleteCommand(); break;
	case KEY_PAGEUP: m_BacklogActPage++; break; // drawing finds out whether there is such a page
	case KEY_PAGEDOWN: m_BacklogActPage = std::max(m_BacklogActPage - 1, 0); break;
	default: m_Input.ProcessInput(Event);
	}
}

void CGameConsole::CInstance::Submit()
{
	if(m_Input.Length() == 0)
		return;
	// Decided before the line runs, while AsksForPassword still describes it. Clearing comes
	// after, because ExecuteLine reads the input's own text.
	if(!AsksForPassword() && !MayHoldSecret(m_Input.Text()))
		m_History.Add(m_Input.Text());
	ExecuteLine(m_Input.Text());
	m_Input.Clear();
	m_History.StopBrowsing();
}

void CGameConsole::CInstance::CompleteCommand()
{
	// The first pass only counts and the second picks by index. Starting at -1, three candidates
	// come up as 0, 1, 2 and then 0 again.
	const int NumCandidates = AsksForPassword() ? 0 : ForEachCandidate([](int, const char *) {});
	if(NumCandidates == 0)
		return;
	m_CompletionChosen = (m_CompletionChosen + 1) % NumCandidates;
	ForEachCandidate([this](int Index, const char *pName) {
		if(Index == m_CompletionChosen)
			m_Input.Set(pName);
	});
}

void CGameConsole::CInstance::RestartCompletion()
{
	str_copy(m_aCompletionBuffer, m_Input.Text());
	m_CompletionChosen = -1;
	m_CompletionRenderOffset = 0.0f;
}

void CGameConsole::CInstance::LookUpCommand()
{
	// Cuts the copy after its first word, so "emote 3" looks up "emote".
	char aWord[64];
	str_copy(aWord, m_Input.Text());
	*str_skip_to_whitespace(aWord) = '\0';
	m_pCommandInfo = m_pGameConsole->Console()->GetCommandInfo(aWord, m_CompletionFlagmask);
}
