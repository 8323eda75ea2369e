/*
 * Recv empties the current packet before it reads another from the socket, and a packet from the
 * server goes through the connection's Feed before its chunks are handed out. Wherever the
 * connection is ended here, the unpacker is cleared with it, since it still refers to
 * m_Connection. Update turns a failed connection into an offline one.
 */
#include "engine/shared/network_client.h"

#include "base/clock.h"
#include "base/log.h"

static constexpr int64_t PROBLEM_SILENCE = time_freq();
static constexpr int SERVER_CLIENT_ID = 0;

CNetClient::~CNetClient()
{
	net_udp_close(m_Socket);
}

bool CNetClient::Open(NETADDR BindAddress, int /*Flags*/)
{
	const NETSOCKET Socket = net_udp_create(BindAddress);
	// The old socket is closed only once the new one exists, so a failure here leaves the endpoint
	// as it was.
	if(!Socket.m_Type)
		return false;

	net_udp_close(m_Socket);
	m_Socket = Socket;
	m_Connection.Init(m_Socket);
	m_RecvUnpacker.Clear();
	return true;
}

int CNetClient::Connect(const NETADDR *pAddr)
{
	m_Connection.Connect(pAddr);
	return 0;
}

int CNetClient::Disconnect(const char *pReason)
{
	// What is left of the last packet must not be taken for the start of the next connection.
	m_RecvUnpacker.Clear();
	m_Connection.Disconnect(pReason);
	return 0;
}

int CNetClient::Update()
{
	m_Connection.Update();
	if(m_Connection.State() == CNetConnection::STATE_ERROR)
		Disconnect(m_Connection.ErrorString());
	return 0;
}

int CNetClient::Recv(CNetChunk *pChunk)
{
	while(!m_RecvUnpacker.FetchChunk(pChunk))
	{
		NETADDR From;
		if(!m_RecvUnpacker.ReceivePacket(m_Socket, &From))
			return 0;

		const CNetPacketConstruct &Packet = m_RecvUnpacker.Packet();
		if(Packet.m_Flags & NET_PACKETFLAG_CONNLESS)
		{
			*pChunk = m_RecvUnpacker.ConnlessChunk(From);
			return 1;
		}
		// HasPeer is false while offline, so a connect message from outside never reaches Feed,
		// which would answer it as a server does. Feed gives 0 for a close, and the loop moves on
		// to the next datagram.
		if(m_Connection.HasPeer(From) && m_Connection.Feed(&Packet, &From))
			m_RecvUnpacker.Start(&From, &m_Connection, SERVER_CLIENT_ID);
	}
	return 1;
}

int CNetClient::Send(const CNetChunk *pChunk)
{
	if(!pChunk->HasSendableSize())
	{
		dbg_msg("netclient", "chunk payload too big. %d. dropping chunk", pChunk->m_DataSize);
		return -1;
	}
	if(pChunk->m_Flags & NETSENDFLAG_CONNLESS)
	{
		CNetBase::SendPacketConnless(m_Socket, &pChunk->m_Address, pChunk->m_pData, pChunk->m_DataSize);
		return 0;
	}

	dbg_assert(pChunk->m_ClientID == SERVER_CLIENT_ID, "errornous client id");
	if(m_Connection.Send(*pChunk))
		return 0;
	// The connection has already gone offline by itself, so only the rest of the packet remains to
	// be dropped.
	m_RecvUnpacker.Clear();
	return -1;
}

CNetClient::EState CNetClient::State() const
{
	switch(m_Connection.State())
	{
	case CNetConnection::STATE_OFFLINE: return STATE_OFFLINE;
	case CNetConnection::STATE_ONLINE: return STATE_ONLINE;
	default: return STATE_CONNECTING;
	}
}

bool CNetClient::GotProblems() const
{
	return time_get() - m_Connection.LastRecvTime() > PROBLEM_SILENCE;
}
