#include "client_fixture.h"

#include "peers/directory_servers.h"
#include "peers/stand_in_server.h"
#include "support/broadcast_capture.h"

#include <random>

using namespace std::string_literals;
using testing::ElementsAre;

using CTexts = std::vector<std::string>;

// The clients are five fields each.
struct CInfoReply
{
	std::string m_Name = "server";
	std::string m_Map = "dm1";
	std::string m_GameType = "DM";
	std::string m_Version = "0.6.1";
	int m_Flags = 0;
	int m_NumPlayers = 0;
	int m_MaxPlayers = 8;
	int m_NumClients = 0;
	int m_MaxClients = 16;
	CTexts m_Clients = {};
};

class ServerBrowser : public testing::Test, public CProbedClient
{
protected:
	void SetUp() override
	{
		// The list of masters must be in place before the client starts. Waiting for the lookup
		// makes sure that the first refresh has a master to ask.
		WriteMasters(m_Master.Host());
		ASSERT_TRUE(Start());
		AddPeer(&m_Master);
		ASSERT_TRUE(WaitFor([&] { return !Browser()->IsRefreshingMasters(); }));
	}

	IServerBrowser *Browser() const { return Kernel()->RequestInterface<IServerBrowser>(); }

	void Refresh(int Type)
	{
		Browser()->Refresh(Type);
		// Keeps step with the browser, which uses a new token for each refresh. A test that calls
		// the browser's own Refresh() makes its later replies stale.
		m_Token++;
	}

	// Nothing listens there.
	static NETADDR Server(int Number) { return PrivateLoopbackAddress(1000 + Number); }

	void ListServers(int Count)
	{
		for(int i = 0; i < Count; i++)
			m_Master.m_Servers.push_back(Server(i));
		Refresh(IServerBrowser::TYPE_INTERNET);
		// Waits for the list only. The servers have no details until a test replies for them.
		ASSERT_TRUE(RunUntil([&] { return Browser()->NumServers() == Count; }));
	}

	void Reply(int Number, const CInfoReply &Info)
	{
		// The order is that of the protocol: token, version, name, map and game type, then the
		// five numbers as text, then the clients.
		std::string Payload = "\xff\xff\xff\xffinf3";
		for(const std::string &Text :
			{std::to_string(m_Token), Info.m_Version, Info.m_Name, Info.m_Map, Info.m_GameType})
			Payload += PackText(Text);
		for(const int Value :
			{Info.m_Flags, Info.m_NumPlayers, Info.m_MaxPlayers, Info.m_NumClients, Info.m_MaxClients})
			Payload += PackText(std::to_string(Value));
		for(const std::string &Text : Info.m_Clients)
			Payload += PackText(Text);
		Deliver(Server(Number), Payload);
	}

	CTexts Names() const
	{
		CTexts Listed;
		for(int i = 0; i < Browser()->NumSortedServers(); i++)
		{
			// Each entry also has to know its own place in the sorted list.
			EXPECT_EQ(Browser()->SortedGet(i)->m_SortedIndex, i);
			Listed.emplace_back(Browser()->SortedGet(i)->m_aName);
		}
		return Listed;
	}

	void ShowEverything() { Execute("br_filter_pure 0; br_filter_pure_map 0; br_filter_compatversion 0"); }

	CStandInMaster m_Master;
	int m_Token = 1;
};

TEST_F(ServerBrowser, ListsARealServerFromTheMasterAndFromTheFavorites)
{
	ShowEverything();
	WriteMap("maps/home.map");
	CStandInServer Real(Storage());
	ASSERT_TRUE(Real.Start("maps/home.map"));
	AddPeer(&Real);

	// The real server is listed twice but must show up once. The other one never answers, so it
	// keeps its address as its name and a latency of 999.
	m_Master.m_Servers = {Server(0), Real.Address(), Real.Address()};
	Refresh(IServerBrowser::TYPE_INTERNET);
	RunFor(500);
	EXPECT_THAT(Names(), ElementsAre("Vellorium stand-in", AddressText(Server(0))));
	EXPECT_EQ(Browser()->SortedGet(0)->m_Latency, 10);
	// The index counts in the order of the master's list, where the real server came second, and
	// not in the sorted order.
	EXPECT_EQ(Browser()->SortedGet(0)->m_ServerIndex, 1);
	EXPECT_EQ(Browser()->SortedGet(1)->m_Latency, 999);
	EXPECT_EQ(Browser()->SortedGet(2), nullptr);
	// One of two servers has answered by now. The silent one times out during the next 600 ms,
	// which ends the refresh.
	EXPECT_EQ(Browser()->LoadingProgression(), 50);
	RunFor(600);
	EXPECT_FALSE(Browser()->IsRefreshing());
	EXPECT_EQ(m_Master.NumRequests(), 1);

	Browser()->AddFavorite(Real.Address());
	// A change to the favorites shows at once in an entry that is already listed.
	EXPECT_TRUE(Browser()->SortedGet(0)->m_Favorite);
	Refresh(IServerBrowser::TYPE_FAVORITES);
	RunFor(100);
	EXPECT_THAT(Names(), ElementsAre("Vellorium stand-in"));
	EXPECT_TRUE(Browser()->SortedGet(0)->m_Favorite);
	Browser()->RemoveFavorite(Browser()->SortedGet(0)->m_NetAddr);
	EXPECT_FALSE(Browser()->SortedGet(0)->m_Favorite);
}

