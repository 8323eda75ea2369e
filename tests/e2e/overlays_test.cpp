#include "peers/stand_in_server.h"
#include "support/client/client_process.h"
#include "support/engine/test_engine.h"
#include "support/sandbox.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace
{
class CRealOverlays : public testing::Test
{
protected:
	// These ids depend on SetUp adding Bob before Robin, and the vote test also types 15
	// literally, so a change of order or number must reach both places.
	static constexpr int BOB = 15;
	static constexpr int ROBIN = 14;

	void SetUp() override
	{
		// Not "CTF": the client leaves a standard game type at once when its tuning is the stand-in's.
		m_Server.m_Options.m_GameType = "Flags";
		m_Server.m_Options.m_GameFlags = GAMEFLAG_TEAMS | GAMEFLAG_FLAGS;
		m_Server.m_Options.m_RconPassword = "sesame";
		ASSERT_TRUE(m_Server.Start("maps/ctf1.map"));
		m_Server.AddScriptedPlayer("Bob").m_Team = TEAM_BLUE;
		m_Server.AddScriptedPlayer("Robin");

		m_Client.AddPeer(&m_Server);
		ASSERT_TRUE(m_Client.Start({"cl_show_welcome 0", "player_name Ada", "connect " + m_Server.AddressText()}));
		// Player(0) is tested first because HasFlag dereferences it, and there is no such player
		// until the client has joined.
		ASSERT_TRUE(m_Client.WaitUntil([this] { return m_Server.Player(0) && HasFlag(PLAYERFLAG_PLAYING); }));
	}

	void TearDown() override { EXPECT_TRUE(m_Client.Quit()); }

	CStandInPlayer &Local() { return *m_Server.Player(0); }
	bool HasFlag(int Flag) { return Local().m_Core.m_Input.m_PlayerFlags & Flag; }

	void Enter(const std::string &Line)
	{
		m_Client.Type(Line);
		m_Client.Tap("Return");
	}

	// Until the client has been sent some snapshots of the world as it is now, and has drawn them.
	void Settle()
	{
		// Both counts are taken before waiting, so that inputs and ticks from before the change
		// cannot satisfy the condition.
		const int Inputs = m_Server.NumSystemMessages(Sys_Input);
		const int Tick = m_Server.Tick();
		m_Client.WaitUntil([&] {
			return m_Server.Tick() > Tick + SERVER_TICK_SPEED / 2 && m_Server.NumSystemMessages(Sys_Input) > Inputs;
		});
		m_Client.WaitFrames(3);
	}

	CTestEngine m_Engine{CTestEngine::WITH_DATA};
	CStandInServer m_Server{m_Engine.Storage()};
	CClientProcess m_Client;
};
} // namespace

TEST_F(CRealOverlays, ChatCompletesNamesAndRemembersLines)
{
	m_Server.SendMessage(0, CNetMsg_Sv_Motd{"Welcome to the stand-in!\\n\\nBe kind, and bring the flag home."});
	m_Server.Say("Ada entered the game");
	ASSERT_TRUE(m_Client.WaitForLog("[chat]: *** Ada entered"));
	m_Client.Screenshot("motd");

	m_Client.Tap("t");
	EXPECT_TRUE(m_Client.WaitUntil([this] { return HasFlag(PLAYERFLAG_CHATTING); }));
	// Both "Bob" and "Robin" contain "ob". The first Tab completes one of them and the second
	// moves on to the other, which leaves "Hi Bob" for the "!" to follow.
	m_Client.Type("Hi ob");
	m_Client.Tap("Tab");
	m_Client.Tap("Tab");
	Enter("!");
	m_Server.SendMessage(0, CNetMsg_Sv_Motd{""});
	m_Server.SendMessage(
		0, CNetMsg_Sv_Chat{0, BOB, "Hello Ada, watch your flag, for I am on my way to take it from you"});
	m_Server.SendMessage(0, CNetMsg_Sv_Broadcast{"Blue has the flag"});
	m_Server.SendMessage(0, CNetMsg_Sv_KillMsg{BOB, ROBIN, WEAPON_RIFLE, KILLFLAG_KILLER_HAD_FLAG});
	m_Server.SendMessage(0, CNetMsg_Sv_KillMsg{0, BOB, WEAPON_GRENADE, KILLFLAG_VICTIM_HAD_FLAG});
	m_Server.SendMessage(0, CNetMsg_Sv_KillMsg{ROBIN, ROBIN, MIN_KILL_WEAPON});

	// Up brings back "Hi Bob!", BackSpace takes off the "!", and the "?" typed further down turns
	// it into the new line "Hi Bob?".
	m_Client.Tap("y");
	m_Client.Tap("Up");
	m_Client.Tap("BackSpace");
	m_Client.Screenshot("chat");
	Enter("?");
	EXPECT_TRUE(m_Client.WaitForLog("[chat]: Ada: Hi Bob?"));
	EXPECT_THAT(m_Server.Chat(), ElementsAre("Ada entered the game", "Ada: Hi Bob!", "Ada: Hi Bob?"));
}

