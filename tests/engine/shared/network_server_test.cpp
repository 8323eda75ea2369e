// The server endpoint against real client endpoints.
#include "engine/shared/network_server.h"

#include "engine/shared/network_client.h"
#include "peers/lossy_relay.h"
#include "support/fake_clock.h"
#include "support/hex.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <list>

namespace
{
using CTexts = std::vector<std::string>;

template<class TEndpoint>
int Send(TEndpoint &Endpoint, int ClientID, const std::string &Data, int Flags)
{
	const CNetChunk Chunk{ClientID, {}, Flags, static_cast<int>(Data.size()), Data.data()};
	return Endpoint.Send(&Chunk);
}

// Lets the timers act first, then takes chunks until none are left.
template<class TEndpoint>
void Pump(TEndpoint &Endpoint, CTexts *pReceived)
{
	Endpoint.Update();
	for(CNetChunk Chunk; Endpoint.Recv(&Chunk);)
		pReceived->push_back(AsBytes(Chunk.m_pData, Chunk.m_DataSize));
}

// Spreads the number over two bytes to get more than 256 hosts: 300 becomes 10.0.1.44.
NETADDR Host(int Number)
{
	return {NET_TYPE_IPV4, {10, 0, static_cast<unsigned char>(Number >> 8), static_cast<unsigned char>(Number)}, 1234};
}

class NetServer : public testing::Test
{
protected:
	void SetUp() override
	{
		CNetBase::Init();
		// Three clients in all and three per host, which is why the fourth join below is turned
		// away.
		ASSERT_TRUE(m_Server.Open(LoopbackAddress(), 3, 3, 0));
		m_Address = BoundAddress(m_Server.Socket());
		// Callbacks and received chunks write into the same list, so a test sees their order
		// relative to each other.
		m_Server.SetCallbacks(
			[](int ClientID, void *pUser) { static_cast<CTexts *>(pUser)->push_back("+" + std::to_string(ClientID)); },
			[](int ClientID, const char *pReason, void *pUser) {
				static_cast<CTexts *>(pUser)->push_back("-" + std::to_string(ClientID) + " " + pReason);
			},
			&m_Events);
	}

	// The list never moves its elements, so the returned reference survives later joins. The
	// connect request is only sent here; the server has yet to take it.
	CNetClient &NewClient(const NETADDR &Server)
	{
		CNetClient &Client = m_Clients.emplace_back();
		Client.Open(LoopbackAddress(), 0);
		Client.Connect(&Server);
		return Client;
	}

	void PumpServer()
	{
		net_socket_read_wait(m_Server.Socket(), CLoopbackSocket::PATIENCE_MS);
		Pump(m_Server, &m_Events);
	}

	// Lets the client take the server's next packet, and returns the reason if that ended the connection.
	static std::string Outcome(CNetClient &Client)
	{
		CTexts Ignored;
		net_socket_read_wait(Client.Socket(), CLoopbackSocket::PATIENCE_MS);
		Pump(Client, &Ignored);
		// A close that was received takes effect only in Update, so the state is read after it.
		Client.Update();
		return Client.State() == CNetClient::STATE_ONLINE ? "online" : Client.ErrorString();
	}

	// Plays the whole handshake: the server takes the request, the client takes the answer, and
	// the server takes the confirmation. Without the last step that datagram would still be
	// waiting and satisfy the next PumpServer too early.
	std::string Join()
	{
		CNetClient &Client = NewClient(m_Address);
		PumpServer();
		std::string Result = Outcome(Client);
		if(Result == "online")
			PumpServer();
		return Result;
	}

	CFakeClock m_Clock;
	CLogCapture m_Log;
	CNetServer m_Server;
	NETADDR m_Address;
	std::list<CNetClient> m_Clients;
	CTexts m_Events; // clients coming and going, and the chunks received
};
} // namespace