TEST_F(ServerBrowser, TakesListsOnlyFromAMasterDuringAnInternetRefresh)
{
	// Column 9 doesn't exist, which leaves the servers in the order in which they were listed.
	Execute("br_max_requests 0; br_sort 9");
	ShowEverything();
	// An entry is a 16 byte address and a port, high byte first. Ten zeros and ff ff mark an IPv4
	// address, here with port 0x206f = 8303. With ff fe it stays an IPv6 address. The nine bytes
	// at the end are no whole entry and are ignored.
	const std::string List = "\xff\xff\xff\xfflis2"s + "\0\0\0\0\0\0\0\0\0\0\xff\xff\x0a\x01\x02\x03\x20\x6f"s +
		"\0\0\0\0\0\0\0\0\0\0\xff\xfe\x0a\x01\x02\x03\xff\x01"s + "remainder";

	Refresh(IServerBrowser::TYPE_FAVORITES);
	Deliver(m_Master.Address(), List);
	EXPECT_EQ(Browser()->NumServers(), 0);

	Refresh(IServerBrowser::TYPE_INTERNET);
	// The right kind of refresh, but a sender whose port is not the master's.
	Deliver(PrivateLoopbackAddress(MASTERSERVER_PORT + 1), List);
	EXPECT_EQ(Browser()->NumServers(), 0);
	Deliver(m_Master.Address(), List);
	EXPECT_THAT(Names(), ElementsAre("10.1.2.3:8303", "[0:0:0:0:0:fffe:a01:203]:65281"));
}

TEST_F(ServerBrowser, ALanRefreshBroadcastsToEightPortsAndTimesRepliesFromThen)
{
	CBroadcastCapture Capture;
	Refresh(IServerBrowser::TYPE_LAN);
	ASSERT_EQ(Capture.m_Datagrams.size(), 8u);
	for(int i = 0; i < 8; i++)
	{
		EXPECT_EQ(Capture.m_Datagrams[i].m_Port, 8303 + i);
		// The last byte is the token, which is 2 after the fixture's first refresh.
		EXPECT_EQ(Capture.m_Datagrams[i].m_Bytes, std::string(10, '\xff') + "gie3\x02");
	}

	RunFor(70);
	Reply(0, {});
	ASSERT_EQ(Browser()->NumSortedServers(), 1);
	EXPECT_EQ(Browser()->SortedGet(0)->m_Latency, 70);
}

TEST_F(ServerBrowser, KeepsALimitedNumberOfRequestsInFlight)
{
	Execute("debug 1");
	const auto NumRequests = [&] { return Log().Count("requesting server info from"); };
	ListServers(100);
	RunFor(500);
	// 25 requests may be open at a time. Nobody has answered and none has timed out after 500 ms.
	EXPECT_EQ(NumRequests(), 25);

	// Servers 0, 2, ... 18 are all among the first 25. Their answers make room for ten more
	// requests: 25 + 10 = 35.
	for(int i = 0; i < 10; i++)
		Reply(2 * i, {});
	Frame();
	EXPECT_EQ(NumRequests(), 35);

	// The first fifteen that stayed silent time out.
	RunFor(600);
	// The ten later requests are still open, so only fifteen new ones can follow: 35 + 15 = 50.
	EXPECT_EQ(NumRequests(), 50);
	EXPECT_TRUE(RunUntil([&] { return !Browser()->IsRefreshing(); }));
	EXPECT_EQ(NumRequests(), 100);
	EXPECT_EQ(Browser()->LoadingProgression(), 100);
}

