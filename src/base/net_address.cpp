/*
 * Converts network addresses between NETADDR, text and the system's socket structures. Numeric
 * parsing and host lookup share the Take functions, which advance one cursor through the text, so
 * the order of their calls is the grammar. Lookup leaves the host to the system's resolver and
 * adds the port itself. The system conversions work on one family at a time and are also what the
 * socket code uses at its boundary.
 */
#include "base/net.h"

#include "base/log.h"
#include "base/mem.h"
#include "base/net_system.h"
#include "base/str.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <optional>

static constexpr int IPV4_SIZE = 4;

int net_addr_comp(const NETADDR *pA, const NETADDR *pB)
{
	// Not sizeof(NETADDR): copies need not preserve the padding at its end.
	return mem_comp(pA, pB, offsetof(NETADDR, m_Port) + sizeof(pA->m_Port));
}

void net_addr_str(const NETADDR *pAddress, char *pBuffer, int BufferSize)
{
	const unsigned char *pBytes = pAddress->m_aAddress;
	// Joins two bytes, high one first: 0x20 and 0x01 give 0x2001. Eight groups of four digits with
	// separators, brackets and a five-digit port make 47 characters, which fills
	// NET_ADDRESS_TEXT_SIZE with the terminator.
	const auto Group = [pBytes](int Index) { return pBytes[2 * Index] << 8 | pBytes[2 * Index + 1]; };
	// The type must match exactly; a combination of families ends up as "unknown type".
	if(pAddress->m_Type == NET_TYPE_IPV4)
		str_format(pBuffer, BufferSize, "%d.%d.%d.%d:%d", pBytes[0], pBytes[1], pBytes[2], pBytes[3], pAddress->m_Port);
	else if(pAddress->m_Type == NET_TYPE_IPV6)
		str_format(pBuffer, BufferSize, "[%x:%x:%x:%x:%x:%x:%x:%x]:%d", Group(0), Group(1), Group(2), Group(3),
			Group(4), Group(5), Group(6), Group(7), pAddress->m_Port);
	else
		str_format(pBuffer, BufferSize, "unknown type %d", static_cast<int>(pAddress->m_Type));
}

// The Take functions read something at the cursor and move the cursor behind it.
static bool TakeChar(const char *&pCursor, char Char)
{
	// The terminator matches none of the delimiters asked for, so the cursor can't run past the
	// end of the text.
	if(*pCursor != Char)
		return false;
	pCursor++;
	return true;
}

static std::optional<int> TakeNumber(const char *&pCursor, int Max)
{
	if(!str_isdigit(*pCursor))
		return std::nullopt;
	int Number = 0;
	while(str_isdigit(*pCursor))
	{
		Number = Number * 10 + (*pCursor++ - '0');
		// Checked after each digit, so long input can't overflow: with a limit of 65535 the
		// largest value computed is 655359.
		if(Number > Max)
			return std::nullopt;
	}
	return Number;
}

// Takes the text before the delimiter or the end. Fails when it does not fit.
template<size_t N>
static bool TakeUntil(const char *&pCursor, char Delimiter, char (&aText)[N])
{
	size_t Length = 0;
	while(*pCursor && *pCursor != Delimiter && Length < N - 1)
		aText[Length++] = *pCursor++;
	aText[Length] = '\0';
	// Stopping for lack of room leaves the cursor on some other character, which is how overlong
	// text is told apart. Text of exactly N - 1 characters still fits.
	return !*pCursor || *pCursor == Delimiter;
}

static bool TakeIpv4(const char *&pCursor, NETADDR &Address)
{
	for(int i = 0; i < IPV4_SIZE; i++)
	{
		// Dots are required between numbers only, so "1.2.3" fails at the missing third dot.
		if(i > 0 && !TakeChar(pCursor, '.'))
			return false;
		const std::optional<int> Byte = TakeNumber(pCursor, UINT8_MAX);
		if(!Byte)
			return false;
		Address.m_aAddress[i] = *Byte;
	}
	Address.m_Type = NET_TYPE_IPV4;
	return true;
}

static bool TakeIpv6(const char *&pCursor, NETADDR &Address)
{
	char aText[128];
	// inet_pton wants the bare address, so the text is copied without its brackets. Short forms
	// such as "::1" are accepted.
	if(!TakeUntil(pCursor, ']', aText) || inet_pton(AF_INET6, aText, Address.m_aAddress) != 1)
		return false;
	Address.m_Type = NET_TYPE_IPV6;
	// TakeUntil also succeeds at the end of the text, so the closing bracket has to be confirmed.
	return TakeChar(pCursor, ']');
}

int net_addr_from_str(NETADDR *pAddress, const char *pText)
{
	*pAddress = NETADDR();
	// The bracket alone selects the family. A failure can leave part of the address filled in, so
	// the result counts only when 0 is returned.
	if(!(TakeChar(pText, '[') ? TakeIpv6(pText, *pAddress) : TakeIpv4(pText, *pAddress)))
		return -1;
	const std::optional<int> Port = TakeChar(pText, ':') ? TakeNumber(pText, UINT16_MAX) : 0;
	if(!Port)
		return -1;
	pAddress->m_Port = *Port;
	return 0;
}

