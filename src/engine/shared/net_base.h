// The wire format of the game transport over UDP, and its stateless codec. Servers speak the same format, so every
// bit position and limit here is part of the protocol.
//
//   packet          FFFF AAAA | AAAAAAAA | NNNNNNNN | payload
//                   F packet flags, A the last vital chunk received in order, N the number of chunks.
//                   The payload is N chunks, or a control message: one byte and its data. It is Huffman-coded as a
//                   whole whenever that makes it smaller.
//
//   chunk           RV SSSSSS | QQQQ SSSS | QQQQQQQQ | data
//                   R resent, V vital, S the size of the data, Q the sequence. Only a vital chunk has a sequence and
//                   the third byte. Bits 6 and 7 of the sequence are in both of its bytes; peers expect that.
//
//   connectionless  ff ff ff ff ff ff | data
//                   Recognised by the connectionless packet flag alone; the rest of the prefix is not checked.
#pragma once

#include "base/io.h"
#include "base/net.h"
#include "engine/shared/huffman.h"

constexpr int NET_MAX_PACKETSIZE = 1400;
constexpr int NET_PACKETHEADERSIZE = 3;
constexpr int NET_CONNLESS_PREFIXSIZE = 6;
constexpr int NET_MAX_PAYLOAD = NET_MAX_PACKETSIZE - NET_CONNLESS_PREFIXSIZE;
constexpr int NET_MAX_PACKET_CHUNKS = 255;
constexpr int NET_MAX_CHUNKSIZE = 1023;
constexpr int NET_NUM_SEQUENCES = 1024;

enum
{
	NET_PACKETFLAG_CONTROL = 1,
	NET_PACKETFLAG_CONNLESS = 2,
	NET_PACKETFLAG_RESEND = 4, // asks for every unacknowledged vital chunk again
	NET_PACKETFLAG_COMPRESSED = 8,
};

enum
{
	NET_CHUNKFLAG_VITAL = 1,
	NET_CHUNKFLAG_RESEND = 2,
};

enum
{
	NET_CTRLMSG_NONE = -1, // not on the wire: stands for a packet that holds no control message
	NET_CTRLMSG_KEEPALIVE,
	NET_CTRLMSG_CONNECT,
	NET_CTRLMSG_CONNECTACCEPT,
	NET_CTRLMSG_ACCEPT,
	NET_CTRLMSG_CLOSE, // may carry a reason with its terminator
};

enum
{
	NETSENDFLAG_VITAL = 1,
	NETSENDFLAG_CONNLESS = 2,
	NETSENDFLAG_FLUSH = 4,
};

// What an endpoint is given to send and hands out on receipt. Received data stays valid until the next Recv.
struct CNetChunk
{
	static constexpr int CONNLESS_CLIENT_ID = -1;

	int m_ClientID = 0;
	NETADDR m_Address = {}; // on sending, only connectionless chunks need it
	int m_Flags = 0; // NETSENDFLAG_*
	int m_DataSize = 0;
	const void *m_pData = nullptr;

	// Whether the data is small enough for the way it is to be sent.
	bool HasSendableSize() const;
};

struct CNetChunkHeader
{
	int m_Flags = 0; // NET_CHUNKFLAG_*
	int m_Size = 0;
	int m_Sequence = -1;

	// The length of the header that begins with this byte.
	static int PackedSize(unsigned char FirstByte);

	// Both return the position behind the header.
	unsigned char *Pack(unsigned char *pData) const;
	const unsigned char *Unpack(const unsigned char *pData);
};

// A packet being built or just parsed; its payload is never compressed.
struct CNetPacketConstruct
{
	int m_Flags = 0; // NET_PACKETFLAG_*
	int m_Ack = 0;
	int m_NumChunks = 0;
	int m_DataSize = 0;
	unsigned char m_aChunkData[NET_MAX_PAYLOAD];

	void Clear() { m_Flags = m_Ack = m_NumChunks = m_DataSize = 0; }

	int ControlMessage() const
	{
		return (m_Flags & NET_PACKETFLAG_CONTROL) && m_DataSize > 0 ? m_aChunkData[0] : int{NET_CTRLMSG_NONE};
	}
};

class CNetBase
{
public:
	// Builds the shared Huffman coder, which demos and ghosts use as well.
	static void Init();
	static int Compress(const void *pInput, int InputSize, void *pOutput, int OutputSize);
	static int Decompress(const void *pInput, int InputSize, void *pOutput, int OutputSize);

	// Leaves the packet's compressed flag telling how it went out.
	static void SendPacket(NETSOCKET Socket, const NETADDR *pAddr, CNetPacketConstruct *pPacket);
	static void SendControlMsg(
		NETSOCKET Socket, const NETADDR *pAddr, int Ack, int Message, const void *pExtra, int ExtraSize);
	static void SendPacketConnless(NETSOCKET Socket, const NETADDR *pAddr, const void *pData, int Size);

	// 0, or -1 for a datagram to drop.
	static int UnpackPacket(const unsigned char *pDatagram, int Size, CNetPacketConstruct *pPacket);

	// Whether a sequence counts as already received: it is Ack or lies in the half of the number space before it.
	static bool IsSeqInBackroom(int Sequence, int Ack);

	// The packet log takes over both files. Either may be null.
	static void OpenLog(IOINTERNAL *pSentFile, IOINTERNAL *pRecvFile);
	static void CloseLog();

private:
	static CHuffman ms_Huffman;
	static IOINTERNAL *ms_pSentLog;
	static IOINTERNAL *ms_pRecvLog;
};
