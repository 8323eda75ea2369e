/*
 * Stands in for sendto at link time: multicast and broadcast datagrams count as sent but go
 * nowhere, the rest reaches the real call, and a global pointer leads to the object that collects
 * the broadcast ones.
 */
#include "support/broadcast_capture.h"

#include <netinet/in.h>

static CBroadcastCapture *gs_pCapture = nullptr;

// NOLINTBEGIN(bugprone-reserved-identifier): the linker dictates these names.
extern "C" ssize_t __real_sendto(
	int Socket, const void *pData, size_t Size, int Flags, const sockaddr *pTo, socklen_t AddressSize);

extern "C" ssize_t __wrap_sendto(
	int Socket, const void *pData, size_t Size, int Flags, const sockaddr *pTo, socklen_t AddressSize)
{
	// Without an address, as on a connected socket, the family matches neither case and the real
	// call is made before pIpv4 is read.
	const int Family = pTo ? pTo->sa_family : AF_UNSPEC;
	if(Family == AF_INET6 && IN6_IS_ADDR_MULTICAST(&reinterpret_cast<const sockaddr_in6 *>(pTo)->sin6_addr))
		return static_cast<ssize_t>(Size);

	const auto *pIpv4 = reinterpret_cast<const sockaddr_in *>(pTo);
	if(Family != AF_INET || pIpv4->sin_addr.s_addr != INADDR_BROADCAST)
		return __real_sendto(Socket, pData, Size, Flags, pTo, AddressSize);

	if(gs_pCapture)
		gs_pCapture->m_Datagrams.push_back({ntohs(pIpv4->sin_port), {static_cast<const char *>(pData), Size}});
	return static_cast<ssize_t>(Size);
}
// NOLINTEND(bugprone-reserved-identifier)

CBroadcastCapture::CBroadcastCapture()
{
	gs_pCapture = this;
}

CBroadcastCapture::~CBroadcastCapture()
{
	gs_pCapture = nullptr;
}
