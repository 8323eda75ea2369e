/*
 * Keeps the list of known servers for one refresh at a time. Refresh empties everything; addresses
 * then arrive through Set, wait in a queue, and are asked by Update in limited numbers until they
 * reply or time out. Each entry lives in m_Heap and is reachable through m_Servers, a hash bucket,
 * the queue while unanswered, and m_Sorted if it passes the filter. m_Sorted is kept in order by
 * binary search, so an entry must be taken out before its data changes and put back afterwards.
 * SetBaseInfo has to come first, as it fetches the interfaces used here.
 */
#include "engine/client/server_browser.h"

#include "base/clock.h"
#include "base/str.h"
#include "engine/client/connless.h"
#include "engine/config.h"
#include "engine/console.h"
#include "engine/friends.h"
#include "engine/master_server.h"
#include "engine/shared/config.h"

#include <algorithm>

// One second.
static constexpr int64_t REQUEST_TIMEOUT = time_freq();

void CServerBrowser::SetBaseInfo(CNetClient *pNetClient, const char *pNetVersion)
{
	m_pNetClient = pNetClient;
	str_copy(m_aNetVersion, pNetVersion);
	m_pMasterServer = Kernel()->RequestInterface<IMasterServer>();
	m_pConsole = Kernel()->RequestInterface<IConsole>();
	m_pFriends = Kernel()->RequestInterface<IFriends>();
	if(IConfig *pConfig = Kernel()->RequestInterface<IConfig>())
		pConfig->RegisterCallback(SaveCallback, this);
}

void CServerBrowser::Refresh(int Type)
{
	// The entries go with the heap, so every list, bucket and queue pointer to them must be
	// cleared as well. Pointers handed out by SortedGet end here too.
	m_Heap.Reset();
	m_Servers.clear();
	m_Sorted.clear();
	std::ranges::fill(m_apBuckets, nullptr);
	m_pFirstQueued = nullptr;
	m_pLastQueued = nullptr;
	m_NumQueued = 0;
	// Replies to requests of an earlier refresh carry the old token and are ignored by Set.
	m_Token++;
	m_RefreshType = Type;

	// Only noted here; Update sends the requests once the master servers are no longer being
	// refreshed.
	if(Type == TYPE_INTERNET)
		m_NeedMasterLists = true;
	else if(Type == TYPE_LAN)
		BroadcastOnLan();
	else if(Type == TYPE_FAVORITES)
	{
		for(const NETADDR &Favorite : m_Favorites)
			Set(Favorite, SET_FAVORITE_ADD, -1, nullptr);
	}
}

void CServerBrowser::Update(bool ForceResort)
{
	if(m_NeedMasterLists && !IsRefreshingMasters())
		RequestMasterLists();
	DropTimedOutRequests();
	SendRequests();
	if(ForceResort || CServerFilter::FromSettings().Hash() != m_Filter.Hash())
		Sort();
}

bool CServerBrowser::IsRefreshingMasters() const
{
	return m_pMasterServer->IsRefreshing() != 0;
}

int CServerBrowser::LoadingProgression() const
{
	// Counts servers that have left the queue, by reply or timeout: with 40 known and 10 queued it
	// is 75.
	return m_Servers.empty() ? 0 : (m_Servers.size() - m_NumQueued) * 100 / m_Servers.size();
}

void CServerBrowser::PrintDebug(const char *pText, const NETADDR *pAddr) const
{
	if(!g_Config.m_Debug)
		return;
	char aAddress[NET_ADDRESS_TEXT_SIZE] = "";
	if(pAddr)
		net_addr_str(pAddr, aAddress, sizeof(aAddress));
	m_pConsole->Printf(IConsole::LEVEL_DEBUG, "client_srvbrowse", "%s%s", pText, aAddress);
}

void CServerBrowser::Set(const NETADDR &Addr, int Kind, int Token, const CServerInfo *pInfo)
{
	// Addresses count only if they come from the source that the current refresh asked for. pInfo
	// is read only for SET_INFO, so the other kinds may pass null.
	const bool ListsServer = (Kind == SET_MASTER_ADD && m_RefreshType == TYPE_INTERNET) ||
		(Kind == SET_FAVORITE_ADD && m_RefreshType == TYPE_FAVORITES);
	const bool IsReply = Kind == SET_INFO && Token == m_Token;
	if(!ListsServer && !IsReply)
		return;

	// An entry is placed by binary search, so the list must first match the current settings and
	// friends.
	SortIfOutdated();
	if(IsReply)
		TakeReply(Addr, *pInfo);
	else if(!Find(Addr))
		AddToBeAsked(Addr);
}

