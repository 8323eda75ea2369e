// The chat in the lower left corner: the lines that the server passes on, and the line that the player is typing,
// with its history and the completion of names by the Tab key.
#pragma once

#include "game/client/component.h"
#include "game/client/line_history.h"
#include "game/client/line_input.h"

struct CTextCursor;

class CChat : public CComponent
{
public:
	void OnConsoleInit() override;
	void OnStateChange(int NewState, int OldState) override;
	void OnReset() override;
	void OnRelease() override { m_Show = false; }
	void OnRender() override;
	void OnMessage(int MsgId, const void *pRawMsg) override;
	bool OnInput(IInput::CEvent Event) override;

	// Whether the player is typing.
	bool IsActive() const { return m_Mode != MODE_NONE; }

	// In these three, Team is non-zero for the team's own chat. The client id -1 is the server.
	void AddLine(int ClientID, int Team, const char *pText);
	void EnableMode(int Team);
	void Say(int Team, const char *pText);

private:
	static constexpr int MAX_LINES = 25;
	static constexpr int SERVER_ID = -1;
	static constexpr int NAMECOLOR_DEFAULT = -2; // the other colours are team numbers
	static constexpr float NOT_MEASURED = -1.0f;

	enum
	{
		MODE_NONE,
		MODE_ALL,
		MODE_TEAM,
	};

	enum
	{
		LAYOUT_NORMAL,
		LAYOUT_BESIDE_SCOREBOARD,
		NUM_LAYOUTS,
	};

	struct CLine
	{
		int64_t m_Time = 0; // 0 for an empty slot
		float m_YOffset[NUM_LAYOUTS] = {NOT_MEASURED, NOT_MEASURED}; // the height
		int m_ClientID = SERVER_ID;
		int m_Team = 0;
		int m_NameColor = NAMECOLOR_DEFAULT;
		char m_aName[64] = "";
		char m_aText[512] = ""; // what follows the name, from the colon on
		bool m_Highlighted = false; // it names the local player

		vec3 NameColor() const;
		vec3 TextColor() const;
	};

	// chat.cpp
	static void ConSay(IConsole::IResult *pResult, void *pUserData);
	static void ConSayTeam(IConsole::IResult *pResult, void *pUserData);
	static void ConChat(IConsole::IResult *pResult, void *pUserData);
	static void ConShowChat(IConsole::IResult *pResult, void *pUserData);
	const CLine &StoreLine(int ClientID, int Team, const char *pText);
	int NameColorOf(int ClientID) const;
	void Edit(IInput::CEvent Event);
	void Submit();
	void Close();
	void CompleteName();
	void TakeWordAtCaret();
	void ReplaceWord(const char *pName);

	// chat_render.cpp
	void RenderInput(float ScreenWidth);
	void ScrollToCaret(const CTextCursor &Start);
	void RenderLines();
	float MeasureLine(const CLine &Line, float LineWidth) const;
	void RenderLine(const CLine &Line, float y, float LineWidth, float Alpha) const;

	CLine m_aLines[MAX_LINES]; // a ring
	int m_CurrentLine = 0; // the newest
	bool m_Show = false; // old lines too

	int m_Mode = MODE_NONE;
	CLineInput m_Input;
	CLineHistory m_History;

	// A long input scrolls.
	int m_ChatStringOffset = 0; // the first byte shown
	bool m_InputUpdate = false; // that offset is out of date
	int m_OldChatStringLength = 0; // before the last edit

	int m_CompletionChosen = -1; // a client id, or -1 while nothing is being completed
	char m_aCompletionBuffer[CLineInput::BUFFER_SIZE] = ""; // the word as it was typed
	int m_PlaceholderOffset = 0; // where that word, or the name put in its place, is in the input
	int m_PlaceholderLength = 0;
};