TEST_F(NetServer, VitalChunksCrossABadNetworkExactlyOnceAndInOrder)
{
	constexpr size_t NUM_CHUNKS = 5000; // almost five times round the sequence numbers
	// Limits how far a sender may run ahead of what has arrived. Unlimited vital chunks would fill
	// the resend buffer, and that ends the connection.
	constexpr size_t MAX_AHEAD = 60;
	CTexts Chunks;
	// The index in front makes every chunk different, so a lost, doubled or swapped one shows in
	// the comparison.
	for(size_t i = 0; i < NUM_CHUNKS; i++)
		Chunks.push_back(std::to_string(i) + std::string(i % 50 == 0 ? 900 : i % 40, static_cast<char>(i % 3)));

	CLossyRelay Relay(m_Address, {.m_Drop = 0.2, .m_Duplicate = 0.1, .m_Reorder = 0.1, .m_DelayMs = 20}, 7);
	CNetClient &Client = NewClient(Relay.Address());
	CTexts AtClient, AtServer;
	size_t SentByClient = 0, SentByServer = 0;

	// Like the game, each side sends something every tick; that is what carries the acknowledgements.
	const auto SendSome = [&](auto &Endpoint, size_t &NumSent, CTexts &Arrived) {
		// The empty chunks only carry acknowledgements and may get lost. They must go before the
		// size is used as the number of vital chunks that arrived.
		std::erase(Arrived, "");
		for(int i = 0; i < 5 && NumSent < std::min(NUM_CHUNKS, Arrived.size() + MAX_AHEAD); i++)
			ASSERT_EQ(Send(Endpoint, 0, Chunks[NumSent++], NETSENDFLAG_VITAL), 0);
		Send(Endpoint, 0, "", NETSENDFLAG_FLUSH);
	};
	for(int Tick = 0; Tick < 20000 && (AtClient.size() < NUM_CHUNKS || AtServer.size() < NUM_CHUNKS); Tick++)
	{
		m_Clock.AdvanceMilliseconds(20);
		Relay.Poll();
		Pump(Client, &AtClient);
		Pump(m_Server, &AtServer);
		if(Client.State() == CNetClient::STATE_ONLINE)
			SendSome(Client, SentByClient, AtServer);
		// A chunk from the client proves that slot 0 is connected, so the server may send to it.
		if(!AtServer.empty())
			SendSome(m_Server, SentByServer, AtClient);
	}

	EXPECT_TRUE(AtServer == Chunks) << AtServer.size();
	EXPECT_TRUE(AtClient == Chunks) << AtClient.size();
	// Chunks went to AtServer here, so this list shows that the client came once and was never
	// dropped.
	EXPECT_EQ(m_Events, CTexts{"+0"});
	EXPECT_GT(Relay.Counts().m_Dropped, 400);
	EXPECT_GT(Relay.Counts().m_Duplicated, 100);
	EXPECT_GT(Relay.Counts().m_Reordered, 100);
}

TEST_F(NetServer, RepeatsItsAnswerUntilChunksComeAndDropsTheSilent)
{
	const CLoopbackSocket Peer;
	// The second request comes from the same address and must not take another slot; there is only
	// one "+0" at the end.
	for(int i = 0; i < 2; i++)
	{
		Peer.Send(m_Address, FromHex("10 00 00 01"));
		PumpServer();
	}
	EXPECT_EQ(ToHex(Peer.Receive().value()), "10 00 00 02");
	m_Clock.AdvanceMilliseconds(501);
	m_Server.Update();
	EXPECT_EQ(ToHex(Peer.Receive().value()), "10 00 00 02");

	Peer.Send(m_Address, FromHex("00 00 01 40 01 01 61"));
	PumpServer();
	m_Clock.AdvanceSeconds(10);
	m_Server.Update();
	// The chunk has ended the repeated accept, so a keep-alive comes instead, with 1 acknowledged.
	// Exactly ten seconds are still allowed, a microsecond more is not.
	EXPECT_EQ(ToHex(Peer.Receive().value()), "10 01 00 00");
	m_Clock.AdvanceMicroseconds(1);
	m_Server.Update();
	EXPECT_EQ(m_Events, (CTexts{"+0", "a", "-0 Timeout"}));
}

TEST_F(NetServer, LimitsClientsInAllAndPerHostAndReusesSlots)
{
	for(int i = 0; i < 3; i++)
		EXPECT_EQ(Join(), "online");
	// Both limits are reached at this point, and the one per host is reported. Raising it brings
	// out the other.
	EXPECT_EQ(Join(), "Only 3 players with the same IP are allowed");
	m_Server.SetMaxClientsPerIP(100);
	EXPECT_EQ(Join(), "This server is full");

	std::next(m_Clients.begin())->Disconnect("bye");
	PumpServer();
	// The newcomer gets slot 1, which the second client has just left.
	EXPECT_EQ(Join(), "online");
	EXPECT_EQ(m_Events, (CTexts{"+0", "+1", "+2", "-1 bye", "+1"}));
}

