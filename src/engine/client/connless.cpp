/*
 * Sends and decodes datagrams that belong to no connection. StripMagic recognises a payload by its
 * first bytes, while the two parsers turn raw bytes into an address or a server record. No state
 * is kept between calls: each function works on a view of the caller's buffer, which must outlive
 * that view. A payload that does not fit is reported as an empty optional.
 */
#include "engine/client/connless.h"

#include "base/mem.h"
#include "base/str.h"
#include "engine/game_client.h"
#include "engine/server_browser.h"
#include "engine/shared/network_client.h"
#include "engine/shared/packer.h"

#include <algorithm>

void SendConnless(CNetClient *pNetClient, const NETADDR &Addr, std::span<const unsigned char> Payload)
{
	CNetChunk Chunk;
	Chunk.m_ClientID = CNetChunk::CONNLESS_CLIENT_ID;
	Chunk.m_Address = Addr;
	Chunk.m_Flags = NETSENDFLAG_CONNLESS;
	Chunk.m_DataSize = static_cast<int>(Payload.size());
	Chunk.m_pData = Payload.data();
	pNetClient->Send(&Chunk);
}

std::optional<std::span<const unsigned char>> StripMagic(
	std::span<const unsigned char> Payload, const CPacketMagic &Magic)
{
	// The length is tested first because first() on a shorter span is undefined. A payload equal
	// to the magic passes and yields an empty span.
	if(Payload.size() < Magic.size() || !std::ranges::equal(Payload.first(Magic.size()), Magic))
		return std::nullopt;
	return Payload.subspan(Magic.size());
}

//   IPv6 address (16) | port (2, most significant first)
//
// An IPv4 address is mapped into IPv6 in the standard way, as ::ffff:a.b.c.d.
NETADDR ParseServerListEntry(std::span<const unsigned char, SERVER_LIST_ENTRY_SIZE> Entry)
{
	static constexpr unsigned char IPV4_PREFIX[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};

	NETADDR Addr;
	const std::span<const unsigned char> Ip = Entry.first(sizeof(Addr.m_aAddress));
	const std::span<const unsigned char> Port = Entry.subspan(Ip.size());
	const bool IsIpv4 = std::ranges::equal(Ip.first(sizeof(IPV4_PREFIX)), IPV4_PREFIX);

	Addr.m_Type = IsIpv4 ? NET_TYPE_IPV4 : NET_TYPE_IPV6;
	std::ranges::copy(IsIpv4 ? Ip.subspan(sizeof(IPV4_PREFIX)) : Ip, Addr.m_aAddress);
	Addr.m_Port = static_cast<uint16_t>(Port[0] << 8 | Port[1]);
	return Addr;
}

static int GetNumber(CUnpacker *pUnpacker)
{
	return str_toint(pUnpacker->GetString());
}

static const char *GetText(CUnpacker *pUnpacker)
{
	return pUnpacker->GetString(CUnpacker::SANITIZE_CC | CUnpacker::SKIP_START_WHITESPACES);
}

static bool HasPossibleCounts(const CServerInfo &Info)
{
	// The client count becomes the length of the span over m_aClients, so it has to be bounded
	// before any client is read. Players are a subset of clients: 5 players among 3 clients are
	// refused.
	const auto Within = [](int Count, int Max) { return Count >= 0 && Count <= Max; };
	return Within(Info.m_NumClients, MAX_CLIENTS) && Within(Info.m_MaxClients, MAX_CLIENTS) &&
		Within(Info.m_NumPlayers, Info.m_NumClients) && Within(Info.m_MaxPlayers, Info.m_MaxClients);
}

// Whether A is listed before B.
static bool PlayerScoreComp(const CServerInfo::CClient &A, const CServerInfo::CClient &B)
{
	// Being a player outweighs the score, so a player with -3 comes before a non-player with 10.
	// Equal entries compare false both ways, as sorting requires.
	return A.m_Player != B.m_Player ? A.m_Player : A.m_Score > B.m_Score;
}

// Every field is a terminated string, the numbers in decimal:
//
//   token | version | name | map | game type | flags | players | most players | clients | most clients
//   for each client:  name | clan | country code | score | is a player
std::optional<int> ParseServerInfo(
	std::span<const unsigned char> Reply, const IGameClient *pGameClient, CServerInfo *pInfo)
{
	CUnpacker Unpacker;
	Unpacker.Reset(Reply.data(), static_cast<int>(Reply.size()));

	// Each read consumes the next string, so these statements must keep the order of the fields.
	const int Token = GetNumber(&Unpacker);
	str_copy(pInfo->m_aVersion, GetText(&Unpacker));
	str_copy(pInfo->m_aName, GetText(&Unpacker));
	str_copy(pInfo->m_aMap, GetText(&Unpacker));
	str_copy(pInfo->m_aGameType, GetText(&Unpacker));
	pInfo->m_Flags = GetNumber(&Unpacker);
	pInfo->m_NumPlayers = GetNumber(&Unpacker);
	pInfo->m_MaxPlayers = GetNumber(&Unpacker);
	pInfo->m_NumClients = GetNumber(&Unpacker);
	pInfo->m_MaxClients = GetNumber(&Unpacker);
	if(!HasPossibleCounts(*pInfo))
		return std::nullopt;

	const std::span Clients(pInfo->m_aClients, pInfo->m_NumClients);
	for(CServerInfo::CClient &Client : Clients)
	{
		str_copy(Client.m_aName, GetText(&Unpacker));
		str_copy(Client.m_aClan, GetText(&Unpacker));
		Client.m_Country = pGameClient->GetCountryIndex(GetNumber(&Unpacker));
		Client.m_Score = GetNumber(&Unpacker);
		Client.m_Player = GetNumber(&Unpacker) != 0;
	}
	// Tested once, after the last read. By then the record has been written to, so a caller must
	// disregard it when nothing is returned.
	if(Unpacker.Error())
		return std::nullopt;

	std::ranges::sort(Clients, PlayerScoreComp);
	return Token;
}
