/*
 * Judges a server record against the copied settings and compares two records by the chosen
 * column. Passes leaves the quick search for last, because that test also writes its marks into
 * the record. The friends switch replaces all the other tests instead of adding to them. Compare
 * ignores the reverse setting and returns 0 for ties, so both are left to the caller.
 */
#include "engine/client/server_filter.h"

#include "base/str.h"
#include "engine/friends.h"
#include "engine/server_browser.h"
#include "engine/shared/standard_maps.h"

#include <algorithm>
#include <span>

// Versions are compatible when they agree on "major.minor".
static constexpr int COMPATIBLE_VERSION_LENGTH = 3;

static bool IsStandardMap(const char *pMap)
{
	return std::ranges::any_of(STANDARD_MAPS, [&](const CMapVersion &Map) { return str_comp(Map.m_aName, pMap) == 0; });
}

// m_NumClients must lie between 0 and the size of m_aClients, since a negative count would be cast
// to a huge length.
static std::span<const CServerInfo::CClient> Clients(const CServerInfo &Info)
{
	return {Info.m_aClients, static_cast<size_t>(Info.m_NumClients)};
}

static bool HasFriend(const CServerInfo &Info, const IFriends *pFriends)
{
	return std::ranges::any_of(Clients(Info),
		[&](const CServerInfo::CClient &Client) { return pFriends->IsFriend(Client.m_aName, Client.m_aClan, false); });
}

static bool MatchesText(const char *pField, const char *pFilter)
{
	return !pFilter[0] || str_find_nocase(pField, pFilter);
}

CServerFilter CServerFilter::FromSettings()
{
	CServerFilter Filter;
	Filter.m_Sort = g_Config.m_BrSort;
	Filter.m_Reversed = g_Config.m_BrSortOrder;
	Filter.m_HideEmpty = g_Config.m_BrFilterEmpty;
	Filter.m_HideFull = g_Config.m_BrFilterFull;
	Filter.m_CountPlayersOnly = g_Config.m_BrFilterSpectators;
	Filter.m_FriendsOnly = g_Config.m_BrFilterFriends;
	Filter.m_HidePassword = g_Config.m_BrFilterPw;
	Filter.m_CompatibleOnly = g_Config.m_BrFilterCompatversion;
	Filter.m_StandardGameTypeOnly = g_Config.m_BrFilterPure;
	Filter.m_StandardMapOnly = g_Config.m_BrFilterPureMap;
	Filter.m_MaxPing = g_Config.m_BrFilterPing;
	str_copy(Filter.m_aAddress, g_Config.m_BrFilterServeraddress);
	str_copy(Filter.m_aGameType, g_Config.m_BrFilterGametype);
	str_copy(Filter.m_aQuickSearch, g_Config.m_BrFilterString);
	return Filter;
}

uint32_t CServerFilter::Hash() const
{
	// The sort column takes bits 0 to 3, the switches one bit each from 4 to 12, and the ping
	// limit starts at bit 18. Column 2 with only m_HideFull on and a limit of 100 gives 2 + 32 +
	// 26214400 = 26214434.
	return (m_Sort & 15) | m_HideEmpty << 4 | m_HideFull << 5 | m_CountPlayersOnly << 6 | m_FriendsOnly << 7 |
		m_HidePassword << 8 | m_Reversed << 9 | m_CompatibleOnly << 10 | m_StandardGameTypeOnly << 11 |
		m_StandardMapOnly << 12 | m_MaxPing << 18;
}

bool CServerFilter::Passes(CServerInfo *pInfo, const IFriends *pFriends, const char *pNetVersion) const
{
	if(m_FriendsOnly)
		return HasFriend(*pInfo, pFriends);

	if(!PassesPopulation(*pInfo) || !PassesSwitches(*pInfo, pNetVersion) ||
		!MatchesText(pInfo->m_aAddress, m_aAddress) || !MatchesText(pInfo->m_aGameType, m_aGameType))
		return false;

	if(!m_aQuickSearch[0])
		return true;
	// A record that failed an earlier test, or was judged without a search text, keeps the marks
	// it had.
	pInfo->m_QuickSearchHit = QuickSearch(*pInfo);
	return pInfo->m_QuickSearchHit != 0;
}

bool CServerFilter::PassesPopulation(const CServerInfo &Info) const
{
	// m_CountPlayersOnly adds a player test to the client test: a server with 3 clients but 0
	// players then counts as empty, and one with 8 of 8 players as full even if client slots are
	// left.
	const bool Empty = Info.m_NumClients == 0 || (m_CountPlayersOnly && Info.m_NumPlayers == 0);
	const bool Full =
		Info.m_NumClients == Info.m_MaxClients || (m_CountPlayersOnly && Info.m_NumPlayers == Info.m_MaxPlayers);
	return !(m_HideEmpty && Empty) && !(m_HideFull && Full);
}

bool CServerFilter::PassesSwitches(const CServerInfo &Info, const char *pNetVersion) const
{
	if(m_HidePassword && (Info.m_Flags & SERVER_FLAG_PASSWORD))
		return false;
	if(m_StandardGameTypeOnly && !IsStandardGameType(Info.m_aGameType))
		return false;
	if(m_StandardMapOnly && !IsStandardMap(Info.m_aMap))
		return false;
	// Three characters cover a one-digit major and minor, so "0.6.1" and "0.6.4" agree while "0.7"
	// does not.
	if(m_CompatibleOnly && str_comp_num(Info.m_aVersion, pNetVersion, COMPATIBLE_VERSION_LENGTH) != 0)
		return false;
	return Info.m_Latency <= m_MaxPing;
}

int CServerFilter::QuickSearch(const CServerInfo &Info) const
{
	const auto Hits = [&](const char *pText) { return str_find_nocase(pText, m_aQuickSearch) != nullptr; };
	const auto HitsClient = [&](const CServerInfo::CClient &Client) {
		return Hits(Client.m_aName) || Hits(Client.m_aClan);
	};

	int Marks = 0;
	if(Hits(Info.m_aName))
		Marks |= IServerBrowser::QUICK_SERVERNAME;
	if(std::ranges::any_of(Clients(Info), HitsClient))
		Marks |= IServerBrowser::QUICK_PLAYER;
	if(Hits(Info.m_aMap))
		Marks |= IServerBrowser::QUICK_MAPNAME;
	return Marks;
}

int CServerFilter::Compare(const CServerInfo &A, const CServerInfo &B) const
{
	switch(m_Sort)
	{
	case IServerBrowser::SORT_NAME: return str_comp(A.m_aName, B.m_aName);
	// Only the sign counts: pings of 40 and 65 give -25, which puts A first.
	case IServerBrowser::SORT_PING: return A.m_Latency - B.m_Latency;
	case IServerBrowser::SORT_MAP: return str_comp(A.m_aMap, B.m_aMap);
	case IServerBrowser::SORT_GAMETYPE: return str_comp(A.m_aGameType, B.m_aGameType);
	case IServerBrowser::SORT_NUMPLAYERS:
		return m_CountPlayersOnly ? A.m_NumPlayers - B.m_NumPlayers : A.m_NumClients - B.m_NumClients;
	default: return 0;
	}
}

bool CServerFilter::SortsByName() const
{
	return m_Sort == IServerBrowser::SORT_NAME;
}
