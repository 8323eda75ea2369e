// The client's end of the transport: one UDP socket that carries the connection to the game server and all
// connectionless traffic. Its owner calls Update every frame, and then Recv until that returns 0.
#pragma once

#include "engine/shared/net_base.h"
#include "engine/shared/net_connection.h"
#include "engine/shared/net_recv_unpacker.h"

class CNetClient
{
public:
	enum EState
	{
		STATE_OFFLINE,
		STATE_CONNECTING, // also a connection that has failed, until the next Update
		STATE_ONLINE,
	};

	~CNetClient();

	// False when no socket could be opened. No flags are defined.
	bool Open(NETADDR BindAddress, int Flags);

	// Has no effect: the socket lives as long as the endpoint.
	int Close() { return 0; }

	int Connect(const NETADDR *pAddr);
	int Disconnect(const char *pReason);

	// Runs the timers. A connection that has failed goes offline and leaves its reason as the error text.
	int Update();

	// 1 and the next chunk, or 0 when nothing is waiting.
	int Recv(CNetChunk *pChunk);

	// -1 for a chunk that is too big, or that overflowed the resend buffer and so ended the connection.
	int Send(const CNetChunk *pChunk);
	int Flush() { return m_Connection.Flush(); }

	EState State() const;

	// Whether the server has been silent for unusually long.
	bool GotProblems() const;

	const char *ErrorString() const { return m_Connection.ErrorString(); }
	void ResetErrorString() { m_Connection.SetError(""); }

	NETSOCKET Socket() const { return m_Socket; }

private:
	CNetConnection m_Connection;
	CNetRecvUnpacker m_RecvUnpacker;
	NETSOCKET m_Socket;
};
