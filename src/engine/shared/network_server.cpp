/*
 * All clients share one socket, so Recv sorts packets by sender: bans come first, then
 * connectionless payloads, then the slot whose peer has that address, or a free slot for a connect
 * message. A client is announced through the callback as soon as it has a slot, before its
 * handshake is complete. Clients leave through Drop, which reports them and frees the slot; a
 * connection that fails by itself keeps its slot until Update finds it.
 */
#include "engine/shared/network_server.h"

#include "base/clock.h"
#include "base/log.h"
#include "base/math.h"
#include "base/str.h"

#include <algorithm>

static constexpr int NO_CLIENT = -1;
static constexpr int REASON_SIZE = 256;
static constexpr int SECONDS_PER_MINUTE = 60;

// Writes "<opening> for <how long> (<reason>)". A minute that has begun counts as a whole one.
static void DescribeBan(char (&aText)[REASON_SIZE], const char *pOpening, int64_t Expires, int Now, const char *pReason)
{
	// Rounds up: 60 seconds left give 119 / 60 = 1 minute, 61 give 120 / 60 = 2. For a ban for
	// life the number is not used.
	const int Minutes = saturate_to_int((Expires - Now + SECONDS_PER_MINUTE - 1) / SECONDS_PER_MINUTE);
	if(Expires == CNetBanList::NEVER)
		str_format(aText, sizeof(aText), "%s for life (%s)", pOpening, pReason);
	else if(Minutes <= 1)
		str_format(aText, sizeof(aText), "%s for 1 minute (%s)", pOpening, pReason);
	else
		str_format(aText, sizeof(aText), "%s for %d minutes (%s)", pOpening, Minutes, pReason);
}

CNetServer::~CNetServer()
{
	net_udp_close(m_Socket);
}

bool CNetServer::Open(NETADDR BindAddress, int MaxClients, int MaxClientsPerIP, int /*Flags*/)
{
	const NETSOCKET Socket = net_udp_create(BindAddress);
	if(!Socket.m_Type)
		return false;

	net_udp_close(m_Socket);
	m_Socket = Socket;
	m_MaxClients = std::clamp(MaxClients, 1, MAX_SLOTS);
	SetMaxClientsPerIP(MaxClientsPerIP);
	for(CNetConnection &Connection : m_aSlots)
		Connection.Init(m_Socket);
	m_Bans.Clear();
	m_RecvUnpacker.Clear();
	return true;
}

void CNetServer::SetCallbacks(FNewClient pfnNewClient, FDelClient pfnDelClient, void *pUser)
{
	m_pfnNewClient = pfnNewClient;
	m_pfnDelClient = pfnDelClient;
	m_pCallbackUser = pUser;
}

// Applies to new connections only; clients above a lowered limit stay.
void CNetServer::SetMaxClientsPerIP(int Max)
{
	m_MaxClientsPerIP = std::clamp(Max, 1, MAX_SLOTS);
}

int CNetServer::Update()
{
	for(int i = 0; i < m_MaxClients; i++)
	{
		m_aSlots[i].Update();
		// The reason points into the connection's own error text, which stays intact while Drop
		// runs the callback.
		if(m_aSlots[i].State() == CNetConnection::STATE_ERROR)
			Drop(i, m_aSlots[i].ErrorString());
	}
	m_Bans.RemoveExpired(time_timestamp());
	return 0;
}

int CNetServer::Recv(CNetChunk *pChunk)
{
	while(!m_RecvUnpacker.FetchChunk(pChunk))
	{
		NETADDR From;
		if(!m_RecvUnpacker.ReceivePacket(m_Socket, &From))
			return 0;
		// Stands before the connectionless branch, so a banned host gets no answer to such
		// requests either, only the ban notice.
		if(RefuseIfBanned(From))
			continue;

		const CNetPacketConstruct &Packet = m_RecvUnpacker.Packet();
		if(Packet.m_Flags & NET_PACKETFLAG_CONNLESS)
		{
			*pChunk = m_RecvUnpacker.ConnlessChunk(From);
			return 1;
		}

		const int ClientID = FindClient(From);
		// A connect from an address that already has a slot is a repeat and is ignored. While the
		// slot is pending, its Update keeps repeating the answer anyway.
		const bool IsConnect = Packet.ControlMessage() == NET_CTRLMSG_CONNECT;
		if(IsConnect && ClientID == NO_CLIENT)
		{
			if(RefuseIfHostIsFull(From))
				return 0;
			Admit(Packet, From);
		}
		else if(!IsConnect && ClientID != NO_CLIENT && m_aSlots[ClientID].Feed(&Packet, &From))
			m_RecvUnpacker.Start(&From, &m_aSlots[ClientID], ClientID);
	}
	return 1;
}

