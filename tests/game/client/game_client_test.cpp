/*
 * Runs the whole client on a test harness and checks what it concludes from the server's messages
 * and snapshots: player records, race times, server mode and predicted movement. A test starts the
 * client, joins a map, changes a server option or a scripted player, lets time run, and then reads
 * the client's state, its log or the server's message counts. What must hold at the join is set
 * between Start and JoinLayout. The prediction tests put a relay between client and server to add
 * delay and loss.
 */
#include "game/client/components/country_flags.h"
#include "game/client/components/skins.h"
#include "game/client/evolve.h"
#include "game/tables/content.h"
#include "peers/lossy_relay.h"
#include "support/game/game_test.h"

using CGameClientTest = CGameTest;

TEST(GameClient, WithoutADataDirectoryItSaysWhatIsMissingAndStillPlays)
{
	CGameHarness Game(nullptr, CTestEngine::WITHOUT_DATA);
	ASSERT_TRUE(Game.Start() && Game.JoinLayout());
	for(const char *pMissing :
		{"failed to load font", "failed to load skins", "failed to load country flags", "game.png"})
		EXPECT_TRUE(Game.Log().Has(pMissing)) << pMissing;
}

TEST_F(CGameClientTest, ClientRecordsFollowTheServer)
{
	ASSERT_TRUE(Start({"add_friend Bo \"\""}) && JoinLayout());
	CStandInPlayer &Other = Server().AddScriptedPlayer("Bo");
	Other.m_Skin = "x_ninja";
	Other.m_Country = 276;
	Settle();
	// Record is a reference into the client's array, so the checks after the team change and the
	// map change read the current values without fetching it again.
	const CGameClient::CClientData &Record = Game().m_aClients[Other.m_ClientID];
	const CSkins::CSkin *pDefault = Game().m_pSkins->Get(Game().m_pSkins->Find("default"));
	EXPECT_TRUE(Record.m_Friend);
	EXPECT_EQ(Record.m_RenderInfo.m_Texture, pDefault->m_OrgTexture);
	EXPECT_EQ(Game().m_pCountryFlags->Get(Record.m_Country)->m_CountryCode, 276);

	// With the team flag on, the same default skin switches from its original texture to its
	// colour texture, and the feet take a fixed packed colour.
	Server().m_Options.m_GameFlags = GAMEFLAG_TEAMS;
	Other.m_Team = TEAM_BLUE;
	Settle();
	EXPECT_EQ(Record.m_RenderInfo.m_Texture, pDefault->m_ColorTexture);
	EXPECT_EQ(Record.m_RenderInfo.m_ColorFeet, CSkins::GetColorV4(10223467));

	Server().ChangeMap("maps/layout.map");
	RunFor(500);
	EXPECT_FALSE(Record.m_Active);
	EXPECT_STREQ(Record.m_aName, "");
}

TEST_F(CGameClientTest, ARaceIsAnnouncedOnceAndRankedByBestTime)
{
	ASSERT_TRUE(Start({"cl_api_token secret", "player_name Al"}));
	Server().m_Options.m_RconPassword = "jxpkezf:secret";
	ASSERT_TRUE(JoinLayout());
	EXPECT_TRUE(Client()->RconAuthed());
	// The race announcement goes out once with the join, while the show-others message is sent
	// only after its setting changes.
	EXPECT_EQ(Server().NumGameMessages(NETMSGTYPE_CL_ISRACE), 1);
	EXPECT_EQ(Server().NumGameMessages(NETMSGTYPE_CL_RACESHOWOTHERS), 0);
	Execute("cl_show_others 0");
	RunFor(200);
	EXPECT_EQ(Server().NumGameMessages(NETMSGTYPE_CL_RACESHOWOTHERS), 1);

	const int Bo = Server().AddScriptedPlayer("Bo").m_ClientID;
	const int Cy = Server().AddScriptedPlayer("Cy").m_ClientID;
	Settle();
	Deliver(CNetMsg_Sv_PlayerTime{70000, Cy});
	// Only the first line may change a time. The second is slower, 80 s against 65.5 s. The third
	// names "al", which differs in case from the local player "Al". The fourth has the right name
	// but is said by Cy, not by the server. Had either of the last two counted, client 0 would
	// lead the ranking with 1 s.
	Server().Say("Bo finished in: 1 minute(s) 5.5 second(s)");
	Server().Say("Bo finished in: 1 minute(s) 20.0 second(s)");
	Server().Say("al finished in: 0 minute(s) 1.0 second(s)");
	Deliver(CNetMsg_Sv_Chat{0, Cy, "Al finished in: 0 minute(s) 1.0 second(s)"});
	Settle();
	EXPECT_EQ(Game().m_aClients[Bo].m_RaceTime, 65.5f);
	// Client 0 has no time and therefore comes after both players who have one.
	const auto &apRanking = Game().m_Snap.m_paInfoByScore;
	EXPECT_EQ((std::array{apRanking[0]->m_ClientID, apRanking[1]->m_ClientID, apRanking[2]->m_ClientID}),
		(std::array{Bo, Cy, 0}));
}

