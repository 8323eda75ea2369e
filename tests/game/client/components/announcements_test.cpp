// The kill feed, the broadcast and the message of the day.
#include "game/client/components/menus.h"
#include "game/client/components/motd.h"
#include "overlay_test.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace
{
class CKillFeedTest : public COverlayTest
{
protected:
	// The feed is drawn on a canvas that ends at 1800, which tells its texts and sprites from
	// those of other components.
	static bool IsInFeed(const CDrawState &Drawn) { return Drawn.m_Screen.m_Max.y == 1800; }

	// Row by row, the victim before the killer.
	std::vector<std::string> Names() const
	{
		std::vector<std::string> Names;
		for(const CDrawnText &Text : TextRender().Texts())
		{
			if(IsInFeed(Text))
				Names.push_back(Text.m_Text);
		}
		return Names;
	}

	int Count(int Sprite) const { return static_cast<int>(std::ranges::count_if(Sprites(Sprite), IsInFeed)); }
};

using CBroadcastTest = COverlayTest;
using CMotdTest = COverlayTest;
} // namespace

TEST_F(CKillFeedTest, KeepsTheLastFiveKillsForTenSecondsEach)
{
	AddPlayers({"a", "b", "c", "d", "e", "f"});
	// Added players get IDs from 15 downwards, so these are the suicides of "a" to "e". A suicide
	// shows one name, not two.
	for(int Victim = 15; Victim > 10; Victim--)
		Deliver(CNetMsg_Sv_KillMsg{Victim, Victim, MIN_KILL_WEAPON});
	RunFor(5000);
	Deliver(CNetMsg_Sv_KillMsg{0, 10, WEAPON_RIFLE});
	// The feed keeps the name from the time of the kill, so "f" stays.
	Server().Player(10)->m_Name = "renamed";
	Settle();
	EXPECT_THAT(Names(), ElementsAre("b", "c", "d", "e", "f", "Ada"));
	EXPECT_EQ(Count(SPRITE_WEAPON_RIFLE_BODY), 1);
	EXPECT_EQ(Count(SPRITE_WEAPON_HAMMER_BODY), 0);

	// The suicides are now 10.2 seconds old and the rifle kill 5.2.
	RunFor(5200);
	EXPECT_THAT(Names(), ElementsAre("f", "Ada"));
	// Empties the feed first, so that the last check shows that a race adds no kill at all.
	RunFor(5000);
	Game().m_IsRace = true;
	Deliver(CNetMsg_Sv_KillMsg{0, 10, WEAPON_RIFLE});
	EXPECT_THAT(Names(), IsEmpty());
}

TEST_F(CKillFeedTest, CarriersShowTheOtherTeamsFlagInFlagGames)
{
	AddPlayers({"Bob"});
	Server().Player(15)->m_Team = TEAM_BLUE;
	Settle();
	Deliver(CNetMsg_Sv_KillMsg{0, 15, WEAPON_GUN, KILLFLAG_VICTIM_HAD_FLAG});
	EXPECT_EQ(Count(SPRITE_FLAG_RED), 0);

	// The kill was delivered before flags were in play. That its flag appears now shows that the
	// game's flags are looked up when drawing, not on arrival.
	Server().m_Options.m_GameFlags = GAMEFLAG_TEAMS | GAMEFLAG_FLAGS;
	Settle();
	EXPECT_EQ(Count(SPRITE_FLAG_RED), 1);
	EXPECT_EQ(Count(SPRITE_FLAG_BLUE), 0);
	Deliver(CNetMsg_Sv_KillMsg{0, 15, WEAPON_GUN, KILLFLAG_KILLER_HAD_FLAG});
	EXPECT_EQ(Count(SPRITE_FLAG_RED), 1);
	EXPECT_EQ(Count(SPRITE_FLAG_BLUE), 1);
}

TEST_F(CBroadcastTest, IsCentredForTenSecondsAndGivesWayToThePanels)
{
	Deliver(CNetMsg_Sv_Broadcast{"Round two"});
	ASSERT_TRUE(Shows("Round two"));
	EXPECT_NEAR(TextRender().Find("Round two")->WindowBounds().Center().x, 0.5f, 0.005f);

	Input().Press(KEY_TAB);
	PlayInput();
	EXPECT_FALSE(Shows("Round two"));
	Input().Release(KEY_TAB);
	Deliver(CNetMsg_Sv_Motd{"Welcome"});
	EXPECT_FALSE(Shows("Round two"));
	Deliver(CNetMsg_Sv_Motd{""});
	// The broadcast's time ran on while the panels hid it, so it ends ten seconds after its
	// arrival.
	RunFor(9500);
	EXPECT_TRUE(Shows("Round two"));
	RunFor(500);
	EXPECT_FALSE(Shows("Round two"));
}

TEST_F(CMotdTest, BreaksLinesAndClosesByEscapeOrWithTime)
{
	// The two characters \n become a space and a line break, while other backslashes stay, even
	// one at the very end.
	const std::string Decoded = "Be nice \nC:\\maps\\";
	Deliver(CNetMsg_Sv_Motd{R"(Be nice\nC:\maps\)"});
	Tap(KEY_SPACE);
	EXPECT_TRUE(Shows(Decoded));
	Tap(KEY_ESCAPE);
	// Escape is used up by the message and does not open the menu as well.
	EXPECT_FALSE(Shows(Decoded) || Game().m_pMenus->m_MenuActive);

	Deliver(CNetMsg_Sv_Motd{"Again"});
	RunFor(9900);
	EXPECT_TRUE(Shows("Again"));
	RunFor(200);
	EXPECT_FALSE(Shows("Again"));

	Execute("cl_motd_time 0");
	Deliver(CNetMsg_Sv_Motd{std::string(1000, 'x').c_str()});
	EXPECT_FALSE(Game().m_pMotd->IsActive());
	// A message that is not displayed is still stored, cut to 899 characters.
	EXPECT_EQ(Game().m_pMotd->m_aServerMotd, std::string(899, 'x'));
}

TEST_F(CMotdTest, SurvivesEnteringTheGameButNotLeavingIt)
{
	Command("disconnect");
	Server().m_Options.m_Motd = "Welcome";
	// The message arrives while joining, so the change of state on entering must not clear it.
	ASSERT_TRUE(Join(Server().AddressText()));
	EXPECT_TRUE(Shows("Welcome"));
	Command("disconnect");
	EXPECT_FALSE(Game().m_pMotd->IsActive());
}