int CNetServer::Send(const CNetChunk *pChunk)
{
	if(!pChunk->HasSendableSize())
	{
		dbg_msg("netserver", "packet payload too big. %d. dropping packet", pChunk->m_DataSize);
		return -1;
	}
	if(pChunk->m_Flags & NETSENDFLAG_CONNLESS)
	{
		CNetBase::SendPacketConnless(m_Socket, &pChunk->m_Address, pChunk->m_pData, pChunk->m_DataSize);
		return 0;
	}

	if(Slot(pChunk->m_ClientID).Send(*pChunk))
		return 0;
	// The overflow has already taken the connection offline and told the peer. Drop is still
	// needed to inform the owner, and its own Disconnect then does nothing.
	Drop(pChunk->m_ClientID, "Error sending data");
	return -1;
}

int CNetServer::Drop(int ClientID, const char *pReason)
{
	CNetConnection &Connection = Slot(ClientID);

	// No chunk may follow the news that its client is gone.
	if(m_RecvUnpacker.Serves(&Connection))
		m_RecvUnpacker.Clear();
	// Runs before Disconnect, so the slot cannot be given to a new client until the owner has
	// heard that the old one is gone.
	if(m_pfnDelClient)
		m_pfnDelClient(ClientID, pReason, m_pCallbackUser);
	Connection.Disconnect(pReason);
	return 0;
}

int CNetServer::BanAdd(NETADDR Addr, int Seconds, const char *pReason)
{
	const int Now = time_timestamp();
	// Widened before the addition, as the sum for a very long ban may not fit an int.
	const int64_t Expires = Seconds == 0 ? CNetBanList::NEVER : int64_t{Now} + Seconds;
	if(!m_Bans.Add(Addr, Expires, pReason))
		return -1;

	char aText[REASON_SIZE];
	DescribeBan(aText, "You have been banned", Expires, Now, pReason);
	for(int i = 0; i < m_MaxClients; i++)
	{
		// The port is ignored, so one ban can drop several clients.
		if(IsFromHost(i, Addr))
			Drop(i, aText);
	}
	return 0;
}

int CNetServer::BanRemove(NETADDR Addr)
{
	return m_Bans.Remove(Addr) ? 0 : -1;
}

int CNetServer::BanGet(int Index, CBanInfo *pInfo) const
{
	const CBanInfo *pBan = m_Bans.Get(Index);
	if(!pBan)
		return 0;
	*pInfo = *pBan;
	return 1;
}

CNetConnection &CNetServer::Slot(int ClientID)
{
	dbg_assert(ClientID >= 0 && ClientID < m_MaxClients, "errornous client id");
	return m_aSlots[ClientID];
}

// Compares the whole address including the port, unlike IsFromHost. Two players behind one IP
// therefore have a slot each but count together towards the limit per IP.
int CNetServer::FindClient(const NETADDR &Addr) const
{
	for(int i = 0; i < m_MaxClients; i++)
	{
		if(m_aSlots[i].HasPeer(Addr))
			return i;
	}
	return NO_CLIENT;
}

bool CNetServer::IsFromHost(int ClientID, const NETADDR &Addr) const
{
	const CNetConnection &Connection = m_aSlots[ClientID];
	return Connection.State() != CNetConnection::STATE_OFFLINE &&
		CNetBanList::WithoutPort(Connection.PeerAddress()) == CNetBanList::WithoutPort(Addr);
}

int CNetServer::NumClientsFromHost(const NETADDR &Addr) const
{
	int Count = 0;
	for(int i = 0; i < m_MaxClients; i++)
		Count += IsFromHost(i, Addr);
	return Count;
}

// Takes no slot and remembers nothing, hence the ack of 0. If the message is lost, the client's
// next connect brings another.
void CNetServer::Refuse(const NETADDR &Addr, const char *pReason) const
{
	CNetBase::SendControlMsg(m_Socket, &Addr, 0, NET_CTRLMSG_CLOSE, pReason, str_length(pReason) + 1);
}

bool CNetServer::RefuseIfBanned(const NETADDR &Addr) const
{
	const CBanInfo *pBan = m_Bans.Find(Addr);
	if(!pBan)
		return false;

	char aText[REASON_SIZE];
	DescribeBan(aText, "Banned", pBan->m_Expires, time_timestamp(), pBan->m_aReason);
	Refuse(Addr, aText);
	return true;
}

bool CNetServer::RefuseIfHostIsFull(const NETADDR &Addr) const
{
	// With a limit of 2, the third client is refused, because 2 < 2 is false.
	if(NumClientsFromHost(Addr) < m_MaxClientsPerIP)
		return false;

	char aText[REASON_SIZE];
	str_format(aText, sizeof(aText), "Only %d players with the same IP are allowed", m_MaxClientsPerIP);
	Refuse(Addr, aText);
	return true;
}

void CNetServer::Admit(const CNetPacketConstruct &Connect, const NETADDR &From)
{
	for(int i = 0; i < m_MaxClients; i++)
	{
		if(m_aSlots[i].State() != CNetConnection::STATE_OFFLINE)
			continue;
		// On an offline slot, Feed takes the connect message, stores the address and sends the
		// connect-accept. The callback comes after it, so the owner can already queue chunks for
		// the new client.
		m_aSlots[i].Feed(&Connect, &From);
		if(m_pfnNewClient)
			m_pfnNewClient(i, m_pCallbackUser);
		return;
	}
	Refuse(From, "This server is full");
}
