/*
 * Checks what the in-game display draws by joining a local test server, changing the server's
 * state and reading back the drawn texts and sprites. A test joins first, then sets players'
 * fields, shows a game object or delivers a message, and lets the client catch up before it looks.
 * Texts are told apart by the height band in which they stand, sprites by how many there are. Many
 * inputs are deliberately out of range, since such values can arrive from a server.
 */
#include "game/client/components/hud.h"

#include "game/client/components/race_fixture.h"
#include "game/tables/content.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace
{
class CHudTest : public CRaceFixture
{
protected:
	bool JoinGame(int GameFlags = 0)
	{
		// Preparation comes first and the options are set before the join, so the client meets the
		// game type and flags from its first moment in the game.
		if(!Prepare())
			return false;
		Server().m_Options.m_GameType = "Duel";
		Server().m_Options.m_GameFlags = GameFlags;
		return JoinMap("maps/run.map");
	}

	template<class T>
	void Show(const T &Object)
	{
		Server().ExtraItems().Set(0, Object);
		Settle();
	}

	bool Shows(const std::string &Text) { return TextRender().Shows(Text); }

	// The display's texts between two heights, in drawing order.
	std::vector<std::string> TextsBetween(float Top, float Bottom, float LeftFraction = 0)
	{
		std::vector<std::string> Texts;
		for(const CDrawnText &Text : TextRender().Texts())
		{
			const float y = Text.m_Bounds.m_Min.y;
			// Both heights are exclusive, and so is the left limit: a text that starts exactly at
			// the window's left edge is left out even with the default of 0. The check for 300
			// keeps out texts drawn in another screen mapping.
			if(Text.m_Screen.Size().y == 300 && y > Top && y < Bottom && Text.WindowBounds().m_Min.x > LeftFraction)
				Texts.push_back(Text.m_Text);
		}
		return Texts;
	}
	std::vector<std::string> ScoreDisplay() { return TextsBetween(240, 280, 0.5f); }
	std::vector<std::string> RaceDisplay() { return TextsBetween(15, 38); }

	// The order matters to the callers: full and empty hearts, full and empty armor, then the
	// gun's ammo.
	std::vector<size_t> Icons()
	{
		return {Sprites(SPRITE_HEALTH_FULL).size(), Sprites(SPRITE_HEALTH_EMPTY).size(),
			Sprites(SPRITE_ARMOR_FULL).size(), Sprites(SPRITE_ARMOR_EMPTY).size(),
			Sprites(SPRITE_WEAPON_GUN_PROJ).size()};
	}
};
} // namespace

TEST_F(CHudTest, IconsFillTenPlacesWhateverTheServerSays)
{
	ASSERT_TRUE(JoinGame());
	const auto IconsFor = [this](int Health, int Armor, int Ammo, int Weapon) {
		std::tie(Local().m_Health, Local().m_Armor, Local().m_Ammo, Local().m_Weapon) = {Health, Armor, Ammo, Weapon};
		Settle();
		return Icons();
	};
	EXPECT_THAT(IconsFor(7, 2, 4, WEAPON_GUN), ElementsAre(7, 3, 2, 8, 4));
	// Health and armor are clamped to 0 to 10 and ammo to at most 10, while a weapon number past
	// the last wraps around, here back to the gun.
	EXPECT_THAT(IconsFor(INT_MIN, INT_MAX, INT_MAX, WEAPON_GUN + NUM_WEAPONS), ElementsAre(0, 10, 10, 0, 10));
	EXPECT_EQ(Sprites(SPRITE_WEAPON_GUN_CURSOR).size(), 1u);
	EXPECT_THAT(IconsFor(10, 0, -1, INT_MIN), ElementsAre(10, 0, 0, 10, 0));

	Execute("cl_showhud 0");
	EXPECT_THAT(IconsFor(7, 2, 4, WEAPON_GUN), testing::Each(0));
	// The cursor does not depend on cl_showhud.
	EXPECT_EQ(Sprites(SPRITE_WEAPON_GUN_CURSOR).size(), 1u);
}

TEST_F(CHudTest, ASpectatorSeesTheFollowedPlayersState)
{
	ASSERT_TRUE(JoinGame());
	CStandInPlayer &Bob = Server().AddScriptedPlayer("Bob");
	Bob.m_Health = 3;
	Server().SetTeam(Local(), TEAM_SPECTATORS);
	Settle();
	EXPECT_TRUE(Shows("Spectate: Free-View"));
	EXPECT_THAT(Icons(), testing::Each(0));

	Local().m_SpectatorID = Bob.m_ClientID;
	Settle();
	EXPECT_TRUE(Shows("Spectate: Bob"));
	EXPECT_THAT(Icons(), ElementsAre(3, 7, 0, 10, 10));
}