TEST_F(ServerBrowser, ParsesAReplyAndOrdersItsClients)
{
	// A client is name, clan, country, score and whether it plays. Players come first, by falling
	// score, so "watcher" ends up last in spite of its 99 points.
	Reply(0,
		{.m_Name = "  a\nb" + std::string(100, 'c'),
			.m_GameType = "1",
			.m_NumPlayers = 2,
			.m_NumClients = 3,
			.m_Clients = {"watcher", "", "1", "99", "0", "low", "", "2", "-5", "1", "high", "Owls", "3", "7", "1"}});

	const CServerInfo *pInfo = Browser()->SortedGet(0);
	ASSERT_NE(pInfo, nullptr);
	// Leading spaces go, the line break becomes a space, and the name is cut at 63 characters: 3 +
	// 60.
	EXPECT_EQ(pInfo->m_aName, "a b" + std::string(60, 'c'));
	EXPECT_STREQ(pInfo->m_aGameType, "TDM");
	EXPECT_EQ(pInfo->m_aAddress, AddressText(Server(0)));
	EXPECT_STREQ(pInfo->m_aClients[0].m_aClan, "Owls");
	EXPECT_EQ(pInfo->m_aClients[0].m_Country, 3 + CProbeGameClient::COUNTRY_OFFSET);
	EXPECT_STREQ(pInfo->m_aClients[1].m_aName, "low");
	EXPECT_STREQ(pInfo->m_aClients[2].m_aName, "watcher");
}

TEST_F(ServerBrowser, DropsImpossibleAndStaleReplies)
{
	// In turn: more clients than places, a negative number of them, more than 16 places, more
	// players than clients, negative players, and more places for players than for clients.
	for(const CInfoReply &Info : {CInfoReply{.m_NumClients = 17}, {.m_NumClients = -1}, {.m_MaxClients = 17},
			{.m_NumPlayers = 5, .m_NumClients = 4}, {.m_NumPlayers = -1}, {.m_MaxPlayers = 9, .m_MaxClients = 8}})
		Reply(0, Info);
	Deliver(Server(0), "\xff\xff\xff\xffinf");
	// The token is right, but the text ends before all fields are there. The literal is split
	// after "\0" because a digit right behind it would be read as part of the octal escape.
	Deliver(Server(0),
		"\xff\xff\xff\xffinf3"
		"1\0"
		"0.6\0unterminated"s);
	EXPECT_EQ(Browser()->NumServers(), 0);

	// Goes past the fixture's Refresh(), so the next reply still carries the old token.
	Browser()->Refresh(IServerBrowser::TYPE_FAVORITES);
	Reply(0, {});
	EXPECT_EQ(Browser()->NumServers(), 0);
}

TEST_F(ServerBrowser, Filters)
{
	const CTexts Ada = {"Ada", "Owls", "0", "0", "1"};
	const CInfoReply aServers[] = {
		{.m_Name = "empty"},
		{.m_Name = "watched", .m_NumClients = 1},
		{.m_Name = "full", .m_NumPlayers = 1, .m_MaxPlayers = 2, .m_NumClients = 2, .m_MaxClients = 2},
		{.m_Name = "seated", .m_NumPlayers = 1, .m_MaxPlayers = 1, .m_NumClients = 1},
		{.m_Name = "locked", .m_Flags = 1, .m_NumPlayers = 1, .m_NumClients = 1, .m_Clients = Ada},
		{.m_Name = "modded", .m_Map = "owlery", .m_GameType = "Race", .m_NumPlayers = 1, .m_NumClients = 1},
		{.m_Name = "old", .m_Version = "0.5.2", .m_NumPlayers = 1, .m_NumClients = 1},
	};
	// "watched" has a spectator but no player, so it counts as empty only when spectators are left
	// out. "seated" has its one player's seat taken but room for clients, so it is full only then.
	// The friends case keeps "locked" although passwords are filtered. "owl" is found in a clan
	// and in a map name, whatever the case.
	const std::pair<std::string, CTexts> aCases[] = {
		{"br_filter_empty 1", {"full", "locked", "modded", "old", "seated", "watched"}},
		{"br_filter_empty 1; br_filter_spectators 1", {"full", "locked", "modded", "old", "seated"}},
		{"br_filter_full 1", {"empty", "locked", "modded", "old", "seated", "watched"}},
		{"br_filter_full 1; br_filter_spectators 1", {"empty", "locked", "modded", "old", "watched"}},
		{"br_filter_pw 1; br_filter_pure 1", {"empty", "full", "old", "seated", "watched"}},
		{"br_filter_pure_map 1; br_filter_compatversion 1", {"empty", "full", "locked", "seated", "watched"}},
		{"br_filter_ping 25", {"empty", "watched"}},
		{"br_filter_gametype rAC", {"modded"}},
		{"br_filter_serveraddress :1003", {"seated"}},
		{"br_filter_friends 1; br_filter_pw 1; add_friend \"\" Owls", {"locked"}},
		{"br_filter_string OWL", {"locked", "modded"}},
	};

	ListServers(std::size(aServers));
	for(size_t i = 0; i < std::size(aServers); i++)
	{
		// Each server answers a frame later than the one before. The ping case needs these growing
		// latencies: only the first two stay within 25.
		Frame();
		Reply(i, aServers[i]);
	}
	for(const auto &[Settings, Expected] : aCases)
	{
		// Starts each case from the defaults, so that no filter of the case before is left on.
		Kernel()->RequestInterface<IConfig>()->Reset();
		ShowEverything();
		Execute(Settings);
		Frame();
		EXPECT_EQ(Names(), Expected) << Settings;
	}
	// The last case is still in force: "locked" matched by a client's clan, "modded" by its map.
	EXPECT_EQ(Browser()->SortedGet(0)->m_QuickSearchHit, IServerBrowser::QUICK_PLAYER);
	EXPECT_EQ(Browser()->SortedGet(1)->m_QuickSearchHit, IServerBrowser::QUICK_MAPNAME);

	// Only the command tells the browser that a text has changed.
	Execute("br_filter_string full");
	Frame();
	EXPECT_THAT(Names(), ElementsAre("full"));
}