// Hashes the whole address (FNV-1a), since many servers share a network or a host.
unsigned CServerBrowser::BucketOf(const NETADDR &Addr)
{
	constexpr uint32_t PRIME = 16777619;
	uint32_t Hash = Addr.m_Port * PRIME;
	for(const unsigned char Byte : Addr.m_aAddress)
		Hash = (Hash ^ Byte) * PRIME;
	// The upper bits are used because the low bits of a product depend only on the low bits of its
	// factors. The shift also keeps the index below 2^BUCKET_BITS.
	return Hash >> (32 - BUCKET_BITS);
}

CServerBrowser::CServerEntry *CServerBrowser::Find(const NETADDR &Addr) const
{
	CServerEntry *pEntry = m_apBuckets[BucketOf(Addr)];
	while(pEntry && pEntry->m_Info.m_NetAddr != Addr)
		pEntry = pEntry->m_pNextInBucket;
	return pEntry;
}

// Null when memory has run out.
CServerBrowser::CServerEntry *CServerBrowser::Add(const NETADDR &Addr)
{
	CServerEntry *pEntry = m_Heap.New<CServerEntry>();
	if(!pEntry)
		return nullptr;

	CServerInfo &Info = pEntry->m_Info;
	Info.m_ServerIndex = m_Servers.add(pEntry);
	Info.m_NetAddr = Addr;
	// Until the server replies, it shows the worst latency, and its address serves as its name.
	Info.m_Latency = CServerInfo::MAX_LATENCY;
	Info.m_Favorite = IsFavorite(Addr);
	net_addr_str(&Addr, Info.m_aAddress, sizeof(Info.m_aAddress));
	str_copy(Info.m_aName, Info.m_aAddress);

	// Puts the entry at the head of its bucket's chain; the former head becomes its successor.
	pEntry->m_pNextInBucket = std::exchange(m_apBuckets[BucketOf(Addr)], pEntry);
	return pEntry;
}

void CServerBrowser::AddToBeAsked(const NETADDR &Addr)
{
	if(CServerEntry *pEntry = Add(Addr))
	{
		Enqueue(pEntry);
		List(pEntry);
	}
}

void CServerBrowser::TakeReply(const NETADDR &Addr, const CServerInfo &Info)
{
	CServerEntry *pEntry = Find(Addr);
	// Unlist finds the entry by its old values, so it must run before SetInfo. An unknown address
	// is added here, which is how servers on the LAN get into the list.
	if(pEntry)
		Unlist(pEntry);
	else
		pEntry = Add(Addr);
	if(!pEntry)
		return;

	SetInfo(pEntry, Info);
	// On the LAN one broadcast asks everyone, so entries have no request time of their own.
	const int64_t Elapsed = time_get() - (m_RefreshType == TYPE_LAN ? m_BroadcastTime : pEntry->m_RequestTime);
	pEntry->m_Info.m_Latency = static_cast<int>(std::clamp<int64_t>(time_to_ms(Elapsed), 0, CServerInfo::MAX_LATENCY));
	// A reply may come after its request timed out; it still counts, and this then does nothing.
	Dequeue(pEntry);
	List(pEntry);
}

void CServerBrowser::SetInfo(CServerEntry *pEntry, const CServerInfo &Info)
{
	// The reply replaces everything but the fields that the browser itself maintains. The latency
	// is overwritten too, so TakeReply sets it after this call.
	CServerInfo Stored = Info;
	Stored.m_ServerIndex = pEntry->m_Info.m_ServerIndex;
	Stored.m_NetAddr = pEntry->m_Info.m_NetAddr;
	Stored.m_Favorite = pEntry->m_Info.m_Favorite;

	// Some servers give the standard game types by number.
	static constexpr const char *NUMBERED_GAME_TYPES[][2] = {{"0", "DM"}, {"1", "TDM"}, {"2", "CTF"}};
	// The whole text must match: "2" becomes "CTF", while "20" stays as it is.
	for(const auto &[pNumber, pName] : NUMBERED_GAME_TYPES)
	{
		if(str_comp(Info.m_aGameType, pNumber) == 0)
			str_copy(Stored.m_aGameType, pName);
	}

	pEntry->m_Info = Stored;
	pEntry->m_GotInfo = true;
}

