/*
 * Chunks going out gather in m_Construct until it is full, the caller flushes or Update finds the
 * line quiet, and vital ones are also copied to the resend buffer as they are queued. Packets
 * coming in pass through Feed, which moves the handshake on and drops acknowledged copies; the
 * receiver then asks AcceptSequence about each vital chunk. That moves m_Ack, which the next
 * packet or control message carries back to the peer. A failure only sets STATE_ERROR and a
 * reason, and it is left to the owner to call Disconnect.
 */
#include "engine/shared/net_connection.h"

#include "base/clock.h"
#include "base/log.h"
#include "base/mem.h"
#include "base/str.h"
#include "engine/shared/config.h"

#include <algorithm>

// Each takes effect once more than that much time has passed.
static constexpr int64_t RECEIVE_TIMEOUT = 10 * time_freq();
static constexpr int64_t ACK_TIMEOUT = 10 * time_freq();
static constexpr int64_t RESEND_INTERVAL = time_freq();
static constexpr int64_t FLUSH_INTERVAL = time_freq() / 2;
static constexpr int64_t KEEPALIVE_INTERVAL = time_freq();
static constexpr int64_t HANDSHAKE_INTERVAL = time_freq() / 2;

// A chunk joins the packet while the payload and its data stay within this, which leaves room for its header.
static constexpr int PACKET_FILL_LIMIT = NET_MAX_PAYLOAD - 5;
static constexpr int MAX_CLOSE_REASON_LENGTH = 127;

static int NextSequence(int Sequence)
{
	return (Sequence + 1) % NET_NUM_SEQUENCES;
}

void CNetConnection::Init(NETSOCKET Socket)
{
	Reset();
	m_Socket = Socket;
	SetError("");
}

void CNetConnection::Reset()
{
	m_Sequence = 0;
	m_Ack = 0;
	m_State = STATE_OFFLINE;
	m_RemoteClosed = false;
	m_ResendBuffer.Init();
	m_LastRecvTime = 0;
	m_LastSendTime = 0;
	m_Construct.Clear();
	m_PeerAddr = {};
}

void CNetConnection::SetError(const char *pText)
{
	if(pText != m_aErrorString)
		str_copy(m_aErrorString, pText);
}

int CNetConnection::Connect(const NETADDR *pAddr)
{
	if(m_State != STATE_OFFLINE)
		return -1;

	Reset();
	m_PeerAddr = *pAddr;
	SetError("");
	m_State = STATE_CONNECT;
	SendControl(NET_CTRLMSG_CONNECT);
	return 0;
}

void CNetConnection::Disconnect(const char *pReason)
{
	if(m_State == STATE_OFFLINE)
		return;

	if(!m_RemoteClosed)
	{
		char aReason[NET_MAX_PAYLOAD - 1];
		str_copy(aReason, pReason ? pReason : "");
		SendControl(NET_CTRLMSG_CLOSE, aReason, pReason ? str_length(aReason) + 1 : 0);
		SetError(aReason);
	}
	// Comes last, as the close message above needs the peer's address and m_Ack.
	Reset();
}

bool CNetConnection::Send(const CNetChunk &Chunk)
{
	const int Flags = Chunk.m_Flags & NETSENDFLAG_VITAL ? NET_CHUNKFLAG_VITAL : 0;
	if(QueueChunk(Flags, Chunk.m_DataSize, Chunk.m_pData) != 0)
		return false;
	if(Chunk.m_Flags & NETSENDFLAG_FLUSH)
		Flush();
	return true;
}

int CNetConnection::QueueChunk(int Flags, int DataSize, const void *pData)
{
	// Other chunks repeat the latest number without using one up, so losing them leaves no gap in
	// the sequence.
	if(Flags & NET_CHUNKFLAG_VITAL)
		m_Sequence = NextSequence(m_Sequence);
	return QueueChunkEx(Flags, DataSize, pData, m_Sequence);
}