TEST_F(CRealOverlays, ConsolesLogInAndCallAVoteThatAKeyDecides)
{
	m_Client.Tap("F2");
	m_Client.Type("sesame");
	m_Client.Screenshot("remote_console");
	m_Client.Tap("Return");
	// Messages arrive in order, so the rights are there before this line is.
	ASSERT_TRUE(m_Client.WaitUntil([this] { return m_Server.NumSystemMessages(Sys_RconAuth) == 1; }));
	m_Server.Say("An administrator is here");
	ASSERT_TRUE(m_Client.WaitForLog("An administrator is here"));
	Enter("say hi");
	EXPECT_TRUE(m_Client.WaitForLog("[chat]: *** hi"));
	EXPECT_THAT(m_Server.RconCommands(), ElementsAre("say hi"));

	m_Client.Tap("F1");
	m_Client.Type("vote");
	m_Client.Tap("Tab");
	m_Client.Tap("Tab");
	m_Client.Screenshot("local_console");
	// The leading space separates the completed command from its arguments; 15 is Bob's id.
	Enter(" spectate 15 idle");
	ASSERT_TRUE(m_Client.WaitUntil([this] { return m_Server.NumGameMessages(NETMSGTYPE_CL_CALLVOTE) == 1; }));
	m_Client.Tap("Escape");
	// The counts agree with each other: 3 + 2 + 3 = 8.
	m_Server.SendMessage(0, CNetMsg_Sv_VoteStatus{.m_Yes = 3, .m_No = 2, .m_Pass = 3, .m_Total = 8});
	m_Client.Screenshot("vote");
	m_Client.Tap("F3");
	EXPECT_TRUE(m_Client.WaitUntil([this] { return m_Server.Player(BOB)->m_Team == TEAM_SPECTATORS; }));
	// The password was typed into the remote console above and must not leak into the log.
	EXPECT_EQ(m_Client.CountInLog("sesame"), 0);
}

TEST_F(CRealOverlays, SelectorsFollowTheMouseAndActOnRelease)
{
	m_Client.KeyDown("Shift_L");
	m_Client.MoveMouse(0, 130);
	m_Client.Screenshot("emote_selector");
	m_Client.KeyUp("Shift_L");
	EXPECT_TRUE(m_Client.WaitUntil([this] { return Local().m_Emoticon == 4; }));

	for(int i = 1; i <= 8; i++)
		m_Server.AddScriptedPlayer("Runner " + std::to_string(i)).m_Team = i % NUM_TEAMS;
	m_Server.SetTeam(Local(), TEAM_SPECTATORS);
	// The client learns of its new team and of the eight runners from snapshots, so the selector
	// may be opened only after these have arrived.
	Settle();
	m_Client.KeyDown("Shift_R");
	m_Client.MoveMouse(150, -110);
	m_Client.Screenshot("spectator_selector");
	m_Client.KeyUp("Shift_R");
	EXPECT_TRUE(m_Client.WaitUntil([this] { return Local().m_SpectatorID == BOB; }));
}