TEST_F(CGameClientTest, AChangeOfInformationIsSentAgainOnlyIfItWasIgnored)
{
	ASSERT_TRUE(Start() && JoinLayout());
	// The command without a value changes nothing, so the single message counted below belongs to
	// the country.
	Execute("player_name");
	Execute("player_country 276");
	RunFor(6000);
	EXPECT_EQ(Server().NumGameMessages(NETMSGTYPE_CL_CHANGEINFO), 1);

	// The script keeps putting the old clan back, so the client sees its change ignored. The count
	// goes from 1 to 3: the change itself and one repeat.
	Local().m_Script = [](CStandInPlayer &Player, int) { Player.m_Clan = "stubborn"; };
	Execute("player_clan new");
	RunFor(12000);
	EXPECT_EQ(Server().NumGameMessages(NETMSGTYPE_CL_CHANGEINFO), 3);
}

TEST_F(CGameClientTest, AStandardGameTypeIsPureOnlyWithTheStandardTuning)
{
	ASSERT_TRUE(Start());
	Server().m_Options.m_GameType = "DM";
	// Without this the server's own tuning counts as non-standard and the join fails, as the next
	// test shows.
	CTuningParams Tuning;
	Tuning.Set("player_collision", 1);
	Tuning.Set("player_hooking", 1);
	Server().SetTuning(Tuning);
	ASSERT_TRUE(JoinLayout());
	EXPECT_EQ(Game().m_ServerMode, CGameClient::SERVERMODE_PURE);

	// The message ends after one value. The client must keep the earlier tuning as a whole instead
	// of taking over a part of it.
	CPacker Truncated = BeginGameMessage(NETMSGTYPE_SV_TUNEPARAMS);
	Truncated.AddInt(1);
	Server().Send(0, Truncated);
	Settle();
	EXPECT_EQ(Game().m_Tuning, Tuning);

	Tuning.Set("gravity", 0.25f);
	Server().SetTuning(Tuning);
	EXPECT_TRUE(RunUntil([&] { return Game().m_ServerMode == CGameClient::SERVERMODE_PURE_MOD; }));
}

TEST_F(CGameClientTest, AStandardGameTypeWithAnotherTuningIsLeftAtOnce)
{
	ASSERT_TRUE(Start());
	Server().m_Options.m_GameType = "CTF";
	EXPECT_FALSE(JoinLayout());
	EXPECT_EQ(Client()->m_State, IClient::STATE_OFFLINE);
	EXPECT_TRUE(TextRender().Shows("The server is running a non-standard tuning on a pure game type."));
}

TEST_F(CGameClientTest, NoValueInASnapshotDoesHarm)
{
	ASSERT_TRUE(Start({"debug 1"}) && JoinLayout());
	Server().m_Options.m_GameFlags = GAMEFLAG_TEAMS | GAMEFLAG_FLAGS;
	// Known types run from 1 to NUM_NETOBJTYPES - 1, so this is the first number without a type.
	Server().ExtraItems().SetRaw(NUM_NETOBJTYPES, 5, {1, 2});
	Settle();
	EXPECT_TRUE(Log().Has("invalidated index="));

	// Every field of every object but the player info, which would take the other objects out of the picture.
	for(const int Value : {INT_MIN, -4, -1, 1, 5, MAX_CLIENTS, 1000, INT_MAX})
	{
		for(int Type = 1; Type < NUM_NETOBJTYPES; Type++)
		{
			// GetObjSize counts bytes, so the division gives the number of ints, and each of them
			// is set to Value.
			const std::vector<int> Fields(CNetObjHandler::GetObjSize(Type) / sizeof(int), Value);
			for(const int Id : {0, 1, 9999})
				Server().ExtraItems().SetRaw(Type, Id, Fields);
		}
		// The second field stays small whatever Value is: 0, 1 and 9999 % 10 = 9. The last three
		// fields carry Value.
		for(const int Id : {0, 1, 9999})
			Server().ExtraItems().Set(Id, CNetObj_PlayerInfo{Id != 1, Id % 10, Value, Value, Value});
		RunFor(100);
		// A NaN in either coordinate makes the sum NaN, so one test covers both.
		for(const CDrawnQuad &Quad : Graphics().Quads())
			ASSERT_FALSE(std::isnan(Quad.m_aPositions[0].x + Quad.m_aPositions[0].y)) << Value;
	}
	EXPECT_EQ(Client()->m_State, IClient::STATE_ONLINE);
}

TEST_F(CGameClientTest, ASecondInvitationToEnterLeavesTheWorldInPlace)
{
	ASSERT_TRUE(Start() && JoinLayout());
	Deliver(CNetMsg_Sv_ReadyToEnter{});
	RunFor(1000);
	EXPECT_EQ(Client()->m_State, IClient::STATE_ONLINE);
	// The game layer would be gone if the second message had reset the world.
	EXPECT_NE(Game().m_Layers.GameLayer(), nullptr);
	EXPECT_EQ(Game().m_PredictedChar.m_Pos, Local().m_Core.m_Pos);
}