int CNetConnection::QueueChunkEx(int Flags, int DataSize, const void *pData, int Sequence)
{
	dbg_assert(DataSize >= 0 && DataSize <= NET_MAX_CHUNKSIZE, "chunk too big for its header");
	// A packet filled to 20 bytes below the limit still takes 20 bytes of data, with the header
	// going into the reserve; for 21 bytes it is flushed first.
	if(m_Construct.m_DataSize + DataSize > PACKET_FILL_LIMIT || m_Construct.m_NumChunks == NET_MAX_PACKET_CHUNKS)
		Flush();

	const CNetChunkHeader Header{Flags, DataSize, Sequence};
	unsigned char *pChunkData = Header.Pack(m_Construct.m_aChunkData + m_Construct.m_DataSize);
	mem_copy(pChunkData, pData, DataSize);
	m_Construct.m_DataSize = static_cast<int>(pChunkData + DataSize - m_Construct.m_aChunkData);
	m_Construct.m_NumChunks++;

	// A resent chunk is in the buffer already and must not be stored twice. This also leaves the
	// buffer unchanged while Resend walks through it.
	if((Flags & NET_CHUNKFLAG_VITAL) && !(Flags & NET_CHUNKFLAG_RESEND) && !KeepForResend(Header, pData))
	{
		Disconnect("too weak connection (out of buffer)");
		return -1;
	}
	return 0;
}

bool CNetConnection::KeepForResend(const CNetChunkHeader &Header, const void *pData)
{
	// Record and data share one block: 100 bytes of data ask for 132.
	CNetChunkResend *pResend = m_ResendBuffer.Allocate(static_cast<int>(sizeof(CNetChunkResend)) + Header.m_Size);
	if(!pResend)
		return false;

	const int64_t Now = time_get();
	*pResend = {Header.m_Flags, Header.m_Size, Header.m_Sequence, Now, Now};
	mem_copy(pResend->Data(), pData, Header.m_Size);
	return true;
}

int CNetConnection::Flush()
{
	const int NumChunks = m_Construct.m_NumChunks;
	// A set flag is enough to send a packet without chunks, so a resend request gets out even when
	// there is no data to go with it.
	if(NumChunks == 0 && m_Construct.m_Flags == 0)
		return 0;

	m_Construct.m_Ack = m_Ack;
	CNetBase::SendPacket(m_Socket, &m_PeerAddr, &m_Construct);
	m_LastSendTime = time_get();
	m_Construct.Clear();
	return NumChunks;
}

void CNetConnection::SendControl(int Message, const void *pExtra, int ExtraSize)
{
	m_LastSendTime = time_get();
	CNetBase::SendControlMsg(m_Socket, &m_PeerAddr, m_Ack, Message, pExtra, ExtraSize);
}

// One number acknowledges everything up to it: with 5, 6 and 7 stored, an ack of 6 removes 5 and 6
// and stops at 7. This relies on the chunks being stored in the order they were queued.
void CNetConnection::AckChunks(int Ack)
{
	while(m_ResendBuffer.First() && CNetBase::IsSeqInBackroom(m_ResendBuffer.First()->m_Sequence, Ack))
		m_ResendBuffer.PopFirst();
}

// m_FirstSendTime stays as it was, so resending does not put off ACK_TIMEOUT, and the old sequence
// lets the peer fit the chunk into its gap.
void CNetConnection::ResendChunk(CNetChunkResend *pResend)
{
	QueueChunkEx(pResend->m_Flags | NET_CHUNKFLAG_RESEND, pResend->m_DataSize, pResend->Data(), pResend->m_Sequence);
	pResend->m_LastSendTime = time_get();
}

void CNetConnection::Resend()
{
	for(CNetChunkResend *pResend = m_ResendBuffer.First(); pResend; pResend = m_ResendBuffer.Next(pResend))
		ResendChunk(pResend);
}

int CNetConnection::Feed(const CNetPacketConstruct *pPacket, const NETADDR *pFrom)
{
	if(pPacket->m_Flags & NET_PACKETFLAG_RESEND)
		Resend();

	if(pPacket->ControlMessage() == NET_CTRLMSG_CLOSE)
	{
		if(*pFrom == m_PeerAddr)
			OnClose(*pPacket);
		return 0;
	}

	// Goes first, so that the packet that brings the connection online also sets m_LastRecvTime.
	// That is still 0 after Connect, and the next Update would otherwise see a time-out.
	AdvanceHandshake(*pPacket, *pFrom);
	if(m_State == STATE_ONLINE)
	{
		m_LastRecvTime = time_get();
		AckChunks(pPacket->m_Ack);
	}
	return 1;
}

void CNetConnection::OnClose(const CNetPacketConstruct &Packet)
{
	char aReason[MAX_CLOSE_REASON_LENGTH + 1] = {};
	// The first byte is the message number. Of a 200-byte payload, 127 of the 199 bytes left are
	// copied, and the zeroed buffer supplies the terminator.
	mem_copy(aReason, Packet.m_aChunkData + 1, std::min(Packet.m_DataSize - 1, MAX_CLOSE_REASON_LENGTH));
	str_sanitize_strong(aReason);

	m_RemoteClosed = true;
	Fail(aReason);
	if(g_Config.m_Debug)
		dbg_msg("conn", "closed reason='%s'", aReason);
}

