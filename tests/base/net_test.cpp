/*
 * Checks address text, host lookup, datagrams and streams over the loopback interface. Sockets are
 * bound without a fixed port, and BoundAddress then asks the system which one each got, so that
 * the other side can reach it. Both ends of a connection live in one thread, which makes the order
 * of the calls matter.
 */
#include "base/net.h"
#include "base/net_system.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

// The port is left at zero, which lets the system choose a free one when binding.
static constexpr NETADDR LOOPBACK = {NET_TYPE_IPV4, {127, 0, 0, 1}};
// Only an upper limit: the wait ends as soon as data is there.
static constexpr int PATIENCE_MS = 10000;

static std::string Text(const NETADDR &Address)
{
	char aText[NET_ADDRESS_TEXT_SIZE];
	net_addr_str(&Address, aText, sizeof(aText));
	return aText;
}

static NETADDR BoundAddress(NETSOCKET Socket)
{
	CSystemAddress System;
	// The size goes in as the room available and comes back as the length of the address, and only
	// the IPv4 socket is asked.
	getsockname(Socket.m_Ipv4Socket, System.Get(), &System.m_Size);
	return net_addr_from_system(System.Get());
}

TEST(Net, NumericAddressesAreParsedAndPrinted)
{
	// Text after a complete address is ignored, and a missing port reads as 0. IPv6 is printed
	// with all eight groups, without shortening.
	const std::pair<const char *, const char *> aGood[] = {{"1.2.3.4:8303", "1.2.3.4:8303"}, {"1.2.3.4 x", "1.2.3.4:0"},
		{"[::1]:8303", "[0:0:0:0:0:0:0:1]:8303"}, {"[fe80::a:1]", "[fe80:0:0:0:0:0:a:1]:0"}};
	NETADDR Address;
	for(const auto &[pText, pPrinted] : aGood)
	{
		EXPECT_EQ(net_addr_from_str(&Address, pText), 0) << pText;
		EXPECT_EQ(Text(Address), pPrinted);
	}
	// A colon has to be followed by a port within 16 bits, and the digits must not overflow on the
	// way: 99999999999 does not even fit an int.
	for(const char *pText :
		{"", "1.2.3", "1.2.3.256", "1.2.3.4:", "1.2.3.4:70000", "1.2.3.4:99999999999", "[::1", "[x]", "[::1]:"})
		EXPECT_EQ(net_addr_from_str(&Address, pText), -1) << pText;
	EXPECT_EQ(Text({7}), "unknown type 7");
}

TEST(Net, LookupSplitsHostAndPort)
{
	NETADDR Address;
	ASSERT_EQ(net_host_lookup("localhost:81", &Address, NET_TYPE_IPV4), 0);
	EXPECT_EQ(Text(Address), "127.0.0.1:81");
	// The comparison includes the port, 81 against 0.
	EXPECT_NE(net_addr_comp(&Address, &LOOPBACK), 0);
	ASSERT_EQ(net_host_lookup("[127.0.0.1]", &Address, NET_TYPE_ALL), 0);
	EXPECT_EQ(net_addr_comp(&Address, &LOOPBACK), 0);
	EXPECT_EQ(net_host_lookup("[::1", &Address, NET_TYPE_ALL), -1);
}

TEST(Net, DatagramsArriveWithTheirSenderAndAreCounted)
{
	const CLogCapture Log;
	const NETSOCKET Sender = net_udp_create(LOOPBACK);
	const NETSOCKET Receiver = net_udp_create(LOOPBACK);
	const NETADDR To = BoundAddress(Receiver);
	// The receiver already holds this port, so binding fails, and a type of 0 marks the socket as
	// unusable.
	EXPECT_EQ(net_udp_create(To).m_Type, 0u);
	EXPECT_TRUE(Log.Has("failed to bind socket with domain 2 and type 2"));

	NETCOUNTERS Before, After;
	net_stats(&Before);
	NETADDR From;
	char aBuffer[16];
	// Nothing has been sent yet: the socket does not block, and an empty queue is told apart from
	// a real error by net_would_block.
	EXPECT_EQ(net_udp_recv(Receiver, &From, aBuffer, sizeof(aBuffer)), -1);
	EXPECT_TRUE(net_would_block());
	EXPECT_EQ(net_udp_send(Sender, &To, "abc", 3), 3);
	// Needed because receiving does not wait by itself.
	ASSERT_TRUE(net_socket_read_wait(Receiver, PATIENCE_MS));
	EXPECT_EQ(net_udp_recv(Receiver, &From, aBuffer, sizeof(aBuffer)), 3);
	EXPECT_EQ(From, BoundAddress(Sender));

	const NETADDR Ipv6 = {NET_TYPE_IPV6};
	EXPECT_EQ(net_udp_send(Sender, &Ipv6, "de", 2), -1);
	EXPECT_TRUE(Log.Has("[net]: can't sent ipv6 traffic to this socket"));
	net_stats(&After);
	// Bytes are counted even when sending fails: 3 that went out and 2 that did not.
	EXPECT_EQ(After.m_SentBytes - Before.m_SentBytes, 5);
	EXPECT_EQ(After.m_ReceivedPackets - Before.m_ReceivedPackets, 1);
	net_udp_close(Sender);
	net_udp_close(Receiver);
}

TEST(Net, AStreamCarriesBytes)
{
	const NETSOCKET Listener = net_tcp_create(LOOPBACK);
	const NETSOCKET Caller = net_tcp_create(LOOPBACK);
	const NETADDR To = BoundAddress(Listener);
	ASSERT_EQ(net_tcp_listen(Listener, 1), 0);
	// Succeeds before anyone accepts, since the system completes the connection in the listener's
	// queue.
	ASSERT_EQ(net_tcp_connect(Caller, &To), 0);
	NETSOCKET Accepted;
	NETADDR Peer;
	ASSERT_GE(net_tcp_accept(Listener, &Accepted, &Peer), 0);
	EXPECT_EQ(Peer, BoundAddress(Caller));

	char Byte = 0;
	// With nothing sent yet, a blocking receive would hang here for good. Blocking is restored
	// afterwards so that the next one waits for the byte.
	net_tcp_set_non_blocking(Accepted);
	EXPECT_EQ(net_tcp_recv(Accepted, &Byte, 1), -1);
	net_tcp_set_blocking(Accepted);
	EXPECT_EQ(net_tcp_send(Caller, "x", 1), 1);
	EXPECT_EQ(net_tcp_recv(Accepted, &Byte, 1), 1);
	EXPECT_EQ(Byte, 'x');
	for(const NETSOCKET Socket : {Listener, Caller, Accepted})
		net_tcp_close(Socket);
}
