// Whole sessions against the stand-in game server.
#include "client_fixture.h"

#include "base/str.h"
#include "engine/message.h"
#include "peers/lossy_relay.h"
#include "peers/stand_in_server.h"
#include "support/io_faults.h"

#include <filesystem>

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::MatchesRegex;
using testing::SizeIs;

class ClientSession : public testing::Test, public CProbedClient
{
protected:
	// The map is not in "maps", so the client has to download it.
	void SetUp() override
	{
		ASSERT_TRUE(Start());
		WriteMap("far.map", 5000);
		m_pServer = std::make_unique<CStandInServer>(Storage());
		ASSERT_TRUE(m_pServer->Start("far.map"));
		AddPeer(m_pServer.get());
	}

	bool JoinServer() { return Join(m_pServer->AddressText()); }

	// Leaves the client offline, with no map but the one in the demo.
	void RecordDemo()
	{
		ASSERT_TRUE(JoinServer());
		Execute("record clip");
		RunFor(2000);
		Execute("disconnect");
		// The first join has put exactly this map there. Without it, playback has to take the map
		// out of the demo.
		std::filesystem::remove(SavePath("downloadedmaps/" + ListFolder(SavePath("downloadedmaps")).front()));
	}

	// Returns null on success, otherwise the reason for the failure.
	const char *PlayDemo() { return Client()->DemoPlayer_Play("demos/clip.demo", IStorage::TYPE_ALL); }

	std::unique_ptr<CStandInServer> m_pServer;
};

TEST_F(ClientSession, ThePasswordMustBeRight)
{
	m_pServer->m_Options.m_Password = "open";
	EXPECT_FALSE(JoinServer());
	EXPECT_THAT(Error(), HasSubstr("password"));

	Execute("password open");
	EXPECT_TRUE(JoinServer());
	EXPECT_EQ(Error(), "");
}

TEST_F(ClientSession, JoinsPlaysEveryTickAndFollowsAMapChange)
{
	// Twenty items of 50 ints are 4000 bytes before packing. Finding the last of them, index 19,
	// after joining shows that such a large snapshot arrives whole.
	for(int i = 0; i < 20; i++)
		m_pServer->ExtraItems().SetRaw(50, i, std::vector<int>(50, 1 << 20));
	ASSERT_TRUE(JoinServer());
	EXPECT_NE(Client()->SnapFindItem(IClient::SNAP_CURRENT, 50, 19), nullptr);

	RunFor(3000);
	Game().m_SnapshotTicks.clear();
	const int Inputs = m_pServer->NumSystemMessages(Sys_Input);
	for(int i = 0; i < 100; i++)
	{
		const int PredTick = Client()->m_PredTick;
		Frame();
		ASSERT_THAT(Client()->m_GameIntraTick, testing::AllOf(testing::Ge(0.0f), testing::Le(1.0f)));

		// Without any delay on the line, an input is for the server's very next tick.
		if(Client()->m_PredTick != PredTick)
		{
			ASSERT_EQ(Client()->m_PredTick, m_pServer->Tick() + 1);
		}
	}
	// 100 frames of 10 ms are one second, which holds 50 ticks, with a snapshot and an input for
	// each. The tolerance of 1 allows for where the second begins within a tick.
	EXPECT_NEAR(Game().m_SnapshotTicks.size(), 50, 1);
	EXPECT_NEAR(m_pServer->NumSystemMessages(Sys_Input) - Inputs, 50, 1);

	CServerInfo Info;
	Client()->GetServerInfo(&Info);
	EXPECT_STREQ(Info.m_aGameType, "Race");
	EXPECT_EQ(Info.m_NetAddr, m_pServer->Address());
	// The info of the server being played on is kept apart from the browser's list.
	EXPECT_EQ(Kernel()->RequestInterface<IServerBrowser>()->NumServers(), 0);

	Execute("debug 1; record cut");
	Frame();
	// The overlay lists item type 50 with its size: 50 ints of 4 bytes are 200.
	EXPECT_THAT(Graphics().DebugTexts(), Contains(MatchesRegex("  50 +Item: +[0-9]+ +[0-9]+ +200")));

	// This map lies in "maps", so the client finds it there and needs no download.
	WriteMap("maps/next.map");
	ASSERT_TRUE(m_pServer->ChangeMap("maps/next.map"));
	// The loading state is awaited first, because the client is still online and the second wait
	// alone would succeed at once. The change also ends the demo begun above.
	EXPECT_TRUE(RunUntilState(IClient::STATE_LOADING));
	EXPECT_TRUE(RunUntilState(IClient::STATE_ONLINE));
	EXPECT_STREQ(Client()->GetCurrentMap(), "next");
	EXPECT_FALSE(Client()->DemoIsRecording());

	m_pServer->Kick(0, "go away");
	EXPECT_TRUE(RunUntilState(IClient::STATE_OFFLINE));
	EXPECT_EQ(Error(), "go away");
	Client()->GetServerInfo(&Info);
	EXPECT_STREQ(Info.m_aGameType, "");
}

