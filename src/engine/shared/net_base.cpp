/*
 * Turns packets into datagrams and back. SendPacket compresses the payload when that helps, puts
 * the header before it and sends the result; control messages take the same path, connectionless
 * data goes around it. UnpackPacket checks the size, reads the flags and picks the unpacker for
 * the kind of packet, which fills the caller's structure. Both directions share one static Huffman
 * coder, so Init has to run before packets are sent or compressed ones unpacked. Two optional logs
 * record what passes through SendPacket and UnpackPacket.
 */
#include "engine/shared/net_base.h"

#include "base/log.h"
#include "base/mem.h"
#include "engine/shared/config.h"

#include <algorithm>

// The weight of each symbol, sixteen to a row. Peers hold the same table, so no value may change. Zero bytes make up
// most of a snapshot delta, and their weight earns them a code of one bit. The coder ignores the last entry.
// clang-format off
static constexpr unsigned gs_aFreqTable[CHuffman::NUM_SYMBOLS] = {
	1073741824, 4545, 2657, 431, 1950, 919, 444, 482, 2244, 617, 838, 542, 715, 1814, 304, 240,
	754, 212, 647, 186, 283, 131, 146, 166, 543, 164, 167, 136, 179, 859, 363, 113,
	157, 154, 204, 108, 137, 180, 202, 176, 872, 404, 168, 134, 151, 111, 113, 109,
	120, 126, 129, 100, 41, 20, 16, 22, 18, 18, 17, 19, 16, 37, 13, 21,
	362, 166, 99, 78, 95, 88, 81, 70, 83, 284, 91, 187, 77, 68, 52, 68,
	59, 66, 61, 638, 71, 157, 50, 46, 69, 43, 11, 24, 13, 19, 10, 12,
	12, 20, 14, 9, 20, 20, 10, 10, 15, 15, 12, 12, 7, 19, 15, 14,
	13, 18, 35, 19, 17, 14, 8, 5, 15, 17, 9, 15, 14, 18, 8, 10,
	2173, 134, 157, 68, 188, 60, 170, 60, 194, 62, 175, 71, 148, 67, 167, 78,
	211, 67, 156, 69, 1674, 90, 174, 53, 147, 89, 181, 51, 174, 63, 163, 80,
	167, 94, 128, 122, 223, 153, 218, 77, 200, 110, 190, 73, 174, 69, 145, 66,
	277, 143, 141, 60, 136, 53, 180, 57, 142, 57, 158, 61, 166, 112, 152, 92,
	26, 22, 21, 28, 20, 26, 30, 21, 32, 27, 20, 17, 23, 21, 30, 22,
	22, 21, 27, 25, 17, 27, 23, 18, 39, 26, 15, 21, 12, 18, 18, 27,
	20, 18, 15, 19, 11, 17, 33, 12, 18, 15, 19, 18, 16, 26, 17, 18,
	9, 10, 25, 22, 22, 17, 20, 16, 6, 16, 15, 20, 14, 18, 24, 335,
	1517,
};
// clang-format on

// Where the flags lie in the first byte of a packet and of a chunk.
static constexpr int PACKET_FLAGS_SHIFT = 4;
static constexpr int CHUNK_FLAGS_SHIFT = 6;

CHuffman CNetBase::ms_Huffman;
IOINTERNAL *CNetBase::ms_pSentLog = nullptr;
IOINTERNAL *CNetBase::ms_pRecvLog = nullptr;

// A packet log is a run of records: kind and size as little-endian 32-bit integers, then that many bytes.
enum
{
	LOG_DATAGRAM = 0,
	LOG_PAYLOAD = 1,
};

static void WriteLogRecord(IOINTERNAL *pLog, int Kind, const void *pData, int Size)
{
	// Callers log unconditionally; a null log means that logging is off.
	if(!pLog)
		return;
	const int32_t aHead[] = {Kind, Size};
	io_write(pLog, aHead, sizeof(aHead));
	io_write(pLog, pData, Size);
	io_flush(pLog);
}

