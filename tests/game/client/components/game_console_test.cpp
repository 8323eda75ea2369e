/*
 * Tests the local and the remote console as a player sees them: sliding in and out, input,
 * history, completion, passwords, paging and the limits of the backlog. Keys are simulated, and
 * the results are read from the drawn texts, the log, the server's list of remote commands or a
 * dump of the console to a file. The remote console's prompt tells its state: not connected,
 * asking for a password, or logged in.
 */
#include "game/client/components/game_console.h"

#include "engine/shared/config.h"
#include "game/client/components/menus.h"
#include "overlay_test.h"
#include "support/sandbox.h"

using testing::ElementsAre;

namespace
{
class CGameConsoleTest : public COverlayTest
{
protected:
	// The page number is drawn for as long as a console is on the screen.
	bool IsOpen() const { return TextRender().ShowsContaining("-Page "); }

	void LogIn()
	{
		Tap(KEY_F2);
		Enter(RCON_PASSWORD);
	}

	// Which is "local" or "remote".
	std::string Dump(const std::string &Which)
	{
		Execute("dump_" + Which + "_console");
		for(const std::string &Name : ListFolder(SavePath("dumps")))
		{
			if(Name.starts_with(Which + "_console_dump_") && Name.ends_with(".txt"))
				return ReadFile(SavePath("dumps/" + Name));
		}
		return "(no dump)";
	}

	float Height() const
	{
		// The lower edge of the background is how far the console has slid in, and 0 means that it
		// is not drawn.
		const std::vector<CDrawnQuad> Background = Graphics().QuadsWith("console.png");
		return Background.empty() ? 0 : Background[0].Bounds().m_Max.y;
	}
};
} // namespace

TEST_F(CGameConsoleTest, TakesTheMouseAndAllButTheFunctionKeysWhileOpen)
{
	// Held down from before the console opens, so the direction of 0 below shows that opening it
	// ends the movement.
	Input().Press(KEY_D);
	Tap(KEY_F1);
	EXPECT_FALSE(Input().IsMouseRelative() || Game().m_pMenus->m_UseMouseButtons);
	Input().Press(KEY_A);
	Exchange();
	EXPECT_EQ(TextAfter("> "), "a");
	EXPECT_EQ(Local().m_Core.m_Input.m_Direction, 0);

	Input().Tap(KEY_F2);
	RunFrames(1);
	EXPECT_EQ(TextAfter("ENTER PASSWORD> "), "");
	// Full height after a single frame: changing from one console to the other does not slide
	// again.
	EXPECT_FLOAT_EQ(Height(), 360);

	Tap(KEY_ESCAPE);
	EXPECT_FALSE(IsOpen() || Game().m_pMenus->m_MenuActive);
	EXPECT_TRUE(Input().IsMouseRelative() && Game().m_pMenus->m_UseMouseButtons);
}

TEST_F(CGameConsoleTest, TurnsRoundInMidSlideWithoutAJump)
{
	Execute("toggle_local_console");
	RunFrames(2);
	const float Earlier = Height();
	RunFrames(1);
	EXPECT_GT(Height(), Earlier);
	Execute("toggle_local_console");
	RunFrames(1);
	// Three frames in and one back is the height of two frames, so the slide turns at its current
	// position.
	EXPECT_NEAR(Height(), Earlier, 0.5f);
	RunFrames(3);
	EXPECT_EQ(Height(), 0);
}

TEST_F(CGameConsoleTest, RunsLinesAndBringsThemBackUnlessTheyHoldASecret)
{
	Tap(KEY_F1);
	// A bare "password" holds no secret and is kept. The last two lines run, but Up skips them
	// both, whether the word comes after a semicolon, in capitals or inside a bind.
	for(const char *pLine : {"echo hello", "password", "cl_showfps 1;PASSWORD hunter2", "bind x password hunter2"})
		Enter(pLine);
	EXPECT_TRUE(Shows("[Console]: hello"));
	EXPECT_STREQ(g_Config.m_Password, "hunter2");
	for(const char *pExpected : {"password", "echo hello"})
	{
		Tap(KEY_UP);
		EXPECT_EQ(TextAfter("> "), pExpected);
	}
}

TEST_F(CGameConsoleTest, CompletesAndExplainsEachConsolesOwnCommands)
{
	Tap(KEY_F1);
	Type("_LOCAL_con");
	// The match ignores case and may lie in the middle of a name. After the last candidate it
	// starts over.
	for(const char *pVerb : {"dump", "clear", "toggle", "dump"})
	{
		Tap(KEY_TAB);
		EXPECT_EQ(TextAfter("> "), pVerb + std::string("_local_console"));
	}
	Tap(KEY_DOWN);
	Type("callvote ");
	// After the space there is an argument, which is not completed as a command.
	Tap(KEY_TAB);
	EXPECT_EQ(TextAfter("> "), "callvote ");
	EXPECT_TRUE(Shows("Help: Call vote ") && Shows("Syntax: callvote ss?r"));

	LogIn();
	Type("vote ");
	EXPECT_TRUE(Shows("Help: Force a vote to yes/no "));
}

