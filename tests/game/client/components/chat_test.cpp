/*
 * Tests the chat from the keyboard to the server and from the server to the screen. Typing goes
 * through simulated keys and is judged by the drawn input line or by what the server received.
 * Incoming lines are delivered as network messages and judged by their drawn text, colour, log
 * entry and sound. Added players get client IDs from 15 downwards, and the local player is Ada
 * with ID 0.
 */
#include "game/client/components/chat.h"

#include "overlay_test.h"

using testing::ElementsAre;

namespace
{
constexpr int SERVER = -1;

class CChatTest : public COverlayTest
{
protected:
	void Hear(int ClientID, const std::string &Text, int Team = 0)
	{
		Deliver(CNetMsg_Sv_Chat{Team, ClientID, Text.c_str()});
	}

	bool IsTyping() const { return Game().m_pChat->IsActive(); }
	// Gives the input as far as the caret, because the text behind the caret is drawn separately.
	std::string Typed() const { return TextAfter(": "); }

	int NumSounds(int Set) const
	{
		int Count = 0;
		// A sound set has several takes and any of them may have been played, so the counts are
		// added up.
		for(const SOUND &Take : g_pData->m_aSounds[Set].m_Sounds)
			Count += Sound().CountPlayed(Take.m_pFilename);
		return Count;
	}

	vec4 ColorOf(const std::string &Text) const
	{
		const CDrawnText *pText = TextRender().Find(Text);
		return pText ? pText->m_Color : vec4();
	}
};
} // namespace

TEST_F(CChatTest, SendsWhatIsTypedAndKeepsTheKeysFromTheGame)
{
	Input().Press(KEY_D);
	Tap(KEY_T);
	EXPECT_TRUE(Shows("All"));
	EXPECT_EQ(Typed(), "");
	// The key went down before the chat opened and comes up while it is open. The direction below
	// is 0 only if the game does not keep it pressed.
	Input().Release(KEY_D);
	Type("a day");
	EXPECT_TRUE(Local().m_Core.m_Input.m_PlayerFlags & PLAYERFLAG_CHATTING);
	// Opening the chat again keeps both the text and the mode: the line still goes to all, in
	// white and not in the team's green.
	Command("chat team");
	EXPECT_EQ(Typed(), "a day");
	Tap(KEY_RETURN);
	EXPECT_EQ(ColorOf(": a day"), vec4(1, 1, 1, 1));
	EXPECT_EQ(Local().m_Core.m_Input.m_Direction, 0);

	Tap(KEY_Y);
	Enter("to us");
	EXPECT_EQ(ColorOf(": to us"), vec4(0.65f, 1, 0.65f, 1));

	Tap(KEY_T);
	Enter("");
	EXPECT_FALSE(IsTyping());
	Tap(KEY_T);
	Type("never mind");
	Tap(KEY_ESCAPE);
	EXPECT_FALSE(IsTyping());
	// A percent sign must arrive as typed, not be taken as a format.
	Command("say 100%s");
	EXPECT_THAT(Server().Chat(), ElementsAre("Ada: a day", "Ada: to us", "Ada: 100%s"));
}

TEST_F(CChatTest, HistoryStopsAtTheOldestLineAndEndsInAnEmptyOne)
{
	for(const char *pLine : {"first", "", "second"})
	{
		Tap(KEY_T);
		Enter(pLine);
	}
	Tap(KEY_T);
	Type("draft");
	// Down from the draft discards it. The empty line that was entered has no place in the
	// history, and Up stays on "first" once it is there.
	const std::pair<int, const char *> aSteps[] = {
		{KEY_DOWN, ""}, {KEY_UP, "second"}, {KEY_UP, "first"}, {KEY_UP, "first"}, {KEY_DOWN, "second"}, {KEY_DOWN, ""}};
	for(const auto &[Key, pExpected] : aSteps)
	{
		Tap(Key);
		EXPECT_EQ(Typed(), pExpected);
	}
}

