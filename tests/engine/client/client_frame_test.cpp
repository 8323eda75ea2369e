#include "client_fixture.h"
#include "support/io_faults.h"

#include "base/clock.h"

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::IsSupersetOf;

TEST(Application, ReadsSettingsThenAutoexecThenTheCommandLine)
{
	WriteFile(SavePath("settings.cfg"), "br_sort 1\nbr_filter_ping 1\nbr_max_requests 1\nplayer_name \"\"\n");
	WriteFile(SavePath("autoexec.cfg"), "br_filter_ping 2\nbr_max_requests 2\n");
	CProbedClient Program;
	ASSERT_TRUE(Program.Start({"br_max_requests 3", "cl_editor 1"}));

	// Each later source wins: br_sort is set only in the settings, br_filter_ping is raised to 2
	// by the autoexec file, and br_max_requests ends at the 3 of the command line.
	EXPECT_EQ(g_Config.m_BrSort, 1);
	EXPECT_EQ(g_Config.m_BrFilterPing, 2);
	EXPECT_EQ(g_Config.m_BrMaxRequests, 3);
	// Two values do not survive the start: the blank name is replaced, and cl_editor is 0 although
	// the command line set it to 1.
	EXPECT_STREQ(g_Config.m_PlayerName, "nameless bix");
	EXPECT_EQ(g_Config.m_ClEditor, 0);
	EXPECT_TRUE(Program.Input().IsMouseRelative());
}

TEST(Application, QuitOnTheCommandLineSurvivesAConnect)
{
	CProbedClient Program;
	// Quit comes before connect, so the connect must not cancel it. A single frame is still
	// rendered before the shutdown.
	EXPECT_EQ(Program.RunToEnd({"player_clan kept", "quit", "connect 127.0.0.1:1"}), 0);
	EXPECT_EQ(Program.Game().m_NumRenders, 1);
	EXPECT_EQ(Program.Game().m_NumShutdowns, 1);
	EXPECT_EQ(Program.State(), IClient::STATE_OFFLINE);
	EXPECT_EQ(Program.Graphics().m_NumShutdowns, 1);
	EXPECT_EQ(Program.Sound().m_NumShutdowns, 1);
	EXPECT_THAT(ReadFile(SavePath("settings.cfg")), HasSubstr("player_clan \"kept\""));
}

TEST(Application, FailedGraphicsIsAFailureThatStillSavesTheSettings)
{
	CProbedClient Program;
	Program.Graphics().m_InitResult = -1;
	EXPECT_NE(Program.RunToEnd({"player_clan kept"}), 0);
	// The start failed before the game side was brought up, so there is nothing of it to shut
	// down.
	EXPECT_EQ(Program.Game().m_NumShutdowns, 0);
	EXPECT_THAT(ReadFile(SavePath("settings.cfg")), HasSubstr("player_clan \"kept\""));
}

TEST(Application, AFailedNetworkIsAFailureThatStillSavesTheSettings)
{
	CProbedClient Program;
	// Lives until the end of the test, so the network is missing for the whole of RunToEnd.
	const CNoNetwork NoNetwork;
	EXPECT_EQ(Program.RunToEnd({"player_clan kept", "quit"}), CApplication::STATUS_START_FAILED);
	EXPECT_TRUE(Program.Log().Has("couldn't start network"));
	EXPECT_THAT(ReadFile(SavePath("settings.cfg")), HasSubstr("player_clan \"kept\""));
}

TEST(Application, AMissingPartEndsItBeforeAnythingIsSaved)
{
	CClientHarness Program(nullptr);
	EXPECT_EQ(Program.RunToEnd({}), -1);
	EXPECT_FALSE(FileExists(SavePath("settings.cfg")));
}

TEST(Application, RunsOnWithoutSound)
{
	CProbedClient Program;
	Program.Sound().m_InitResult = -1;
	ASSERT_TRUE(Program.Start());
	EXPECT_TRUE(Program.Client()->SoundInitFailed());
	EXPECT_TRUE(Program.Frame());
}

class ClientFrame : public testing::Test, public CProbedClient
{
protected:
	void SetUp() override { ASSERT_TRUE(Start()); }

	void HoldCtrlShift()
	{
		Input().Press(KEY_LCTRL);
		Input().Press(KEY_LSHIFT);
	}
};

TEST_F(ClientFrame, ConnectCommandWaitsForTheNextFrame)
{
	Execute("connect 127.0.0.1:1");
	// The command just notes the address; the connection itself is begun in the next frame.
	EXPECT_EQ(State(), IClient::STATE_OFFLINE);
	Frame();
	EXPECT_EQ(State(), IClient::STATE_CONNECTING);
	EXPECT_STREQ(g_Config.m_UiServerAddress, "127.0.0.1:1");
}

TEST_F(ClientFrame, ClosingTheWindowEndsTheFrameAtOnce)
{
	Input().CloseWindow();
	EXPECT_FALSE(Frame());
	EXPECT_EQ(Game().m_NumRenders, 0);
}

