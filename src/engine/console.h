// The program's one command interpreter. Settings files, the command line, the local console and the key bindings
// all hand it lines of statements, and every configuration variable is one of its commands.
//
// A command's parameter pattern has one letter per argument: 'i' an integer, 'f' a float, 's' a word, 'r' the rest of
// the statement; everything behind a '?' is optional. A command whose name begins with '+' runs on both the press and
// the release of a key and gets the stroke, "1" or "0", as an extra first argument.
#pragma once

#include "engine/kernel.h"

enum
{
	CONFLAG_SAVE = 1, // a variable that is written to the settings file
	CONFLAG_CLIENT = 2,
	CONFLAG_SERVER = 4,
	CONFLAG_STORE = 8, // a command that is held back until the run loop starts
};

struct CConsoleCommand;

class IConsole : public IInterface
{
public:
	static constexpr const char *INTERFACE_NAME = "console";

	// A longer statement is cut to this many bytes before it is parsed.
	static constexpr int MAX_STATEMENT_LENGTH = 1024;

	enum
	{
		LEVEL_STANDARD = 0,
		LEVEL_INFO = 1,
		LEVEL_DEBUG = 2,
	};

	// The arguments of one statement. One that was not given reads as 0 or as the empty string.
	class IResult
	{
	public:
		virtual ~IResult() = default;
		virtual int GetInteger(unsigned Index) const = 0;
		virtual float GetFloat(unsigned Index) const = 0;
		virtual const char *GetString(unsigned Index) const = 0;
		virtual int NumArguments() const = 0;
	};

	using FCommandCallback = void (*)(IResult *pResult, void *pUserData);
	using FChainCallback = void (*)(
		IResult *pResult, void *pUserData, FCommandCallback pfnWrapped, void *pWrappedUserData);
	using FPossibleCallback = void (*)(const char *pName, void *pUserData);
	using FPrintCallback = void (*)(const char *pLine, void *pUserData);

	// The newest command of this name, in any case, that has one of the flags; null when there is none.
	virtual const CConsoleCommand *GetCommandInfo(const char *pName, int FlagMask) const = 0;
	// Reports every command that has one of the flags and whose name contains the text, newest first.
	virtual void PossibleCommands(
		const char *pText, int FlagMask, FPossibleCallback pfnCallback, void *pUserData) const = 0;

	// Runs the program's command line, given without the program's own path.
	virtual void ParseArguments(int NumArguments, const char *const *ppArguments) = 0;

	// The three texts are not copied. A command hides any earlier one of the same name.
	virtual void Register(const char *pName, const char *pParams, int Flags, FCommandCallback pfnCallback,
		void *pUserData, const char *pHelp) = 0;
	// Puts a callback in front of a command. It decides whether and when the command itself runs.
	virtual void Chain(const char *pName, FChainCallback pfnCallback, void *pUserData) = 0;
	// While on, as it is at first, CONFLAG_STORE commands are queued. Switching it off runs them.
	virtual void StoreCommands(bool Store) = 0;

	virtual bool LineIsValid(const char *pLine) const = 0;
	// Runs the line as a key press followed by its release. The trailing flag has no effect, here or below.
	virtual void ExecuteLine(const char *pLine, bool = false) = 0;
	// Stroke is 1 for a press and 0 for a release. The line may be changed or freed by the commands in it.
	virtual void ExecuteLineStroked(int Stroke, const char *pLine, bool = false) = 0;
	virtual void ExecuteFile(const char *pFilename) = 0;

	// There is one receiver; it gets the lines whose level is at most console_output_level.
	virtual void RegisterPrintCallback(FPrintCallback pfnCallback, void *pUserData) = 0;
	// Every print is logged, whatever its level.
	virtual void Print(int Level, const char *pSystem, const char *pText) = 0;
	[[gnu::format(printf, 4, 5)]] void Printf(int Level, const char *pSystem, const char *pFormat, ...);
};

struct CConsoleCommand
{
	const char *m_pName;
	const char *m_pHelp;
	const char *m_pParams;
	CConsoleCommand *m_pNext;
	int m_Flags;
	IConsole::FCommandCallback m_pfnCallback;
	void *m_pUserData;
};

// The console executes only the commands that have one of the flags in the mask.
std::unique_ptr<IConsole> CreateConsole(int FlagMask);
