/*
 * Handles packets that arrive outside a connection. ProcessConnlessPacket sorts them by sender and
 * leading magic, and passes the rest of the payload on. VersionUpdate moves the version check from
 * lookup to request, and its state decides whether packets from the version server are listened
 * to. Server lists and info replies end up in the server browser, except that info from the
 * current server is kept apart.
 */
#include "engine/client/client.h"

#include "base/clock.h"
#include "base/str.h"
#include "engine/client/connless.h"
#include "engine/master_server.h"
#include "engine/shared/config.h"

#include <algorithm>

// time_freq() is the number of clock units in a second, so this is two seconds in the units of
// time_get().
static constexpr int64_t SERVER_INFO_REQUEST_INTERVAL = 2 * time_freq();

void CClient::ProcessConnlessPacket(const CNetChunk *pPacket)
{
	const NETADDR &Sender = pPacket->m_Address;
	const std::span Payload(static_cast<const unsigned char *>(pPacket->m_pData), pPacket->m_DataSize);

	// The address means nothing until the lookup has succeeded. The state stays at
	// VERSION_REQUESTED after the version has come, so that the map list requested next is let in
	// too.
	if(m_VersionCheck == VERSION_REQUESTED && Sender == m_VersionServer.m_Addr)
		OnVersionServerPacket(Payload);

	if(const auto Entries = StripMagic(Payload, SERVERBROWSE_LIST); Entries && IsMasterServer(Sender))
		OnServerList(*Entries);
	else if(const auto Reply = StripMagic(Payload, SERVERBROWSE_INFO))
		OnServerInfo(Sender, *Reply);
}

// Runs once per program run. A packet that is lost is not sent again.
void CClient::VersionUpdate()
{
	if(m_VersionCheck == VERSION_NOT_STARTED)
	{
		m_pEngine->HostLookup(&m_VersionServer, g_Config.m_ClVersionServer, NET_TYPE_ANY);
		m_VersionCheck = VERSION_LOOKING_UP;
	}
	else if(m_VersionCheck == VERSION_LOOKING_UP && m_VersionServer.m_Job.IsDone())
	{
		m_VersionCheck = m_VersionServer.m_Job.Result() == 0 ? VERSION_REQUESTED : VERSION_LOOKUP_FAILED;
		// The port must be in place before the request goes out to this address.
		m_VersionServer.m_Addr.m_Port = VERSIONSRV_PORT;
		if(m_VersionCheck == VERSION_REQUESTED)
			SendConnless(&m_NetClient, m_VersionServer.m_Addr, VERSIONSRV_GETVERSION);
	}
}

void CClient::OnVersionServerPacket(std::span<const unsigned char> Payload)
{
	// OnVersion reads fixed positions, so a version of another length is not handed to it.
	if(const auto Version = StripMagic(Payload, VERSIONSRV_VERSION); Version && Version->size() == VERSION_DATA.size())
		OnVersion(*Version);
	else if(const auto Maps = StripMagic(Payload, VERSIONSRV_MAPLIST))
	{
		// The division rounds down, so an incomplete record at the end is not counted.
		m_MapChecker.AddMaplist(
			reinterpret_cast<const CMapVersion *>(Maps->data()), static_cast<int>(Maps->size() / sizeof(CMapVersion)));
	}
}

void CClient::OnVersion(std::span<const unsigned char> Version)
{
	char aVersion[sizeof(m_aLatestVersion)];
	str_format(aVersion, sizeof(aVersion), "%d.%d.%d", Version[1], Version[2], Version[3]);

	const bool Matches = std::ranges::equal(Version, VERSION_DATA);
	m_pConsole->Printf(
		IConsole::LEVEL_INFO, "client/version", "version does %s (%s)", Matches ? "match" : "NOT match", aVersion);
	if(!Matches)
		str_copy(m_aLatestVersion, aVersion);

	SendConnless(&m_NetClient, m_VersionServer.m_Addr, VERSIONSRV_GETMAPLIST);
}

bool CClient::IsMasterServer(const NETADDR &Addr) const
{
	for(int i = 0; i < IMasterServer::MAX_MASTERSERVERS; i++)
	{
		if(m_pMasterServer->IsValid(i) && m_pMasterServer->GetAddr(i) == Addr)
			return true;
	}
	return false;
}

void CClient::OnServerList(std::span<const unsigned char> Entries)
{
	// Stops once less than a whole entry is left, so a cut-off tail is ignored.
	for(; Entries.size() >= SERVER_LIST_ENTRY_SIZE; Entries = Entries.subspan(SERVER_LIST_ENTRY_SIZE))
	{
		const NETADDR Addr = ParseServerListEntry(Entries.first<SERVER_LIST_ENTRY_SIZE>());
		m_ServerBrowser.Set(Addr, CServerBrowser::SET_MASTER_ADD, -1, nullptr);
	}
}

void CClient::OnServerInfo(const NETADDR &Sender, std::span<const unsigned char> Reply)
{
	CServerInfo Info;
	const std::optional<int> Token = ParseServerInfo(Reply, m_pGameClient, &Info);
	if(!Token)
		return;
	Info.m_NetAddr = Sender;
	net_addr_str(&Sender, Info.m_aAddress, sizeof(Info.m_aAddress));

	if(Sender == m_ServerAddress)
	{
		m_CurrentServerInfo = Info;
		// Ends the repeated requests of RequestServerInfoIfDue, which otherwise asks again after
		// each interval without an answer.
		m_ServerInfoRequestTime = NO_REQUEST_DUE;
	}
	else
		m_ServerBrowser.Set(Sender, CServerBrowser::SET_INFO, *Token, &Info);
}

void CClient::RequestServerInfoIfDue()
{
	if(m_ServerInfoRequestTime == NO_REQUEST_DUE || time_get() <= m_ServerInfoRequestTime)
		return;
	m_ServerBrowser.Request(m_ServerAddress);
	m_ServerInfoRequestTime = time_get() + SERVER_INFO_REQUEST_INTERVAL;
}
