// The players whom the user has marked as friends. A friend without a name stands for a whole clan.
#pragma once

#include "engine/kernel.h"
#include "engine/shared/protocol.h"

struct CFriendInfo
{
	char m_aName[MAX_NAME_LENGTH] = "";
	char m_aClan[MAX_CLAN_LENGTH] = "";
};

class IFriends : public IInterface
{
public:
	static constexpr const char *INTERFACE_NAME = "friends";
	static constexpr int MAX_FRIENDS = 128;

	virtual void Init() = 0;

	virtual int NumFriends() const = 0;
	// Never null: the index wraps around, and an empty list gives an empty record.
	virtual const CFriendInfo *GetFriend(int Index) const = 0;
	// With PlayersOnly, being in a befriended clan is not enough.
	virtual bool IsFriend(const char *pName, const char *pClan, bool PlayersOnly) const = 0;

	virtual void AddFriend(const char *pName, const char *pClan) = 0;
	virtual void RemoveFriend(const char *pName, const char *pClan) = 0;
	virtual void RemoveFriend(int Index) = 0;
};
