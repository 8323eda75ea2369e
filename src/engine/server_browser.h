// The list of game servers from the master servers, the local network or the favourites, filtered and sorted by the
// br_ settings.
#pragma once

#include "base/net.h"
#include "base/str.h"
#include "engine/kernel.h"
#include "engine/shared/protocol.h"

struct CServerInfo
{
	static constexpr int MAX_LATENCY = 999;

	struct CClient
	{
		char m_aName[MAX_NAME_LENGTH] = "";
		char m_aClan[MAX_CLAN_LENGTH] = "";
		int m_Country = 0; // as IGameClient::GetCountryIndex gives it
		int m_Score = 0;
		bool m_Player = false; // not a spectator
	};

	int m_SortedIndex = 0; // where IServerBrowser::SortedGet last found it
	int m_ServerIndex = 0;
	NETADDR m_NetAddr = {};
	int m_QuickSearchHit = 0; // IServerBrowser::QUICK_ bits

	int m_MaxClients = 0;
	int m_NumClients = 0;
	int m_MaxPlayers = 0;
	int m_NumPlayers = 0;
	int m_Flags = 0; // SERVER_FLAG_ bits
	bool m_Favorite = false;
	int m_Latency = 0; // in milliseconds; MAX_LATENCY until it is measured

	char m_aGameType[16] = "";
	char m_aName[64] = "";
	char m_aMap[32] = "";
	char m_aVersion[32] = "";
	char m_aAddress[48] = "";

	CClient m_aClients[MAX_CLIENTS]; // players before spectators, then the highest score first
};

inline bool IsStandardGameType(const char *pGameType)
{
	return str_comp(pGameType, "DM") == 0 || str_comp(pGameType, "TDM") == 0 || str_comp(pGameType, "CTF") == 0;
}

class IServerBrowser : public IInterface
{
public:
	static constexpr const char *INTERFACE_NAME = "serverbrowser";

	enum
	{
		TYPE_INTERNET,
		TYPE_LAN,
		TYPE_FAVORITES,
	};

	// The values of br_sort.
	enum
	{
		SORT_NAME,
		SORT_PING,
		SORT_MAP,
		SORT_GAMETYPE,
		SORT_NUMPLAYERS,
	};

	// Where br_filter_string was found.
	enum
	{
		QUICK_SERVERNAME = 1,
		QUICK_PLAYER = 2,
		QUICK_MAPNAME = 4,
	};

	// Starts over with an empty list. Every CServerInfo handed out before is gone.
	virtual void Refresh(int Type) = 0;
	virtual bool IsRefreshing() const = 0;
	virtual bool IsRefreshingMasters() const = 0;
	// In percent.
	virtual int LoadingProgression() const = 0;

	virtual int NumServers() const = 0;
	virtual int NumSortedServers() const = 0;
	// Null when the index is out of range.
	virtual const CServerInfo *SortedGet(int Index) const = 0;

	virtual bool IsFavorite(const NETADDR &Addr) const = 0;
	virtual void AddFavorite(const NETADDR &Addr) = 0;
	virtual void RemoveFavorite(const NETADDR &Addr) = 0;
};
