/*
 * Keeps track of which console is showing and slides it in and out. The toggle commands and the
 * Escape key lead to Toggle, which starts an animation and hands the mouse over. OnRender then
 * finishes that animation through UpdateState and draws at the height it has reached. Until the
 * console is fully closed, OnInput passes keys to the current instance.
 */
#include "game/client/components/game_console.h"

#include "base/clock.h"
#include "base/str.h"
#include "engine/shared/config.h"
#include "engine/shared/staged_file.h"
#include "game/client/components/controls.h"
#include "game/client/components/menus.h"

#include <algorithm>
#include <cmath>

static constexpr float OPEN_SHARE_OF_SCREEN = 3.0f / 5.0f;

void CGameConsole::OnConsoleInit()
{
	Console()->RegisterPrintCallback(ClientConsolePrintCallback, this);

	// The user pointer is the instance itself, so one callback serves both consoles. Those that
	// need the owner reach it through m_pGameConsole.
	const auto Register = [this](const char *pName, auto pfnCallback, CInstance &Target, const char *pHelp) {
		Console()->Register(pName, "", CONFLAG_CLIENT, pfnCallback, &Target, pHelp);
	};
	Register("toggle_local_console", ConToggle, m_LocalConsole, "Toggle local console");
	Register("toggle_remote_console", ConToggle, m_RemoteConsole, "Toggle remote console");
	Register("clear_local_console", ConClear, m_LocalConsole, "Clear local console");
	Register("clear_remote_console", ConClear, m_RemoteConsole, "Clear remote console");
	Register("dump_local_console", ConDump, m_LocalConsole, "Dump local console");
	Register("dump_remote_console", ConDump, m_RemoteConsole, "Dump remote console");
}

void CGameConsole::ClientConsolePrintCallback(const char *pLine, void *pUserData)
{
	static_cast<CGameConsole *>(pUserData)->m_LocalConsole.PrintLine(pLine);
}

void CGameConsole::ConToggle(IConsole::IResult *, void *pUserData)
{
	const CInstance *pTarget = static_cast<CInstance *>(pUserData);
	pTarget->m_pGameConsole->Toggle(pTarget->m_Type);
}

void CGameConsole::ConClear(IConsole::IResult *, void *pUserData)
{
	static_cast<CInstance *>(pUserData)->ClearBacklog();
}

void CGameConsole::ConDump(IConsole::IResult *, void *pUserData)
{
	const CInstance *pTarget = static_cast<CInstance *>(pUserData);
	pTarget->m_pGameConsole->Dump(pTarget->m_Type);
}

void CGameConsole::OnStateChange(int NewState, int)
{
	// What was meant for one server must not be sent to the next by accident.
	if(NewState == IClient::STATE_OFFLINE)
		m_RemoteConsole.ClearHistory();
}

void CGameConsole::PrintLine(int Type, const char *pLine)
{
	ConsoleOfType(Type).PrintLine(pLine);
}

void CGameConsole::Dump(int Type)
{
	char aTimestamp[20];
	str_timestamp(aTimestamp, sizeof(aTimestamp));
	char aFilename[IStorage::MAX_PATH_LENGTH];
	str_format(aFilename, sizeof(aFilename), "dumps/%s_dump_%s.txt",
		Type == CONSOLETYPE_REMOTE ? "remote_console" : "local_console", aTimestamp);

	CStagedFile File;
	if(!File.Open(Storage(), aFilename))
		return;
	// Goes from the oldest entry to the newest, so the file reads in the order of printing.
	const auto &Backlog = ConsoleOfType(Type).m_Backlog;
	for(CBacklogEntry *pEntry = Backlog.First(); pEntry; pEntry = Backlog.Next(pEntry))
		File.WriteLine(pEntry->Text());
	File.Commit();
}

