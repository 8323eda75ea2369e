/*
 * Pins down the wire format, byte by byte, of packets, chunk headers and the traffic log. The
 * fixture sends packets to its own socket to see the datagram, and unpacks handmade datagrams into
 * the same m_Packet, so each call overwrites the result of the one before. A normal header has
 * three bytes: four flag bits, the ten-bit acknowledgement and the number of chunks.
 */
#include "engine/shared/net_base.h"

#include "peers/loopback_socket.h"
#include "support/hex.h"
#include "support/log_capture.h"
#include "support/sandbox.h"

#include <gtest/gtest.h>

namespace
{
class NetBase : public testing::Test
{
protected:
	NetBase() { CNetBase::Init(); }

	// Sends a packet to the fixture's own socket and returns the datagram.
	std::string Send(int Flags, int Ack, int NumChunks, const std::string &Payload)
	{
		m_Packet = {Flags, Ack, NumChunks, static_cast<int>(Payload.size()), {}};
		std::ranges::copy(Payload, m_Packet.m_aChunkData);
		CNetBase::SendPacket(m_Socket.Socket(), &m_Address, &m_Packet);
		return ToHex(m_Socket.Receive().value());
	}

	int Unpack(const std::string &Datagram)
	{
		// The vector is just as long as the datagram, so a read past the end does not land in the
		// slack of a larger buffer.
		const std::vector<unsigned char> Exact(Datagram.begin(), Datagram.end());
		return CNetBase::UnpackPacket(Exact.data(), Exact.size(), &m_Packet);
	}

	std::string Payload() const { return ToHex(m_Packet.m_aChunkData, m_Packet.m_DataSize); }

	CLogCapture m_Log;
	CLoopbackSocket m_Socket;
	NETADDR m_Address = m_Socket.Address();
	CNetPacketConstruct m_Packet;
};
} // namespace

TEST_F(NetBase, CompressesAPayloadOnlyWhenThatMakesItSmaller)
{
	// Resend is 4 and 1023 is 0x3ff, so the first byte is 0x40 | 3 and the second 0xff.
	EXPECT_EQ(Send(NET_PACKETFLAG_RESEND, 1023, 2, "abc"), "43 ff 02 61 62 63");
	EXPECT_EQ(Send(0, 1, 1, std::string(8, '\0')), "80 01 01 ff 8a 1b");
	EXPECT_EQ(
		Send(NET_PACKETFLAG_COMPRESSED, 0, 1, std::string(3, '\0')), "00 00 01 00 00 00"); // three bytes both ways
	EXPECT_EQ(Send(NET_PACKETFLAG_RESEND, 0, 0, ""), "40 00 00");
}

TEST_F(NetBase, UnpacksEachKindOfDatagram)
{
	const auto Fields = [this] {
		return std::tuple(m_Packet.m_Flags, m_Packet.m_Ack, m_Packet.m_NumChunks, Payload());
	};
	ASSERT_EQ(Unpack(FromHex("43 ff 02 61 62")), 0);
	EXPECT_EQ(Fields(), std::tuple(4, 1023, 2, "61 62"));
	ASSERT_EQ(Unpack(FromHex("80 01 01 ff 8a 1b")), 0);
	EXPECT_EQ(Fields(), std::tuple(8, 1, 1, "00 00 00 00 00 00 00 00"));
	// The connectionless bit in 0xb overrules the other flags. The header is then six bytes long,
	// and acknowledgement and chunk count read as zero.
	ASSERT_EQ(Unpack(FromHex("b1 02 03 04 05 06 07")), 0);
	EXPECT_EQ(Fields(), std::tuple(2, 0, 0, "07"));
	ASSERT_EQ(Unpack(FromHex("ff ff ff ff ff ff")), 0);
	EXPECT_EQ(Fields(), std::tuple(2, 0, 0, ""));
	// 1394 is the largest payload; one byte more is dropped in the next test.
	EXPECT_EQ(Unpack(std::string(3 + 1394, '\0')), 0);
}