// Takes the pointer by reference to null it, so that later records are skipped and a second stop
// does nothing.
static void StopLog(IOINTERNAL *&pLog, const char *pDirection)
{
	if(!pLog)
		return;
	dbg_msg("network", "stopped logging %s packages", pDirection);
	io_close(pLog);
	pLog = nullptr;
}

static void StartLog(IOINTERNAL *&pLog, IOINTERNAL *pFile, const char *pDirection)
{
	// Without a new file, a log that is already running goes on.
	if(!pFile)
	{
		dbg_msg("network", "failed to start logging %s packages", pDirection);
		return;
	}
	StopLog(pLog, pDirection);
	pLog = pFile;
	dbg_msg("network", "logging %s packages", pDirection);
}

static bool CopyPayload(const unsigned char *pPayload, int Size, CNetPacketConstruct *pPacket)
{
	// A datagram of 1400 bytes with a header of 3 leaves 1397, more than the 1394 that
	// m_aChunkData holds.
	if(Size > NET_MAX_PAYLOAD)
		return false;
	mem_copy(pPacket->m_aChunkData, pPayload, Size);
	pPacket->m_DataSize = Size;
	return true;
}

static bool DecompressPayload(const unsigned char *pPayload, int Size, CNetPacketConstruct *pPacket)
{
	const int Result = CNetBase::Decompress(pPayload, Size, pPacket->m_aChunkData, NET_MAX_PAYLOAD);
	if(Result < 0)
	{
		if(g_Config.m_Debug)
			dbg_msg("network", "error during packet decoding");
		return false;
	}
	pPacket->m_DataSize = Result;
	return true;
}

static bool UnpackConnless(const unsigned char *pDatagram, int Size, CNetPacketConstruct *pPacket)
{
	// UnpackPacket only ensures three bytes. Without this check the payload size could become
	// negative.
	if(Size < NET_CONNLESS_PREFIXSIZE)
	{
		dbg_msg("", "connection less packet too small, %d", Size);
		return false;
	}
	// Replaces the flags read from the first byte: a prefix byte of 0xff sets all four, and the
	// packet would also pass for a control message.
	pPacket->m_Flags = NET_PACKETFLAG_CONNLESS;
	return CopyPayload(pDatagram + NET_CONNLESS_PREFIXSIZE, Size - NET_CONNLESS_PREFIXSIZE, pPacket);
}

static bool UnpackConnected(const unsigned char *pDatagram, int Size, CNetPacketConstruct *pPacket)
{
	// The low half of the first byte holds the top bits: 0x12 0x34 gives flags 1 and Ack 0x234,
	// which is 564.
	pPacket->m_Ack = ((pDatagram[0] & 0xf) << 8) | pDatagram[1];
	pPacket->m_NumChunks = pDatagram[2];
	const auto pfnUnpack = pPacket->m_Flags & NET_PACKETFLAG_COMPRESSED ? DecompressPayload : CopyPayload;
	return pfnUnpack(pDatagram + NET_PACKETHEADERSIZE, Size - NET_PACKETHEADERSIZE, pPacket);
}

bool CNetChunk::HasSendableSize() const
{
	// A chunk inside a packet is bound by its ten-bit size field, hence 1023.
	const int MaxSize = m_Flags & NETSENDFLAG_CONNLESS ? NET_MAX_PAYLOAD - 1 : NET_MAX_CHUNKSIZE;
	return m_DataSize >= 0 && m_DataSize <= MaxSize;
}

int CNetChunkHeader::PackedSize(unsigned char FirstByte)
{
	// Bit 6 is the vital flag: 0x40 gives 3, while 0x80, resent but not vital, gives 2.
	return (FirstByte >> CHUNK_FLAGS_SHIFT) & NET_CHUNKFLAG_VITAL ? 3 : 2;
}

