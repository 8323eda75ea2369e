// Datagrams for the transport's fuzz targets: an input is a list of steps, each a byte of what else happens and a
// datagram that a peer sends.
#pragma once

#include "engine/shared/net_base.h"
#include "fuzz/fuzz_support.h"
#include "peers/loopback.h"
#include "support/fake_clock.h"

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

// What the transport's own writer puts on the wire when Send sends from one raw peer to another.
template<class FSend>
std::string CapturedDatagram(FSend Send)
{
	const CRawPeer Sender, Receiver;
	const NETADDR To = Receiver.Address();
	Send(Sender.m_Socket, &To);
	unsigned char aBuffer[NET_MAX_PACKETSIZE];
	NETADDR From;
	const int Size = net_udp_recv(Receiver.m_Socket, &From, aBuffer, sizeof(aBuffer));
	return std::string(reinterpret_cast<char *>(aBuffer), Size > 0 ? Size : 0);
}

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
	return CapturedDatagram([&](NETSOCKET Socket, const NETADDR *pTo) { CNetBase::SendPacket(Socket, pTo, &Packet); });
}

inline std::string ControlDatagram(int Message, const std::string &Extra = "")
{
	return CapturedDatagram([&](NETSOCKET Socket, const NETADDR *pTo) {
		CNetBase::SendControlMsg(Socket, pTo, 0, Message, Extra.data(), static_cast<int>(Extra.size()));
	});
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

// What both targets do before the first input; the clock lasts as long as the process.
inline CFakeClock *StartTransportFuzzer(void (*pfnWriteSeeds)())
{
	FuzzEnterSandbox();
	CNetBase::Init();
	CFakeClock *pClock = new CFakeClock;
	if(FuzzWantsSeeds())
		pfnWriteSeeds();
	return pClock;
}

inline void AdvanceClockForStep(CFakeClock &Clock, int Flags)
{
	if(Flags & STEP_WAIT)
		Clock.AdvanceSeconds(1);
	if(Flags & STEP_WAIT_LONG)
		Clock.AdvanceSeconds(30);
}

// Takes in and drops whatever the endpoint under test has received.
template<class TEndpoint>
void ReceiveAllChunks(TEndpoint &Endpoint)
{
	CNetChunk Chunk;
	while(Endpoint.Recv(&Chunk))
	{
	}
}

// Has the endpoint under test send the chunks that the step asks for.
template<class TEndpoint>
void SendChunksForStep(TEndpoint &Endpoint, int Flags)
{
	for(const int SendFlags : {STEP_SEND_VITAL, STEP_SEND_PLAIN})
	{
		if(!(Flags & SendFlags))
			continue;
		const char aMessage[] = "\x03\x01hello";
		CNetChunk Chunk;
		Chunk.m_ClientID = 0;
		Chunk.m_Flags = (SendFlags == STEP_SEND_VITAL ? NETSENDFLAG_VITAL : 0) | NETSENDFLAG_FLUSH;
		Chunk.m_DataSize = sizeof(aMessage);
		Chunk.m_pData = aMessage;
		Endpoint.Send(&Chunk);
	}
}
