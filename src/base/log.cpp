/*
 * Formats each message once on the stack and passes the finished line to a fixed table of function
 * pointers. The built-in loggers are lambdas without captures, so the file logger finds its stream
 * through a global. They flush after each line, which gets an assertion's text out before the
 * abort.
 */
#include "base/log.h"

#include "base/clock.h"
#include "base/io.h"
#include "base/str.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>

static constexpr int MAX_LOGGERS = 16;
static constexpr int LINE_SIZE = 4096;

static FLogger gs_apfnLoggers[MAX_LOGGERS];
static std::atomic<int> gs_NumLoggers;
static std::atomic<IOINTERNAL *> gs_pLogFile;

void dbg_msg(const char *pSystem, const char *pFormat, ...)
{
	char aLine[LINE_SIZE];
	str_format(aLine, sizeof(aLine), "[%08x][%s]: ", static_cast<unsigned>(time_timestamp()), pSystem);
	const int Used = str_length(aLine);

	va_list Args;
	va_start(Args, pFormat);
	// The text gets what the prefix leaves: "net" makes a prefix of 17 characters, so 4079 bytes
	// remain, terminator included.
	str_format_list(aLine + Used, LINE_SIZE - Used, pFormat, Args);
	va_end(Args);

	const int NumLoggers = gs_NumLoggers;
	for(int i = 0; i < NumLoggers; i++)
		gs_apfnLoggers[i](aLine);
}

int dbg_logger(FLogger pfnLogger)
{
	if(gs_NumLoggers == MAX_LOGGERS)
		return MAX_LOGGERS;
	// The slot is filled before the count grows, so a thread that is logging meanwhile doesn't
	// call an empty slot.
	gs_apfnLoggers[gs_NumLoggers] = pfnLogger;
	return ++gs_NumLoggers;
}

static void RegisterOnce(FLogger pfnLogger)
{
	if(std::count(gs_apfnLoggers, gs_apfnLoggers + gs_NumLoggers, pfnLogger) == 0)
		dbg_logger(pfnLogger);
}

// One write for the line and its end, so that the lines of two threads never mix.
static void WriteLine(IOINTERNAL *pFile, const char *pLine)
{
	// A full line has 4095 characters; the line end and the terminator bring it to 4097.
	char aText[LINE_SIZE + 1];
	io_write(pFile, aText, str_format(aText, sizeof(aText), "%s\n", pLine));
	io_flush(pFile);
}

void dbg_logger_stdout()
{
	RegisterOnce([](const char *pLine) { WriteLine(io_stdout(), pLine); });
}

void dbg_logger_debugger()
{
	// Debuggers on this platform have no channel of their own.
	RegisterOnce([](const char *) {});
}

void dbg_logger_file(const char *pPath)
{
	IOINTERNAL *pFile = io_open(pPath, IO_WRITE);
	if(!pFile)
	{
		dbg_msg("dbg/logger", "failed to open '%s' for logging", pPath);
		return;
	}
	// Set before registration, because the logger reads it on its first line.
	gs_pLogFile = pFile;
	RegisterOnce([](const char *pLine) { WriteLine(gs_pLogFile, pLine); });
}

void dbg_break()
{
	std::abort();
}

void dbg_assert_failed(const char *pFile, int Line, const char *pMessage)
{
	dbg_msg("assert", "%s(%d): %s", pFile, Line, pMessage);
	dbg_break();
}
