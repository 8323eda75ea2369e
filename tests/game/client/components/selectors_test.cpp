/*
 * Works the emote wheel and the spectator list as a player would, by holding a key, moving the
 * mouse and letting go, and checks what reaches the server. The choice is made on release, from
 * where the pointer is then. The pointer keeps its place between uses, so the movements within a
 * test build on each other.
 */
#include "overlay_test.h"

namespace
{
class CSelectorTest : public COverlayTest
{
protected:
	void Hold(int Key, vec2 Movement = {})
	{
		Input().Press(Key);
		// The press gets a frame to itself, so that the selector is open before the mouse moves.
		Input().NextFrame();
		Input().MoveMouse(Movement.x, Movement.y);
		Exchange();
	}

	void LetGo(int Key)
	{
		Input().Release(Key);
		Exchange();
	}

	void Use(int Key, vec2 Movement)
	{
		Hold(Key, Movement);
		LetGo(Key);
	}

	void JoinTeam(int Team)
	{
		Server().SetTeam(Local(), Team);
		Settle();
	}

	bool ShowsWheel() const { return !Sprites(SPRITE_ZZZ).empty(); }
	// The HUD has a text of its own for the free view, but a longer one.
	bool ShowsPlayerList() const { return Shows("Free-View"); }
};
} // namespace

TEST_F(CSelectorTest, EmoteIsChosenByDirectionAndRepeatedFromTheMiddle)
{
	const int Aim = Local().m_Core.m_Input.m_TargetX;
	// This is still too near the middle to choose anything, and there is no earlier emoticon to
	// repeat.
	Use(KEY_LSHIFT, {99, 0});
	EXPECT_EQ(Local().m_Emoticon, std::nullopt);

	// The pointer stays on the wheel, so each of these long moves decides alone.
	const std::pair<vec2, int> aCases[] = {
		{{1, 0}, 0}, {{0, 1}, 4}, {{-1, 0}, 8}, {{-1, -1}, 10}, {{1, -0.1f}, 0}, {{1, -0.4f}, 15}, {{0, -1}, 12}};
	// The wheel has 16 parts of 22.5 degrees, counted clockwise from the right. {-1, -1} is at 225
	// degrees, which gives 10; {1, -0.4} is at about 338, which is nearest to 15.
	for(const auto &[Direction, Emoticon] : aCases)
	{
		Use(KEY_LSHIFT, Direction * 10000.0f);
		EXPECT_EQ(Local().m_Emoticon, Emoticon);
	}

	// The last case left the pointer at the top, so this move brings it back towards the middle,
	// where release sends 12 again. The reset makes sure that the 12 is a new one.
	Local().m_Emoticon.reset();
	Use(KEY_LSHIFT, {30, 140});
	EXPECT_EQ(Local().m_Emoticon, 12);
	EXPECT_EQ(Local().m_Core.m_Input.m_TargetX, Aim);
}

TEST_F(CSelectorTest, EachOpensForItsOwnSideAndClosesAfterAChangeOfSides)
{
	Hold(KEY_RSHIFT);
	EXPECT_FALSE(ShowsPlayerList());
	LetGo(KEY_RSHIFT);

	Hold(KEY_LSHIFT);
	EXPECT_TRUE(ShowsWheel());
	// The side changes while the key is held, so the wheel has to go without waiting for the
	// release.
	JoinTeam(TEAM_SPECTATORS);
	LetGo(KEY_LSHIFT);
	EXPECT_FALSE(ShowsWheel());
	Hold(KEY_LSHIFT);
	EXPECT_FALSE(ShowsWheel());

	Hold(KEY_RSHIFT);
	EXPECT_TRUE(ShowsPlayerList());
	JoinTeam(TEAM_RED);
	LetGo(KEY_RSHIFT);
	EXPECT_FALSE(ShowsPlayerList());
}

TEST_F(CSelectorTest, SpectatorPicksFromTwoColumnsOfEight)
{
	// "ninth" gets id 15 and "first" gets 7. The list goes by id, so 7 to 14 fill the left column
	// and 15 tops the right one, level with 7.
	AddPlayers({"ninth", "h", "g", "f", "e", "d", "c", "b", "first"});
	JoinTeam(TEAM_SPECTATORS);
	Use(KEY_RSHIFT, {100, -170});
	EXPECT_EQ(Local().m_SpectatorID, 15);
	Use(KEY_RSHIFT, {-200, 0});
	EXPECT_EQ(Local().m_SpectatorID, 7);

	// Neither the player already followed nor an empty place is worth a message.
	Use(KEY_RSHIFT, {});
	Hold(KEY_RSHIFT, {0, 60});
	Input().MoveMouse(200, 0);
	Exchange();
	LetGo(KEY_RSHIFT);
	EXPECT_EQ(Server().NumGameMessages(NETMSGTYPE_CL_SETSPECTATORMODE), 2);

	// A move far beyond the corner stops at the edge, where the free view is.
	Use(KEY_RSHIFT, {-5000, -5000});
	EXPECT_EQ(Local().m_SpectatorID, SPECTATE_FREE_VIEW);
}

TEST_F(CSelectorTest, CommandsStepRoundThePlayersAndSkipSpectators)
{
	JoinTeam(TEAM_SPECTATORS);
	// There is nobody to follow yet, so neither command sends a message.
	Command("spectate_next; spectate_previous");
	EXPECT_EQ(Server().NumGameMessages(NETMSGTYPE_CL_SETSPECTATORMODE), 0);

	AddPlayers({"Bob", "Cy", "Di", "Ed"});
	// Id 14 is Cy, which leaves 12, 13 and 15 to step through. From the free view, next begins at
	// the lowest id and previous at the highest.
	Server().SetTeam(*Server().Player(14), TEAM_SPECTATORS);
	Settle();
	const std::pair<const char *, int> aSteps[] = {{"spectate_next", 12}, {"spectate_next", 13}, {"spectate_next", 15},
		{"spectate_next", 12}, {"spectate_previous", 15}, {"spectate_previous", 13}, {"spectate -1", -1},
		{"spectate_previous", 15}};
	for(const auto &[pCommand, Followed] : aSteps)
	{
		Command(pCommand);
		EXPECT_EQ(Local().m_SpectatorID, Followed) << pCommand;
	}
}

TEST_F(CSelectorTest, DemoChangesItsViewLocallyAndOpensNoSelector)
{
	JoinTeam(TEAM_SPECTATORS);
	ASSERT_TRUE(PlayDemoOfThisGame());
	// No server checks the id in a demo, so the client limits it itself: 20 becomes 15, and -5 the
	// free view.
	Execute("spectate 20");
	EXPECT_EQ(Game().m_DemoSpectatorID, 15);
	Execute("spectate -5");
	EXPECT_EQ(Game().m_DemoSpectatorID, SPECTATE_FREE_VIEW);

	Console()->ExecuteLineStroked(1, "+spectate; +emote");
	RunFrames(1);
	EXPECT_FALSE(ShowsWheel() || ShowsPlayerList());
}
