/*
 * Checks the client's side of voting: its copy of the server's option list, calling and casting
 * votes, the commands sent to the remote console, and the bars that show the count. Messages are
 * either delivered straight to the client or go through the server, and then need Exchange()
 * before the answer can be seen.
 */
#include "game/client/components/voting.h"

#include "overlay_test.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace
{
class CVotingTest : public COverlayTest
{
protected:
	CVoting &Voting() const { return *Game().m_pVoting; }

	std::vector<std::string> Options() const
	{
		std::vector<std::string> Descriptions;
		for(const CVoteOption *pOption = Voting().m_pFirst; pOption; pOption = pOption->m_pNext)
			Descriptions.push_back(pOption->m_aDescription);
		// The counter is kept apart from the list, so every look at the options also checks that
		// the two agree.
		EXPECT_EQ(static_cast<int>(Descriptions.size()), Voting().m_NumVoteOptions);
		return Descriptions;
	}

	void LogIn()
	{
		Client()->RconAuth("", RCON_PASSWORD);
		Exchange();
	}

	// From where to where the bars of each kind reach, in a rectangle from 0 to 100.
	std::pair<vec2, vec2> YesAndNoBars(const CNetMsg_Sv_VoteStatus &Status)
	{
		Deliver(Status);
		Graphics().MapScreenToHeight(600);
		Voting().RenderBars({0, 0, 100, 12}, true);
		// Both begin as an empty range, from 100 to 0, which the first bar found replaces. A kind
		// without a bar keeps these values.
		vec2 Yes(100, 0), No(100, 0);
		for(const CDrawnQuad &Quad : Graphics().QuadsWith(IGraphics::NO_TEXTURE))
		{
			// Grey and white quads have as much red as green and belong to neither kind. Of the
			// others, the greener ones are yes and the redder ones no.
			if(Quad.Color().r == Quad.Color().g)
				continue;
			vec2 &Reach = Quad.Color().g > Quad.Color().r ? Yes : No;
			Reach.x = std::min(Reach.x, std::round(Quad.Bounds().m_Min.x));
			Reach.y = std::max(Reach.y, std::round(Quad.Bounds().m_Max.x));
		}
		Graphics().EndFrame();
		return {Yes, No};
	}
};
} // namespace

TEST_F(CVotingTest, OptionsFollowTheServersListAndReuseRemovedRecords)
{
	// The count of 3 decides, so the fourth text is ignored. Removing "a" takes only the first of
	// the two, and "B" does not match "b".
	Deliver(CNetMsg_Sv_VoteOptionListAdd{3, {"a", "b", "a", "not counted"}});
	for(const char *pDescription : {"a", "B", "Restart"})
		Deliver(CNetMsg_Sv_VoteOptionRemove{pDescription});
	EXPECT_THAT(Options(), ElementsAre("b", "a"));
	Deliver(CNetMsg_Sv_VoteOptionRemove{"a"});
	for(const char *pDescription : {"c", "d", "e", "f"})
		Deliver(CNetMsg_Sv_VoteOptionAdd{pDescription});
	EXPECT_THAT(Options(), ElementsAre("b", "c", "d", "e", "f"));

	Deliver(CNetMsg_Sv_VoteOptionRemove{"d"});
	Deliver(CNetMsg_Sv_VoteClearOptions{});
	Deliver(CNetMsg_Sv_VoteOptionAdd{"only"});
	// The record of the removed option has to serve for the next one, at the same address. Its
	// description holds 63 characters, and longer ones are cut.
	const CVoteOption *pRecord = Voting().m_pFirst;
	Deliver(CNetMsg_Sv_VoteOptionRemove{"only"});
	EXPECT_THAT(Options(), IsEmpty());
	Deliver(CNetMsg_Sv_VoteOptionAdd{std::string(100, 'x').c_str()});
	EXPECT_THAT(Options(), ElementsAre(std::string(63, 'x')));
	EXPECT_EQ(Voting().m_pFirst, pRecord);
}

