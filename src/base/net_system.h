// What the net_*.cpp files share: conversions between NETADDR and the system's socket addresses.
#pragma once

#include "base/net.h"

#include <sys/socket.h>

struct CSystemAddress
{
	sockaddr_storage m_Storage = {};
	socklen_t m_Size = sizeof(m_Storage);

	sockaddr *Get() { return reinterpret_cast<sockaddr *>(&m_Storage); }
};

// Family is NET_TYPE_IPV4 or NET_TYPE_IPV6. An address of any other type is logged and becomes all zeros.
CSystemAddress net_addr_to_system(const NETADDR &Address, uint32_t Family);

// An address of an unknown family is logged and becomes a cleared record.
NETADDR net_addr_from_system(const sockaddr *pSystem);
