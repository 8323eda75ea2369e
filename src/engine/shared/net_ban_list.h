// The hosts that a server endpoint refuses. Every received packet is looked up here, so the bans are hashed by
// address; they are also kept in order of expiry, so that only the first needs to be compared with the clock.
// Ports are ignored throughout.
#pragma once

#include "base/net.h"

#include <cstdint>

class CNetBanList
{
public:
	static constexpr int MAX_BANS = 1024;
	static constexpr int64_t NEVER = -1;

	struct CBanInfo
	{
		NETADDR m_Addr;
		int64_t m_Expires = NEVER; // seconds since 1970
		char m_aReason[128] = "";
	};

	CNetBanList() { Clear(); }
	CNetBanList(const CNetBanList &) = delete;
	CNetBanList &operator=(const CNetBanList &) = delete;

	void Clear();

	// A host that is banned already only gets the new expiry. False when the list is full.
	bool Add(const NETADDR &Addr, int64_t Expires, const char *pReason);
	bool Remove(const NETADDR &Addr);
	void RemoveExpired(int64_t Now);

	// Null when there is no such ban. Indexes count from the ban that expires first.
	const CBanInfo *Find(const NETADDR &Addr) const;
	const CBanInfo *Get(int Index) const;
	int Num() const { return m_NumBans; }

	static NETADDR WithoutPort(NETADDR Addr)
	{
		Addr.m_Port = 0;
		return Addr;
	}

private:
	static constexpr int NUM_BUCKETS = 256;

	struct CBan
	{
		CBanInfo m_Info;
		CBan *m_pNext = nullptr; // in the active or the free list
		CBan *m_pBucketNext = nullptr;
	};

	static int Bucket(const NETADDR &Addr);
	CBan *FindBan(const NETADDR &Addr) const;
	void Link(CBan *pBan);
	void Unlink(CBan *pBan);

	CBan m_aPool[MAX_BANS];
	CBan *m_apBuckets[NUM_BUCKETS];
	CBan *m_pFirstFree = nullptr;
	CBan *m_pFirstActive = nullptr;
	int m_NumBans = 0;
};
