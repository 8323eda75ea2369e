// The console behind IConsole. console.cpp keeps the commands and runs them, console_parser.cpp holds the syntax, and
// console_variables.cpp turns the configuration variables into commands.
#pragma once

#include "base/log.h"
#include "engine/console.h"
#include "engine/shared/heap.h"

class IStorage;
struct CConfigVariable;

class CConsole final : public IConsole
{
public:
	explicit CConsole(int FlagMask);

	const CConsoleCommand *GetCommandInfo(const char *pName, int FlagMask) const override;
	void PossibleCommands(
		const char *pText, int FlagMask, FPossibleCallback pfnCallback, void *pUserData) const override;
	void ParseArguments(int NumArguments, const char *const *ppArguments) override;
	void Register(const char *pName, const char *pParams, int Flags, FCommandCallback pfnCallback, void *pUserData,
		const char *pHelp) override;
	void Chain(const char *pName, FChainCallback pfnCallback, void *pUserData) override;
	void StoreCommands(bool Store) override;
	bool LineIsValid(const char *pLine) const override;
	void ExecuteLine(const char *pLine, bool = false) override;
	void ExecuteLineStroked(int Stroke, const char *pLine, bool = false) override;
	void ExecuteFile(const char *pFilename) override;
	void RegisterPrintCallback(FPrintCallback pfnCallback, void *pUserData) override;
	void Print(int Level, const char *pSystem, const char *pText) override;

private:
	// One statement, cut into words within its own copy of the text. Words are kept as offsets, so it copies as it is.
	class CResult final : public IResult
	{
	public:
		static constexpr int MAX_ARGUMENTS = 32;

		// Takes the first statement of the line. Returns where the next one starts, or null when none follows.
		const char *TakeStatement(const char *pLine);
		const char *Command() const { return m_aText + m_Command; }
		bool IsStrokeCommand() const { return Command()[0] == '+'; }
		bool ParseArguments(const char *pParams, int Stroke);

		int GetInteger(unsigned Index) const override;
		float GetFloat(unsigned Index) const override;
		const char *GetString(unsigned Index) const override;
		int NumArguments() const override { return m_NumArguments; }

	private:
		// The stroke's text lies behind the statement's terminator.
		static constexpr int STROKE_OFFSET = MAX_STATEMENT_LENGTH + 1;

		void AddArgument(const char *pArgument);

		char m_aText[STROKE_OFFSET + sizeof("0")] = "";
		int m_Command = 0;
		int m_ArgumentText = 0;
		int m_aArguments[MAX_ARGUMENTS] = {};
		int m_NumArguments = 0;
	};

	struct CQueuedCall
	{
		CQueuedCall *m_pNext;
		FCommandCallback m_pfnCallback;
		void *m_pUserData;
		CResult m_Result;
	};

	// Lives on the stack of the ExecuteFile call that it stands for.
	struct CRunningFile
	{
		const char *m_pFilename;
		const CRunningFile *m_pOuter;
	};

	struct CVariableBinding
	{
		CConsole *m_pConsole;
		const CConfigVariable *m_pVariable;
	};

	static void Con_Echo(IResult *pResult, void *pUserData);
	static void Con_Exec(IResult *pResult, void *pUserData);
	static void Con_IntegerVariable(IResult *pResult, void *pUserData);
	static void Con_StringVariable(IResult *pResult, void *pUserData);

	template<class T>
	static T *Keep(CHeap &Heap, const T &Value)
	{
		void *pMemory = Heap.Allocate(sizeof(T), alignof(T));
		dbg_assert(pMemory != nullptr, "out of memory");
		return new(pMemory) T(Value);
	}

	void RegisterVariables();
	CConsoleCommand *FindCommand(const char *pName, int FlagMask) const;
	void ExecuteStatements(int Stroke, const char *pLine);
	void ExecuteStatement(int Stroke, CResult &Result);
	void Enqueue(const CConsoleCommand &Command, const CResult &Result);
	bool IsRunning(const char *pFilename) const;

	int m_FlagMask;
	CHeap m_Records; // commands, chain links and variable bindings
	CConsoleCommand *m_pFirstCommand = nullptr; // the newest

	bool m_StoreCommands = true;
	CHeap m_QueueHeap;
	CQueuedCall *m_pFirstQueued = nullptr;
	CQueuedCall *m_pLastQueued = nullptr;

	IStorage *m_pStorage = nullptr;
	const CRunningFile *m_pRunningFile = nullptr; // the innermost

	FPrintCallback m_pfnPrintCallback = nullptr;
	void *m_pPrintUserData = nullptr;
};
