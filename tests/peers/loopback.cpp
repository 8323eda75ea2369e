/*
 * Makes IPv4 loopback addresses, reads back where a socket is bound, and turns addresses into
 * text.
 */
#include "peers/loopback.h"

#include <cstring>
#include <netinet/in.h>
#include <unistd.h>

NETADDR LoopbackAddress(int Port)
{
	return {NET_TYPE_IPV4, {127, 0, 0, 1}, static_cast<uint16_t>(Port)};
}

NETADDR PrivateLoopbackAddress(int Port)
{
	// Process ids have at most 22 bits.
	const int Host = getpid() | 1 << 22;
	NETADDR Address = LoopbackAddress(Port);
	// Spreads the low 24 bits over the last three bytes: process 0x1234 gets 127.64.18.52. The
	// extra bit keeps the second byte at 64 or more, clear of 127.0.0.1.
	for(int i = 1; i < 4; i++)
		Address.m_aAddress[i] = Host >> (24 - 8 * i);
	return Address;
}

NETADDR BoundAddress(NETSOCKET Socket)
{
	sockaddr_in Bound = {};
	socklen_t Size = sizeof(Bound);
	getsockname(Socket.m_Ipv4Socket, reinterpret_cast<sockaddr *>(&Bound), &Size);

	NETADDR Address = LoopbackAddress(ntohs(Bound.sin_port));
	// Already in network order, unlike the port, which needs ntohs.
	memcpy(Address.m_aAddress, &Bound.sin_addr, sizeof(Bound.sin_addr));
	return Address;
}

std::string AddressText(const NETADDR &Address)
{
	char aText[NET_ADDRESS_TEXT_SIZE];
	net_addr_str(&Address, aText, sizeof(aText));
	return aText;
}

std::string HostText(const NETADDR &Address)
{
	const std::string Text = AddressText(Address);
	return Text.substr(0, Text.rfind(':'));
}