void CServerBrowser::Request(const NETADDR &Addr) const
{
	unsigned char aPayload[SERVERBROWSE_GETINFO.size() + 1];
	std::ranges::copy(SERVERBROWSE_GETINFO, aPayload);
	// The token follows the request as a single byte.
	aPayload[SERVERBROWSE_GETINFO.size()] = m_Token;
	SendConnless(m_pNetClient, Addr, aPayload);
}

void CServerBrowser::BroadcastOnLan()
{
	NETADDR Everyone;
	Everyone.m_Type = NET_TYPE_ALL | NET_TYPE_BROADCAST;
	for(int i = 0; i < NUM_LAN_PORTS; i++)
	{
		Everyone.m_Port = SERVER_DEFAULT_PORT + i;
		Request(Everyone);
	}
	m_BroadcastTime = time_get();
	PrintDebug("broadcasting for servers");
}

void CServerBrowser::RequestMasterLists()
{
	// Cleared first, so the lists are asked for once per refresh.
	m_NeedMasterLists = false;
	for(int i = 0; i < IMasterServer::MAX_MASTERSERVERS; i++)
	{
		if(m_pMasterServer->IsValid(i))
			SendConnless(m_pNetClient, m_pMasterServer->GetAddr(i), SERVERBROWSE_GETLIST);
	}
	PrintDebug("requesting server list");
}

// Requests go out in the queue's order, so the oldest ones are at its front.
void CServerBrowser::DropTimedOutRequests()
{
	const int64_t Now = time_get();
	// A request time of 0 means not asked yet, and the loop stops there. A dropped entry stays
	// listed; it only makes room in the queue for SendRequests.
	while(m_pFirstQueued && m_pFirstQueued->m_RequestTime && Now - m_pFirstQueued->m_RequestTime > REQUEST_TIMEOUT)
		Dequeue(m_pFirstQueued);
}

void CServerBrowser::SendRequests()
{
	CServerEntry *pEntry = m_pFirstQueued;
	// Entries already asked count towards the limit. With a limit of 25 and 10 unanswered requests
	// at the front, 15 new ones go out.
	for(int i = 0; pEntry && i < g_Config.m_BrMaxRequests; i++, pEntry = pEntry->m_pNextQueued)
	{
		if(pEntry->m_RequestTime)
			continue;
		PrintDebug("requesting server info from ", &pEntry->m_Info.m_NetAddr);
		Request(pEntry->m_Info.m_NetAddr);
		pEntry->m_RequestTime = time_get();
	}
}

void CServerBrowser::Enqueue(CServerEntry *pEntry)
{
	// The entry must not be queued already, or the links of its neighbours would break.
	pEntry->m_pPrevQueued = m_pLastQueued;
	(m_pLastQueued ? m_pLastQueued->m_pNextQueued : m_pFirstQueued) = pEntry;
	m_pLastQueued = pEntry;
	m_NumQueued++;
}

// Does nothing to an entry that is not queued.
void CServerBrowser::Dequeue(CServerEntry *pEntry)
{
	// The first entry has no predecessor either, hence the second test.
	if(!pEntry->m_pPrevQueued && pEntry != m_pFirstQueued)
		return;
	// Clearing the links is what lets a later call see that the entry is no longer queued.
	CServerEntry *pPrev = std::exchange(pEntry->m_pPrevQueued, nullptr);
	CServerEntry *pNext = std::exchange(pEntry->m_pNextQueued, nullptr);
	(pPrev ? pPrev->m_pNextQueued : m_pFirstQueued) = pNext;
	(pNext ? pNext->m_pPrevQueued : m_pLastQueued) = pPrev;
	m_NumQueued--;
}

const CServerInfo *CServerBrowser::SortedGet(int Index) const
{
	if(!m_Sorted.has_index(Index))
		return nullptr;
	// m_Sorted is always kept in ascending order and a reversed list is read from its end: of 10
	// entries, index 0 gives the one at 9.
	CServerInfo *pInfo = &m_Sorted[m_Filter.IsReversed() ? m_Sorted.size() - 1 - Index : Index]->m_Info;
	pInfo->m_SortedIndex = Index;
	return pInfo;
}

