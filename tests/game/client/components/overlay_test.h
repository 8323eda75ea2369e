// The game client in a game other than a race, as the player "Ada", with a keyboard whose every stroke has reached the
// server and been answered by the time the call returns.
#pragma once

#include "game/tables/content.h"
#include "support/game/game_test.h"

#include <gmock/gmock.h>

class COverlayTest : public CGameTest
{
protected:
	static constexpr const char *RCON_PASSWORD = "sesame";

	void SetUp() override
	{
		ASSERT_TRUE(Start({"player_name Ada"}));
		// Nor a standard game type: the client leaves those at once when their tuning is the stand-in's.
		Server().m_Options.m_GameType = "Duel";
		Server().m_Options.m_RconPassword = RCON_PASSWORD;
		ASSERT_TRUE(JoinLayout());
	}

	void Exchange()
	{
		constexpr int ROUND_TRIP_MS = 200;
		PlayInput();
		RunFor(ROUND_TRIP_MS);
	}

	void Tap(int Key, int Times = 1)
	{
		for(int i = 0; i < Times; i++)
			Input().Tap(Key);
		Exchange();
	}

	void Type(const std::string &Text)
	{
		Input().Type(Text);
		Exchange();
	}

	void Enter(const std::string &Line)
	{
		Type(Line);
		Tap(KEY_RETURN);
	}

	void Command(const std::string &Line)
	{
		Execute(Line);
		Exchange();
	}

	// They get the client ids from 15 downwards.
	void AddPlayers(const std::vector<std::string> &Names)
	{
		for(const std::string &Name : Names)
			Server().AddScriptedPlayer(Name);
		Settle();
	}

	bool Shows(const std::string &Text) const { return TextRender().Shows(Text); }

	// The text that is drawn next after a label. After a prompt that is the input, up to the caret.
	std::string TextAfter(const std::string &Label) const
	{
		const std::vector<std::string> Shown = TextRender().Shown();
		const auto Last = std::find(Shown.rbegin(), Shown.rend(), Label);
		if(Last == Shown.rend() || Last == Shown.rbegin())
			return "(not shown)";
		return Last[-1] == "|" ? "" : Last[-1];
	}

	bool PlayDemoOfThisGame()
	{
		Execute("record clip");
		RunFor(5000);
		Execute("stoprecord");
		const bool Playing = !Client()->DemoPlayer_Play("demos/clip.demo", IStorage::TYPE_SAVE);
		RunFrames(5);
		return Playing;
	}
};
