// The client endpoint against a server that the test plays byte by byte.
#include "engine/shared/network_client.h"

#include "peers/loopback_socket.h"
#include "support/fake_clock.h"
#include "support/hex.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace
{
using CTexts = std::vector<std::string>;
// A vital chunk is kept and repeated until it is acknowledged; the flush sends it without waiting
// for more.
constexpr int VITAL_NOW = NETSENDFLAG_VITAL | NETSENDFLAG_FLUSH;

// Every test starts with an open connection and talks in hex. A datagram that begins with 10 is a
// control packet, and its fourth byte tells the kind: 00 keeps alive, 01 connects, 02 accepts, 03
// confirms and 04 closes, with an optional reason behind it.
class NetClient : public testing::Test
{
protected:
	void SetUp() override
	{
		CNetBase::Init();
		ASSERT_TRUE(m_Client.Open(LoopbackAddress(), 0));
		Connect();
	}

	// Expects exactly these datagrams, so a test that reconnects must first fetch what the client
	// sent before.
	void Connect()
	{
		m_Client.Connect(&m_ServerAddress);
		EXPECT_EQ(m_Client.State(), CNetClient::STATE_CONNECTING);
		EXPECT_EQ(Sent(), CTexts{"10 00 00 01"});
		Deliver("10 00 00 02");
		EXPECT_EQ(Sent(), CTexts{"10 00 00 03"});
		EXPECT_EQ(m_Client.State(), CNetClient::STATE_ONLINE);
	}

	// Leaves the datagram unread in the client's socket, so that a test can take its chunks one at
	// a time.
	void Post(const std::string &Hex, const CLoopbackSocket &From)
	{
		From.Send(BoundAddress(m_Client.Socket()), FromHex(Hex));
		net_socket_read_wait(m_Client.Socket(), CLoopbackSocket::PATIENCE_MS);
	}

	// Returns the chunks that the client hands out.
	CTexts Deliver(const std::string &Hex, const CLoopbackSocket &From)
	{
		Post(Hex, From);
		CTexts Chunks;
		// m_Chunk keeps the fields of the last chunk for tests that look at more than the data.
		while(m_Client.Recv(&m_Chunk))
			Chunks.push_back(AsBytes(m_Chunk.m_pData, m_Chunk.m_DataSize));
		return Chunks;
	}
	CTexts Deliver(const std::string &Hex) { return Deliver(Hex, m_Server); }

	int Send(const std::string &Data, int Flags)
	{
		const CNetChunk Chunk{0, m_ServerAddress, Flags, static_cast<int>(Data.size()), Data.data()};
		return m_Client.Send(&Chunk);
	}

	// The datagrams sent since the last call. A marker sent behind them proves that there are no more.
	CTexts Sent()
	{
		const std::string Marker = "end";
		// The marker leaves through the client's own socket and so arrives behind the client's
		// datagrams.
		net_udp_send(m_Client.Socket(), &m_ServerAddress, Marker.data(), Marker.size());
		CTexts Datagrams;
		for(std::string Datagram; (Datagram = m_Server.Receive().value()) != Marker;)
			Datagrams.push_back(ToHex(Datagram));
		return Datagrams;
	}

	CTexts SentAfter(int Milliseconds)
	{
		// Timers run on the fake clock and act only in Update, so both steps are needed.
		m_Clock.AdvanceMilliseconds(Milliseconds);
		m_Client.Update();
		return Sent();
	}

	CFakeClock m_Clock;
	CLoopbackSocket m_Server;
	NETADDR m_ServerAddress = m_Server.Address();
	CNetClient m_Client;
	CNetChunk m_Chunk;
};
} // namespace

TEST_F(NetClient, RepeatsItsConnectWithoutEverTimingOut)
{
	m_Client.Disconnect(nullptr);
	EXPECT_EQ(Sent(), CTexts{"10 00 00 04"});
	m_Client.Connect(&m_ServerAddress);
	// Drops the first connect, so that only repeats are seen below.
	Sent();
	EXPECT_EQ(SentAfter(500), CTexts{});
	EXPECT_EQ(SentAfter(1), CTexts{"10 00 00 01"});
	EXPECT_EQ(SentAfter(60000), CTexts{"10 00 00 01"});
	EXPECT_EQ(m_Client.State(), CNetClient::STATE_CONNECTING);
}

TEST_F(NetClient, BatchesChunksForHalfASecondAndThenKeepsAlive)
{
	Send("a", 0);
	Send("b", 0);
	EXPECT_EQ(SentAfter(500), CTexts{});
	// Both chunks share one packet, sent when more than 500 ms have passed, not at 500.
	EXPECT_EQ(SentAfter(1), CTexts{"00 00 02 00 01 61 00 01 62"});
	EXPECT_EQ(SentAfter(1000), CTexts{});
	EXPECT_EQ(SentAfter(1), CTexts{"10 00 00 00"});
}