TEST_F(NetServer, NoChunkFollowsTheDropOfItsClient)
{
	Join();
	Join();
	Send(m_Clients.back(), 0, "a", 0);
	// The flush sends both chunks in one datagram, so b is already at the server when its sender
	// is dropped.
	Send(m_Clients.back(), 0, "b", NETSENDFLAG_FLUSH);
	net_socket_read_wait(m_Server.Socket(), CLoopbackSocket::PATIENCE_MS);
	CNetChunk Chunk;
	ASSERT_EQ(m_Server.Recv(&Chunk), 1);
	EXPECT_EQ(Chunk.m_ClientID, 1);

	m_Server.Drop(1, "kicked");
	EXPECT_EQ(m_Server.Recv(&Chunk), 0);
	EXPECT_EQ(Outcome(m_Clients.back()), "kicked");
}

TEST_F(NetServer, RefusesChunksThatAreTooBigAndDropsAClientThatFallsBehind)
{
	Join();
	EXPECT_EQ(Send(m_Server, 0, std::string(1024, 'x'), 0), -1);
	EXPECT_TRUE(m_Log.Has("[netserver]: packet payload too big. 1024. dropping packet"));
	// The client is not pumped and acknowledges nothing. No drop may happen while sends succeed;
	// the send that fails brings it.
	for(int i = 0; i < 100 && Send(m_Server, 0, std::string(1023, 'x'), NETSENDFLAG_VITAL) == 0; i++)
		EXPECT_EQ(m_Events.size(), 1u);
	EXPECT_EQ(m_Events, (CTexts{"+0", "-0 Error sending data"}));
}

TEST_F(NetServer, ABanDropsAndRefusesTheHostUntilItRunsOut)
{
	Join();
	// The ban is stored with port 0 and covers the whole host, whatever port a client uses.
	EXPECT_EQ(m_Server.BanAdd(LoopbackAddress(1), 61, "rude"), 0);
	// Minutes are rounded up: 61 seconds are announced as 2 minutes, the remaining 60 as 1.
	EXPECT_EQ(Outcome(m_Clients.front()), "You have been banned for 2 minutes (rude)");
	EXPECT_EQ(Join(), "Banned for 2 minutes (rude)");
	m_Clock.AdvanceSeconds(1);
	EXPECT_EQ(Join(), "Banned for 1 minute (rude)");
	m_Clock.AdvanceSeconds(61);
	EXPECT_EQ(Join(), "online");
	EXPECT_TRUE(m_Log.Has("[netserver]: removing ban on 127.0.0.1:0"));

	// A length of 0 means a ban without end.
	m_Server.BanAdd(LoopbackAddress(), 0, "again");
	EXPECT_EQ(Outcome(m_Clients.back()), "You have been banned for life (again)");
	m_Clock.AdvanceSeconds(1000000);
	EXPECT_EQ(Join(), "Banned for life (again)");
	EXPECT_EQ(m_Server.BanRemove(LoopbackAddress(2)), 0);
	EXPECT_EQ(m_Server.BanRemove(LoopbackAddress(2)), -1);
	EXPECT_EQ(Join(), "online");
}

TEST_F(NetServer, BansStayInOrderOfExpiry)
{
	const auto Reasons = [this] {
		std::string Text;
		CNetServer::CBanInfo Info;
		for(int i = 0; m_Server.BanGet(i, &Info); i++)
			Text += Info.m_aReason;
		return Text;
	};
	m_Server.BanAdd(Host(1), 0, "a");
	m_Server.BanAdd(Host(2), 30, "b");
	m_Server.BanAdd(Host(3), 10, "c");
	m_Server.BanAdd(Host(4), 20, "d");
	// The soonest expiry comes first, and the endless ban stands last.
	EXPECT_EQ(Reasons(), "cdba");
	// Host 3 keeps its reason "c" and moves behind b, since 100 seconds outlast 30.
	m_Server.BanAdd(Host(3), 100, "only the expiry changes");
	EXPECT_EQ(Reasons(), "dbca");
	m_Clock.AdvanceSeconds(31);
	m_Server.Update();
	EXPECT_EQ(Reasons(), "ca");
}

TEST_F(NetServer, AFullBanListTakesNoNewHost)
{
	for(int i = 0; i < 1024; i++)
		ASSERT_EQ(m_Server.BanAdd(Host(i), 60, ""), 0);
	EXPECT_EQ(m_Server.BanAdd(Host(1024), 60, ""), -1);
	// Host 5 is already listed, so changing its ban needs no free place.
	EXPECT_EQ(m_Server.BanAdd(Host(5), 0, ""), 0);
	EXPECT_EQ(m_Server.BanRemove(Host(300)), 0);
	EXPECT_EQ(m_Server.BanAdd(Host(1024), 60, ""), 0);
	EXPECT_EQ(m_Server.BanNum(), 1024);
}
