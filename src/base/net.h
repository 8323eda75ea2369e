// Network addresses and sockets. One NETSOCKET holds an IPv4 and an IPv6 socket, so that a single endpoint reaches
// both families. UDP sockets never block: the frame loop polls them.
#pragma once

#include <cstdint>

enum : uint32_t
{
	NET_TYPE_ANY = 0, // for lookups
	NET_TYPE_IPV4 = 1,
	NET_TYPE_IPV6 = 2,
	NET_TYPE_BROADCAST = 4, // everyone on the local link
	NET_TYPE_ALL = NET_TYPE_IPV4 | NET_TYPE_IPV6,
};

// Holds any text that net_addr_str writes.
constexpr int NET_ADDRESS_TEXT_SIZE = 48;

struct NETADDR
{
	uint32_t m_Type = 0;
	unsigned char m_aAddress[16] = {}; // in network order; IPv4 uses the first four
	uint16_t m_Port = 0; // in host order

	bool operator==(const NETADDR &) const = default;
};

struct NETSOCKET
{
	uint32_t m_Type = 0; // the families that are open
	int m_Ipv4Socket = -1;
	int m_Ipv6Socket = -1;
};

// UDP traffic of the whole process. The counts wrap around.
struct NETCOUNTERS
{
	int32_t m_SentPackets = 0;
	int32_t m_SentBytes = 0;
	int32_t m_ReceivedPackets = 0;
	int32_t m_ReceivedBytes = 0;
};

// Orders by the bytes of type, address and port: -1, 0 or 1.
int net_addr_comp(const NETADDR *pA, const NETADDR *pB);

// "1.2.3.4:8303" or "[0:0:0:0:0:0:0:1]:8303".
void net_addr_str(const NETADDR *pAddress, char *pBuffer, int BufferSize);

// Reads a numeric address with an optional port, and ignores what follows. 0 on success, else -1.
int net_addr_from_str(NETADDR *pAddress, const char *pText);

// Resolves "host", "host:port" or "[host]:port", in one family when Types names exactly one. Blocks until the
// system answers. 0 on success, else -1.
int net_host_lookup(const char *pText, NETADDR *pAddress, int Types);

int net_init();

// Opens a socket for each family of the address's type. The result's type is 0 when none opened.
NETSOCKET net_udp_create(NETADDR BindAddress);

// Sends on each family of the address's type. Returns the last send's byte count, or -1.
int net_udp_send(NETSOCKET Socket, const NETADDR *pAddress, const void *pData, int Size);

// Returns the size of one waiting datagram; anything below 1 means that nothing was received.
int net_udp_recv(NETSOCKET Socket, NETADDR *pAddress, void *pBuffer, int MaxSize);

int net_udp_close(NETSOCKET Socket);

void net_stats(NETCOUNTERS *pCounters);

// Waits until the socket is readable or the time has passed, and tells whether it is.
bool net_socket_read_wait(NETSOCKET Socket, int Milliseconds);

int net_errno();
bool net_would_block();

// Stream sockets, IPv4 only. The results are those of the system calls.
NETSOCKET net_tcp_create(NETADDR BindAddress);
int net_tcp_set_non_blocking(NETSOCKET Socket);
int net_tcp_set_blocking(NETSOCKET Socket);
int net_tcp_listen(NETSOCKET Socket, int Backlog);
int net_tcp_accept(NETSOCKET Socket, NETSOCKET *pNewSocket, NETADDR *pPeer);
int net_tcp_connect(NETSOCKET Socket, const NETADDR *pAddress);
// Has no effect on this platform and returns 0.
int net_tcp_connect_non_blocking(NETSOCKET Socket, const NETADDR *pAddress);
int net_tcp_send(NETSOCKET Socket, const void *pData, int Size);
int net_tcp_recv(NETSOCKET Socket, void *pBuffer, int MaxSize);
int net_tcp_close(NETSOCKET Socket);