TEST_F(CChatTest, TabCyclesThroughTheNamesThatContainTheWordAtTheCaret)
{
	AddPlayers({"Robin", "Cy", "Bob the Bold"});
	Tap(KEY_T);
	Type("hi OB there");
	// Puts the caret between O and B, so the whole word around it is replaced. It matches in any
	// case and anywhere in a name, and Bob the Bold comes first with ID 13 before Robin's 15.
	Tap(KEY_LEFT, 7);
	for(const char *pExpected : {"hi Bob the Bold", "hi Robin", "hi Bob the Bold"})
	{
		Tap(KEY_TAB);
		EXPECT_EQ(Typed(), pExpected);
	}
	// At the end the word is "there", which no name contains, so Tab changes nothing.
	Tap(KEY_END);
	Tap(KEY_TAB);
	Tap(KEY_RETURN);
	EXPECT_THAT(Server().Chat(), ElementsAre("Ada: hi Bob the Bold there"));
}

TEST_F(CChatTest, CompletionAtTheEndOfAFullLineIsCut)
{
	AddPlayers({"Quentin", "Quincy the Long"});
	const std::string Filler = std::string(250, 'x') + " ";
	Tap(KEY_T);
	Type(Filler + "q");
	// The second Tab must go on from the typed "q" and not from the first name, which was cut. The
	// filler's 251 characters leave room for 4 more, 255 in all.
	Tap(KEY_TAB, 2);
	Tap(KEY_RETURN);
	EXPECT_THAT(Server().Chat(), ElementsAre("Ada: " + Filler + "Quen"));
}

TEST_F(CChatTest, LongInputScrollsByWholeCharactersAndKeepsTheCaretInView)
{
	std::string Text = "start";
	// Two bytes each in UTF-8, so a view that scrolled by bytes could start in the middle of one.
	for(int i = 0; i < 120; i++)
		Text += "é";
	Tap(KEY_T);
	Type(Text + "end");
	EXPECT_TRUE(Typed().starts_with("é") && Typed().ends_with("end") && Shows("|"));
	for(int i = 0; i < 4; i++)
	{
		Tap(KEY_BACKSPACE);
		EXPECT_TRUE(Typed().starts_with("é") && Shows("|"));
	}
	Tap(KEY_HOME);
	EXPECT_TRUE(TextRender().ShowsContaining("start"));

	Tap(KEY_END);
	Tap(KEY_ESCAPE);
	// The next input starts empty and must not inherit the scroll position of the long one.
	Execute("chat all");
	RunFrames(1);
	EXPECT_EQ(Typed(), "");
}

TEST_F(CChatTest, EachPieceOfAMessageIsALineUnderTheSendersNameWithOneSound)
{
	AddPlayers({"Bob"});
	// The name matches in any case. The third piece begins like a server line, but stays under
	// Bob's name.
	Hear(15, "one\nhello aDA\n*** three");
	EXPECT_TRUE(Log().Has("[chat]: Bob: one") && Log().Has("[chat]: Bob: *** three"));
	EXPECT_EQ(ColorOf(": hello aDA"), vec4(1, 0.5f, 0.5f, 1));
	EXPECT_LT(TextRender().Find(": one")->m_Bounds.m_Min.y, TextRender().Find(": *** three")->m_Bounds.m_Min.y);
	EXPECT_EQ(NumSounds(SOUND_CHAT_HIGHLIGHT), 1);
	EXPECT_EQ(NumSounds(SOUND_CHAT_CLIENT), 0);

	Hear(SERVER, std::string(1000, 'x') + "\nAda wins");
	EXPECT_TRUE(Log().Has("[chat]: *** Ada wins"));
	EXPECT_EQ(NumSounds(SOUND_CHAT_SERVER), 1);
}

