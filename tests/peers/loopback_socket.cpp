/*
 * Passes single datagrams between a UDP socket and strings.
 */
#include "peers/loopback_socket.h"

void CLoopbackSocket::Send(const NETADDR &To, const std::string &Datagram) const
{
	net_udp_send(m_Socket, &To, Datagram.data(), static_cast<int>(Datagram.size()));
}

std::optional<std::string> CLoopbackSocket::Receive(int WaitMilliseconds, NETADDR *pFrom) const
{
	// With no wait this is a plain poll, which the relay uses to drain its sockets.
	if(WaitMilliseconds > 0)
		net_socket_read_wait(m_Socket, WaitMilliseconds);

	char aDatagram[2048];
	NETADDR From;
	const int Size = net_udp_recv(m_Socket, pFrom ? pFrom : &From, aDatagram, sizeof(aDatagram));
	// An empty datagram looks the same to the caller as none.
	if(Size <= 0)
		return std::nullopt;
	return std::string(aDatagram, Size);
}