bool CGameConsole::OnInput(IInput::CEvent Event)
{
	// Function keys pass through, so that a toggle bound to one of them can still close the
	// console. Other keys are kept even while it slides shut.
	if(m_ConsoleState == CONSOLE_CLOSED || (Event.m_Key >= KEY_F1 && Event.m_Key <= KEY_F15))
		return false;
	if(Event.m_Key == KEY_ESCAPE && (Event.m_Flags & IInput::FLAG_PRESS))
		Toggle(m_ConsoleType);
	else
		CurrentConsole().OnInput(Event);
	return true;
}

// Seconds since the first call.
float CGameConsole::TimeNow()
{
	static const int64_t s_TimeStart = time_get();
	// The difference is taken in whole ticks before the conversion, since a float couldn't hold a
	// large clock value exactly.
	return static_cast<float>(time_get() - s_TimeStart) / time_freq();
}

void CGameConsole::Toggle(int Type)
{
	// A console that is sliding shut doesn't count as showing, so toggling either one then opens
	// it again.
	const bool Showing = m_ConsoleState == CONSOLE_OPENING || m_ConsoleState == CONSOLE_OPEN;
	const bool Switching = Showing && Type != m_ConsoleType;
	m_ConsoleType = Type;
	if(Switching)
		return;

	// An animation that is turned round has only as far to go as it has come.
	m_StateChangeEnd = TimeNow() + m_StateChangeDuration * AnimationProgress();
	// The state may change only now, because AnimationProgress above still needed the old one.
	// Turned round after 0.03 of the 0.1 seconds, the progress is 0.3 and closing gets 0.03
	// seconds. It thus starts at 0.7 of its own way, at the same height.
	m_ConsoleState = Showing ? CONSOLE_CLOSING : CONSOLE_OPENING;
	m_pClient->m_pMenus->m_UseMouseButtons = Showing;
	if(Showing)
	{
		Input()->MouseModeRelative();
		m_pClient->OnRelease();
	}
	else
	{
		Input()->MouseModeAbsolute();
		// From here on OnInput keeps the key releases, so the controls are reset instead of
		// waiting for them.
		m_pClient->m_pControls->OnReset();
	}
}

// From 0 to 1, and 1 while nothing moves.
float CGameConsole::AnimationProgress() const
{
	// Toggle multiplies by this, so a start from rest gets the full duration.
	if(m_ConsoleState == CONSOLE_CLOSED || m_ConsoleState == CONSOLE_OPEN)
		return 1.0f;
	return std::clamp(1.0f - (m_StateChangeEnd - TimeNow()) / m_StateChangeDuration, 0.0f, 1.0f);
}

void CGameConsole::UpdateState()
{
	if(AnimationProgress() >= 1.0f)
	{
		if(m_ConsoleState == CONSOLE_OPENING)
			m_ConsoleState = CONSOLE_OPEN;
		else if(m_ConsoleState == CONSOLE_CLOSING)
			m_ConsoleState = CONSOLE_CLOSED;
	}
	// Toggle may leave the state at closing, which is why the state is tested again below before
	// the mouse is taken.
	if(m_ConsoleState == CONSOLE_OPEN && g_Config.m_ClEditor)
		Toggle(CONSOLETYPE_LOCAL);
	// In every frame, because the engine grabs the mouse when the window gets the focus back.
	if(m_ConsoleState == CONSOLE_OPEN)
		Input()->MouseModeAbsolute();
}

// A quarter circle: fast at the top of the screen, and slow near the full height.
float CGameConsole::HeightScale() const
{
	// Closing runs the same curve backwards. Half open gives acos(0.5), or 60 degrees, whose sine
	// is about 0.87 of the full height.
	const float Openness = m_ConsoleState == CONSOLE_CLOSING ? 1.0f - AnimationProgress() : AnimationProgress();
	return std::sin(std::acos(1.0f - Openness));
}

void CGameConsole::OnRender()
{
	UpdateState();
	// Done even while the console is closed, because the login can complete at that time too.
	m_RemoteConsole.ForgetPasswordAfterLogin();
	if(m_ConsoleState == CONSOLE_CLOSED)
		return;
	const CUIRect &Screen = UI()->MapScreen();
	Render(Screen.w, Screen.h * OPEN_SHARE_OF_SCREEN * HeightScale());
}