TEST_F(CChatTest, NamesShowTheTeamOnlyInTeamGames)
{
	AddPlayers({"Bob", "Cy"});
	// Nameplates draw the same names, and ColorOf could find one of those instead.
	Execute("cl_nameplates 0");
	Server().SetTeam(*Server().Player(15), TEAM_BLUE);
	Server().SetTeam(*Server().Player(14), TEAM_SPECTATORS);
	Settle();
	Hear(15, "alone");
	Hear(14, "watching");
	EXPECT_EQ(ColorOf("Bob"), vec4(0.8f, 0.8f, 0.8f, 1));
	EXPECT_EQ(ColorOf("Cy"), vec4(0.75f, 0.5f, 0.75f, 1));

	Server().m_Options.m_GameFlags = GAMEFLAG_TEAMS;
	// Lets the earlier lines expire, so that the only "Bob" found is the new one.
	RunFor(17000);
	Hear(15, "together");
	EXPECT_EQ(ColorOf("Bob"), vec4(0.7f, 0.7f, 1, 1));
}

TEST_F(CChatTest, DropsNamelessAndIgnoredSendersAndTheRaceServersAnnouncements)
{
	AddPlayers({"Bob"});
	Game().m_aClients[15].m_ChatIgnore = true;
	Hear(15, "ignored");
	Hear(7, "nobody");
	EXPECT_FALSE(Log().Has("[chat]"));
	EXPECT_EQ(NumSounds(SOUND_CHAT_CLIENT), 0);

	Hear(SERVER, "New record: 1");
	Game().m_IsRace = true;
	Hear(SERVER, "New record: 2");
	Hear(SERVER, "Bob finished in: no time");
	// The same words from a player are kept even in a race; only the server's are dropped.
	Hear(0, "New record: 3");
	EXPECT_EQ(Log().Count("[chat]"), 2);
	EXPECT_TRUE(Shows("New record: 1") && Shows(": New record: 3"));
}

TEST_F(CChatTest, LinesFadeAndTheLastTwentyFiveComeBackWhileTheKeyIsHeld)
{
	for(int i = 1; i <= 26; i++)
		Server().Say("line " + std::to_string(i));
	RunFor(15000);
	EXPECT_TRUE(Shows("line 15"));
	EXPECT_FALSE(Shows("line 14"));
	ASSERT_TRUE(Shows("line 26"));
	// Halfway through the fade, which is over by 16.1 seconds.
	EXPECT_NEAR(TextRender().Find("line 26")->m_Color.a, 0.5f, 0.05f);
	RunFor(1100);
	EXPECT_FALSE(Shows("line 26"));

	Input().Press(KEY_U);
	PlayInput();
	EXPECT_TRUE(Shows("line 2") && Shows("line 26"));
	EXPECT_FALSE(Shows("line 1"));
}

TEST_F(CChatTest, LinesMakeRoomForTheScoreboard)
{
	const std::string Text = "a line that is too wide for the corner beside it";
	Hear(SERVER, Text);
	Input().Press(KEY_TAB);
	PlayInput();
	ASSERT_TRUE(Shows(Text));
	EXPECT_LE(TextRender().Find(Text)->m_Bounds.m_Max.x, 95);
	// The bottom edge stays at 272 in both layouts, so a wrapped line grows upwards.
	EXPECT_EQ(TextRender().Find(Text)->m_Bounds.m_Max.y, 272);
	Input().Release(KEY_TAB);
	PlayInput();
	EXPECT_EQ(TextRender().Find(Text)->m_Placed, Text);
	EXPECT_EQ(TextRender().Find(Text)->m_Bounds.m_Max.y, 272);
}

TEST_F(CChatTest, InputEndsWithTheConnectionAndStaysShutInADemo)
{
	Tap(KEY_T);
	Command("disconnect");
	EXPECT_FALSE(IsTyping());

	ASSERT_TRUE(Join(Server().AddressText()) && PlayDemoOfThisGame());
	Execute("chat all");
	EXPECT_FALSE(IsTyping());
}
