/*
 * Keeps bans in a fixed pool and moves the entries between lists. A ban in force is in a hash
 * bucket and in the active list, sorted by expiry; an unused entry is in the free list. Link and
 * Unlink change bucket, active list and count together.
 */
#include "engine/shared/net_ban_list.h"

#include "base/log.h"
#include "base/str.h"

#include <algorithm>
#include <iterator>
#include <numeric>
#include <utility>

// NEVER is -1 and would compare as the earliest time, so it is handled apart: 100 comes before
// NEVER, NEVER before nothing.
static bool ExpiresBefore(const CNetBanList::CBanInfo &Ban, int64_t Time)
{
	return Ban.m_Expires != CNetBanList::NEVER && (Time == CNetBanList::NEVER || Ban.m_Expires < Time);
}

void CNetBanList::Clear()
{
	std::ranges::fill(m_apBuckets, nullptr);
	m_pFirstActive = nullptr;
	m_pFirstFree = nullptr;
	for(CBan &Ban : m_aPool)
		Ban.m_pNext = std::exchange(m_pFirstFree, &Ban);
	m_NumBans = 0;
}

bool CNetBanList::Add(const NETADDR &Addr, int64_t Expires, const char *pReason)
{
	CBan *pBan = FindBan(Addr);
	// The ban's place depends on its expiry, so it leaves the lists before m_Expires changes.
	if(pBan)
		Unlink(pBan);
	else if(m_pFirstFree)
	{
		pBan = std::exchange(m_pFirstFree, m_pFirstFree->m_pNext);
		pBan->m_Info.m_Addr = WithoutPort(Addr);
		str_copy(pBan->m_Info.m_aReason, pReason);
	}
	else
		return false;

	pBan->m_Info.m_Expires = Expires;
	Link(pBan);
	return true;
}

bool CNetBanList::Remove(const NETADDR &Addr)
{
	CBan *pBan = FindBan(Addr);
	if(!pBan)
		return false;

	char aAddr[NET_ADDRESS_TEXT_SIZE];
	net_addr_str(&pBan->m_Info.m_Addr, aAddr, sizeof(aAddr));
	dbg_msg("netserver", "removing ban on %s", aAddr);
	Unlink(pBan);
	pBan->m_pNext = std::exchange(m_pFirstFree, pBan);
	return true;
}

void CNetBanList::RemoveExpired(int64_t Now)
{
	// The first ban still in force ends the loop. One that expires exactly at Now stays.
	while(m_pFirstActive && ExpiresBefore(m_pFirstActive->m_Info, Now))
		Remove(m_pFirstActive->m_Info.m_Addr);
}

const CNetBanList::CBanInfo *CNetBanList::Find(const NETADDR &Addr) const
{
	const CBan *pBan = FindBan(Addr);
	return pBan ? &pBan->m_Info : nullptr;
}

const CNetBanList::CBanInfo *CNetBanList::Get(int Index) const
{
	if(Index < 0 || Index >= m_NumBans)
		return nullptr;

	const CBan *pBan = m_pFirstActive;
	while(Index-- > 0)
		pBan = pBan->m_pNext;
	return &pBan->m_Info;
}

int CNetBanList::Bucket(const NETADDR &Addr)
{
	// The port isn't summed, so a host has the same bucket whatever its port.
	return std::accumulate(std::begin(Addr.m_aAddress), std::end(Addr.m_aAddress), 0) % NUM_BUCKETS;
}

CNetBanList::CBan *CNetBanList::FindBan(const NETADDR &Addr) const
{
	CBan *pBan = m_apBuckets[Bucket(Addr)];
	while(pBan && pBan->m_Info.m_Addr != WithoutPort(Addr))
		pBan = pBan->m_pBucketNext;
	return pBan;
}

void CNetBanList::Link(CBan *pBan)
{
	pBan->m_pBucketNext = std::exchange(m_apBuckets[Bucket(pBan->m_Info.m_Addr)], pBan);

	CBan **ppLink = &m_pFirstActive;
	// Equal expiries keep their order of arrival: with 100, 200 and NEVER listed, a new 200 goes
	// just before NEVER.
	while(*ppLink && !ExpiresBefore(pBan->m_Info, (*ppLink)->m_Info.m_Expires))
		ppLink = &(*ppLink)->m_pNext;
	pBan->m_pNext = std::exchange(*ppLink, pBan);
	m_NumBans++;
}

void CNetBanList::Unlink(CBan *pBan)
{
	// Following the links themselves spares a special case for the head. The ban must be in the
	// list, as the end isn't checked.
	const auto UnlinkFrom = [pBan](CBan **ppLink, CBan *CBan::*pNext) {
		while(*ppLink != pBan)
			ppLink = &((*ppLink)->*pNext);
		*ppLink = pBan->*pNext;
	};
	UnlinkFrom(&m_apBuckets[Bucket(pBan->m_Info.m_Addr)], &CBan::m_pBucketNext);
	UnlinkFrom(&m_pFirstActive, &CBan::m_pNext);
	m_NumBans--;
}
