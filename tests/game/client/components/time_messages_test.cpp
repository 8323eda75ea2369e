/*
 * Feeds finish lines to the client as chat and checks the times it draws: their text, their
 * colour, the difference behind them and how long they stay. Bob joins in SetUp() because a finish
 * line counts only for a player who is in the game.
 */
#include "base/color.h"
#include "game/client/components/race_fixture.h"
#include "game/client/race_time.h"

namespace
{
class CTimeMessagesTest : public CRaceFixture
{
protected:
	void SetUp() override
	{
		ASSERT_TRUE(Prepare() && JoinRace());
		m_Bob = Server().AddScriptedPlayer("Bob").m_ClientID;
		Settle();
	}

	// Transparent for a text that is not shown.
	vec4 ColorOf(const std::string &Text)
	{
		const CDrawnText *pText = TextRender().Find(Text);
		return pText ? pText->m_Color : vec4();
	}

	int m_Bob = 0;
};
} // namespace

TEST(RaceTimeText, IsMinutesSecondsAndThousandths)
{
	// Rounding comes before splitting, so 59.9996 is a full minute and not 60 seconds. Minutes go
	// on past 59, and huge times stop at 2147483647 milliseconds.
	const std::pair<float, const char *> aCases[] = {{72.345f, "01:12.345"}, {0.02f, "00:00.020"},
		{59.9996f, "01:00.000"}, {3600.0f, "60:00.000"}, {1e30f, "35791:23.647"}};
	for(const auto &[Seconds, pText] : aCases)
		EXPECT_STREQ(CRaceTimeText(Seconds).m_aText, pText);
}

TEST_F(CTimeMessagesTest, ComparesWithThePlayersBestOrTheRecord)
{
	const vec4 Green = {0.5f, 1, 0.5f, 1}, Grey = {0.7f, 0.7f, 0.7f, 1}, Blue = {0, 0.5f, 1, 1};
	Deliver(CNetMsg_Sv_PlayerTime{73000, m_Bob});
	// 72.345 is 0.655 less than Bob's best of 73 seconds.
	Say("Bob finished in: 1 minute(s) 12.345 second(s)");
	EXPECT_EQ(ColorOf("(-0.655)"), Green);
	EXPECT_EQ(ColorOf("01:12.345"), COLOR_WHITE);

	// A record message changes the line already shown. One without a readable number leads back to
	// the comparison with Bob's best.
	Say("New record: -0.25 second(s)");
	EXPECT_EQ(ColorOf("(-0.250)"), Blue);
	EXPECT_FALSE(TextRender().Shows("(-0.655)"));
	Say("New record: soon");
	EXPECT_EQ(ColorOf("(-0.655)"), Green);

	// The local player's line takes on the colour.
	AnnounceFinish("0 minute(s) 10");
	// The first finish has nothing to be compared with and stays white; the second is a second
	// slower.
	AnnounceFinish("0 minute(s) 11");
	EXPECT_EQ(ColorOf("00:10.000"), COLOR_WHITE);
	EXPECT_EQ(ColorOf("(+1.000)"), Grey);
	EXPECT_EQ(ColorOf("00:11.000"), Grey);

	// Eve is not in the game, and the other line was said by Bob himself, not by the server.
	Say("Eve finished in: 0 minute(s) 1");
	Deliver(CNetMsg_Sv_Chat{0, m_Bob, "Bob finished in: 0 minute(s) 1"});
	EXPECT_FALSE(TextRender().Shows("00:01.000"));
}

TEST_F(CTimeMessagesTest, ShowsTheLastSevenForTenSeconds)
{
	for(int Seconds = 1; Seconds <= 8; Seconds++)
		Say("Bob finished in: 0 minute(s) " + std::to_string(Seconds));
	EXPECT_FALSE(TextRender().Shows("00:01.000"));
	ASSERT_TRUE(TextRender().Shows("00:02.000") && TextRender().Shows("00:08.000"));
	// The oldest line left is at 20, and each later one 46 lower, so the seventh is at 296.
	EXPECT_NEAR(TextRender().Find("00:02.000")->m_Bounds.m_Min.y, 20, 3);
	EXPECT_NEAR(TextRender().Find("00:08.000")->m_Bounds.m_Min.y, 20 + 6 * 46, 3);

	RunFor(9000);
	EXPECT_NEAR(ColorOf("00:08.000").a, 0.5f, 0.02f);
	RunFor(1100);
	EXPECT_FALSE(TextRender().Shows("00:08.000"));
}