TEST_F(NetClient, StartsANewPacketBeforeSizeOrChunkCountOverflow)
{
	// The count is a single byte, so the 256th chunk must open a second packet. The first holds
	// 510 zero bytes and goes out compressed, so only its header is compared.
	for(int i = 0; i < 256; i++)
		Send("", 0);
	m_Client.Flush();
	CTexts Datagrams = Sent();
	ASSERT_EQ(Datagrams.size(), 2u);
	EXPECT_EQ(Datagrams[0].substr(0, 8), "80 00 ff");
	EXPECT_EQ(Datagrams[1], "00 00 01 00 00");

	// The first chunk takes 2 + 1000 bytes and the second 3 + Size: 387 makes 1392 and still fits,
	// 388 does not.
	for(const auto &[Size, NumPackets] : {std::pair(387, 1u), std::pair(388, 2u)})
	{
		Send(std::string(1000, 'x'), 0);
		Send(std::string(Size, 'x'), VITAL_NOW);
		EXPECT_EQ(Sent().size(), NumPackets);
	}
}

TEST_F(NetClient, HandsOutVitalChunksOnceAndInOrder)
{
	EXPECT_EQ(Deliver("00 00 01 40 01 01 61"), CTexts{"a"});
	EXPECT_EQ(Deliver("00 00 01 40 01 01 61"), CTexts{});
	m_Client.Flush();
	EXPECT_EQ(Sent(), CTexts{}) << "a duplicate is no reason to ask for a resend";

	// Sequence 3 comes while 2 is due, so c is discarded and a resend requested, with 1 as the
	// last number received. The chunk x is not vital and passes regardless.
	EXPECT_EQ(Deliver("00 00 02 40 01 03 63 00 01 78"), CTexts{"x"});
	m_Client.Flush();
	EXPECT_EQ(Sent(), CTexts{"40 01 00"});
	EXPECT_EQ(Deliver("00 00 02 c0 01 02 62 c0 01 03 63"), (CTexts{"b", "c"}));
}

TEST_F(NetClient, ResendsWhatIsUnacknowledgedOnRequestAndTheOldestEverySecond)
{
	Send("a", NETSENDFLAG_VITAL);
	Send("b", NETSENDFLAG_VITAL);
	Send("c", VITAL_NOW);
	EXPECT_EQ(Sent(), CTexts{"00 00 03 40 01 01 61 40 01 02 62 40 01 03 63"});

	// Acknowledging 1 releases a, so the resend request brings only b and c, now with the resend
	// bit that turns 40 into c0.
	Deliver("10 01 00 00");
	Deliver("40 01 00");
	m_Client.Flush();
	EXPECT_EQ(Sent(), CTexts{"00 00 02 c0 01 02 62 c0 01 03 63"});
	EXPECT_EQ(SentAfter(1000), CTexts{});
	EXPECT_EQ(SentAfter(1), CTexts{"00 00 01 c0 01 02 62"});

	// With 3 acknowledged nothing is left to repeat, and only the keep-alive goes out.
	Deliver("10 03 00 00");
	EXPECT_EQ(SentAfter(1001), CTexts{"10 00 00 00"});
}

TEST_F(NetClient, AChunkThatRunsPastThePayloadEndsThePacket)
{
	// The header claims 255 chunks. What follows the first is nothing, half a header, a vital
	// header without its third byte, or a size larger than the bytes left.
	for(const char *pRest : {"", "00", "40 01", "00 02 62", "7f ff 01 62"})
		EXPECT_EQ(Deliver(std::string("00 00 ff 00 01 61 ") + pRest), CTexts{"a"}) << pRest;
	EXPECT_EQ(Deliver("00 00 01 40 01 01 61 00 01 62"), CTexts{"a"}) << "the count is respected too";
}

TEST_F(NetClient, TimesOutAfterTenSilentSeconds)
{
	SentAfter(1000);
	EXPECT_FALSE(m_Client.GotProblems());
	// Ten seconds are reached but not exceeded, so the connection has problems and still stands.
	SentAfter(9000);
	EXPECT_TRUE(m_Client.GotProblems());
	EXPECT_EQ(m_Client.State(), CNetClient::STATE_ONLINE);

	EXPECT_EQ(SentAfter(1), CTexts{"10 00 00 04 " + ToHex("Timeout") + " 00"});
	EXPECT_EQ(m_Client.State(), CNetClient::STATE_OFFLINE);
	EXPECT_STREQ(m_Client.ErrorString(), "Timeout");
}

// When the server vanishes just after something vital went out, both clocks run out together; it is the silence that
// the player is told of.
TEST_F(NetClient, ASilentServerTimesOutThoughAChunkAwaitsItsAck)
{
	Send("a", VITAL_NOW);
	EXPECT_EQ(Sent(), CTexts{"00 00 01 40 01 01 61"});
	EXPECT_EQ(SentAfter(10001), CTexts{"10 00 00 04 " + ToHex("Timeout") + " 00"});
	EXPECT_STREQ(m_Client.ErrorString(), "Timeout");
}