void CServerBrowser::Sort()
{
	m_Filter = CServerFilter::FromSettings();
	// Remembered so that SortIfOutdated notices when friends were added or removed.
	m_NumFriendsAtSort = m_pFriends->NumFriends();

	m_Sorted.clear();
	for(CServerEntry *pEntry : m_Servers)
	{
		if(m_Filter.Passes(&pEntry->m_Info, m_pFriends, m_aNetVersion))
			m_Sorted.add(pEntry);
	}
	std::ranges::sort(m_Sorted, [this](const CServerEntry *pA, const CServerEntry *pB) { return Precedes(pA, pB); });
}

void CServerBrowser::SortIfOutdated()
{
	if(m_Filter != CServerFilter::FromSettings() || m_NumFriendsAtSort != m_pFriends->NumFriends())
		Sort();
}

// No two entries are equal, so each has exactly one place and a binary search finds it.
bool CServerBrowser::Precedes(const CServerEntry *pA, const CServerEntry *pB) const
{
	// Servers without a reply have only their address as a name, so they go behind the named ones,
	// or before them when the list is read in reverse.
	if(m_Filter.SortsByName() && pA->m_GotInfo != pB->m_GotInfo)
		return pA->m_GotInfo;
	const int Order = m_Filter.Compare(pA->m_Info, pB->m_Info);
	return Order != 0 ? Order < 0 : pA->m_Info.m_ServerIndex < pB->m_Info.m_ServerIndex;
}

int CServerBrowser::SortedPlace(const CServerEntry *pEntry) const
{
	// Gives the number of listed entries that precede this one. That is its own place if it is
	// listed, and the place to insert it if not.
	const auto *ppPlace =
		std::ranges::partition_point(m_Sorted, [&](const CServerEntry *pOther) { return Precedes(pOther, pEntry); });
	return static_cast<int>(ppPlace - m_Sorted.begin());
}

void CServerBrowser::List(CServerEntry *pEntry)
{
	if(m_Filter.Passes(&pEntry->m_Info, m_pFriends, m_aNetVersion))
		m_Sorted.insert(pEntry, SortedPlace(pEntry));
}

// Must come before any change to what the entry is sorted by.
void CServerBrowser::Unlist(const CServerEntry *pEntry)
{
	const int Place = SortedPlace(pEntry);
	// An entry that the filter kept out is not in the list; its place then holds another entry or
	// lies at the end.
	if(m_Sorted.has_index(Place) && m_Sorted[Place] == pEntry)
		m_Sorted.remove_index(Place);
}

bool CServerBrowser::IsFavorite(const NETADDR &Addr) const
{
	return std::ranges::find(m_Favorites, Addr) != m_Favorites.end();
}

void CServerBrowser::AddFavorite(const NETADDR &Addr)
{
	if(m_Favorites.size() == MAX_FAVORITES || IsFavorite(Addr))
		return;
	m_Favorites.add(Addr);
	// Marks the server in the current list as well, so that no refresh is needed to show it.
	if(CServerEntry *pEntry = Find(Addr))
		pEntry->m_Info.m_Favorite = true;
	PrintDebug("added fav, ", &Addr);
}

void CServerBrowser::RemoveFavorite(const NETADDR &Addr)
{
	const NETADDR *pFavorite = std::ranges::find(m_Favorites, Addr);
	if(pFavorite == m_Favorites.end())
		return;
	if(CServerEntry *pEntry = Find(Addr))
		pEntry->m_Info.m_Favorite = false;
	// Comes last because Addr may refer to an element of m_Favorites, which the removal would
	// change.
	m_Favorites.remove_index(static_cast<int>(pFavorite - m_Favorites.begin()));
}

void CServerBrowser::SaveCallback(IConfig *pConfig, void *pUserData)
{
	// Each favorite is saved as a console command that adds it again when the config is executed.
	for(const NETADDR &Favorite : static_cast<CServerBrowser *>(pUserData)->m_Favorites)
	{
		char aAddress[NET_ADDRESS_TEXT_SIZE];
		net_addr_str(&Favorite, aAddress, sizeof(aAddress));
		char aLine[128];
		str_format(aLine, sizeof(aLine), "add_favorite %s", aAddress);
		pConfig->WriteLine(aLine);
	}
}
