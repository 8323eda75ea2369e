// One end of a connection. It numbers vital chunks and keeps them until the peer acknowledges them, batches chunks
// into packets, shakes hands, sends keep-alives and notices when the peer is gone. It has no timers of its own: every
// interval is compared with the clock when its endpoint calls Update.
//
//   OFFLINE --Connect--> CONNECT --connect-accept received--> ONLINE --close received, time-out--> ERROR
//   OFFLINE --connect received--> PENDING --chunks received--> ONLINE
//
// Disconnect leads from every state back to OFFLINE.
#pragma once

#include "engine/shared/net_base.h"
#include "engine/shared/ring_buffer.h"

#include <cstdint>

// A vital chunk that was sent but is not yet acknowledged. Its data follows it in the resend buffer, where it is found
// from the record rather than through a pointer, so that the record and the number of chunks the buffer holds are the
// same on every platform.
struct CNetChunkResend
{
	int m_Flags;
	int m_DataSize;
	int m_Sequence;
	// Aligned so that the record takes 32 bytes on every target, as it did on 32-bit ones with a pointer to its data.
	alignas(8) int64_t m_LastSendTime;
	int64_t m_FirstSendTime;

	unsigned char *Data() { return reinterpret_cast<unsigned char *>(this + 1); }
};
static_assert(sizeof(CNetChunkResend) == 32);

class CNetConnection
{
public:
	enum EState
	{
		STATE_OFFLINE,
		STATE_CONNECT,
		STATE_PENDING,
		STATE_ONLINE,
		STATE_ERROR,
	};

	void Init(NETSOCKET Socket);

	// Forgets the peer and all chunks, but keeps the error text.
	void Reset();

	// -1 unless offline.
	int Connect(const NETADDR *pAddr);

	// Unless the peer closed first, the reason goes to it and becomes the error text. It may be null.
	void Disconnect(const char *pReason);

	// Flags are NET_CHUNKFLAG_*. A full resend buffer gives -1 and disconnects.
	int QueueChunk(int Flags, int DataSize, const void *pData);

	// Queues an endpoint's chunk and flushes if it asks for that. False when it could not be queued.
	bool Send(const CNetChunk &Chunk);

	// Sends the packet being built, if it has anything to say. Returns the number of chunks in it.
	int Flush();

	// Takes in a packet's header and control message. Returns 1 when its chunks are to be read.
	int Feed(const CNetPacketConstruct *pPacket, const NETADDR *pFrom);

	// Whether a received vital chunk is the next in order. A gap before it makes the next packet ask for a resend.
	bool AcceptSequence(int Sequence);
	void SignalResend() { m_Construct.m_Flags |= NET_PACKETFLAG_RESEND; }

	int Update();

	EState State() const { return m_State; }
	bool HasPeer(const NETADDR &Addr) const { return m_State != STATE_OFFLINE && m_PeerAddr == Addr; }
	const NETADDR &PeerAddress() const { return m_PeerAddr; }
	int64_t LastRecvTime() const { return m_LastRecvTime; }

	const char *ErrorString() const { return m_aErrorString; }
	void SetError(const char *pText);

private:
	static constexpr int RESEND_BUFFER_SIZE = 32768;

	int QueueChunkEx(int Flags, int DataSize, const void *pData, int Sequence);
	bool KeepForResend(const CNetChunkHeader &Header, const void *pData);
	void AckChunks(int Ack);
	void ResendChunk(CNetChunkResend *pResend);
	void Resend();
	void SendControl(int Message, const void *pExtra = nullptr, int ExtraSize = 0);

	void OnClose(const CNetPacketConstruct &Packet);
	void AdvanceHandshake(const CNetPacketConstruct &Packet, const NETADDR &From);

	void Fail(const char *pReason);
	void CheckOldestChunk(int64_t Now);
	void BreakSilence(int64_t Now);

	uint16_t m_Sequence = 0; // of the last vital chunk queued
	uint16_t m_Ack = 0; // of the last vital chunk received in order
	EState m_State = STATE_OFFLINE;
	bool m_RemoteClosed = false;
	CRingBuffer<CNetChunkResend, RESEND_BUFFER_SIZE> m_ResendBuffer;
	int64_t m_LastRecvTime = 0;
	int64_t m_LastSendTime = 0;
	char m_aErrorString[256] = "";
	CNetPacketConstruct m_Construct;
	NETADDR m_PeerAddr;
	NETSOCKET m_Socket;
};