TEST_F(ClientFrame, HotKeysNeedBothModifiersAndToggleOncePerPress)
{
	// Control alone must not trigger the hot key.
	Input().Press(KEY_LCTRL);
	Input().Tap(KEY_Q);
	PlayInput();
	EXPECT_FALSE(HasEnded());

	HoldCtrlShift();
	Input().Press(KEY_D);
	Input().Press(KEY_G);
	// The keys stay down for an even number of frames. If they toggled in each of them, four
	// toggles would bring both values back to where they began.
	RunFrames(4);
	EXPECT_EQ(g_Config.m_Debug, 1);
	EXPECT_EQ(g_Config.m_DbgGraphs, 1);

	Input().Press(KEY_Q);
	EXPECT_FALSE(Frame());
}

TEST_F(ClientFrame, TheEditorTakesThePlaceOfTheGamesRendering)
{
	HoldCtrlShift();
	// HoldCtrlShift is needed just once, since the modifiers stay down for the later taps as well.
	Input().Tap(KEY_E);
	RunFrames(3);
	EXPECT_EQ(static_cast<CIdleEditor *>(Editor())->m_NumFrames, 3);
	EXPECT_EQ(Game().m_NumRenders, 0);
	EXPECT_EQ(Game().m_NumEditorActivations, 1);

	Input().Tap(KEY_E);
	RunFrames(2);
	EXPECT_EQ(Game().m_NumRenders, 2);
	Input().Tap(KEY_E);
	RunFrames(2);
	EXPECT_EQ(Game().m_NumEditorActivations, 2);
	// 3 + 2 + 2 frames: a frame is swapped whether the editor or the game has drawn it.
	EXPECT_EQ(Graphics().m_NumSwaps, 7);
}

TEST_F(ClientFrame, TheMouseIsGrabbedAgainAfterTheFocusReturns)
{
	// Counts frames by buffer swaps, and first makes sure that the mouse is really free.
	const auto FramesUntilGrabbed = [&] {
		EXPECT_FALSE(Input().IsMouseRelative());
		const int Before = Graphics().m_NumSwaps;
		RunUntil([&] { return Input().IsMouseRelative(); });
		return Graphics().m_NumSwaps - Before;
	};
	// The focus is back when this returns, but no frame has seen it yet, so the frames counted
	// afterwards start at its return.
	const auto LoseFocus = [&] {
		Graphics().m_Active = false;
		RunFrames(3);
		Graphics().m_Active = true;
	};

	LoseFocus();
	EXPECT_EQ(FramesUntilGrabbed(), 2);

	LoseFocus();
	Input().Click();
	EXPECT_EQ(FramesUntilGrabbed(), 1);

	// With this setting, holding Escape frees the mouse as a loss of focus does, without the
	// window being inactive.
	g_Config.m_DbgFocus = 1;
	Input().Press(KEY_ESCAPE);
	RunFrames(5);
	Input().Release(KEY_ESCAPE);
	EXPECT_EQ(FramesUntilGrabbed(), 1);
}

TEST_F(ClientFrame, TimesAreMeasuredAndAFrameNeverTakesNoTime)
{
	RunFrames(50);
	// The clock moves 10 ms per frame, so 50 frames make half a second.
	EXPECT_FLOAT_EQ(Client()->m_RenderFrameTime, 0.01f);
	EXPECT_FLOAT_EQ(Client()->m_LocalTime, 0.5f);

	// A clock that jumps back a minute would give a negative frame time, and code that divides by
	// it needs a value above zero.
	Clock().AdvanceSeconds(-60);
	Frame();
	EXPECT_GT(Client()->m_RenderFrameTime, 0.0f);
}

TEST_F(ClientFrame, StressModeDrawsEveryTenthFrameAndReconnects)
{
	Execute("dbg_stress_server 127.0.0.1:1; dbg_stress 1");
	RunFrames(31);
	EXPECT_EQ(Game().m_NumRenders, 3);

	// Frames now last a second. Ten of them show just the first connection attempt; within four
	// more it is dropped and begun anew.
	m_FrameMicroseconds = time_freq();
	RunFrames(10);
	EXPECT_THAT(Game().m_States, ElementsAre(IClient::STATE_CONNECTING));
	RunFrames(4);
	EXPECT_THAT(
		Game().m_States, ElementsAre(IClient::STATE_CONNECTING, IClient::STATE_OFFLINE, IClient::STATE_CONNECTING));
}

TEST_F(ClientFrame, TheDebugOverlayIsDrawnOnlyWithDebug)
{
	Execute("dbg_graphs 1");
	RunFrames(200);
	EXPECT_THAT(Graphics().DebugTexts(), IsEmpty());

	Execute("debug 1");
	RunFrames(300);
	// "100.00" is the frame rate that follows from frames of 10 ms.
	EXPECT_THAT(Graphics().DebugTexts(), IsSupersetOf({"FPS", "Prediction Margin", "Gametime Margin", "100.00"}));
	EXPECT_THAT(Graphics().DebugTexts(),
		Contains("send:   1     0+  42=    0 (  0 kbps) avg:     0\nrecv:   1     0+  42=    0 (  0 kbps) avg:     0"));

	// Each of these graphs has an empty range.
	EXPECT_EQ(Graphics().Lines().size(), 3u * (3 + 127));
	// Scaling by a range of zero would give infinite or undefined coordinates, which this would
	// catch.
	for(const CDrawnLine &Line : Graphics().Lines())
		ASSERT_TRUE(std::isfinite(Line.m_From.y) && std::isfinite(Line.m_To.y));
}