unsigned char *CNetChunkHeader::Pack(unsigned char *pData) const
{
	// A vital chunk of size 300 with sequence 700 becomes 0x52 0xac 0xbc: 300 splits into 0x12 and
	// 0xc, and 700 is 0x2bc, whose upper four bits go into the high half of the second byte.
	pData[0] = (m_Flags << CHUNK_FLAGS_SHIFT) | ((m_Size >> 4) & 0x3f);
	pData[1] = m_Size & 0xf;
	if(m_Flags & NET_CHUNKFLAG_VITAL)
	{
		pData[1] |= (m_Sequence >> 2) & 0xf0;
		pData[2] = m_Sequence & 0xff;
	}
	return pData + PackedSize(pData[0]);
}

const unsigned char *CNetChunkHeader::Unpack(const unsigned char *pData)
{
	m_Flags = pData[0] >> CHUNK_FLAGS_SHIFT;
	m_Size = ((pData[0] & 0x3f) << 4) | (pData[1] & 0xf);
	// Bits 6 and 7 arrive twice and are merged by the or, so both copies have to agree. 0xac 0xbc
	// gives 0x280 | 0xbc, which is 700 again.
	m_Sequence = m_Flags & NET_CHUNKFLAG_VITAL ? ((pData[1] & 0xf0) << 2) | pData[2] : -1;
	return pData + PackedSize(pData[0]);
}

void CNetBase::Init()
{
	ms_Huffman.Init(gs_aFreqTable);
}

int CNetBase::Compress(const void *pInput, int InputSize, void *pOutput, int OutputSize)
{
	return ms_Huffman.Compress(pInput, InputSize, pOutput, OutputSize);
}

int CNetBase::Decompress(const void *pInput, int InputSize, void *pOutput, int OutputSize)
{
	return ms_Huffman.Decompress(pInput, InputSize, pOutput, OutputSize);
}

void CNetBase::SendPacket(NETSOCKET Socket, const NETADDR *pAddr, CNetPacketConstruct *pPacket)
{
	// The plain payload is logged before its datagram here, but after it on receipt.
	WriteLogRecord(ms_pSentLog, LOG_PAYLOAD, pPacket->m_aChunkData, pPacket->m_DataSize);

	unsigned char aDatagram[NET_MAX_PACKETSIZE];
	unsigned char *pPayload = aDatagram + NET_PACKETHEADERSIZE;

	// With room for one byte less than the plain payload, compression succeeds exactly when it gains something.
	int PayloadSize = Compress(pPacket->m_aChunkData, pPacket->m_DataSize, pPayload, pPacket->m_DataSize - 1);
	if(PayloadSize > 0)
		pPacket->m_Flags |= NET_PACKETFLAG_COMPRESSED;
	else
	{
		// The flag may be left over from an earlier sending of the same packet. If it stayed, the
		// peer would try to decompress plain data.
		pPacket->m_Flags &= ~NET_PACKETFLAG_COMPRESSED;
		PayloadSize = pPacket->m_DataSize;
		mem_copy(pPayload, pPacket->m_aChunkData, PayloadSize);
	}

	// Mirrors UnpackConnected. Twelve bits of m_Ack go out, and m_NumChunks has one byte, which is
	// why a packet can't count more than 255 chunks.
	aDatagram[0] = (pPacket->m_Flags << PACKET_FLAGS_SHIFT) | ((pPacket->m_Ack >> 8) & 0xf);
	aDatagram[1] = pPacket->m_Ack & 0xff;
	aDatagram[2] = pPacket->m_NumChunks;
	net_udp_send(Socket, pAddr, aDatagram, NET_PACKETHEADERSIZE + PayloadSize);
	WriteLogRecord(ms_pSentLog, LOG_DATAGRAM, aDatagram, NET_PACKETHEADERSIZE + PayloadSize);
}

