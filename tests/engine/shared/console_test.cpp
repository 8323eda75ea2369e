/*
 * Tests the console: splitting lines into statements, parsing arguments, running files, holding
 * commands back, chaining and variables. The fixture registers commands that write their arguments
 * into m_Events, and printed lines go to the same list, so the order of calls and messages can be
 * compared. Execute runs a line and takes the list away with Events, so each check starts from an
 * empty one.
 */
#include "engine/console.h"

#include "engine/shared/config.h"
#include "engine/shared/quote.h"
#include "support/engine/test_engine.h"
#include "support/sandbox.h"

#include <gmock/gmock.h>

#include <cstring>

using testing::ElementsAre;
using CLines = std::vector<std::string>;

namespace
{
// Records what is printed, and each call of its own commands as "<argument><argument>".
class ConsoleTest : public testing::Test, public CTestEngine
{
protected:
	ConsoleTest()
	{
		Console()->RegisterPrintCallback(Collect, &m_Events);
		// In the parameter strings, what follows '?' may be left out and 'r' takes the rest of the
		// line.
		Console()->Register("two", "s?s", CONFLAG_CLIENT, Record, &m_Events, "");
		Console()->Register("rest", "ir", CONFLAG_CLIENT, Record, &m_Events, "");
		Console()->Register("+hold", "?s", CONFLAG_CLIENT, Record, &m_Events, "");
		Console()->Register("later", "s", CONFLAG_CLIENT | CONFLAG_STORE, Record, &m_Events, "");
	}

	static void Collect(const char *pLine, void *pLines) { static_cast<CLines *>(pLines)->push_back(pLine); }

	static void Record(IConsole::IResult *pResult, void *pLines)
	{
		std::string Call;
		for(int i = 0; i < pResult->NumArguments(); i++)
			Call += std::string("<") + pResult->GetString(i) + ">";
		Collect(Call.c_str(), pLines);
	}

	CLines Events() { return std::exchange(m_Events, {}); }

	CLines Execute(const std::string &Line)
	{
		Console()->ExecuteLine(Line.c_str());
		return Events();
	}

	CLines m_Events;
};
} // namespace

// An empty statement is reported as an unknown command, but nothing is reported when the line ends
// right after a semicolon. A '#' starts a comment even inside a word, though not inside quotes.
// Backslashes escape only inside quotes, and there only a quote or another backslash, so "c\d\\"
// gives c\d\. A command that begins with '+' is called with 1 and, once the whole line has run,
// again with 0. The long statement is cut to 1024 characters, "two " and 1020 more, and the next
// one still runs.
TEST_F(ConsoleTest, SplitsStatementsAndParsesArguments)
{
	const std::string Empty = "[Console]: No such command: .";
	const std::string Usage = "[Console]: Invalid arguments... Usage: two s?s";
	const std::pair<std::string, CLines> aCases[] = {
		{"", {}},
		{" \tTWO a  b ignored", {"<a><b>"}},
		{"two a;two b;", {"<a>", "<b>"}},
		{"two a;;two b; ", {"<a>", Empty, "<b>", Empty}},
		{"echo a#b; echo c", {"[Console]: a"}},
		{"# a comment", {Empty}},
		{"nothing here", {"[Console]: No such command: nothing."}},
		{"sv_name x", {"[Console]: No such command: sv_name."}},
		{"TWO", {Usage}},
		{R"(two "open; two b)", {Usage}},
		{R"(two "a;#b""")", {"<a;#b><>"}},
		{R"(two "a\"; b" "c\d\\")", {R"(<a"; b><c\d\>)"}},
		{R"(two a\"; two b)", {R"(<a\">)", "<b>"}},
		{R"(two "a\\" ";echo injected;")", {R"(<a\><;echo injected;>)"}},
		{"rest x  all of  it ", {"<x><all of  it >"}},
		{R"(rest 1 "quoted" dropped)", {"<1><quoted>"}},
		{"+hold x; two a", {"<1><x>", "<a>", "<0><x>"}},
		{"two " + std::string(2000, 'x') + ";two b", {"<" + std::string(1020, 'x') + ">", "<b>"}},
	};
	for(const auto &[Line, Expected] : aCases)
		EXPECT_EQ(Execute(Line), Expected) << Line;
}