TEST_F(NetClient, GivesUpOnAServerThatTalksButNeverAcknowledges)
{
	Send("a", VITAL_NOW);
	for(int i = 0; i < 10; i++)
	{
		// The keep-alives reset the clock for silence, but their acknowledgement stays 0.
		// Repeating the chunk does not restart its own ten seconds.
		SentAfter(1000);
		Deliver("10 00 00 00");
	}
	EXPECT_EQ(m_Client.State(), CNetClient::STATE_ONLINE);
	SentAfter(1);
	EXPECT_EQ(m_Client.State(), CNetClient::STATE_OFFLINE);
	EXPECT_STREQ(m_Client.ErrorString(), "Too weak connection (not acked for 10 seconds)");
}

// The 32 KiB resend buffer takes a 16-byte head, a 32-byte record and the data for each chunk, in steps of 16 bytes.
TEST_F(NetClient, AFullResendBufferFailsTheSendAndTheConnection)
{
	const std::string Reason = "too weak connection (out of buffer)";
	// For 1000 bytes, 16 + 32 + 1000 is rounded up to 1056, and 32768 / 1056 gives 31. Sizes 9 and
	// 16 both need 64 bytes, an empty chunk 48.
	for(const auto &[Size, NumFitting] :
		{std::pair(1000, 31), std::pair(16, 512), std::pair(9, 512), std::pair(0, 682)})
	{
		int NumAccepted = 0;
		while(NumAccepted < 1000 && Send(std::string(Size, 'x'), NETSENDFLAG_VITAL) == 0)
			NumAccepted++;
		EXPECT_EQ(NumAccepted, NumFitting) << Size;
		// The failed send closes the connection itself, without an Update.
		EXPECT_EQ(m_Client.State(), CNetClient::STATE_OFFLINE);
		EXPECT_EQ(m_Client.ErrorString(), Reason);
		const CTexts Datagrams = Sent();
		ASSERT_FALSE(Datagrams.empty());
		EXPECT_EQ(Datagrams.back(), "10 00 00 04 " + ToHex(Reason) + " 00");
		Connect();
	}
}

TEST_F(NetClient, TakesTheCleanedReasonFromAClose)
{
	// A reason may lack its terminator. Control characters become spaces, the high bit is cleared
	// (c1 becomes 41, "A"), and 127 characters are kept.
	const std::pair<std::string, std::string> aCases[] = {
		{"62 79 65 00", "bye"}, {"", ""}, {"0a c1", " A"}, {ToHex(std::string(300, 'x')), std::string(127, 'x')}};
	for(const auto &[Hex, Reason] : aCases)
	{
		Deliver("10 00 00 04 " + Hex);
		EXPECT_EQ(SentAfter(0), CTexts{});
		EXPECT_EQ(m_Client.State(), CNetClient::STATE_OFFLINE);
		EXPECT_EQ(m_Client.ErrorString(), Reason);
		Connect();
	}
}

TEST_F(NetClient, StrangersOnlyGetThroughWithConnectionlessPackets)
{
	const CLoopbackSocket Stranger;
	EXPECT_EQ(Deliver("00 00 01 00 01 61", Stranger), CTexts{});
	EXPECT_EQ(Deliver("ff ff ff ff ff ff 61", Stranger), CTexts{"a"});
	EXPECT_EQ(m_Chunk.m_ClientID, -1);
	EXPECT_EQ(m_Chunk.m_Flags, NETSENDFLAG_CONNLESS);
	EXPECT_EQ(m_Chunk.m_Address, Stranger.Address());

	// The close stays in the receive buffer, where an empty control packet must not pick it up.
	Deliver("10 00 00 04", Stranger);
	Deliver("10 00 00");
	SentAfter(0);
	EXPECT_EQ(m_Client.State(), CNetClient::STATE_ONLINE);
}

TEST_F(NetClient, ChunksLeftFromOneConnectionDoNotReachTheNext)
{
	Post("00 00 02 00 01 61 40 01 01 62", m_Server);
	// Takes only the first chunk, so b is still pending when the connection ends. It has the same
	// sequence number, 1, as the c that the next connection expects.
	ASSERT_EQ(m_Client.Recv(&m_Chunk), 1);
	m_Client.Disconnect(nullptr);
	Sent();
	Connect();
	EXPECT_EQ(Deliver("00 00 01 40 01 01 63"), CTexts{"c"});
}

TEST_F(NetClient, RefusesChunksThatAreTooBig)
{
	const CLogCapture Log;
	EXPECT_EQ(Send(std::string(1394, 'x'), NETSENDFLAG_CONNLESS), -1);
	EXPECT_EQ(Send(std::string(1024, 'x'), VITAL_NOW), -1);
	EXPECT_TRUE(Log.Has("[netclient]: chunk payload too big. 1024. dropping chunk"));
	EXPECT_EQ(Sent(), CTexts{});

	EXPECT_EQ(Send(std::string(1393, 'x'), NETSENDFLAG_CONNLESS), 0);
	// 1023 is the most that the ten-bit size can hold. The chunk gets sequence 1, so the refused
	// one used up no number.
	EXPECT_EQ(Send(std::string(1023, 'x'), VITAL_NOW), 0);
	EXPECT_EQ(Sent(),
		(CTexts{"ff ff ff ff ff ff " + ToHex(std::string(1393, 'x')),
			"00 00 01 7f 0f 01 " + ToHex(std::string(1023, 'x'))}));
}
