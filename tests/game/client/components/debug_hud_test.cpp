/*
 * Checks the debug display's tuning list and speed readings by the texts and colours that it
 * draws.
 */
#include "base/color.h"
#include "overlay_test.h"

using CDebugHudTest = COverlayTest;

TEST_F(CDebugHudTest, MarksExactlyTheTuningValuesThatTheServerChanged)
{
	Execute("dbg_tuning 1");
	CTuningParams Tuning;
	Tuning.Set("gravity", 0.25f);
	Server().SetTuning(Tuning);
	Settle();
	for(const std::string Name : CTuningParams::m_apNames)
	{
		ASSERT_TRUE(Shows(Name)) << Name;
		// Both directions count: "gravity" must not be white, and every other name must be.
		EXPECT_EQ(TextRender().Find(Name)->m_Color == COLOR_WHITE, Name != "gravity") << Name;
	}
	EXPECT_TRUE(Shows("0.25"));
	EXPECT_EQ(Graphics().Lines().size(), 100u);
}

TEST_F(CDebugHudTest, ShowsTheLocalCharactersSpeedUnlessTheGraphsAreUp)
{
	Execute("debug 1");
	Input().Press(KEY_D);
	RunFor(400);
	// 10 units a tick at 50 ticks a second.
	EXPECT_EQ(TextAfter("velspeed:"), "500");
	EXPECT_EQ(TextAfter("ramp:"), "1.00");

	Command("dbg_graphs 1");
	EXPECT_FALSE(Shows("velspeed:"));
	// Without a character of its own, the display has no speed to show even when the graphs are
	// off.
	Server().SetTeam(Local(), TEAM_SPECTATORS);
	Command("dbg_graphs 0");
	EXPECT_FALSE(Shows("velspeed:"));
}
