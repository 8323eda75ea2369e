// The server's end of the transport: one UDP socket serving a few connections, connectionless traffic and a ban
// list. Its owner calls Update regularly, and then Recv until that returns 0. A client's id is its slot.
#pragma once

#include "engine/shared/net_ban_list.h"
#include "engine/shared/net_base.h"
#include "engine/shared/net_connection.h"
#include "engine/shared/net_recv_unpacker.h"

class CNetServer
{
public:
	static constexpr int MAX_SLOTS = 16;

	using CBanInfo = CNetBanList::CBanInfo;
	using FNewClient = void (*)(int ClientID, void *pUser);
	using FDelClient = void (*)(int ClientID, const char *pReason, void *pUser);

	~CNetServer();

	// False when no socket could be opened. Both limits are clamped to 1..MAX_SLOTS. No flags are defined.
	bool Open(NETADDR BindAddress, int MaxClients, int MaxClientsPerIP, int Flags);

	// Has no effect: the socket lives as long as the endpoint.
	int Close() { return 0; }

	void SetCallbacks(FNewClient pfnNewClient, FDelClient pfnDelClient, void *pUser);
	void SetMaxClientsPerIP(int Max);

	// Runs the timers, drops the clients whose connection has failed and lifts the bans that have run out.
	int Update();

	// 1 and the next chunk, or 0 when there is nothing to hand out for now.
	int Recv(CNetChunk *pChunk);

	// -1 for a chunk that is too big, or that overflowed the resend buffer and so dropped the client.
	int Send(const CNetChunk *pChunk);

	int Drop(int ClientID, const char *pReason);

	// Bans a host, for life when Seconds is 0, and drops its clients. -1 when the list is full.
	int BanAdd(NETADDR Addr, int Seconds, const char *pReason);

	// -1 when the host is not banned.
	int BanRemove(NETADDR Addr);

	// Bans are listed in order of expiry. BanGet gives 1, or 0 when there is no such index.
	int BanNum() const { return m_Bans.Num(); }
	int BanGet(int Index, CBanInfo *pInfo) const;

	NETSOCKET Socket() const { return m_Socket; }

private:
	CNetConnection &Slot(int ClientID);
	int FindClient(const NETADDR &Addr) const;
	bool IsFromHost(int ClientID, const NETADDR &Addr) const;
	int NumClientsFromHost(const NETADDR &Addr) const;

	void Refuse(const NETADDR &Addr, const char *pReason) const;
	bool RefuseIfBanned(const NETADDR &Addr) const;
	bool RefuseIfHostIsFull(const NETADDR &Addr) const;
	void Admit(const CNetPacketConstruct &Connect, const NETADDR &From);

	NETSOCKET m_Socket;
	CNetConnection m_aSlots[MAX_SLOTS];
	int m_MaxClients = 0;
	int m_MaxClientsPerIP = 1;
	CNetBanList m_Bans;
	FNewClient m_pfnNewClient = nullptr;
	FDelClient m_pfnDelClient = nullptr;
	void *m_pCallbackUser = nullptr;
	CNetRecvUnpacker m_RecvUnpacker;
};
