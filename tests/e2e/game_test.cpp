/*
 * Plays with the real client on a server inside the test: keys and mouse go in at the client, and
 * the outcome is read from the character that the server keeps for player 0. A test starts the
 * server, then connects a client through the fixture. Those with several passes keep the one
 * server and give each pass a new client.
 */
#include "peers/crowd.h"
#include "peers/stand_in_server.h"
#include "support/client/client_process.h"
#include "support/engine/test_engine.h"
#include "support/sandbox.h"

#include <gtest/gtest.h>

namespace
{
class CRealGame : public testing::Test
{
protected:
	// The server must be started already, as its address goes into the arguments. Returns once the
	// player's input carries the playing flag; Player(0) is tested first because Core()
	// dereferences it.
	bool Connect(CClientProcess &Client, std::vector<std::string> Arguments = {})
	{
		Client.AddPeer(&m_Server);
		Arguments.insert(Arguments.end(), {"cl_show_welcome 0", "connect " + m_Server.AddressText()});
		return Client.Start(Arguments) && Client.WaitUntil([this] {
			return m_Server.Player(0) && (Core().m_Input.m_PlayerFlags & PLAYERFLAG_PLAYING);
		});
	}

	const CCharacterCore &Core() { return m_Server.Player(0)->m_Core; }

	// Declared before the server, whose initialiser uses this engine's storage.
	CTestEngine m_Engine{CTestEngine::WITH_DATA};
	CStandInServer m_Server{m_Engine.Storage()};
};
} // namespace

TEST_F(CRealGame, KeysAndMouseRunJumpAimAndHookWithSound)
{
	CClientProcess Client;
	Client.m_Environment = {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + SandboxDir() + "/audio.raw"};
	ASSERT_TRUE(m_Server.Start("maps/race1.map") && Connect(Client));
	int Events = 0;
	// Gathers the events of every call, so that a wait which looks later still sees them.
	m_Server.Player(0)->m_Script = [&](CStandInPlayer &Player, int) { Events |= Player.m_Core.m_TriggeredEvents; };

	const float StartX = Core().m_Pos.x;
	Client.KeyDown("d");
	EXPECT_TRUE(Client.WaitUntil([&] { return Core().m_Pos.x > StartX + 16; }));
	Client.KeyUp("d");

	// A slow machine may let the character land between two presses.
	EXPECT_TRUE(Client.WaitUntil([&] {
		Client.Tap("space");
		return (Events & COREEVENT_GROUND_JUMP) && (Events & COREEVENT_AIR_JUMP);
	}));

	// A copy, since Core() refers to the live state that the mouse is about to change.
	const CNetObj_PlayerInput Before = Core().m_Input;
	Client.MoveMouse(30, 200);
	EXPECT_TRUE(Client.WaitUntil([&] {
		return Core().m_Input.m_TargetX == Before.m_TargetX + 30 && Core().m_Input.m_TargetY == Before.m_TargetY + 200;
	}));
	Client.ButtonDown(CClientProcess::RIGHT);
	EXPECT_TRUE(Client.WaitUntil([&] { return Events & COREEVENT_HOOK_LAUNCH; }));
	Client.Screenshot("race1");

	// Silence is all zero bytes, so one other byte proves sound.
	EXPECT_TRUE(Client.WaitUntil([] { return ReadFile("audio.raw").find_first_not_of('\0') != std::string::npos; }));
	EXPECT_TRUE(Client.Quit());
}

// Full screen without the grab is what a first launch gets.
TEST_F(CRealGame, WithoutTheGrabTheMouseAimsBeyondTheScreensEdge)
{
	ASSERT_TRUE(m_Server.Start("maps/race1.map"));
	for(const char *pMode : {"gfx_fullscreen 1", "gfx_fullscreen 0"})
	{
		SCOPED_TRACE(pMode);
		CClientProcess Client(640, 480);
		ASSERT_TRUE(m_Server.ChangeMap("maps/race1.map") && Connect(Client, {pMode, "inp_grab 0"}));

		// Movement between reading the pointer and putting it back is lost, so the distances are not exact.
		EXPECT_TRUE(Client.WaitUntil([&] {
			Client.MoveMouse(0, -100);
			// The edge is 240 from the middle of a screen 480 high, so an aim of -350 lies beyond
			// it.
			return Core().m_Input.m_TargetY < -350;
		}));
		EXPECT_LT(std::abs(Core().m_Input.m_TargetX), 5) << "the aim drifts";

		EXPECT_TRUE(Client.Quit());
		EXPECT_EQ(Client.CountInLog("unable to set video mode"), 0);
		// Connect waits on player 0, so one left over from this pass could end the next pass's
		// wait too early.
		m_Server.Poll();
	}
}

TEST_F(CRealGame, ACrowdIsDrawnWithoutAMissingFileInBothWindowShapes)
{
	m_Server.m_Options.m_GameType = "Crowd";
	ASSERT_TRUE(m_Server.Start("maps/dm1.map"));
	for(const auto &[Width, Height] : {std::pair(1024, 768), std::pair(1600, 900)})
	{
		CClientProcess Client(Width, Height);
		ASSERT_TRUE(m_Server.ChangeMap("maps/dm1.map") && Connect(Client));
		AddCrowd(m_Server, DM1_OPEN_AIR);
		const int EndTick = m_Server.Tick() + 2 * SERVER_TICK_SPEED;
		ASSERT_TRUE(Client.WaitUntil([&] { return m_Server.Tick() > EndTick; }));
		Client.Screenshot("crowd_" + std::to_string(Width));

		EXPECT_TRUE(Client.Quit());
		EXPECT_EQ(Client.CountInLog("failed to load") + Client.CountInLog("failed to open file"), 0);
		m_Server.Poll();
	}
}