int net_host_lookup(const char *pText, NETADDR *pAddress, int Types)
{
	char aHost[256];
	const bool Bracketed = TakeChar(pText, '[');
	// An unbracketed host ends at its first colon, so a numeric IPv6 address needs brackets:
	// "[::1]:8303" gives "::1" and 8303.
	if(!TakeUntil(pText, Bracketed ? ']' : ':', aHost) || (Bracketed && !TakeChar(pText, ']')))
		return -1;
	const int Port = TakeChar(pText, ':') ? str_toint(pText) : 0;

	addrinfo Hints = {};
	// Both families together, like NET_TYPE_ANY, leave the choice to the system, and its first
	// result is taken.
	Hints.ai_family = Types == NET_TYPE_IPV4 ? AF_INET : Types == NET_TYPE_IPV6 ? AF_INET6 : AF_UNSPEC;
	addrinfo *pResults = nullptr;
	if(getaddrinfo(aHost, nullptr, &Hints, &pResults) != 0 || !pResults)
		return -1;
	*pAddress = net_addr_from_system(pResults->ai_addr);
	// The resolver was given no service, so the port must be set after the address has been
	// converted.
	pAddress->m_Port = static_cast<uint16_t>(Port);
	freeaddrinfo(pResults);
	return 0;
}

template<typename TSockaddr>
static CSystemAddress Wrap(const TSockaddr &Sockaddr)
{
	CSystemAddress System;
	mem_copy(&System.m_Storage, &Sockaddr, sizeof(Sockaddr));
	// The system calls expect the length of the family's own structure, not that of the storage.
	System.m_Size = sizeof(Sockaddr);
	return System;
}

static sockaddr_in ToIpv4(const NETADDR &Address)
{
	sockaddr_in Sockaddr = {};
	// A mismatch is logged and gives a zeroed structure; the caller gets no other sign of it.
	if(Address.m_Type != NET_TYPE_IPV4)
	{
		dbg_msg("system", "couldn't convert NETADDR of type %d to ipv4", static_cast<int>(Address.m_Type));
		return Sockaddr;
	}
	Sockaddr.sin_family = AF_INET;
	// Only the port changes byte order, as the address bytes are already in network order.
	Sockaddr.sin_port = htons(Address.m_Port);
	mem_copy(&Sockaddr.sin_addr, Address.m_aAddress, sizeof(Sockaddr.sin_addr));
	return Sockaddr;
}

static sockaddr_in6 ToIpv6(const NETADDR &Address)
{
	sockaddr_in6 Sockaddr = {};
	if(Address.m_Type != NET_TYPE_IPV6)
	{
		dbg_msg("system", "couldn't not convert NETADDR of type %d to ipv6", static_cast<int>(Address.m_Type));
		return Sockaddr;
	}
	// The flow label and scope stay 0, since NETADDR has no field for them.
	Sockaddr.sin6_family = AF_INET6;
	Sockaddr.sin6_port = htons(Address.m_Port);
	mem_copy(&Sockaddr.sin6_addr, Address.m_aAddress, sizeof(Sockaddr.sin6_addr));
	return Sockaddr;
}

CSystemAddress net_addr_to_system(const NETADDR &Address, uint32_t Family)
{
	// Family must be a single one: whatever is not exactly IPv4 is converted as IPv6.
	return Family == NET_TYPE_IPV4 ? Wrap(ToIpv4(Address)) : Wrap(ToIpv6(Address));
}

NETADDR net_addr_from_system(const sockaddr *pSystem)
{
	// Keeps type 0 when the system's family is neither of the two.
	NETADDR Address;
	if(pSystem->sa_family == AF_INET)
	{
		sockaddr_in Sockaddr;
		// Copied into a local of the right type, which avoids reading through a cast pointer that
		// may not be aligned for it.
		mem_copy(&Sockaddr, pSystem, sizeof(Sockaddr));
		Address.m_Type = NET_TYPE_IPV4;
		Address.m_Port = ntohs(Sockaddr.sin_port);
		mem_copy(Address.m_aAddress, &Sockaddr.sin_addr, sizeof(Sockaddr.sin_addr));
	}
	else if(pSystem->sa_family == AF_INET6)
	{
		sockaddr_in6 Sockaddr;
		mem_copy(&Sockaddr, pSystem, sizeof(Sockaddr));
		Address.m_Type = NET_TYPE_IPV6;
		Address.m_Port = ntohs(Sockaddr.sin6_port);
		mem_copy(Address.m_aAddress, &Sockaddr.sin6_addr, sizeof(Sockaddr.sin6_addr));
	}
	else
		dbg_msg("system", "couldn't convert sockaddr of family %d", pSystem->sa_family);
	return Address;
}
