#include "peers/directory_servers.h"

#include <gmock/gmock.h>

using namespace std::string_literals;
using testing::ElementsAre;

// The replies without their ten bytes 0xff.
static std::vector<std::string> Ask(CConnlessPeer &Peer, const std::string &Letters)
{
	const std::string Request = std::string(10, '\xff') + Letters;
	const NETSOCKET Socket = net_udp_create(LoopbackAddress());
	net_udp_send(Socket, &Peer.Address(), Request.data(), Request.size());
	Peer.Poll();

	std::vector<std::string> Replies;
	NETADDR Sender;
	char aReply[2048];
	for(int Size; (Size = net_udp_recv(Socket, &Sender, aReply, sizeof(aReply))) > 0;)
	{
		EXPECT_EQ(Sender, Peer.Address());
		Replies.emplace_back(aReply + 10, aReply + Size);
	}
	net_udp_close(Socket);
	return Replies;
}

TEST(DirectoryServers, MasterSpreadsItsListOverPackets)
{
	CStandInMaster Master;
	// One more than fits in a packet: the first reply has 4 + 75 * 18 = 1354 bytes, the second 4 +
	// 18 = 22.
	Master.m_Servers.assign(76, LoopbackAddress(8303));
	EXPECT_THAT(Ask(Master, "req2"),
		ElementsAre(testing::SizeIs(4 + 75 * 18), "lis2" + std::string(10, '\0') + "\xff\xff\x7f\0\0\1\x20\x6f"s));
}

TEST(DirectoryServers, VersionServerTellsTheReleaseAndTheStandardMaps)
{
	CStandInVersionServer Server;
	Server.m_Version = {0, 1, 2, 3};
	Server.AddStandardMap("dm1", 0x01020304, 0x0506);
	// The s suffix keeps the zero bytes; a plain literal would end at the first.
	EXPECT_THAT(Ask(Server, "verg"), ElementsAre("vers\0\1\2\3"s));
	EXPECT_THAT(Ask(Server, "vmlg"), ElementsAre("vmlsdm1\0\0\0\0\0\1\2\3\4\0\0\5\6"s));
}