void CNetConnection::AdvanceHandshake(const CNetPacketConstruct &Packet, const NETADDR &From)
{
	const char *pEvent = nullptr;
	if(m_State == STATE_OFFLINE && Packet.ControlMessage() == NET_CTRLMSG_CONNECT)
	{
		Reset();
		m_State = STATE_PENDING;
		m_PeerAddr = From;
		// Starts the receive time-out. Control messages do not renew it while pending, so the peer
		// has about 10 seconds to send its first other packet.
		m_LastRecvTime = time_get();
		SendControl(NET_CTRLMSG_CONNECTACCEPT);
		pEvent = "got connection, sending connect+accept";
	}
	else if(m_State == STATE_CONNECT && Packet.ControlMessage() == NET_CTRLMSG_CONNECTACCEPT)
	{
		SendControl(NET_CTRLMSG_ACCEPT);
		m_State = STATE_ONLINE;
		pEvent = "got connect+accept, sending accept. connection online";
	}
	else if(m_State == STATE_PENDING && !(Packet.m_Flags & NET_PACKETFLAG_CONTROL))
	{
		// Deliberately not on the accept message: that is sent once and may be lost, while chunks are resent.
		m_State = STATE_ONLINE;
		pEvent = "connecting online";
	}

	if(pEvent && g_Config.m_Debug)
		dbg_msg("connection", "%s", pEvent);
}

// With m_Ack at 7, chunk 8 is accepted and m_Ack becomes 8. Chunk 6 is a repeat and is dropped
// silently; chunk 10 is dropped too, but asks for a resend because 8 is missing.
bool CNetConnection::AcceptSequence(int Sequence)
{
	const int Expected = NextSequence(m_Ack);
	if(Sequence == Expected)
	{
		m_Ack = Expected;
		return true;
	}

	if(!CNetBase::IsSeqInBackroom(Sequence, m_Ack))
	{
		if(g_Config.m_Debug)
			dbg_msg("conn", "asking for resend %d %d", Sequence, Expected);
		SignalResend();
	}
	return false;
}

int CNetConnection::Update()
{
	if(m_State == STATE_OFFLINE || m_State == STATE_ERROR)
		return 0;

	// An attempt to connect goes on until its owner gives up.
	const int64_t Now = time_get();
	if(m_State != STATE_CONNECT && Now - m_LastRecvTime > RECEIVE_TIMEOUT)
		Fail("Timeout");
	// A timed-out connection keeps its reason, even where the chunk sent last before the silence has waited as long.
	if(m_State != STATE_ERROR)
		CheckOldestChunk(Now);
	BreakSilence(Now);
	return 0;
}

// Sends nothing and keeps the peer's address, so that a later Disconnect can still tell the peer
// why.
void CNetConnection::Fail(const char *pReason)
{
	m_State = STATE_ERROR;
	SetError(pReason);
}

// Looking at the first chunk is enough, since it has waited longest. Only this one is repeated
// here; the others follow when the peer reports a gap.
void CNetConnection::CheckOldestChunk(int64_t Now)
{
	CNetChunkResend *pOldest = m_ResendBuffer.First();
	if(!pOldest)
		return;

	if(Now - pOldest->m_FirstSendTime > ACK_TIMEOUT)
		Fail("Too weak connection (not acked for 10 seconds)");
	else if(Now - pOldest->m_LastSendTime > RESEND_INTERVAL)
		ResendChunk(pOldest);
}

// During the handshake this repeats the message that still lacks an answer, in case it was lost.
// Once online, a flush that sends something renews m_LastSendTime, so no keep-alive follows it in
// the same call.
void CNetConnection::BreakSilence(int64_t Now)
{
	if(m_State == STATE_ONLINE)
	{
		const int NumFlushed = Now - m_LastSendTime > FLUSH_INTERVAL ? Flush() : 0;
		if(NumFlushed && g_Config.m_Debug)
			dbg_msg("connection", "flushed connection due to timeout. %d chunks.", NumFlushed);
		if(Now - m_LastSendTime > KEEPALIVE_INTERVAL)
			SendControl(NET_CTRLMSG_KEEPALIVE);
	}
	else if(m_State != STATE_ERROR && Now - m_LastSendTime > HANDSHAKE_INTERVAL)
		SendControl(m_State == STATE_CONNECT ? NET_CTRLMSG_CONNECT : NET_CTRLMSG_CONNECTACCEPT);
}