TEST_F(NetBase, DropsMalformedDatagrams)
{
	// In turn: no full header, more than 1400 bytes, no full connectionless header, a payload of
	// 1395, compressed data without the last byte of its end code, and 175 * 8 = 1400 zeros after
	// decoding.
	const std::string aDatagrams[] = {
		FromHex("00 00"), std::string(1401, '\xff'), FromHex("20 00 00 00 00"), std::string(3 + 1395, '\0'),
		FromHex("80 00 00 8a"),
		FromHex("80 00 00") + std::string(175, '\xff') + FromHex("8a 1b"), // decodes to 1400 bytes
	};
	for(const std::string &Datagram : aDatagrams)
		EXPECT_EQ(Unpack(Datagram), -1) << Datagram.size();
	EXPECT_EQ(m_Log.Lines(),
		(std::vector<std::string>{
			"[]: packet too small, 2", "[]: packet too small, 1401", "[]: connection less packet too small, 5"}));
}

TEST_F(NetBase, ChunkHeaders)
{
	// The size is split into six high and four low bits. The sequence puts bits 6 to 9 into the
	// second byte and bits 0 to 7 into the third, so two bits travel twice: 0x2c5 gives 0xb0 and
	// 0xc5. Chunks that are not vital have two bytes and sequence -1.
	const std::pair<CNetChunkHeader, const char *> aCases[] = {
		{{0, 5, -1}, "00 05"}, {{1, 1023, 1023}, "7f ff ff"}, {{3, 0x123, 0x2c5}, "d2 b3 c5"}};
	for(const auto &[Header, pHex] : aCases)
	{
		unsigned char aBytes[3];
		const unsigned char *pEnd = Header.Pack(aBytes);
		EXPECT_EQ(ToHex(aBytes, pEnd - aBytes), pHex);

		CNetChunkHeader Read{9, 9, 9};
		EXPECT_EQ(Read.Unpack(aBytes), pEnd);
		EXPECT_EQ(std::tie(Read.m_Flags, Read.m_Size, Read.m_Sequence),
			std::tie(Header.m_Flags, Header.m_Size, Header.m_Sequence));
	}
}

TEST_F(NetBase, HalfOfTheSequencesCountAsReceived)
{
	// The window reaches back 512 numbers and wraps at 1024: for 10 it starts at 10 - 512 + 1024 =
	// 522, for 700 at 188.
	for(const int Sequence : {10, 5, 0, 522, 1023})
		EXPECT_TRUE(CNetBase::IsSeqInBackroom(Sequence, 10)) << Sequence;
	EXPECT_FALSE(CNetBase::IsSeqInBackroom(11, 10));
	EXPECT_FALSE(CNetBase::IsSeqInBackroom(521, 10));
	EXPECT_TRUE(CNetBase::IsSeqInBackroom(188, 700));
	EXPECT_FALSE(CNetBase::IsSeqInBackroom(187, 700));
	EXPECT_FALSE(CNetBase::IsSeqInBackroom(701, 700));
}

TEST_F(NetBase, LogsDatagramsAndPayloads)
{
	CNetBase::OpenLog(io_open("sent", IO_WRITE), io_open("recv", IO_WRITE));
	Send(0, 1, 1, "a");
	Unpack(FromHex("00 02 01 62"));
	Unpack(FromHex("20 00 00"));
	// A record is a type, a length and the bytes, with type 1 for payloads and 0 for datagrams.
	// Sending logs the payload first, receiving the datagram first. The last datagram received is
	// logged although it is then dropped.
	EXPECT_EQ(ToHex(ReadFile("sent")), "01 00 00 00 01 00 00 00 61 00 00 00 00 04 00 00 00 00 01 01 61");
	EXPECT_EQ(ToHex(ReadFile("recv")),
		"00 00 00 00 04 00 00 00 00 02 01 62 01 00 00 00 01 00 00 00 62 00 00 00 00 03 00 00 00 20 00 00");

	CNetBase::CloseLog();
	Send(0, 1, 1, "a");
	EXPECT_EQ(ReadFile("sent").size(), 21u);
	EXPECT_TRUE(m_Log.Has("[network]: logging sent packages"));
	EXPECT_TRUE(m_Log.Has("[network]: stopped logging recv packages"));
}
