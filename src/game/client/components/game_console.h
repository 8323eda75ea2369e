// The drop-down console. It shows one of two: the local console, which runs the program's own commands, and the
// remote console, which sends its lines to the server once the player has logged in there.
//
// Nothing that is typed is ever echoed, so the backlog and its dumps hold no password. Nor does the history.
#pragma once

#include "game/client/component.h"
#include "game/client/line_history.h"
#include "game/client/line_input.h"

struct CTextCursor;

class CGameConsole : public CComponent
{
public:
	enum
	{
		CONSOLETYPE_LOCAL,
		CONSOLETYPE_REMOTE,
	};

	void OnConsoleInit() override;
	void OnStateChange(int NewState, int OldState) override;
	void OnRender() override;
	bool OnInput(IInput::CEvent Event) override;

	void PrintLine(int Type, const char *pLine);
	// Opens or closes that console, or switches to it while the other one is showing.
	void Toggle(int Type);
	// Writes a backlog into the "dumps" folder.
	void Dump(int Type);

private:
	enum
	{
		CONSOLE_CLOSED,
		CONSOLE_OPENING,
		CONSOLE_OPEN,
		CONSOLE_CLOSING,
	};

	// The text follows it in the backlog's memory.
	struct CBacklogEntry
	{
		static constexpr int MAX_LENGTH = 255;

		float m_Height; // negative until it is first drawn

		char *Text() { return reinterpret_cast<char *>(this + 1); }
	};

	// game_console_instance.cpp
	class CInstance
	{
	public:
		CInstance(CGameConsole *pGameConsole, int Type);

		void OnInput(IInput::CEvent Event);
		void ExecuteLine(const char *pLine);
		void PrintLine(const char *pLine);
		void ClearBacklog();
		void ClearHistory() { m_History.Clear(); }

		// The remote console without rights, whatever the state of the connection.
		bool AsksForPassword() const;
		// Rights can arrive while a password is half typed, which must not then turn into a command.
		void ForgetPasswordAfterLogin();

		// Calls Visit(index, name) for each command that the input could be completed to, and returns their number.
		template<typename FVisit>
		int ForEachCandidate(FVisit Visit);

		CGameConsole *const m_pGameConsole;
		const int m_Type;

		CRingBuffer<CBacklogEntry, 64 * 1024, CRingBufferBase::FLAG_RECYCLE> m_Backlog;
		int m_BacklogActPage = 0; // 0 is the newest

		CLineInput m_Input;
		const CConsoleCommand *m_pCommandInfo = nullptr; // of the input's first word

		char m_aCompletionBuffer[128] = ""; // the input as it was before the first Tab
		int m_CompletionChosen = -1; // the index of the candidate that is in the input
		float m_CompletionRenderOffset = 0.0f;

	private:
		void OnKeyPress(IInput::CEvent Event);
		void Submit();
		void CompleteCommand();
		void RestartCompletion();
		void LookUpCommand();

		const int m_CompletionFlagmask;
		int m_CompletionEnumerationCount = 0;
		CLineHistory m_History;
		bool m_InputIsPassword = false;
	};

	// game_console.cpp
	static void ClientConsolePrintCallback(const char *pLine, void *pUserData);
	static void ConToggle(IConsole::IResult *pResult, void *pUserData);
	static void ConClear(IConsole::IResult *pResult, void *pUserData);
	static void ConDump(IConsole::IResult *pResult, void *pUserData);
	static float TimeNow();
	CInstance &ConsoleOfType(int Type) { return Type == CONSOLETYPE_REMOTE ? m_RemoteConsole : m_LocalConsole; }
	CInstance &CurrentConsole() { return ConsoleOfType(m_ConsoleType); }
	float AnimationProgress() const;
	void UpdateState();
	float HeightScale() const;

	// game_console_render.cpp
	void Render(float Width, float Height);
	void RenderBackground(float Width, float Height) const;
	void RenderShadow(float Top, float Width, float TopAlpha, float BottomAlpha) const;
	const char *Prompt() const;
	float RenderInput(float Width, float PromptTop);
	void RenderCandidates(float Width, float Top);
	void RenderChosenCandidate(CTextCursor *pCursor, const char *pName, float Width);
	void RenderCandidate(CTextCursor *pCursor, const char *pName);
	void RenderHelp(CTextCursor *pCursor, const CConsoleCommand &Command) const;
	float EntryHeight(CBacklogEntry *pEntry, float LineWidth) const;
	CBacklogEntry *NextPage(CBacklogEntry *pNewest, float LineWidth, float Bottom);
	void RenderBacklog(float LineWidth, float Bottom);
	void RenderHeading(float Width);

	CInstance m_LocalConsole{this, CONSOLETYPE_LOCAL};
	CInstance m_RemoteConsole{this, CONSOLETYPE_REMOTE};

	int m_ConsoleType = CONSOLETYPE_LOCAL;
	int m_ConsoleState = CONSOLE_CLOSED;
	float m_StateChangeEnd = 0.0f; // by TimeNow
	const float m_StateChangeDuration = 0.1f;
};

template<typename FVisit>
int CGameConsole::CInstance::ForEachCandidate(FVisit Visit)
{
	m_CompletionEnumerationCount = 0;
	auto Count = [&](const char *pName) { Visit(m_CompletionEnumerationCount++, pName); };
	m_pGameConsole->Console()->PossibleCommands(
		m_aCompletionBuffer, m_CompletionFlagmask,
		[](const char *pName, void *pCount) { (*static_cast<decltype(Count) *>(pCount))(pName); }, &Count);
	return m_CompletionEnumerationCount;
}
