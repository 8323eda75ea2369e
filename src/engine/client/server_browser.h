// Builds the server list. A refresh collects addresses, asks a limited number of servers at a time for their info,
// and times the replies.
//
// The sorted list is always up to date. A reply moves only its own server in it, so that thousands of replies do not
// cost a sort each; the whole list is sorted only when the settings change.
#pragma once

#include "base/tl/array.h"
#include "engine/client/server_filter.h"
#include "engine/server_browser.h"
#include "engine/shared/heap.h"

class CNetClient;
class IConfig;
class IConsole;
class IFriends;
class IMasterServer;

class CServerBrowser : public IServerBrowser
{
public:
	static constexpr int MAX_FAVORITES = 256;

	// Where Set's news comes from.
	enum
	{
		SET_MASTER_ADD = 1,
		SET_FAVORITE_ADD = 2,
		SET_INFO = 3,
	};

	void SetBaseInfo(CNetClient *pNetClient, const char *pNetVersion);
	// Once per frame. Forcing is needed after changes that CServerFilter::Hash does not cover.
	void Update(bool ForceResort);
	// The token and the info count only with SET_INFO.
	void Set(const NETADDR &Addr, int Kind, int Token, const CServerInfo *pInfo);
	// Asks any server for its info, without listing it.
	void Request(const NETADDR &Addr) const;

	void Refresh(int Type) override;
	bool IsRefreshing() const override { return m_pFirstQueued != nullptr; }
	bool IsRefreshingMasters() const override;
	int LoadingProgression() const override;

	int NumServers() const override { return m_Servers.size(); }
	int NumSortedServers() const override { return m_Sorted.size(); }
	const CServerInfo *SortedGet(int Index) const override;

	bool IsFavorite(const NETADDR &Addr) const override;
	void AddFavorite(const NETADDR &Addr) override;
	void RemoveFavorite(const NETADDR &Addr) override;

private:
	static constexpr int BUCKET_BITS = 12;

	struct CServerEntry
	{
		int64_t m_RequestTime = 0; // 0 until its info is requested
		bool m_GotInfo = false;
		CServerInfo m_Info;

		CServerEntry *m_pNextInBucket = nullptr;
		CServerEntry *m_pPrevQueued = nullptr;
		CServerEntry *m_pNextQueued = nullptr;
	};

	CServerEntry *Find(const NETADDR &Addr) const;
	CServerEntry *Add(const NETADDR &Addr);
	void AddToBeAsked(const NETADDR &Addr);
	void TakeReply(const NETADDR &Addr, const CServerInfo &Info);
	static void SetInfo(CServerEntry *pEntry, const CServerInfo &Info);
	static unsigned BucketOf(const NETADDR &Addr);

	void Enqueue(CServerEntry *pEntry);
	void Dequeue(CServerEntry *pEntry);
	void BroadcastOnLan();
	void RequestMasterLists();
	void DropTimedOutRequests();
	void SendRequests();

	void Sort();
	void SortIfOutdated();
	bool Precedes(const CServerEntry *pA, const CServerEntry *pB) const;
	int SortedPlace(const CServerEntry *pEntry) const;
	void List(CServerEntry *pEntry);
	void Unlist(const CServerEntry *pEntry);

	void PrintDebug(const char *pText, const NETADDR *pAddr = nullptr) const;
	static void SaveCallback(IConfig *pConfig, void *pUserData);

	CNetClient *m_pNetClient = nullptr;
	IMasterServer *m_pMasterServer = nullptr;
	IConsole *m_pConsole = nullptr;
	IFriends *m_pFriends = nullptr;
	char m_aNetVersion[128] = "";

	CHeap m_Heap;
	array<CServerEntry *> m_Servers; // in the order they were added
	CServerEntry *m_apBuckets[1 << BUCKET_BITS] = {};

	// Always ascending; SortedGet reads it backwards for the reverse order.
	array<CServerEntry *> m_Sorted;
	CServerFilter m_Filter;
	int m_NumFriendsAtSort = 0;

	// The entries that await a request or a reply, oldest first.
	CServerEntry *m_pFirstQueued = nullptr;
	CServerEntry *m_pLastQueued = nullptr;
	int m_NumQueued = 0;

	array<NETADDR> m_Favorites;

	int m_RefreshType = TYPE_INTERNET;
	unsigned char m_Token = 1; // tells this refresh's replies from those of earlier ones
	bool m_NeedMasterLists = false;
	int64_t m_BroadcastTime = 0;
};