TEST_F(CVotingTest, VotesAreCalledCastAndEnded)
{
	AddPlayers({"Bob"});
	// The server offers one option, at index 0, so neither of these calls sends anything. That is
	// why only two votes are counted below.
	Voting().CallvoteOption(1, "", false);
	Voting().CallvoteOption(-1, "", false);
	Voting().CallvoteKick(15, "rude", false);
	// Neither yes nor no, so the vote stays open until F4 votes against it.
	Command("vote maybe");
	EXPECT_STREQ(Voting().m_aDescription, "Kick Bob");
	EXPECT_STREQ(Voting().m_aReason, "rude");
	EXPECT_NEAR(static_cast<double>(Voting().m_Closetime - time_get()) / time_freq(), 25, 0.5);
	Tap(KEY_F4);
	EXPECT_FALSE(Voting().IsVoting());

	Command("callvote spectate 15");
	Command("vote YES");
	EXPECT_THAT(Server().Chat(), ElementsAre("The vote failed", "The vote passed"));
	EXPECT_EQ(Server().NumGameMessages(NETMSGTYPE_CL_CALLVOTE), 2);

	Voting().CallvoteOption(0, "", false);
	Exchange();
	EXPECT_STREQ(Voting().m_aDescription, "Restart");
	Command("disconnect");
	EXPECT_FALSE(Voting().IsVoting());
}

TEST_F(CVotingTest, DescriptionCannotBreakOutOfARemoteCommand)
{
	LogIn();
	// The quotes and the backslash get a backslash of their own, so the description stays one
	// argument and its semicolon starts no second command.
	Deliver(CNetMsg_Sv_VoteOptionAdd{R"(x"; kick 0 \)"});
	Voting().CallvoteOption(1, "why not", true);
	Voting().RemovevoteOption(1);
	Voting().AddvoteOption(R"(say "hi")", "say hi");
	Voting().CallvoteKick(3, "rude", true);
	Voting().CallvoteSpectate(3, "idle", true);
	Exchange();
	EXPECT_THAT(Server().RconCommands(),
		ElementsAre(R"(force_vote option "x\"; kick 0 \\" why not)", R"(remove_vote "x\"; kick 0 \\")",
			R"(add_vote "say \"hi\"" say hi)", "force_vote kick 3 rude", "set_team 3 -1"));
}

TEST_F(CVotingTest, RemoteCommandIsSentWholeOrNotAtAll)
{
	LogIn();
	Deliver(CNetMsg_Sv_VoteOptionAdd{std::string(63, '"').c_str()});
	// Escaping doubles the 63 quotes to 126 characters, too many for both commands. The text
	// before the x's below takes 13, so 114 of them make 127, which just fits, and 115 do not.
	Voting().CallvoteOption(1, "", true);
	Voting().RemovevoteOption(1);
	Voting().AddvoteOption("d", std::string(115, 'x').c_str());
	Voting().AddvoteOption("d", std::string(114, 'x').c_str());
	Exchange();
	EXPECT_THAT(Server().RconCommands(), ElementsAre("add_vote \"d\" " + std::string(114, 'x')));
	EXPECT_EQ(Log().Count("too long"), 3);
}

TEST_F(CVotingTest, BarsGrowFromBothEndsAndStayInsideTheirRectangle)
{
	const vec2 None(100, 0);
	// Of 10 voters 5 are for and 2 against: yes fills 0 to 50 and no 80 to 100. The 3 without an
	// opinion stand in the gap, at 65.
	EXPECT_EQ(YesAndNoBars({5, 2, 3, 10}), std::pair(vec2(0, 50), vec2(80, 100)));
	ASSERT_TRUE(Shows("5") && Shows("2") && Shows("3"));
	EXPECT_NEAR(TextRender().Find("3")->m_Bounds.Center().x, 65, 1);
	// More votes than voters are measured against their own sum, 16 of 32 each, so the bars meet
	// in the middle. Without voters there are no bars.
	EXPECT_EQ(YesAndNoBars({16, 16, 0, 1}), std::pair(vec2(0, 50), vec2(50, 100)));
	EXPECT_EQ(YesAndNoBars({1, 1, 1, 0}), std::pair(None, None));
}