TEST_F(ClientSession, OnABadLineLargeSnapshotsStayWholeAndPredictionMakesUpForTheDelay)
{
	CLossyRelay Line(m_pServer->Address(), {.m_Drop = 0.05, .m_Duplicate = 0.05, .m_DelayMs = 60});
	AddPeer(&Line);
	Execute("debug 1");
	// The client connects to the relay's address, so its traffic passes through the bad line in
	// both directions.
	ASSERT_TRUE(Join(AddressText(Line.Address())));

	// The parts of one snapshot overtake each other, but not those of the next.
	Line.SetConditions({.m_Drop = 0.05, .m_Reorder = 0.3, .m_DelayMs = 60, .m_ReorderDelayMs = 10});
	for(int i = 0; i < 500; i++)
	{
		// The values differ in each frame, so a snapshot built on an earlier one still has to
		// carry the 700 ints anew.
		m_pServer->ExtraItems().SetRaw(50, 0, std::vector<int>(700, i * 5000));
		Frame();
	}
	// 500 frames are 5 seconds or 250 ticks; more than 150 of their snapshots must get through in
	// spite of the losses.
	EXPECT_GT(Game().m_SnapshotTicks.size(), 150u);
	EXPECT_FALSE(Log().Has("crc error") || Log().Has("unpack failed") || Log().Has("prediction time reset"));

	// Three ticks of delay each way.
	EXPECT_NEAR(Client()->m_PredTick - m_pServer->Tick(), 4, 1);
	EXPECT_NEAR(m_pServer->Tick() - Client()->m_CurGameTick, 4, 2);
}

TEST_F(ClientSession, ADemoPlaysBackWhatWasSeen)
{
	constexpr int TYPE = 50;
	constexpr int LOCAL_MESSAGE = 30;
	std::map<int, int> Seen;
	// The same callback fills Seen in the live session and in the playback, so the two maps can be
	// compared tick by tick.
	Game().m_OnNewSnapshot = [&] {
		if(const void *pItem = Client()->SnapFindItem(IClient::SNAP_CURRENT, TYPE, 0))
			Seen[Client()->m_CurGameTick] = *static_cast<const int *>(pItem);
	};

	ASSERT_TRUE(JoinServer());
	Execute("record clip");
	for(int i = 0; i < 100; i++)
	{
		// The square changes with each frame, so a snapshot played back at the wrong tick would
		// show a wrong value.
		m_pServer->ExtraItems().SetRaw(TYPE, 0, {i * i});
		Frame();
	}
	m_pServer->Say("hello");
	CMsgPacker Local(LOCAL_MESSAGE);
	// This message goes into the demo but not to the server, which is checked below.
	Client()->SendMsg(&Local, MSGFLAG_RECORD | MSGFLAG_NOSEND);
	// With the item gone, the frames run next add nothing to Seen. They give the chat line time to
	// arrive and be recorded, while Live keeps the 50 ticks of the loop.
	m_pServer->ExtraItems().Clear();
	RunFor(200);
	EXPECT_EQ(m_pServer->NumGameMessages(LOCAL_MESSAGE), 0);

	// Seen is emptied in the same step, so that what it holds later comes from the playback alone.
	const std::map<int, int> Live = std::exchange(Seen, {});
	Game().m_Messages.clear();
	Game().m_NumPredictions = 0;
	Execute("play demos/clip.demo");
	ASSERT_EQ(State(), IClient::STATE_DEMOPLAYBACK);
	// Far longer than the recording, which lasts a little over a second; the client must still be
	// in playback afterwards.
	RunFor(3000);

	EXPECT_THAT(Live, SizeIs(50));
	EXPECT_EQ(Seen, Live);
	EXPECT_THAT(Game().m_Messages, testing::IsSupersetOf({LOCAL_MESSAGE, static_cast<int>(CNetMsg_Sv_Chat::TYPE)}));
	EXPECT_EQ(Game().m_NumPredictions, 0);
	EXPECT_EQ(State(), IClient::STATE_DEMOPLAYBACK);
}

