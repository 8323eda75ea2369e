/*
 * Runs UDP over both address families and TCP over IPv4. A table describes the families, and the
 * UDP functions loop over it, using the descriptors that are open. OpenSocket creates and binds
 * for both protocols, and addresses pass through the net_address conversions on their way to and
 * from the system. NETSOCKET travels by value, so closing one leaves the caller's copy with its
 * old descriptors, which must not be used again.
 */
#include "base/net.h"

#include "base/log.h"
#include "base/math.h"
#include "base/net_system.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <netinet/in.h>
#include <poll.h>
#include <unistd.h>

namespace
{
struct CFamily
{
	uint32_t m_Type;
	int m_Domain;
	// Selects the family's descriptor inside any NETSOCKET, so one loop body serves both: with
	// IPV4, Socket.*m_pSocket is Socket.m_Ipv4Socket.
	int NETSOCKET::*m_pSocket;
	NETADDR m_Broadcast;
	const char *m_pNotOpenText;
};
} // namespace

// IPv6 has no broadcast; its nearest equivalent is ff02::1, the group of all nodes on the link.
static constexpr CFamily IPV4 = {NET_TYPE_IPV4, AF_INET, &NETSOCKET::m_Ipv4Socket,
	{NET_TYPE_IPV4, {255, 255, 255, 255}}, "can't sent ipv4 traffic to this socket"};
static constexpr CFamily IPV6 = {NET_TYPE_IPV6, AF_INET6, &NETSOCKET::m_Ipv6Socket,
	{NET_TYPE_IPV6, {0xff, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}}, "can't sent ipv6 traffic to this socket"};
// The order matters: IPv4 is received first, and when both families send, the IPv6 result is the
// one returned.
static constexpr CFamily FAMILIES[] = {IPV4, IPV6};

static NETCOUNTERS gs_Counters;

static void CountPacket(int32_t &Packets, int32_t &Bytes, int Size)
{
	// Plain signed addition would be undefined at the limit; this goes from 2147483647 to
	// -2147483648.
	Packets = wrapping_add(Packets, 1);
	Bytes = wrapping_add(Bytes, Size);
}

static void EnableOption(int Socket, int Level, int Option)
{
	const int On = 1;
	setsockopt(Socket, Level, Option, &On, sizeof(On));
}

static int SetBlocking(int Socket, bool Blocking)
{
	// The current flags are read first so that only O_NONBLOCK changes. A closed descriptor of -1
	// fails here and gives -1.
	const int Flags = fcntl(Socket, F_GETFL);
	return Flags < 0 ? -1 : fcntl(Socket, F_SETFL, Blocking ? Flags & ~O_NONBLOCK : Flags | O_NONBLOCK);
}

// Returns the bound socket, or -1.
static int OpenSocket(const CFamily &Family, int Kind, NETADDR BindAddress)
{
	const int Socket = socket(Family.m_Domain, Kind, 0);
	if(Socket < 0)
	{
		dbg_msg("net", "failed to create socket with domain %d and type %d (%d '%s')", Family.m_Domain, Kind, errno,
			strerror(errno));
		return -1;
	}
	// Without this an IPv6 socket may claim the port for IPv4 too, and its bind would collide with
	// the IPv4 socket opened just before. It has to be set before bind.
	if(Family.m_Type == NET_TYPE_IPV6)
		EnableOption(Socket, IPPROTO_IPV6, IPV6_V6ONLY);

	// The conversion accepts exactly one family, so a type of 3 for both is narrowed to 1 or 2.
	// The parameter is a copy, so the caller's address is unchanged.
	BindAddress.m_Type = Family.m_Type;
	CSystemAddress System = net_addr_to_system(BindAddress, Family.m_Type);
	if(bind(Socket, System.Get(), System.m_Size) != 0)
	{
		// The error is logged before close, which could overwrite errno.
		dbg_msg("net", "failed to bind socket with domain %d and type %d (%d '%s')", Family.m_Domain, Kind, errno,
			strerror(errno));
		close(Socket);
		return -1;
	}
	return Socket;
}

static NETSOCKET Ipv4Endpoint(int Socket)
{
	// A failed socket becomes an endpoint of type 0 with both descriptors at -1.
	return Socket < 0 ? NETSOCKET() : NETSOCKET{NET_TYPE_IPV4, Socket, -1};
}

static int CloseSockets(NETSOCKET Socket)
{
	for(const CFamily &Family : FAMILIES)
	{
		if(Socket.*Family.m_pSocket >= 0)
			close(Socket.*Family.m_pSocket);
	}
	return 0;
}

int net_init()
{
	return 0;
}

NETSOCKET net_udp_create(NETADDR BindAddress)
{
	NETSOCKET Result;
	for(const CFamily &Family : FAMILIES)
	{
		// One family's failure doesn't undo the other: if both are asked for and IPv6 fails, the
		// result has type 1 and only the IPv4 descriptor.
		const int Socket = BindAddress.m_Type & Family.m_Type ? OpenSocket(Family, SOCK_DGRAM, BindAddress) : -1;
		if(Socket < 0)
			continue;
		SetBlocking(Socket, false);
		EnableOption(Socket, SOL_SOCKET, SO_BROADCAST);
		Result.m_Type |= Family.m_Type;
		Result.*Family.m_pSocket = Socket;
	}
	return Result;
}