TEST_F(ConsoleTest, ConvertsArgumentsAndReadsMissingOnesAsZero)
{
	const auto Check = [](IConsole::IResult *pResult, void *pLines) {
		EXPECT_EQ(pResult->GetInteger(0), -12);
		EXPECT_EQ(pResult->GetFloat(1), 2.5f);
		EXPECT_EQ(pResult->GetInteger(2), 0);
		EXPECT_STREQ(pResult->GetString(-1), "");
		// Shows that the callback ran at all; otherwise the expectations inside it would be
		// skipped unnoticed.
		Collect("checked", pLines);
	};
	Console()->Register("two", "if", CONFLAG_CLIENT, Check, &m_Events, "hides the older one");
	EXPECT_THAT(Execute("two -12x 2.5"), ElementsAre("checked"));
}

TEST_F(ConsoleTest, AnyQuotedTextArrivesAsOneArgument)
{
	const std::string Alphabet = "a \"\\;#";
	std::vector<std::string> Texts = {""};
	// Builds every text of up to four characters from the alphabet, shortest first: 1 + 6 + 36 +
	// 216 + 1296 = 1555. The loop ends at the first text of length four, since all shorter ones
	// have been extended by then.
	for(size_t i = 0; Texts[i].size() < 4; i++)
		for(const char Character : Alphabet)
			Texts.push_back(Texts[i] + Character);

	for(const std::string &Text : Texts)
	{
		char aLine[64] = "two ";
		ASSERT_TRUE(AppendQuoted(aLine, sizeof(aLine), Text.c_str()));
		// If a quote were left open or closed too early, the text after it would run as an echo
		// command instead of arriving as the second argument.
		ASSERT_THAT(
			Execute(aLine + std::string(" \";echo injected;\"")), ElementsAre("<" + Text + "><;echo injected;>"));
	}
}

TEST(Quote, AddsAllOrNothing)
{
	char aLine[10] = "x ";
	// The result x "abcd\"" has ten characters and needs an eleventh byte for its end, so nothing
	// is added. The next one has nine, with each line break turned into a space, and just fits.
	EXPECT_FALSE(AppendQuoted(aLine, sizeof(aLine), "abcd\""));
	EXPECT_STREQ(aLine, "x ");
	EXPECT_TRUE(AppendQuoted(aLine, sizeof(aLine), "a\r\n\""));
	EXPECT_STREQ(aLine, R"(x "a  \"")");
}

TEST_F(ConsoleTest, ALineMayOverwriteItself)
{
	char aBinding[] = "rebind; +hold";
	// Replaces the text of the very line being executed. Read on from the same place, after the
	// seven characters of "rebind;", the buffer would now hold "3456" instead of the hold command.
	const auto Rebind = [](IConsole::IResult *, void *pBinding) {
		strcpy(static_cast<char *>(pBinding), "echo 123456");
	};
	Console()->Register("rebind", "", CONFLAG_CLIENT, Rebind, aBinding, "");
	Console()->ExecuteLineStroked(1, aBinding);
	EXPECT_THAT(Events(), ElementsAre("<1>"));
}

TEST_F(ConsoleTest, ChecksALineWithoutRunningIt)
{
	EXPECT_TRUE(Console()->LineIsValid("two a; +hold;"));
	// One bad statement makes the whole line invalid, and so does having no statement. The check
	// prints nothing, not even a usage message.
	for(const char *pLine : {static_cast<const char *>(nullptr), "", "two", "two a; nothing", "sv_name x"})
		EXPECT_FALSE(Console()->LineIsValid(pLine));
	EXPECT_THAT(Events(), ElementsAre());
}

TEST_F(ConsoleTest, HoldsStoredCommandsBackUntilReleased)
{
	// The stored commands wait while others on the same line run. Releasing runs them in their
	// order, a second release does not repeat them, and later ones run at once.
	EXPECT_THAT(Execute("later 1; two now; later 2"), ElementsAre("<now>"));
	Console()->StoreCommands(false);
	EXPECT_THAT(Events(), ElementsAre("<1>", "<2>"));
	Console()->StoreCommands(false);
	EXPECT_THAT(Execute("later 3"), ElementsAre("<3>"));
}

TEST_F(ConsoleTest, ChainsWrapEachOther)
{
	const auto Wrap = [](IConsole::IResult *pResult, void *pName, IConsole::FCommandCallback pfnWrapped, void *pData) {
		// The wrapped command runs first, so "x" is set before any letter is added. The chain made
		// last is the outermost and adds its 'o' after the inner 'i'.
		pfnWrapped(pResult, pData);
		g_Config.m_PlayerClan[strlen(g_Config.m_PlayerClan)] = *static_cast<char *>(pName);
	};
	char Inner = 'i', Outer = 'o';
	Console()->Chain("player_clan", Wrap, &Inner);
	Console()->Chain("player_clan", Wrap, &Outer);
	Execute("player_clan x");
	EXPECT_STREQ(g_Config.m_PlayerClan, "xio");

	Console()->Chain("nothing", Wrap, nullptr);
	EXPECT_TRUE(Log().Has("[console]: failed to chain 'nothing'"));
}