TEST_F(ServerBrowser, SortsByEachColumn)
{
	const CInfoReply aServers[] = {
		{.m_Name = "b", .m_Map = "dm2", .m_GameType = "TDM", .m_NumPlayers = 0, .m_NumClients = 3},
		{.m_Name = "a", .m_Map = "dm6", .m_GameType = "CTF", .m_NumPlayers = 2, .m_NumClients = 2},
		{.m_Name = "C", .m_Map = "dm1", .m_GameType = "DM", .m_NumPlayers = 1, .m_NumClients = 1},
	};
	ListServers(3);
	// The order of the replies sets the latencies, so sorting by ping must give a, b, C.
	for(const int i : {1, 0, 2})
	{
		Frame();
		Reply(i, aServers[i]);
	}

	// The settings add up from case to case. Names compare by byte, so the capital comes first.
	// Column 4 counts clients until spectators are left out, then players: b has 0, C 1 and a 2.
	// The last case is still reversed and lists the servers from the last to the first.
	const std::pair<std::string, CTexts> aCases[] = {
		{"br_sort 0", {"C", "a", "b"}},
		{"br_sort 1", {"a", "b", "C"}},
		{"br_sort 2", {"C", "b", "a"}},
		{"br_sort 3", {"a", "C", "b"}},
		{"br_sort 4", {"C", "a", "b"}},
		{"br_filter_spectators 1", {"b", "C", "a"}},
		{"br_sort_order 1", {"a", "C", "b"}},
		{"br_sort 9", {"C", "a", "b"}},
	};
	for(const auto &[Settings, Expected] : aCases)
	{
		Execute(Settings);
		Frame();
		EXPECT_EQ(Names(), Expected) << Settings;
	}
}

TEST_F(ServerBrowser, MovingSingleServersGivesTheSameListAsSortingThemAll)
{
	ShowEverything();
	ListServers(60);
	// A fixed seed gives the same rounds in each run, so a failure can be repeated.
	std::minstd_rand Random(1);
	const auto Below = [&](int Limit) { return static_cast<int>(Random() % Limit); };

	for(int Round = 0; Round < 30; Round++)
	{
		g_Config.m_BrSort = Below(6);
		g_Config.m_BrFilterEmpty = Below(2);
		// Few different names, maps and numbers of clients make many ties, for which both ways of
		// sorting must agree too.
		for(int i = 0; i < 20; i++)
			Reply(Below(80),
				{.m_Name = std::to_string(Below(30)), .m_Map = std::to_string(Below(3)), .m_NumClients = Below(3)});

		const CTexts Moved = Names();
		// Makes the browser sort the whole list again in the next frame. Names() was read before
		// that, when replies had only moved their own entries.
		Client()->ServerBrowserUpdate();
		Frame();
		ASSERT_EQ(Moved, Names());
	}
}

TEST_F(ServerBrowser, HoldsAtMost256DifferentFavorites)
{
	// Each address is added twice in a row. If the second took up room as well, 256 places would
	// end at server 127 instead of 255.
	for(int i = 0; i < 600; i++)
		Browser()->AddFavorite(Server(i / 2));
	EXPECT_TRUE(Browser()->IsFavorite(Server(255)));
	EXPECT_FALSE(Browser()->IsFavorite(Server(256)));
}
