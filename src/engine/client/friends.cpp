/*
 * Holds a bounded list of name and clan pairs without duplicates, edited through the interface or
 * by console commands. Init hooks the list up to the console and the settings, where either
 * service may be absent. Saving writes one command per friend, and running those commands again
 * rebuilds the list in the same order.
 */
#include "engine/client/friends.h"

#include "base/str.h"
#include "engine/shared/quote.h"

#include <algorithm>

void CFriends::Init()
{
	if(IConfig *pConfig = Kernel()->RequestInterface<IConfig>())
		pConfig->RegisterCallback(SaveCallback, this);

	if(IConsole *pConsole = Kernel()->RequestInterface<IConsole>())
	{
		pConsole->Register("add_friend", "ss", CONFLAG_CLIENT, ConAddFriend, this, "Add a friend");
		pConsole->Register("remove_Friend", "ss", CONFLAG_CLIENT, ConRemoveFriend, this, "Remove a friend");
	}
}

const CFriendInfo *CFriends::GetFriend(int Index) const
{
	// Never null. With three friends, index 4 wraps to 1 and -1 gives the first; with none, the
	// first entry is returned, which is blank.
	return &m_aFriends[m_NumFriends > 0 ? std::max(Index % m_NumFriends, 0) : 0];
}

bool CFriends::IsFriend(const char *pName, const char *pClan, bool PlayersOnly) const
{
	// An entry without a name stands for its whole clan. Players without a clan cannot match that
	// way, since AddFriend refuses an entirely empty entry.
	return Find(pName, pClan) >= 0 || (!PlayersOnly && Find("", pClan) >= 0);
}

void CFriends::AddFriend(const char *pName, const char *pClan)
{
	// Cut first: a long name would otherwise never be found as a duplicate of its stored form.
	CFriendInfo Friend;
	str_copy(Friend.m_aName, pName);
	str_copy(Friend.m_aClan, pClan);

	const bool IsEmpty = !Friend.m_aName[0] && !Friend.m_aClan[0];
	if(m_NumFriends < MAX_FRIENDS && !IsEmpty && Find(Friend.m_aName, Friend.m_aClan) < 0)
		m_aFriends[m_NumFriends++] = Friend;
}

void CFriends::RemoveFriend(const char *pName, const char *pClan)
{
	// A failed search gives -1, which the overload ignores.
	RemoveFriend(Find(pName, pClan));
}

void CFriends::RemoveFriend(int Index)
{
	if(Index < 0 || Index >= m_NumFriends)
		return;
	std::move(m_aFriends + Index + 1, m_aFriends + m_NumFriends, m_aFriends + Index);
	// Clears the vacated last entry, so that GetFriend has a blank one to return when the list
	// runs empty.
	m_aFriends[--m_NumFriends] = {};
}

int CFriends::Find(const char *pName, const char *pClan) const
{
	for(int i = 0; i < m_NumFriends; i++)
	{
		if(str_comp(m_aFriends[i].m_aClan, pClan) == 0 && str_comp(m_aFriends[i].m_aName, pName) == 0)
			return i;
	}
	return -1;
}

void CFriends::ConAddFriend(IConsole::IResult *pResult, void *pUserData)
{
	static_cast<CFriends *>(pUserData)->AddFriend(pResult->GetString(0), pResult->GetString(1));
}

void CFriends::ConRemoveFriend(IConsole::IResult *pResult, void *pUserData)
{
	static_cast<CFriends *>(pUserData)->RemoveFriend(pResult->GetString(0), pResult->GetString(1));
}

void CFriends::SaveCallback(IConfig *pConfig, void *pUserData)
{
	const CFriends *pSelf = static_cast<CFriends *>(pUserData);
	for(int i = 0; i < pSelf->m_NumFriends; i++)
	{
		char aLine[128] = "add_friend ";
		// Quoted so that a space inside a name does not split it into two arguments.
		AppendQuoted(aLine, sizeof(aLine), pSelf->m_aFriends[i].m_aName);
		str_append(aLine, " ");
		AppendQuoted(aLine, sizeof(aLine), pSelf->m_aFriends[i].m_aClan);
		pConfig->WriteLine(aLine);
	}
}
