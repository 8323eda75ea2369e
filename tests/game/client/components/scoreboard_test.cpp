/*
 * Reads the score board back as text from what the client has drawn. Open() starts a game of the
 * wanted type and leaves the Tab key held, the tests then change players and game state on the
 * server, and Titles(), Rows() and Lines() let the change arrive before they collect the texts by
 * height. Expectations are therefore whole lines such as "999|High|Clan|1000".
 */
#include "game/client/components/scoreboard.h"

#include "game/client/components/motd.h"
#include "game/client/components/race_fixture.h"
#include "game/tables/content.h"

using testing::ElementsAre;

namespace
{
class CScoreboardTest : public CRaceFixture
{
protected:
	bool Open(const char *pGameType, int GameFlags = 0)
	{
		if(!Prepare({"player_clan Own"}))
			return false;
		// Type and flags have to be set before the client joins. The key stays down until a test
		// releases it.
		Server().m_Options.m_GameType = pGameType;
		Server().m_Options.m_GameFlags = GameFlags;
		const bool Joined = JoinMap("maps/run.map");
		Input().Press(KEY_TAB);
		PlayInput();
		return Joined;
	}

	// The reference is to the server's own player, so a test may go on changing it; the board
	// shows the change at the next query.
	CStandInPlayer &Add(const std::string &Name, int Team, int Score = 0, const std::string &Clan = "")
	{
		CStandInPlayer &Player = Server().AddScriptedPlayer(Name);
		std::tie(Player.m_Team, Player.m_Score, Player.m_Clan) = std::tie(Team, Score, Clan);
		return Player;
	}

	std::vector<CDrawnText> Texts()
	{
		Settle();
		std::vector<CDrawnText> Texts = TextRender().Texts();
		// Keeps what was drawn on a screen 1200 units high, as the board is. Empty texts go too,
		// so an empty column leaves no "|" behind.
		std::erase_if(
			Texts, [](const CDrawnText &Text) { return Text.m_Screen.Size().y != 1200 || Text.m_Text.empty(); });
		return Texts;
	}

	// Each line of texts between two heights, its parts joined by "|".
	std::vector<std::string> Lines(float Top, float Bottom)
	{
		// The key is a whole number: tops at 300.2 and 300.7 both count as 300 and form one line.
		// The map also sorts the lines from top to bottom.
		std::map<int, std::string> ByHeight;
		for(const CDrawnText &Text : Texts())
		{
			if(const float y = Text.m_Bounds.m_Min.y; y > Top && y < Bottom)
				ByHeight[y] += (ByHeight[y].empty() ? "" : "|") + Text.m_Text;
		}
		std::vector<std::string> Lines;
		for(const auto &[y, Line] : ByHeight)
			Lines.push_back(Line);
		return Lines;
	}
	std::vector<std::string> Titles() { return Lines(0, 200); }
	std::vector<std::string> Rows() { return Lines(280, 885); }
};
} // namespace

TEST_F(CScoreboardTest, ShowsForTheKeyTheDeadAndTheEndOfTheGame)
{
	ASSERT_TRUE(Open("Duel"));
	EXPECT_THAT(Titles(), ElementsAre("Score board|0"));
	Deliver(CNetMsg_Sv_Motd{"Welcome"});
	EXPECT_FALSE(Game().m_pMotd->IsActive());
	Input().Release(KEY_TAB);
	EXPECT_THAT(Titles(), ElementsAre());

	// The key is up by now, so it is the death that opens the board. A spectator has no character
	// either, but gets no board for that.
	Server().Kill(Local());
	EXPECT_THAT(Titles(), ElementsAre("Score board|0"));
	Server().SetTeam(Local(), TEAM_SPECTATORS);
	EXPECT_THAT(Titles(), ElementsAre());

	CStandInPlayer &Bob = Add("Bob", TEAM_RED, 7);
	// A spectator has no score to show, so the title gives that of the followed player, 7.
	Local().m_SpectatorID = Bob.m_ClientID;
	Server().ExtraItems().Set(0,
		CNetObj_GameInfo{.m_GameStateFlags = GAMESTATEFLAG_GAMEOVER,
			.m_ScoreLimit = 20,
			.m_TimeLimit = 5,
			.m_RoundNum = 3,
			.m_RoundCurrent = 2});
	Add("Eve", TEAM_SPECTATORS);
	Execute("record mine");
	EXPECT_THAT(Titles(), ElementsAre("REC   0:00", "Game over|7"));
	EXPECT_THAT(Lines(915, 1200), ElementsAre("Score limit: 20|Time limit: 5 min|Round 2/3", "Spectators", "Ada, Eve"));
}

