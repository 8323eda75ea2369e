/*
 * Checks the friends list, first on its own and then through a program that is started twice over
 * the same settings file. Entries are pairs of name and clan, and Listed joins each pair to one
 * string, so that a single comparison covers both contents and order.
 */
#include "client_fixture.h"

using testing::ElementsAre;

static std::vector<std::string> Listed(const IFriends &Friends)
{
	std::vector<std::string> Pairs;
	for(int i = 0; i < Friends.NumFriends(); i++)
		Pairs.push_back(std::string(Friends.GetFriend(i)->m_aName) + "|" + Friends.GetFriend(i)->m_aClan);
	return Pairs;
}

TEST(Friends, ANamelessFriendStandsForTheClan)
{
	CFriends Friends;
	Friends.AddFriend("", "Owls");
	Friends.AddFriend("Ada", "");
	EXPECT_TRUE(Friends.IsFriend("Bob", "Owls", false));
	// With true as the last argument, an entry that has only a clan does not count.
	EXPECT_FALSE(Friends.IsFriend("Bob", "Owls", true));
	EXPECT_FALSE(Friends.IsFriend("Bob", "owls", false));
	EXPECT_TRUE(Friends.IsFriend("Ada", "", true));
	EXPECT_FALSE(Friends.IsFriend("Ada", "Cats", false));
}

TEST(Friends, RefusesEmptyPairsDuplicatesAndMoreThanFit)
{
	CFriends Friends;
	Friends.AddFriend("", "");
	Friends.AddFriend("a name that is too long", "and a clan as well");
	Friends.AddFriend("a name that is too long", "and a clan as well");
	// The fields are cut to 15 and 11 characters, and the repeated pair is still recognised as a
	// duplicate.
	EXPECT_THAT(Listed(Friends), ElementsAre("a name that is |and a clan "));

	for(int i = 0; i < 200; i++)
		Friends.AddFriend(std::to_string(i).c_str(), "");
	EXPECT_EQ(Friends.NumFriends(), 128);
}

TEST(Friends, IndexesWrapAndRemovalKeepsTheOrder)
{
	CFriends Friends;
	for(const char *pName : {"a", "b", "c"})
		Friends.AddFriend(pName, "");
	// A negative index gives the first entry, not the last, while 4 wraps to 4 % 3 = 1.
	// RemoveFriend does not wrap: -1 and 3 remove nothing.
	EXPECT_STREQ(Friends.GetFriend(-1)->m_aName, "a");
	EXPECT_STREQ(Friends.GetFriend(4)->m_aName, "b");

	for(const int Index : {-1, 3, 1})
		Friends.RemoveFriend(Index);
	EXPECT_THAT(Listed(Friends), ElementsAre("a|", "c|"));

	Friends.RemoveFriend("c", "");
	Friends.RemoveFriend("a", "");
	// An empty list still yields an entry, although there is no count to wrap by.
	EXPECT_STREQ(Friends.GetFriend(5)->m_aName, "");
}

TEST(Friends, FriendsAndFavoritesSurviveARestart)
{
	{
		CProbedClient Program;
		ASSERT_TRUE(Program.Start({"add_friend gone soon", "remove_friend gone soon", "add_favorite 10.0.0.1:8303",
			"add_favorite nonsense", "add_favorite [::1]:9", "add_favorite 10.0.0.2:1", "remove_favorite 10.0.0.2:1"}));
		// Left unescaped in the settings, the quote would end the name and the rest would run as a
		// quit command at the next start.
		Program.Kernel()->RequestInterface<IFriends>()->AddFriend("\"; quit #\\", "");
	}
	EXPECT_THAT(ReadFile(SavePath("settings.cfg")),
		testing::EndsWith("\nadd_favorite 10.0.0.1:8303\nadd_favorite [0:0:0:0:0:0:0:1]:9\n"
						  "add_friend \"\\\"; quit #\\\\\" \"\"\n"));

	CProbedClient Program;
	ASSERT_TRUE(Program.Start());
	EXPECT_THAT(Listed(*Program.Kernel()->RequestInterface<IFriends>()), ElementsAre("\"; quit #\\|"));
	EXPECT_TRUE(Program.Frame());
}