TEST_F(CHudTest, TimersCountUpDownAndToTheStart)
{
	ASSERT_TRUE(JoinGame());
	const auto Ago = [this](int Seconds) { return Server().Tick() - Seconds * SERVER_TICK_SPEED; };
	Show(CNetObj_GameInfo{.m_RoundStartTick = Ago(125)});
	EXPECT_TRUE(Shows("2:05"));
	// Three minutes less 125 seconds leaves 55.
	Show(CNetObj_GameInfo{.m_RoundStartTick = Ago(125), .m_TimeLimit = 3});
	ASSERT_TRUE(Shows("0:55"));
	EXPECT_EQ(TextRender().Find("0:55")->m_Color, vec4(1, 0.25f, 0.25f, 1));
	// The limit passed five seconds ago, and the countdown stops at zero instead of going
	// negative.
	Show(CNetObj_GameInfo{.m_RoundStartTick = Ago(125), .m_TimeLimit = 2});
	EXPECT_TRUE(Shows("0:00"));
	// No text is expected here; the frame only has to get through values whose sums and products
	// do not fit an int.
	Show(CNetObj_GameInfo{.m_RoundStartTick = INT_MIN, .m_WarmupTimer = INT_MAX, .m_TimeLimit = INT_MAX});

	Show(CNetObj_GameInfo{.m_GameStateFlags = GAMESTATEFLAG_SUDDENDEATH});
	EXPECT_THAT(TextsBetween(0, 10), ElementsAre("Sudden Death"));
	Show(CNetObj_GameInfo{.m_WarmupTimer = 250});
	EXPECT_THAT(TextsBetween(40, 80), ElementsAre("Warmup", "5"));
	// One tick less than five seconds is 4.98, and the tenths are cut off, not rounded.
	Show(CNetObj_GameInfo{.m_WarmupTimer = 249});
	EXPECT_THAT(TextsBetween(40, 80), ElementsAre("Warmup", "4.9"));
}

TEST_F(CHudTest, TheScoreDisplayHasTheLeaderAndTheLocalPlayer)
{
	ASSERT_TRUE(JoinGame());
	EXPECT_THAT(ScoreDisplay(), ElementsAre("0", "1.", "2."));

	for(const int Score : {30, 20, 10})
		Server().AddScriptedPlayer("Bob").m_Score = Score;
	CStandInPlayer &Watcher = Server().AddScriptedPlayer("Eve");
	Watcher.m_Score = 99;
	Server().SetTeam(Watcher, TEAM_SPECTATORS);
	Settle();
	// The local player's 0 ranks fourth behind 30, 20 and 10; the spectator's 99 counts for
	// nothing.
	EXPECT_THAT(ScoreDisplay(), ElementsAre("30", "1.", "0", "4."));

	Local().m_Score = 40;
	Settle();
	// Once the local player leads, the second row goes to the runner-up.
	EXPECT_THAT(ScoreDisplay(), ElementsAre("40", "1.", "30", "2."));

	Show(CNetObj_GameInfo{.m_GameFlags = GAMEFLAG_TEAMS});
	EXPECT_THAT(ScoreDisplay(), ElementsAre("40", "1.", "30", "2.")) << "without the teams' scores";
	EXPECT_TRUE(Shows("Please balance teams!"));
}

TEST_F(CHudTest, TheTeamsBoxesTellWhereTheFlagsAre)
{
	ASSERT_TRUE(JoinGame(GAMEFLAG_TEAMS | GAMEFLAG_FLAGS));
	EXPECT_FALSE(Shows("Please balance teams!"));
	// The blue carrier's number is past the last client. As a multiple of MAX_CLIENTS it wraps to
	// 0, so a name is still drawn in place of the flag.
	Show(CNetObj_GameData{100, 201, FLAG_AT_STAND, 2 * MAX_CLIENTS});
	EXPECT_THAT(ScoreDisplay(), ElementsAre("100", "201", "Ada"));
	EXPECT_EQ(Sprites(SPRITE_FLAG_RED).size(), 1u);
	EXPECT_THAT(Sprites(SPRITE_FLAG_BLUE), IsEmpty());

	Show(CNetObj_GameData{0, 0, INT_MIN, FLAG_DROPPED});
	// A dropped flag blinks, so it has to be seen, vanish and be seen again.
	for(const size_t Count : {1, 0, 1})
		EXPECT_TRUE(RunUntil([&] { return Sprites(SPRITE_FLAG_BLUE).size() == Count; }, 250));
	EXPECT_THAT(Sprites(SPRITE_FLAG_RED), IsEmpty());
}