TEST_F(CGameConsoleTest, CandidatesScrollToTheChosenOneAndBackWhenTypingGoesOn)
{
	Tap(KEY_F1);
	Type("cl_");
	Tap(KEY_TAB, 20);
	const std::string Chosen = TextAfter("> ");
	// Once in the input and once among the candidates, which shows that the list has scrolled to
	// it.
	EXPECT_EQ(TextRender().FindAll(Chosen).size(), 2u);
	Type(" ");
	EXPECT_TRUE(
		Shows("Syntax: " + Chosen + " " + Console()->GetCommandInfo(Chosen.c_str(), CONFLAG_CLIENT)->m_pParams));
}

TEST_F(CGameConsoleTest, RemotePasswordIsNeitherShownNorKept)
{
	Tap(KEY_F2);
	Type("kick");
	// Completion is off in a password prompt: the input keeps its four characters and no
	// candidates appear.
	Tap(KEY_TAB);
	EXPECT_EQ(TextAfter("ENTER PASSWORD> "), "****");
	EXPECT_FALSE(TextRender().ShowsContaining("kick"));
	Tap(KEY_RETURN);
	Enter(RCON_PASSWORD);
	Enter("say hi");
	EXPECT_THAT(Server().RconCommands(), ElementsAre("say hi"));
	// Three steps back still end at the one real command, since neither password attempt entered
	// the history.
	Tap(KEY_UP, 3);
	EXPECT_EQ(TextAfter("rcon> "), "say hi");

	Tap(KEY_DOWN);
	Command("disconnect");
	// Recalls nothing without a connection; otherwise there would be more stars than the password
	// has characters.
	Tap(KEY_UP);
	Type(RCON_PASSWORD);
	EXPECT_EQ(TextAfter("NOT CONNECTED> "), "******");
	Tap(KEY_RETURN);

	EXPECT_EQ(Dump("remote"), "Wrong password\nLogged in\nDone\n");
	EXPECT_FALSE(Log().Has(RCON_PASSWORD));
}

TEST_F(CGameConsoleTest, HalfTypedPasswordDoesNotBecomeACommand)
{
	Tap(KEY_F2);
	Type("secr");
	// The login succeeds by another way while part of a password is typed. That part must go, or
	// Return would send it as a command.
	Client()->RconAuth("", RCON_PASSWORD);
	Exchange();
	EXPECT_EQ(TextAfter("rcon> "), "");
}

TEST_F(CGameConsoleTest, PagesShowEveryLineOnceAndEndAtTheOldest)
{
	constexpr int NUM_LINES = 70;
	std::vector<std::string> Expected;
	for(int i = 0; i < NUM_LINES; i++)
	{
		// Newest first, the order in which the pages show the lines.
		Expected.insert(Expected.begin(), "line " + std::to_string(i));
		Game().OnRconLine(Expected[0].c_str());
	}

	Tap(KEY_F2);
	std::vector<std::string> Seen;
	for(int Page = 1; Page <= 3; Page++)
	{
		std::ranges::copy_if(
			TextRender().Shown(), std::back_inserter(Seen), [](const auto &Text) { return Text.starts_with("line "); });
		Tap(KEY_PAGEUP);
	}
	// A line that was repeated or left out where two pages meet would make this differ.
	EXPECT_EQ(Seen, Expected);
	// The third PageUp found no older page and stayed on the last.
	EXPECT_TRUE(Shows("-Page 3-") && Shows("line 0"));
	Tap(KEY_PAGEDOWN);
	EXPECT_TRUE(Shows("-Page 2-"));

	Command("clear_remote_console");
	EXPECT_TRUE(Shows("-Page 1-"));
	EXPECT_FALSE(TextRender().ShowsContaining("line "));
}

TEST_F(CGameConsoleTest, BacklogCutsLongLinesDropsOldOnesAndSurvivesOneTallerThanAPage)
{
	Game().OnRconLine("oldest");
	for(int i = 0; i < 300; i++)
		Game().OnRconLine(std::string(300, 'x').c_str());
	const std::string Lines = Dump("remote");
	// The dump begins with cut lines, so "oldest" has been pushed out.
	EXPECT_TRUE(Lines.starts_with(std::string(255, 'x') + "\nx"));
	EXPECT_GT(Lines.size(), 50000u);

	Execute("clear_remote_console");
	Game().OnRconLine("before");
	// One entry of 200 line breaks, taller than a page. Paging has to get past it to the line
	// before.
	Game().OnRconLine(std::string(200, '\n').c_str());
	Tap(KEY_F2);
	Tap(KEY_PAGEUP, 5);
	EXPECT_TRUE(Shows("-Page 2-") && Shows("before"));
}
