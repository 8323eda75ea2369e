/*
 * Keeps a list of named commands and runs lines of text against it. A line is split into
 * statements, and each one is looked up, parsed against the command's parameter string and then
 * either called at once or queued. Calls of CONFLAG_STORE commands wait until StoreCommands(false)
 * runs them in order. Files and program arguments go through the same path, line by line. Chain
 * wraps a callback in place, so the command must be registered first.
 */
#include "engine/shared/console.h"

#include "base/str.h"
#include "engine/shared/config.h"
#include "engine/shared/line_reader.h"
#include "engine/storage.h"

#include <cstdarg>

namespace
{
// What the command held before it was chained, beside the callback that now stands in front of it.
// That callback is handed the wrapped one and decides whether to call it.
struct CConsoleChainLink
{
	IConsole::FChainCallback m_pfnCallback;
	void *m_pUserData;
	IConsole::FCommandCallback m_pfnWrapped;
	void *m_pWrappedUserData;
};
} // namespace

static void CallChainLink(IConsole::IResult *pResult, void *pUserData)
{
	const CConsoleChainLink *pLink = static_cast<CConsoleChainLink *>(pUserData);
	pLink->m_pfnCallback(pResult, pLink->m_pUserData, pLink->m_pfnWrapped, pLink->m_pWrappedUserData);
}

// A running line may overwrite itself, as a binding does that rebinds its own key.
static std::unique_ptr<char[]> CopyLine(const char *pLine)
{
	return str_duplicate(pLine ? pLine : "");
}

CConsole::CConsole(int FlagMask) : m_FlagMask(FlagMask)
{
	Register("echo", "r", CONFLAG_CLIENT | CONFLAG_SERVER, Con_Echo, this, "Echo the text");
	Register("exec", "r", CONFLAG_CLIENT | CONFLAG_SERVER, Con_Exec, this, "Execute the specified file");
	RegisterVariables();
}

void CConsole::Con_Echo(IResult *pResult, void *pUserData)
{
	static_cast<CConsole *>(pUserData)->Print(LEVEL_STANDARD, "Console", pResult->GetString(0));
}

void CConsole::Con_Exec(IResult *pResult, void *pUserData)
{
	static_cast<CConsole *>(pUserData)->ExecuteFile(pResult->GetString(0));
}

// The list runs from the newest to the oldest, so of two commands with the same name and a
// matching flag the later registration wins.
CConsoleCommand *CConsole::FindCommand(const char *pName, int FlagMask) const
{
	for(CConsoleCommand *pCommand = m_pFirstCommand; pCommand; pCommand = pCommand->m_pNext)
	{
		if((pCommand->m_Flags & FlagMask) && str_comp_nocase(pCommand->m_pName, pName) == 0)
			return pCommand;
	}
	return nullptr;
}

const CConsoleCommand *CConsole::GetCommandInfo(const char *pName, int FlagMask) const
{
	return FindCommand(pName, FlagMask);
}

void CConsole::PossibleCommands(const char *pText, int FlagMask, FPossibleCallback pfnCallback, void *pUserData) const
{
	for(const CConsoleCommand *pCommand = m_pFirstCommand; pCommand; pCommand = pCommand->m_pNext)
	{
		if((pCommand->m_Flags & FlagMask) && str_find_nocase(pCommand->m_pName, pText))
			pfnCallback(pCommand->m_pName, pUserData);
	}
}

void CConsole::Register(
	const char *pName, const char *pParams, int Flags, FCommandCallback pfnCallback, void *pUserData, const char *pHelp)
{
	// One place stays free for the stroke that a '+' command gets as its first argument: 31
	// letters and the stroke fill all 32.
	dbg_assert(str_length(pParams) < CResult::MAX_ARGUMENTS, "too many command parameters");
	m_pFirstCommand =
		Keep(m_Records, CConsoleCommand{pName, pHelp, pParams, m_pFirstCommand, Flags, pfnCallback, pUserData});
}

void CConsole::Chain(const char *pName, FChainCallback pfnCallback, void *pUserData)
{
	CConsoleCommand *pCommand = FindCommand(pName, m_FlagMask);
	if(!pCommand)
	{
		Printf(LEVEL_DEBUG, "console", "failed to chain '%s'", pName);
		return;
	}
	// The link takes the old callback and user data before both are replaced. Chaining twice nests
	// the links, and the callback added last runs first.
	pCommand->m_pUserData =
		Keep(m_Records, CConsoleChainLink{pfnCallback, pUserData, pCommand->m_pfnCallback, pCommand->m_pUserData});
	pCommand->m_pfnCallback = CallChainLink;
}

void CConsole::Enqueue(const CConsoleCommand &Command, const CResult &Result)
{
	// The callback and the parsed words are copied, because the caller's Result is gone by the
	// time the queue runs.
	CQueuedCall *pCall = Keep(m_QueueHeap, CQueuedCall{nullptr, Command.m_pfnCallback, Command.m_pUserData, Result});
	(m_pLastQueued ? m_pLastQueued->m_pNext : m_pFirstQueued) = pCall;
	m_pLastQueued = pCall;
}

void CConsole::StoreCommands(bool Store)
{
	if(!Store)
	{
		// A call may queue another one while storing is still on. It is appended to this list and
		// reached by the same loop, because m_pNext is read after the callback returns.
		for(CQueuedCall *pCall = m_pFirstQueued; pCall; pCall = pCall->m_pNext)
			pCall->m_pfnCallback(&pCall->m_Result, pCall->m_pUserData);
		m_QueueHeap.Reset();
		m_pFirstQueued = m_pLastQueued = nullptr;
	}
	m_StoreCommands = Store;
}

