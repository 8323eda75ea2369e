/*
 * Fills the list from the headers of the ghost files and has the ghost component load or unload a
 * run when its entry is switched. Populate scans the folder through a callback, then marks the
 * player's fastest entry with OWN_ID and loads it. An entry and its loaded run share an ID, by
 * which Unload finds the run.
 */
#include "game/client/components/ghost_list.h"

#include "base/str.h"
#include "engine/shared/config.h"
#include "engine/storage.h"
#include "game/client/components/ghost.h"

namespace
{
struct CListing
{
	sorted_array<CGhostList::CGhostItem> *m_pItems;
	const CGhost *m_pGhost;
};
} // namespace

bool CGhostList::CGhostItem::IsOwn() const
{
	return m_ID == CGhost::OWN_ID;
}

int CGhostList::GhostlistFetchCallback(const char *pName, int IsDir, int, void *pUser)
{
	const auto *pListing = static_cast<const CListing *>(pUser);
	IGhostRecorder::CGhostHeader Header;
	if(IsDir || !str_ends_with(pName, ".gho") || !pListing->m_pGhost->GetInfo(pName, &Header) || Header.m_Time <= 0.0f)
		return 0;

	// IDs count up from 0 in the order of the files and stay with their entries while sorting
	// moves these, so an ID is no index.
	CGhostItem Item = {.m_Time = Header.m_Time, .m_ID = pListing->m_pItems->size()};
	str_copy(Item.m_aFilename, pName);
	str_copy(Item.m_aPlayer, Header.m_aOwner);
	pListing->m_pItems->add(Item);
	return 0;
}

void CGhostList::Populate(IStorage *pStorage, CGhost *pGhost)
{
	m_aItems.clear();
	// Ghosts are read from the save path only, so a name from any other path could at most list one of them twice.
	CListing Listing = {&m_aItems, pGhost};
	pStorage->ListDirectory(IStorage::TYPE_SAVE, "ghosts", GhostlistFetchCallback, &Listing);

	// The items are sorted by time, so the first match is the player's fastest run.
	CGhostItem *pBest = std::ranges::find_if(
		m_aItems, [](const CGhostItem &Item) { return str_comp(Item.m_aPlayer, g_Config.m_PlayerName) == 0; });
	if(pBest == m_aItems.end())
		return;
	// This comes before loading, because Load takes over the best time only for OWN_ID.
	pBest->m_ID = CGhost::OWN_ID;
	pBest->m_Active = pGhost->Load(pBest->m_aFilename, pBest->m_ID);
}

const CGhostList::CGhostItem *CGhostList::OwnGhost() const
{
	const CGhostItem *pOwn = std::ranges::find_if(m_aItems, &CGhostItem::IsOwn);
	return pOwn == m_aItems.end() ? nullptr : pOwn;
}

void CGhostList::Toggle(int Index, CGhost *pGhost)
{
	if(!m_aItems.has_index(Index))
		return;
	CGhostItem &Item = m_aItems[Index];
	if(Item.m_Active)
		pGhost->Unload(Item.m_ID);
	// The right side still reads the old flag, and a failed load leaves the entry inactive.
	Item.m_Active = !Item.m_Active && pGhost->Load(Item.m_aFilename, Item.m_ID);
}

void CGhostList::SetOwnGhost(const char *pFilename, float Time)
{
	if(const CGhostItem *pOld = OwnGhost())
		m_aItems.remove_index(static_cast<int>(pOld - m_aItems.begin()));

	CGhostItem Item = {.m_Time = Time, .m_Active = true, .m_ID = CGhost::OWN_ID};
	str_copy(Item.m_aFilename, pFilename);
	str_copy(Item.m_aPlayer, g_Config.m_PlayerName);
	m_aItems.add(Item);
}
