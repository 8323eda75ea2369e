// Log lines and assertions. A line goes to every registered logger in the order of registration. Any thread may
// log; only the main thread registers loggers.
#pragma once

// Receives one finished line, without a line end.
using FLogger = void (*)(const char *pLine);

// Logs "[time][system]: text", cut to 4095 bytes.
[[gnu::format(printf, 2, 3)]] void dbg_msg(const char *pSystem, const char *pFormat, ...);

// Returns the number of loggers. There is room for 16; further ones are ignored.
int dbg_logger(FLogger pfnLogger);

// The built-in loggers. Each is registered at most once.
void dbg_logger_stdout();
void dbg_logger_debugger();
void dbg_logger_file(const char *pPath);

// Ends the process at once with a failure status. Nothing is shut down and nothing is saved.
[[noreturn]] void dbg_break();

[[noreturn]] void dbg_assert_failed(const char *pFile, int Line, const char *pMessage);

inline void dbg_assert_imp(const char *pFile, int Line, bool Test, const char *pMessage)
{
	if(!Test) [[unlikely]]
		dbg_assert_failed(pFile, Line, pMessage);
}

// For misuse of the program's own interfaces, never for outside data. Active in every build.
#define dbg_assert(Test, pMessage) dbg_assert_imp(__FILE__, __LINE__, static_cast<bool>(Test), pMessage)
