// The payloads that travel outside a connection, to and from master servers, game servers and the version server.
// Anyone can send them, so nothing in them is trusted.
#pragma once

#include "base/net.h"
#include "engine/shared/protocol.h"

#include <optional>
#include <span>

class CNetClient;
class IGameClient;
struct CServerInfo;

void SendConnless(CNetClient *pNetClient, const NETADDR &Addr, std::span<const unsigned char> Payload);

// What follows the magic, or nothing when the payload does not begin with it.
std::optional<std::span<const unsigned char>> StripMagic(
	std::span<const unsigned char> Payload, const CPacketMagic &Magic);

constexpr size_t SERVER_LIST_ENTRY_SIZE = 18;
NETADDR ParseServerListEntry(std::span<const unsigned char, SERVER_LIST_ENTRY_SIZE> Entry);

// Fills a cleared record and returns the reply's token, or nothing when the reply is malformed. The texts are
// sanitised where they stand.
std::optional<int> ParseServerInfo(
	std::span<const unsigned char> Reply, const IGameClient *pGameClient, CServerInfo *pInfo);