TEST_F(CScoreboardTest, RowsAreRankedLimitedAndAlwaysFitTheBoard)
{
	ASSERT_TRUE(Open("Duel"));
	// Scores are limited to between -999 and 999 and latencies to between 0 and 1000 for display.
	// A player in an unknown team gets no row.
	Add("Low", TEAM_RED, INT_MIN).m_Latency = -5;
	Add("High", TEAM_RED, INT_MAX, "Clan").m_Latency = INT_MAX;
	Add("Nowhere", INT_MAX);
	EXPECT_THAT(Rows(), ElementsAre("999|High|Clan|1000", "0|Ada|Own|0", "-999|Low|0"));

	// Ids are given from the highest down, so this is "Nowhere", the third one added. With a valid
	// team it makes the fourth row, and the loop fills the server from there.
	Server().Player(MAX_CLIENTS - 3)->m_Team = TEAM_RED;
	for(size_t Count = 5; Count <= MAX_CLIENTS; Count++)
	{
		Add("Bob", TEAM_RED);
		EXPECT_EQ(Rows().size(), Count);
	}
}

TEST_F(CScoreboardTest, TeamsAreNamedAfterTheirClansAndTheWinnerIsTold)
{
	ASSERT_TRUE(Open("Duel", GAMEFLAG_TEAMS | GAMEFLAG_FLAGS));
	CStandInPlayer &Bob = Add("Bob", TEAM_RED, 0, "Own");
	const int Eve = Add("Eve", TEAM_BLUE, 0, "Alone").m_ClientID;
	const auto SetScores = [&](int Red, int Blue) {
		// Eve carries the red flag; the other carrier is no valid client id and must simply show
		// no flag.
		Server().ExtraItems().Set(0, CNetObj_GameData{Red, Blue, Eve, INT_MAX});
	};
	SetScores(3, 1);
	// Red is called "Own" because its players share that clan, while Eve alone does not give blue
	// a name.
	EXPECT_THAT(Titles(), ElementsAre("Own|3|Blue team|1"));
	ASSERT_EQ(Sprites(SPRITE_FLAG_RED).size(), 1u);
	// The flag is drawn on the side of its carrier, and blue has the right half.
	EXPECT_GT(Sprites(SPRITE_FLAG_RED)[0].WindowBounds().m_Min.x, 0.5f);

	Server().ExtraItems().Set(0, CNetObj_GameInfo{GAMEFLAG_TEAMS, GAMESTATEFLAG_GAMEOVER});
	EXPECT_THAT(Titles(), ElementsAre("Own wins!", "Own|3|Blue team|1"));
	Bob.m_Clan = "Other";
	EXPECT_THAT(Titles(), ElementsAre("Red team wins!", "Red team|3|Blue team|1"));
	SetScores(1, 3);
	EXPECT_THAT(Titles(), ElementsAre("Blue team wins!", testing::_));
	SetScores(3, 3);
	EXPECT_THAT(Titles(), ElementsAre("Draw!", testing::_));
}

TEST_F(CScoreboardTest, ARaceHasTimesForScores)
{
	ASSERT_TRUE(Open("Race"));
	CStandInPlayer &Bob = Add("Bob", TEAM_RED);
	Settle();
	// 72345 milliseconds are 01:12.345. Ada has no time, so her row begins with her name.
	Deliver(CNetMsg_Sv_PlayerTime{72345, Bob.m_ClientID});
	EXPECT_THAT(Rows(), ElementsAre("01:12.345|Bob|0", "Ada|Own|0"));

	// This score stands for no time at all, and also clears the time known from the message.
	Bob.m_Score = -9999;
	EXPECT_THAT(Rows(), testing::UnorderedElementsAre("Bob|0", "Ada|Own|0"));
	EXPECT_EQ(Game().m_aClients[Bob.m_ClientID].m_RaceTime, 0);
}