TEST_F(ClientSession, ADemosMapIsCheckedLikeAServers)
{
	// Nothing has been recorded yet, so there is no such file.
	EXPECT_STREQ(PlayDemo(), "error loading demo");
	RecordDemo();

	const std::string Demo = ReadFile(SavePath("demos/clip.demo"));
	for(const auto &[Name, pReason] : {std::pair<std::string, const char *>("../x", "strange character in map name"),
			{"dm1", "invalid standard map"}})
	{
		std::string Changed = Demo;
		// Replaces the name and its terminating zero by the same number of bytes, so the rest of
		// the file keeps its place. For "dm1" that is 4 bytes.
		Changed.replace(offsetof(CDemoHeader, m_aMapName), Name.size() + 1, PackText(Name));
		WriteFile(SavePath("demos/clip.demo"), Changed);
		EXPECT_STREQ(PlayDemo(), pReason);
		EXPECT_THAT(ListFolder(SavePath("downloadedmaps")), IsEmpty());
	}

	WriteFile(SavePath("demos/clip.demo"), Demo);
	Game().m_pRefusal = "map has no game layer";
	EXPECT_STREQ(PlayDemo(), "map has no game layer");
	EXPECT_EQ(State(), IClient::STATE_OFFLINE);

	// The same demo plays once the game side accepts the map, so the refusal has left nothing
	// behind that blocks it.
	Game().m_pRefusal = nullptr;
	EXPECT_EQ(PlayDemo(), nullptr);
}

TEST_F(ClientSession, ADemoWithoutTicksEndsAtOnce)
{
	ASSERT_TRUE(JoinServer());
	// Both commands run without a frame between them, so no tick gets into the demo.
	Execute("record clip; stoprecord");
	EXPECT_EQ(PlayDemo(), nullptr);
	Frame();
	EXPECT_EQ(State(), IClient::STATE_OFFLINE);
}

TEST(ClientDemo, PlayOnTheCommandLineWaitsForTheStart)
{
	CProbedClient Program;
	// The start fails before the command's turn comes. Had it been carried out too early, the log
	// would name the missing file.
	Program.Graphics().m_InitResult = -1;
	EXPECT_FALSE(Program.Start({"play missing.demo"}));
	EXPECT_FALSE(Program.Log().Has("missing.demo"));
}

TEST_F(ClientSession, ARaceRecordingNeverTakesOrStopsAnotherOne)
{
	EXPECT_EQ(Client()->RaceRecordStart("tmp"), nullptr);
	Execute("record");
	// One line comes from the race recording and one from the command, as both need a session.
	EXPECT_EQ(Log().Count("client is not online"), 2);
	ASSERT_TRUE(JoinServer());

	Execute("record");
	// A manual recording is running, so the race can neither start its own nor end this one.
	EXPECT_EQ(Client()->RaceRecordStart("tmp"), nullptr);
	EXPECT_FALSE(Client()->RaceRecordStop());
	EXPECT_TRUE(Client()->DemoIsRecording());
	Execute("stoprecord");

	// A race that the player has cut short is not complete, and the recording after it is not its own.
	EXPECT_STREQ(Client()->RaceRecordStart("tmp"), "far");
	Execute("stoprecord; record manual");
	EXPECT_FALSE(Client()->RaceRecordStop());
	Execute("stoprecord");

	// Now the race recording is the one in progress. The manual one is refused, the first stop
	// reports a complete race, and the second finds nothing to stop.
	EXPECT_STREQ(Client()->RaceRecordStart("tmp"), "far");
	Execute("record refused");
	EXPECT_TRUE(Client()->RaceRecordStop());
	EXPECT_FALSE(Client()->RaceRecordStop());
	// The dated file comes from the "record" without a name, and there is no "refused.demo".
	EXPECT_THAT(ListFolder(SavePath("demos")),
		ElementsAre("auto", MatchesRegex("demo_2023-11-[-_0-9]{11}\\.demo"), "far_tmp.demo", "manual.demo"));
}