TEST_F(ConsoleTest, ListsAndDescribesCommandsUnderAnyMask)
{
	// The text is found in the middle of names and in any case. The client mask adds nothing to
	// the three server commands.
	Console()->PossibleCommands("RCON_", CONFLAG_SERVER, Collect, &m_Events);
	Console()->PossibleCommands("RCON_", CONFLAG_CLIENT, Collect, &m_Events);
	EXPECT_THAT(Events(), ElementsAre("sv_rcon_bantime", "sv_rcon_max_tries", "sv_rcon_password"));

	EXPECT_EQ(Console()->GetCommandInfo("sv_map", CONFLAG_CLIENT), nullptr);
	const CConsoleCommand *pCommand = Console()->GetCommandInfo("SV_MAP", CONFLAG_SERVER);
	ASSERT_NE(pCommand, nullptr);
	EXPECT_STREQ(pCommand->m_pParams, "?r");
	EXPECT_STREQ(pCommand->m_pHelp, "Map to use on the server");
}

TEST_F(ConsoleTest, RunsFilesAndTheCommandLineWithoutRecursing)
{
	// Both files call each other, but one that is still being executed is not entered again. The
	// carriage return must not end up in the argument. On the command line "-f" takes the next
	// entry as a file, other entries with a dash are skipped, and a last "-f" without a name does
	// nothing.
	WriteFile(SavePath("a.cfg"), "two a\r\nexec b.cfg\ntwo end");
	WriteFile("b.cfg", "two b\nexec a.cfg\nexec b.cfg\n");
	const char *apArguments[] = {"-s", "-f", "a.cfg", "--silent", "exec none.cfg; two last", "-f"};
	Console()->ParseArguments(std::size(apArguments), apArguments);
	EXPECT_THAT(Events(),
		ElementsAre("[console]: executing 'a.cfg'", "<a>", "[console]: executing 'b.cfg'", "<b>", "<end>",
			"[console]: failed to open 'none.cfg'", "<last>"));
	// The guard ends with the run, so a.cfg can be executed again.
	EXPECT_THAT(Execute("exec b.cfg"), testing::Contains("<a>"));
}

TEST_F(ConsoleTest, LogsEveryPrintButShowsOnlyTheChosenLevels)
{
	// The "%s" must be printed as it is and not be taken for a format.
	Console()->Print(IConsole::LEVEL_INFO, "test", "100%s hidden");
	Execute("console_output_level 1");
	Console()->Print(IConsole::LEVEL_INFO, "test", "shown");
	EXPECT_THAT(Events(), ElementsAre("[test]: shown"));
	EXPECT_TRUE(Log().Has("[test]: 100%s hidden"));
}

TEST_F(ConsoleTest, VariablesKeepToTheirRangeAndSize)
{
	// The name holds 15 bytes. Twelve letters and the three bytes of '€' fill it, but after
	// thirteen letters the whole '€' is dropped instead of being split. A lone byte E9 becomes
	// 'é', which takes two bytes and so no longer fits behind fourteen letters. The deadzone shows
	// a variable without a limit.
	const struct
	{
		std::string m_Name, m_Given, m_Stored;
	} aCases[] = {
		{"cl_predict", "5", "1"},
		{"cl_predict", "-3", "0"},
		{"cl_mouse_deadzone", "-70000", "-70000"},
		{"inp_mousesens", "1", "5"},
		{"player_country", "-5", "-1"},
		{"player_name", "abcdefghijklmnopqrst", "abcdefghijklmno"},
		{"player_name", "abcdefghijkl€x", "abcdefghijkl€"},
		{"player_name", "abcdefghijklm€", "abcdefghijklm"},
		{"player_name", "caf\xE9", "café"},
		{"player_name", "abcdefghijklmn\xE9z", "abcdefghijklmn"},
	};
	for(const auto &Case : aCases)
		EXPECT_THAT(Execute(Case.m_Name + " " + Case.m_Given + ";" + Case.m_Name),
			ElementsAre("[Console]: Value: " + Case.m_Stored));
}

TEST_F(ConsoleTest, NeverPrintsASecret)
{
	// Both secrets have seven characters but show as eight stars, so their length is not given
	// away either.
	EXPECT_THAT(Execute("password hunter2; cl_api_token hunter3; password; cl_api_token"),
		ElementsAre("[Console]: Value: ********", "[Console]: Value: ********"));
	EXPECT_STREQ(g_Config.m_Password, "hunter2");
	EXPECT_FALSE(Log().Has("hunter"));
}
