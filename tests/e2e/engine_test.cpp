/*
 * Runs the built client as a process of its own and judges it by the messages that servers inside
 * the test count, by its log and by the files in its save folder. Peers are added before the
 * client starts. The settings are read only after the client has quit.
 */
#include "peers/directory_servers.h"
#include "peers/stand_in_server.h"
#include "support/client/client_process.h"
#include "support/engine/map_layout.h"
#include "support/engine/test_engine.h"
#include "support/sandbox.h"

#include <gmock/gmock.h>

using testing::Contains;
using testing::EndsWith;
using testing::HasSubstr;

TEST(RealEngine, DownloadsRecordsPlaysBackAndSavesItsSettings)
{
	CTestEngine Engine(CTestEngine::WITH_DATA);
	CStandInServer Server(Engine.Storage());
	CStandInVersionServer VersionServer;
	// The client's log leaves out the leading zero, so this is the 0.7.1 awaited below.
	VersionServer.m_Version = {0, 0, 7, 1};
	ASSERT_TRUE(WriteMapLayout(Engine.Storage(), "far.map", {"#####", "# p #", "#####"}, 5000));
	ASSERT_TRUE(Server.Start("far.map"));

	CClientProcess Client;
	Client.AddPeer(&Server);
	Client.AddPeer(&VersionServer);
	ASSERT_TRUE(Client.Start(
		{"cl_show_welcome 0; cl_auto_race_record 0; debug 1; dbg_graphs 1", "cl_version_server " + VersionServer.Host(),
			"bind f5 \"record clip; screenshot\"", "bind f6 play demos/clip.demo", "connect " + Server.AddressText()}));
	EXPECT_TRUE(Client.WaitForLog("version does NOT match (0.7.1)"));
	ASSERT_TRUE(Client.WaitUntil([&] { return Server.NumSystemMessages(Sys_Input) > 0; }));
	EXPECT_THAT(ListFolder(SavePath("downloadedmaps")), testing::ElementsAre(EndsWith(".map")));

	Client.Tap("F5");
	ASSERT_TRUE(Client.WaitForLog("saved screenshot to"));
	EXPECT_THAT(ListFolder(SavePath("screenshots")), Contains(EndsWith(".png")));
	// Counted after the screenshot: with 40 inputs by now, the wait ends at the 51st, which gives
	// the recording some length before F6 plays it.
	const int Inputs = Server.NumSystemMessages(Sys_Input);
	ASSERT_TRUE(Client.WaitUntil([&] { return Server.NumSystemMessages(Sys_Input) > Inputs + 10; }));
	Client.Screenshot("debug_overlay");

	Client.Tap("F6");
	EXPECT_TRUE(Client.WaitForLog("end of file"));

	EXPECT_TRUE(Client.Quit());
	EXPECT_THAT(ReadFile(SavePath("settings.cfg")), HasSubstr("ui_server_address \"" + Server.AddressText() + "\""));
}

TEST(RealEngine, QuitsWhileAHostLookupHangs)
{
	CClientProcess Client;
	Client.m_Executable = BUILD_DIR "/vellorium-hung-lookup";
	ASSERT_TRUE(Client.Start({"player_clan kept"}));
	// Quit has to fall within the stuck lookup, so wait until the log tells of it.
	ASSERT_TRUE(Client.WaitForLog("' hangs"));
	EXPECT_TRUE(Client.Quit());
	EXPECT_THAT(ReadFile(SavePath("settings.cfg")), HasSubstr("player_clan \"kept\""));
}
