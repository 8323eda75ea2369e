// Datagrams for the transport's fuzz targets: an input is a list of steps, each a byte of what else happens and a
// datagram that a peer sends.
#pragma once

#include "engine/shared/net_base.h"
#include "fuzz/fuzz_support.h"
#include "peers/loopback.h"

#include <cstring>
#include <string>
#include <vector>

enum
{
	STEP_SEND_VITAL = 1, // the endpoint under test sends a vital chunk
	STEP_SEND_PLAIN = 2, // and one that is not
	STEP_WAIT = 4, // a second passes, for resends and time-outs
	STEP_WAIT_LONG = 8, // half a minute passes
};

// A raw socket on the loopback interface that sends the fuzzed datagrams.
class CRawPeer
{
public:
	CRawPeer() : m_Socket(net_udp_create(LoopbackAddress())) {}
	~CRawPeer() { net_udp_close(m_Socket); }
	CRawPeer(const CRawPeer &) = delete;
	CRawPeer &operator=(const CRawPeer &) = delete;

	NETADDR Address() const { return BoundAddress(m_Socket); }
	void SendTo(const NETADDR &To, const std::string &Datagram) const
	{
		net_udp_send(m_Socket, &To, Datagram.data(), static_cast<int>(Datagram.size()));
	}
	// Drops what the endpoint sent back.
	void Drain() const
	{
		unsigned char aBuffer[NET_MAX_PACKETSIZE];
		NETADDR From;
		while(net_udp_recv(m_Socket, &From, aBuffer, sizeof(aBuffer)) > 0)
		{
		}
	}

	NETSOCKET m_Socket;
};

// The datagram that the transport's own writer makes of this packet.
inline std::string PackedDatagram(
	int Flags, int Ack, const std::vector<std::pair<CNetChunkHeader, std::string>> &Chunks)
{
	CNetPacketConstruct Packet;
	Packet.m_Flags = Flags;
	Packet.m_Ack = Ack;
	for(const auto &[Header, Data] : Chunks)
	{
		unsigned char *pEnd = Header.Pack(Packet.m_aChunkData + Packet.m_DataSize);
		memcpy(pEnd, Data.data(), Data.size());
		Packet.m_DataSize = static_cast<int>(pEnd - Packet.m_aChunkData + Data.size());
		Packet.m_NumChunks++;
	}
	const CRawPeer Sender, Receiver;
	const NETADDR To = Receiver.Address();
	CNetBase::SendPacket(Sender.m_Socket, &To, &Packet);
	unsigned char aBuffer[NET_MAX_PACKETSIZE];
	NETADDR From;
	const int Size = net_udp_recv(Receiver.m_Socket, &From, aBuffer, sizeof(aBuffer));
	return std::string(reinterpret_cast<char *>(aBuffer), Size > 0 ? Size : 0);
}

inline std::string ControlDatagram(int Message, const std::string &Extra = "")
{
	const CRawPeer Sender, Receiver;
	const NETADDR To = Receiver.Address();
	CNetBase::SendControlMsg(Sender.m_Socket, &To, 0, Message, Extra.data(), static_cast<int>(Extra.size()));
	unsigned char aBuffer[NET_MAX_PACKETSIZE];
	NETADDR From;
	const int Size = net_udp_recv(Receiver.m_Socket, &From, aBuffer, sizeof(aBuffer));
	return std::string(reinterpret_cast<char *>(aBuffer), Size > 0 ? Size : 0);
}

inline std::string Step(int Flags, const std::string &Datagram)
{
	return std::string(1, static_cast<char>(Flags)) + FuzzRecord(Datagram);
}

inline CNetChunkHeader VitalHeader(int Size, int Sequence)
{
	CNetChunkHeader Header;
	Header.m_Flags = NET_CHUNKFLAG_VITAL;
	Header.m_Size = Size;
	Header.m_Sequence = Sequence;
	return Header;
}
