/*
 * Tests how the configuration is saved to settings.cfg, read back through the console and reset.
 * Values live in the global g_Config, which the tests change directly or by console lines; Save
 * then writes the variables, followed by what the registered callbacks add. The file is compared
 * as text or executed by a second engine, and faults are injected in mid-write to see that the old
 * file survives.
 */
#include "engine/shared/config.h"

#include "base/str.h"
#include "support/engine/test_engine.h"
#include "support/io_faults.h"
#include "support/sandbox.h"

#include <gmock/gmock.h>

#include <csignal>
#include <filesystem>

using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

namespace
{
class ConfigTest : public testing::Test, public CTestEngine
{
protected:
	static std::string Saved() { return ReadFile(SavePath("settings.cfg")); }
};

std::vector<std::string> SavedValues()
{
	std::vector<std::string> Values;
	for(const CConfigVariable &Variable : ConfigVariables())
		if(Variable.m_Flags & CONFLAG_SAVE)
			Values.push_back(Variable.m_pInteger ? std::to_string(*Variable.m_pInteger) : Variable.m_pString);
	return Values;
}

void ChangeEveryValue()
{
	for(const CConfigVariable &Variable : ConfigVariables())
	{
		// An integer goes to its minimum, or to its maximum if the minimum is already the default,
		// so that it differs from the default. A string gets every character that needs care in a
		// console line and is then filled to its size with backslashes, which double when quoted.
		if(Variable.m_pInteger)
			*Variable.m_pInteger = Variable.m_Default == Variable.m_Min ? Variable.m_Max : Variable.m_Min;
		else
			str_copy(Variable.m_pString, (" é;#\"" + std::string(Variable.m_Size, '\\')).c_str(), Variable.m_Size);
	}
}
} // namespace

TEST(Config, EverySavedValueSurvivesARestart)
{
	std::vector<std::string> Values;
	{
		CTestEngine FirstRun;
		ChangeEveryValue();
		Values = SavedValues();
		FirstRun.Config()->Save();
	}
	CTestEngine SecondRun;
	// A new engine starts from the defaults. Without this check the comparison below could pass on
	// values left over from the first run.
	EXPECT_NE(SavedValues(), Values);
	SecondRun.Console()->ExecuteFile("settings.cfg");
	EXPECT_EQ(SavedValues(), Values);
	// A single line leaves no room for a complaint about any of the values.
	EXPECT_EQ(SecondRun.Log().Lines().size(), 1u);
}

TEST_F(ConfigTest, SavesTheVariablesInOrderAndThenTheCallbacksLines)
{
	Config()->RegisterCallback([](IConfig *pConfig, void *) { pConfig->WriteLine("unbindall"); }, nullptr);
	Config()->RegisterCallback([](IConfig *pConfig, void *) { pConfig->WriteLine("echo last"); }, nullptr);
	Console()->ExecuteLine(R"(player_clan a"b\c)");
	// WriteLine has an effect only while Save is calling the callbacks; neither this line nor the
	// late one may appear in the count below.
	Config()->WriteLine("too early");
	Config()->Save();
	Config()->WriteLine("too late");

	const std::string Text = Saved();
	EXPECT_EQ(std::count(Text.begin(), Text.end(), '\n'), 91 + 2);
	EXPECT_THAT(Text, StartsWith("cl_predict 1\ncl_nameplates 1\n"));
	EXPECT_THAT(Text, HasSubstr(R"(cl_api_token ""
player_name "nameless bix"
player_clan "a\"b\\c"
player_country -1
logfile ""
cl_cpu_throttle 0
)"));
	EXPECT_THAT(Text, EndsWith("\ninp_mousesens 100\nunbindall\necho last\n"));
	EXPECT_THAT(Text, Not(HasSubstr("password")));
}

TEST_F(ConfigTest, NoTextBreaksOutOfItsLine)
{
	// Left as they are, these line breaks would make "quit" a command of its own when the file is
	// executed.
	str_copy(g_Config.m_PlayerName, "a\nquit\rquit");
	Config()->RegisterCallback([](IConfig *pConfig, void *) { pConfig->WriteLine("echo a\nquit\rquit"); }, nullptr);
	Config()->Save();
	EXPECT_THAT(Saved(), HasSubstr("player_name \"a quit quit\"\n"));
	EXPECT_THAT(Saved(), EndsWith("\necho a quit quit\n"));
}

TEST_F(ConfigTest, OnlyTheOwnerMayReadTheFile)
{
	using std::filesystem::perms;
	// The file exists beforehand, so its old permissions must not carry over to the new one.
	WriteFile(SavePath("settings.cfg"), "old");
	Config()->Save();
	EXPECT_EQ(std::filesystem::status(SavePath("settings.cfg")).permissions(), perms::owner_read | perms::owner_write);
}

TEST_F(ConfigTest, AFullDiskOrAKillInMidWriteLeavesTheOldFile)
{
	WriteFile(SavePath("settings.cfg"), "old");
	{
		const CFullDisk Disk(500);
		Config()->Save();
	}
	EXPECT_EQ(Saved(), "old");

	// The death test runs in a child process, and the parent then reads the file it left behind.
	// The temporary lives until the whole expression ends, so it is still in force during Save.
	EXPECT_EXIT((CKillWhileWriting(500), Config()->Save()), testing::KilledBySignal(SIGKILL), "");
	EXPECT_EQ(Saved(), "old");
}

TEST_F(ConfigTest, RestoresOnlyStringsThatWereLeftEmpty)
{
	// The clan's default is itself empty, so it stays empty, while the name and the address get
	// their defaults back.
	Console()->ExecuteLine(R"(player_name ""; player_clan ""; ui_server_address ""; player_skin mine)");
	EXPECT_STREQ(g_Config.m_PlayerName, "");
	Config()->RestoreStrings();
	EXPECT_STREQ(g_Config.m_PlayerName, "nameless bix");
	EXPECT_STREQ(g_Config.m_UiServerAddress, "localhost:8303");
	EXPECT_STREQ(g_Config.m_PlayerClan, "");
	EXPECT_STREQ(g_Config.m_PlayerSkin, "mine");
}