TEST(Evolve, ARealGapIsExactAndAnAbsurdOneIsCutShort)
{
	// No map is loaded here, so the character falls freely.
	const CCollision Void;
	CNetObj_Character Character;
	Character.m_Tick = 100;
	Character.m_HookedPlayer = -1;
	Evolve(&Character, 100 + 4 * SERVER_TICK_SPEED, &Void);
	// The expected numbers are those of 200 ticks at a gravity of 0.5: the speed is 200 * 0.5 =
	// 100, stored in 256ths. The distance is 0.5 * (1 + 2 + ... + 200) = 10050, with some room for
	// rounding at each tick.
	EXPECT_EQ(Character.m_VelY, 100 * 256);
	EXPECT_NEAR(Character.m_Y, 0.5 * 200 * 201 / 2, 100);

	// The gap is 2^32 - 1 ticks, which does not fit an int. Evolve has to give up after fewer than
	// 1000 of them.
	Character.m_Tick = INT_MIN;
	Evolve(&Character, INT_MAX, &Void);
	EXPECT_LT(Character.m_Tick, INT_MIN + 1000);
}

namespace
{
// Joins the server through a relay that delays packets by 50 ms, and hands over to the test with a
// settled connection and an empty log. The relay is optional because it can be built only once the
// server has started and has an address.
class CPredictionTest : public CGameTest
{
protected:
	void SetUp() override
	{
		ASSERT_TRUE(Start({"debug 1"}) && WriteMapLayout(Storage(), "maps/room.map", ROOM));
		ASSERT_TRUE(Server().Start("maps/room.map"));
		m_Relay.emplace(Server().Address(), CLossyRelay::CConditions{.m_DelayMs = 50});
		// The relay stands on both sides of the server in the list, so it gets a turn before the
		// server and another for what the server has just sent.
		AddPeer(&*m_Relay);
		AddPeer(&Server());
		AddPeer(&*m_Relay);
		char aAddress[NET_ADDRESS_TEXT_SIZE];
		const NETADDR Address = m_Relay->Address();
		net_addr_str(&Address, aAddress, sizeof(aAddress));
		ASSERT_TRUE(Join(aAddress));
		// A correction is noticed only in a frame that brings a snapshot but no new predicted tick.
		m_FrameMicroseconds = 3000;
		Graphics().m_Record = false;
		// Corrections made while the client is still settling in are logged during this run and
		// then cleared, so the tests count from zero.
		RunFor(10000);
		Log().Clear();
	}

	// Runs, jumps twice and swings from the ceiling, to and fro.
	void Play()
	{
		for(int Round = 0; Round < 6; Round++)
		{
			const int Direction = Round % 2 ? KEY_A : KEY_D;
			// The aim points up and toward the running direction, so that the hook meets the
			// ceiling.
			Input().MoveMouse(Round % 2 ? -400 : 400, -900);
			Input().Press(Direction);
			for(int Jump = 0; Jump < 2; Jump++)
			{
				Input().Press(KEY_SPACE);
				RunFor(100);
				Input().Release(KEY_SPACE);
				RunFor(100);
			}
			Input().Press(KEY_MOUSE2);
			RunFor(600);
			Input().Release(KEY_MOUSE2);
			Input().Release(Direction);
			RunFor(1500);
		}
	}

	std::optional<CLossyRelay> m_Relay;
};
} // namespace

TEST_F(CPredictionTest, ADelayedLineNeedsNoCorrection)
{
	Play();
	EXPECT_EQ(Log().Count("prediction error"), 0);
	// In each of the six rounds one jump starts from the ground, one in the air, and the hook
	// takes hold once. A mispredicted event could add or drop a sound.
	EXPECT_EQ(Sound().CountPlayed("foley_foot_"), 6);
	EXPECT_EQ(Sound().CountPlayed("foley_dbljump"), 6);
	EXPECT_EQ(Sound().CountPlayed("hook_attach"), 6);

	// The server alone changes the speed, which the client cannot foresee. This shows that an
	// error is logged when there is one, so the zero above means something.
	Local().m_Core.m_Vel.y = -10;
	RunFor(500);
	EXPECT_GT(Log().Count("prediction error"), 0);
}

TEST_F(CPredictionTest, ALossyLineStaysPlayableAndConverges)
{
	m_Relay->SetConditions({.m_Drop = 0.1, .m_DelayMs = 50});
	int NumHooks = 0;
	// The script looks at the server's side of the player, so NumHooks counts hooks that really
	// took hold there, not predicted ones.
	Local().m_Script = [&](CStandInPlayer &Player, int) {
		NumHooks += (Player.m_Core.m_TriggeredEvents & COREEVENT_HOOK_ATTACH_GROUND) != 0;
	};
	Play();
	EXPECT_EQ(NumHooks, 6);
	// After the pause that ends Play both sides must agree exactly, whatever was lost on the way.
	EXPECT_EQ(Game().m_LocalCharacterPos, Local().m_Core.m_Pos);
}