TEST_F(ClientSession, AGhostKeepsTheNameThatItsFileCannotHave)
{
	ASSERT_TRUE(JoinServer());
	Execute("player_name a/b:c");
	ASSERT_TRUE(Client()->GhostRecorder_Start("default", 0, 0, 0));
	// The name is taken when the recording starts. This change must not show in the file name or
	// in the file, and a second start is refused while the first one runs.
	Execute("player_name other");
	EXPECT_FALSE(Client()->GhostRecorder_Start("default", 0, 0, 0));
	const IGhostRecorder::CGhostCharacter Sample;
	Client()->GhostRecorder_AddInfo(&Sample);
	EXPECT_TRUE(Client()->GhostRecorder_Stop(1.5f));
	EXPECT_FALSE(Client()->GhostRecorder_Stop(1.5f));

	char aFilename[64];
	// The characters that a file name cannot have become "%", written "%%" in the format; the
	// file's contents keep the name as it was.
	str_format(aFilename, sizeof(aFilename), "ghosts/far_a%%b%%c_%08x_tmp.gho", Client()->GetCurrentMapCrc());
	EXPECT_STREQ(Client()->GhostRecorder_Filename(), aFilename);
	EXPECT_THAT(ReadFile(SavePath(aFilename)), HasSubstr("a/b:c"));
}

TEST_F(ClientSession, RecordingsOnAFullDiskAreNotReportedComplete)
{
	ASSERT_TRUE(JoinServer());
	ASSERT_NE(Client()->RaceRecordStart("tmp"), nullptr);
	ASSERT_TRUE(Client()->GhostRecorder_Start("default", 0, 0, 0));
	// The disk fills up after both recordings have started, so it is the later writes that fail,
	// and stopping has to report it.
	const CFullDisk FullDisk;
	RunFor(200);
	EXPECT_FALSE(Client()->RaceRecordStop());
	EXPECT_FALSE(Client()->GhostRecorder_Stop(1.5f));
}

TEST_F(ClientSession, AutomaticFilesAreTrimmed)
{
	Execute("cl_auto_demo_record 1; cl_auto_demo_max 2; cl_auto_screenshot 1; cl_auto_screenshot_max 0");
	ASSERT_TRUE(JoinServer());
	EXPECT_TRUE(Client()->DemoIsRecording());
	// The join began one demo and this starts three more. Two of the four remain, and the last in
	// order of name is the one being recorded.
	for(int i = 0; i < 3; i++)
	{
		RunFor(1000);
		Client()->DemoRecorder_HandleAutoStart();
	}
	const std::vector<std::string> Demos = ListFolder(SavePath("demos/auto"));
	ASSERT_THAT(Demos, SizeIs(2));
	EXPECT_EQ("demos/auto/" + Demos.back(), Kernel()->RequestInterface<IDemoRecorder>()->Filename());

	for(const std::string Day : {"01", "02", "03"})
		WriteFile(SavePath("screenshots/auto/autoscreen_2020-01-" + Day + "_00-00-00.png"), "");
	Client()->AutoScreenshot_Start();
	Frame();
	EXPECT_THAT(Graphics().m_Screenshots, ElementsAre("auto/autoscreen"));
	// A limit of 0 means no limit, so the three older files stay.
	EXPECT_THAT(ListFolder(SavePath("screenshots/auto")), SizeIs(3));

	Execute("cl_auto_screenshot_max 1");
	Client()->AutoScreenshot_Start();
	Frame();
	// With a limit of 1, the two files with the earlier dates in their names are removed.
	EXPECT_THAT(ListFolder(SavePath("screenshots/auto")), ElementsAre("autoscreen_2020-01-03_00-00-00.png"));
}
