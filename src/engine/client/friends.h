// Keeps the friends in the order they were added, and stores them in the settings file as add_friend commands.
#pragma once

#include "engine/config.h"
#include "engine/console.h"
#include "engine/friends.h"

class CFriends : public IFriends
{
public:
	void Init() override;

	int NumFriends() const override { return m_NumFriends; }
	const CFriendInfo *GetFriend(int Index) const override;
	bool IsFriend(const char *pName, const char *pClan, bool PlayersOnly) const override;

	void AddFriend(const char *pName, const char *pClan) override;
	void RemoveFriend(const char *pName, const char *pClan) override;
	void RemoveFriend(int Index) override;

private:
	static void ConAddFriend(IConsole::IResult *pResult, void *pUserData);
	static void ConRemoveFriend(IConsole::IResult *pResult, void *pUserData);
	static void SaveCallback(IConfig *pConfig, void *pUserData);

	int Find(const char *pName, const char *pClan) const;

	CFriendInfo m_aFriends[MAX_FRIENDS];
	int m_NumFriends = 0;
};