// Runs nothing. Each statement must name a known command and satisfy its parameters, so "echo
// a;;echo b" fails on its empty middle, while a single ';' at the very end is accepted.
bool CConsole::LineIsValid(const char *pLine) const
{
	if(!pLine || !*pLine)
		return false;
	while(pLine)
	{
		CResult Result;
		pLine = Result.TakeStatement(pLine);
		const CConsoleCommand *pCommand = FindCommand(Result.Command(), m_FlagMask);
		if(!pCommand || !Result.ParseArguments(pCommand->m_pParams, 1))
			return false;
	}
	return true;
}

void CConsole::ExecuteLine(const char *pLine, bool)
{
	const auto pCopy = CopyLine(pLine);
	// The press goes first and the release second, so a '+' command gets 1 and then 0, while other
	// commands run only in the first pass.
	ExecuteStatements(1, pCopy.get());
	ExecuteStatements(0, pCopy.get());
}

void CConsole::ExecuteLineStroked(int Stroke, const char *pLine, bool)
{
	ExecuteStatements(Stroke, CopyLine(pLine).get());
}

void CConsole::ExecuteStatements(int Stroke, const char *pLine)
{
	while(pLine && *pLine)
	{
		CResult Result;
		pLine = Result.TakeStatement(pLine);
		ExecuteStatement(Stroke, Result);
	}
}

void CConsole::ExecuteStatement(int Stroke, CResult &Result)
{
	const CConsoleCommand *pCommand = FindCommand(Result.Command(), m_FlagMask);
	if(!pCommand)
	{
		// An empty statement, and so a line that is only a comment, is reported like any unknown command.
		if(Stroke)
			Printf(LEVEL_STANDARD, "Console", "No such command: %s.", Result.Command());
		return;
	}
	if(!Stroke && !Result.IsStrokeCommand())
		return;

	if(!Result.ParseArguments(pCommand->m_pParams, Stroke))
		Printf(LEVEL_STANDARD, "Console", "Invalid arguments... Usage: %s %s", pCommand->m_pName, pCommand->m_pParams);
	else if(m_StoreCommands && (pCommand->m_Flags & CONFLAG_STORE))
		Enqueue(*pCommand, Result);
	else
		pCommand->m_pfnCallback(&Result, pCommand->m_pUserData);
}

// Follows the ExecuteFile calls from the innermost outwards. If a.cfg runs b.cfg and that runs
// a.cfg, the inner request is dropped without a message. The same file may still run twice in a
// row.
bool CConsole::IsRunning(const char *pFilename) const
{
	for(const CRunningFile *pFile = m_pRunningFile; pFile; pFile = pFile->m_pOuter)
	{
		if(str_comp(pFile->m_pFilename, pFilename) == 0)
			return true;
	}
	return false;
}

void CConsole::ExecuteFile(const char *pFilename)
{
	if(IsRunning(pFilename))
		return;
	if(!m_pStorage && Kernel())
		m_pStorage = Kernel()->RequestInterface<IStorage>();
	if(!m_pStorage)
		return;

	const io_ptr pFile(m_pStorage->OpenFile(pFilename, IO_READ, IStorage::TYPE_ALL));
	if(!pFile)
	{
		Printf(LEVEL_STANDARD, "console", "failed to open '%s'", pFilename);
		return;
	}
	Printf(LEVEL_STANDARD, "console", "executing '%s'", pFilename);

	const CRunningFile ThisFile = {pFilename, m_pRunningFile};
	m_pRunningFile = &ThisFile;
	CLineReader Reader;
	Reader.Init(pFile.get());
	while(const char *pLine = Reader.Get())
		ExecuteLine(pLine);
	// ThisFile dies with this call, so the list must let go of it first.
	m_pRunningFile = ThisFile.m_pOuter;
}

void CConsole::ParseArguments(int NumArguments, const char *const *ppArguments)
{
	for(int i = 0; i < NumArguments; i++)
	{
		const char *pArgument = ppArguments[i];
		if(str_comp(pArgument, "-f") == 0)
		{
			// A "-f" at the very end has no file name and is ignored.
			if(++i < NumArguments)
				ExecuteFile(ppArguments[i]);
		}
		else if(str_comp(pArgument, "-s") != 0 && str_comp(pArgument, "--silent") != 0)
			ExecuteLine(pArgument);
	}
}

void CConsole::RegisterPrintCallback(FPrintCallback pfnCallback, void *pUserData)
{
	m_pfnPrintCallback = pfnCallback;
	m_pPrintUserData = pUserData;
}

void CConsole::Print(int Level, const char *pSystem, const char *pText)
{
	// The log gets the message at any level, the callback only up to the configured one. The text
	// is an argument to "%s", so a percent sign in it isn't read as a format.
	dbg_msg(pSystem, "%s", pText);
	if(m_pfnPrintCallback && Level <= g_Config.m_ConsoleOutputLevel)
	{
		char aLine[1024];
		str_format(aLine, sizeof(aLine), "[%s]: %s", pSystem, pText);
		m_pfnPrintCallback(aLine, m_pPrintUserData);
	}
}

void IConsole::Printf(int Level, const char *pSystem, const char *pFormat, ...)
{
	char aText[2 * MAX_STATEMENT_LENGTH];
	va_list Arguments;
	va_start(Arguments, pFormat);
	str_format_list(aText, sizeof(aText), pFormat, Arguments);
	va_end(Arguments);
	Print(Level, pSystem, aText);
}

std::unique_ptr<IConsole> CreateConsole(int FlagMask)
{
	return std::make_unique<CConsole>(FlagMask);
}