TEST_F(CHudTest, ShowsTheRunningVoteWithItsKeys)
{
	ASSERT_TRUE(JoinGame());
	Deliver(CNetMsg_Sv_VoteSet{25, "Next map", "Too dark"});
	EXPECT_THAT(TextsBetween(55, 100),
		ElementsAre("24s left", "Next map", "Reason: Too dark", "f3 - Vote yes", "Vote no - f4"));
	Deliver(CNetMsg_Sv_VoteSet{0, "", ""});
	EXPECT_THAT(TextsBetween(55, 100), IsEmpty());
}

TEST_F(CHudTest, TheRaceTimerRunsFromReportToReportUntilTheFinish)
{
	ASSERT_TRUE(Prepare({"player_name FifteenLetters!"}) && JoinRace());
	EXPECT_THAT(ScoreDisplay(), IsEmpty());
	Deliver(CNetMsg_Sv_RaceTime{0, 0});
	EXPECT_THAT(RaceDisplay(), IsEmpty());
	Deliver(CNetMsg_Sv_RaceTime{3600, 0});
	EXPECT_THAT(RaceDisplay(), ElementsAre("60:00.0"));
	// Longer frames for a moment: between reports the client counts on by itself. The usual length
	// is put back for the waits below.
	const int64_t FrameTime = std::exchange(m_FrameMicroseconds, 100000);
	RunFor(600);
	m_FrameMicroseconds = FrameTime;
	EXPECT_THAT(RaceDisplay(), ElementsAre("60:00.5"));

	// The difference is in hundredths of a second, so -125 reads -1.25.
	Deliver(CNetMsg_Sv_RaceTime{61, -125});
	// One character short of the local name, so this is someone else's finish and the timer stays.
	Say("FifteenLetters finished in: 1 minute(s) 2.5");
	EXPECT_THAT(RaceDisplay(), ElementsAre("01:01.0", "-1.25"));
	Say("FifteenLetters! and more finished in: 1 minute(s) 2.5");
	EXPECT_THAT(RaceDisplay(), ElementsAre("Finish time: 01:02.500", "-1.25"));

	RunFor(5000);
	ASSERT_TRUE(Shows("-1.25"));
	EXPECT_EQ(TextRender().Find("-1.25")->m_Color.r, 0.5f);
	// The difference is half faded after five seconds and gone after six.
	EXPECT_NEAR(TextRender().Find("-1.25")->m_Color.a, 0.5f, 0.06f);
	RunFor(1000);
	EXPECT_THAT(RaceDisplay(), ElementsAre("Finish time: 01:02.500"));
	Respawn();
	EXPECT_THAT(RaceDisplay(), IsEmpty());

	Execute("cl_showhud 0");
	Deliver(CNetMsg_Sv_Record{72345});
	EXPECT_TRUE(Shows("Server best: 01:12.345"));
}

TEST_F(CHudTest, SpeedAndFrameRateSurviveFramesThatTakeNoTimeOrVeryLong)
{
	ASSERT_TRUE(JoinGame());
	Execute("cl_showfps 1");
	RunFrames(2);
	Input().Press(KEY_D);
	// Speed and frame rate are measured over frame time, so an empty frame could divide by zero.
	// The pattern admits digits only, which rules out "inf", "nan" and a minus sign.
	for(const int Microseconds : {0, 3000000, 0, 10000})
	{
		m_FrameMicroseconds = Microseconds;
		RunFrames(1);
		EXPECT_THAT(TextsBetween(220, 240, 0.5f), ElementsAre(testing::MatchesRegex("[0-9]+")));
	}
	Input().Release(KEY_D);
	// The last length, 10000 microseconds, stays in force, hence about 100 frames a second once
	// the extreme frames have worn off.
	RunFor(10000);
	Respawn();
	Walk(1000);
	EXPECT_THAT(TextsBetween(220, 240, 0.5f), ElementsAre(testing::AnyOf("49", "50", "51")));
	EXPECT_THAT(TextsBetween(0, 10, 0.9f), ElementsAre(testing::AnyOf("99", "100")));
}
