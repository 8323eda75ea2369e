/*
 * Requires a finish line to be complete and its time to be finite and above zero; minutes and
 * seconds add up, so 1 and 5.500 give 65.5.
 */
#include "game/client/finish_line.h"

#include <gtest/gtest.h>

TEST(FinishLine, OnlyAWholeLineWithARealTimeIsAFinish)
{
	const std::optional<CFinishLine> Line = ParseFinishLine("a b finished in: 1 minute(s)  5.500 second(s)");
	ASSERT_TRUE(Line);
	EXPECT_STREQ(Line->m_aName, "a b");
	EXPECT_EQ(Line->Time(), 65.5f);

	for(const char *pRest : {"", "1 minute(s)", "minute(s) 5", "1 hour 5", "0 minute(s) 0", "-1 minute(s) 5",
			"0 minute(s) nan", "0 minute(s) 1e99", "x finished in: 1 minute(s) 5"})
		EXPECT_FALSE(ParseFinishLine((std::string("a finished in: ") + pRest).c_str())) << pRest;
}