int net_udp_send(NETSOCKET Socket, const NETADDR *pAddress, const void *pData, int Size)
{
	// Stays -1 when no family of the address matches an open socket.
	int Result = -1;
	for(const CFamily &Family : FAMILIES)
	{
		if(!(pAddress->m_Type & Family.m_Type))
			continue;
		if(Socket.*Family.m_pSocket < 0)
		{
			dbg_msg("net", "%s", Family.m_pNotOpenText);
			continue;
		}
		// The replacement carries a single family, as the conversion requires. Type 5, which is
		// broadcast with IPv4, goes to 255.255.255.255.
		NETADDR Destination = pAddress->m_Type & NET_TYPE_BROADCAST ? Family.m_Broadcast : *pAddress;
		// The broadcast entries have port 0, so the requested port is put in.
		Destination.m_Port = pAddress->m_Port;
		CSystemAddress System = net_addr_to_system(Destination, Family.m_Type);
		Result = static_cast<int>(sendto(Socket.*Family.m_pSocket, pData, Size, 0, System.Get(), System.m_Size));
	}
	CountPacket(gs_Counters.m_SentPackets, gs_Counters.m_SentBytes, Size);
	return Result;
}

int net_udp_recv(NETSOCKET Socket, NETADDR *pAddress, void *pBuffer, int MaxSize)
{
	int Size = -1;
	for(const CFamily &Family : FAMILIES)
	{
		if(Socket.*Family.m_pSocket < 0)
			continue;
		// recvfrom reads the size as the room available and overwrites it with the address's
		// length, so each attempt starts with a fresh one.
		CSystemAddress Sender;
		Size = static_cast<int>(recvfrom(Socket.*Family.m_pSocket, pBuffer, MaxSize, 0, Sender.Get(), &Sender.m_Size));
		// IPv6 is asked only when IPv4 delivered no data. The sender and the counters are touched
		// only for a datagram with content.
		if(Size > 0)
		{
			*pAddress = net_addr_from_system(Sender.Get());
			CountPacket(gs_Counters.m_ReceivedPackets, gs_Counters.m_ReceivedBytes, Size);
			break;
		}
	}
	return Size;
}

int net_udp_close(NETSOCKET Socket)
{
	return CloseSockets(Socket);
}

void net_stats(NETCOUNTERS *pCounters)
{
	*pCounters = gs_Counters;
}

bool net_socket_read_wait(NETSOCKET Socket, int Milliseconds)
{
	// poll ignores the -1 of a family that is not open.
	pollfd aSockets[] = {{Socket.m_Ipv4Socket, POLLIN, 0}, {Socket.m_Ipv6Socket, POLLIN, 0}};
	// poll gives 0 on timeout and -1 on failure, both reported as false. A pending socket error
	// also counts as ready, and a negative time waits without limit.
	return poll(aSockets, std::size(aSockets), Milliseconds) > 0;
}

int net_errno()
{
	return errno;
}

bool net_would_block()
{
	// Ask right after the failed call, since later calls may change errno.
	return errno == EWOULDBLOCK;
}

NETSOCKET net_tcp_create(NETADDR BindAddress)
{
	return Ipv4Endpoint(BindAddress.m_Type & NET_TYPE_IPV4 ? OpenSocket(IPV4, SOCK_STREAM, BindAddress) : -1);
}

int net_tcp_set_non_blocking(NETSOCKET Socket)
{
	return SetBlocking(Socket.m_Ipv4Socket, false);
}

int net_tcp_set_blocking(NETSOCKET Socket)
{
	return SetBlocking(Socket.m_Ipv4Socket, true);
}

int net_tcp_listen(NETSOCKET Socket, int Backlog)
{
	return listen(Socket.m_Ipv4Socket, Backlog);
}

int net_tcp_accept(NETSOCKET Socket, NETSOCKET *pNewSocket, NETADDR *pPeer)
{
	CSystemAddress Peer;
	const int Accepted = accept(Socket.m_Ipv4Socket, Peer.Get(), &Peer.m_Size);
	*pNewSocket = Ipv4Endpoint(Accepted);
	// On failure the peer is left as it was, while the new socket has already been set to an empty
	// endpoint.
	if(Accepted >= 0)
		*pPeer = net_addr_from_system(Peer.Get());
	return Accepted;
}

int net_tcp_connect(NETSOCKET Socket, const NETADDR *pAddress)
{
	CSystemAddress System = net_addr_to_system(*pAddress, NET_TYPE_IPV4);
	// On a non-blocking socket -1 can mean that the connection is still being set up; errno is
	// then EINPROGRESS.
	return connect(Socket.m_Ipv4Socket, System.Get(), System.m_Size);
}

int net_tcp_connect_non_blocking(NETSOCKET, const NETADDR *)
{
	return 0;
}

int net_tcp_send(NETSOCKET Socket, const void *pData, int Size)
{
	// Without the flag, sending to a peer that has closed would raise SIGPIPE, which ends the
	// process by default; with it the call returns -1. Fewer than Size bytes may be accepted, so
	// the caller must send the rest.
	return static_cast<int>(send(Socket.m_Ipv4Socket, pData, Size, MSG_NOSIGNAL));
}

int net_tcp_recv(NETSOCKET Socket, void *pBuffer, int MaxSize)
{
	// A result of 0 for a non-empty buffer means that the peer has closed its side; -1 is an error
	// or, without blocking, no data yet.
	return static_cast<int>(recv(Socket.m_Ipv4Socket, pBuffer, MaxSize, 0));
}

int net_tcp_close(NETSOCKET Socket)
{
	return CloseSockets(Socket);
}
