// Which servers the browser lists, and in which order. It holds a copy of the br_ settings, so that a sorted list stays
// consistent with it while the player changes them.
#pragma once

#include "engine/shared/config.h"

#include <cstdint>

class IFriends;
struct CServerInfo;

class CServerFilter
{
public:
	static CServerFilter FromSettings();
	bool operator==(const CServerFilter &) const = default;

	// Covers every setting but the three texts.
	uint32_t Hash() const;

	// Also notes in the record where the quick search has hit.
	bool Passes(CServerInfo *pInfo, const IFriends *pFriends, const char *pNetVersion) const;

	// Orders by the chosen column, ascending: negative, 0 or positive.
	int Compare(const CServerInfo &A, const CServerInfo &B) const;
	bool SortsByName() const;
	bool IsReversed() const { return m_Reversed; }

private:
	bool PassesPopulation(const CServerInfo &Info) const;
	bool PassesSwitches(const CServerInfo &Info, const char *pNetVersion) const;
	int QuickSearch(const CServerInfo &Info) const;

	int m_Sort = 0;
	bool m_Reversed = false;

	bool m_HideEmpty = false;
	bool m_HideFull = false;
	bool m_CountPlayersOnly = false;
	bool m_FriendsOnly = false;
	bool m_HidePassword = false;
	bool m_CompatibleOnly = false;
	bool m_StandardGameTypeOnly = false;
	bool m_StandardMapOnly = false;
	int m_MaxPing = 0;

	char m_aAddress[sizeof(g_Config.m_BrFilterServeraddress)] = "";
	char m_aGameType[sizeof(g_Config.m_BrFilterGametype)] = "";
	char m_aQuickSearch[sizeof(g_Config.m_BrFilterString)] = "";
};