void CNetBase::SendControlMsg(
	NETSOCKET Socket, const NETADDR *pAddr, int Ack, int Message, const void *pExtra, int ExtraSize)
{
	// The message takes the first byte of the payload, so the extra data must be at least one byte
	// shorter than the maximum.
	dbg_assert(ExtraSize >= 0 && ExtraSize < NET_MAX_PAYLOAD, "control message too big");

	CNetPacketConstruct Packet;
	Packet.m_Flags = NET_PACKETFLAG_CONTROL;
	Packet.m_Ack = Ack;
	Packet.m_DataSize = 1 + ExtraSize;
	Packet.m_aChunkData[0] = Message;
	mem_copy(Packet.m_aChunkData + 1, pExtra, ExtraSize);
	SendPacket(Socket, pAddr, &Packet);
}

void CNetBase::SendPacketConnless(NETSOCKET Socket, const NETADDR *pAddr, const void *pData, int Size)
{
	dbg_assert(Size >= 0 && Size <= NET_MAX_PAYLOAD, "connectionless packet too big");

	unsigned char aDatagram[NET_MAX_PACKETSIZE];
	// The first 0xff carries the connectionless flag, by which UnpackPacket tells this datagram
	// from a packet with a header.
	std::fill_n(aDatagram, NET_CONNLESS_PREFIXSIZE, 0xff);
	mem_copy(aDatagram + NET_CONNLESS_PREFIXSIZE, pData, Size);
	net_udp_send(Socket, pAddr, aDatagram, NET_CONNLESS_PREFIXSIZE + Size);
}

int CNetBase::UnpackPacket(const unsigned char *pDatagram, int Size, CNetPacketConstruct *pPacket)
{
	// Has to come before the header bytes are read.
	if(Size < NET_PACKETHEADERSIZE || Size > NET_MAX_PACKETSIZE)
	{
		dbg_msg("", "packet too small, %d", Size);
		return -1;
	}
	// Logged before parsing, so a datagram refused below still appears, without a payload record.
	WriteLogRecord(ms_pRecvLog, LOG_DATAGRAM, pDatagram, Size);

	// A caller may reuse one structure for many datagrams. The payload bytes stay, but m_DataSize
	// no longer covers them.
	pPacket->Clear();
	pPacket->m_Flags = pDatagram[0] >> PACKET_FLAGS_SHIFT;
	// The connectionless flag is tested first, because in a 0xff prefix the other flags mean
	// nothing.
	const auto pfnUnpack = pPacket->m_Flags & NET_PACKETFLAG_CONNLESS ? UnpackConnless : UnpackConnected;
	if(!pfnUnpack(pDatagram, Size, pPacket))
		return -1;

	WriteLogRecord(ms_pRecvLog, LOG_PAYLOAD, pPacket->m_aChunkData, pPacket->m_DataSize);
	return 0;
}

bool CNetBase::IsSeqInBackroom(int Sequence, int Ack)
{
	// Sequences wrap at 1024. For Ack 600 the range is 88 to 600; for Ack 10 Bottom is -502, so it
	// covers 0 to 10 and, beyond the wrap, 522 to 1023.
	const int Bottom = Ack - NET_NUM_SEQUENCES / 2;
	if(Bottom < 0)
		return Sequence <= Ack || Sequence >= Bottom + NET_NUM_SEQUENCES;
	return Sequence >= Bottom && Sequence <= Ack;
}

void CNetBase::OpenLog(IOINTERNAL *pSentFile, IOINTERNAL *pRecvFile)
{
	// The directions are independent, so one can be logged without the other.
	StartLog(ms_pSentLog, pSentFile, "sent");
	StartLog(ms_pRecvLog, pRecvFile, "recv");
}

void CNetBase::CloseLog()
{
	StopLog(ms_pSentLog, "sent");
	StopLog(ms_pRecvLog, "recv");
}
