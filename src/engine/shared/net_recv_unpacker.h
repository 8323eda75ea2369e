// Holds the packet that an endpoint received last and hands out its chunks, the vital ones strictly in sequence.
#pragma once

#include "engine/shared/net_base.h"

class CNetConnection;

class CNetRecvUnpacker
{
public:
	// Replaces the packet by the next well-formed one that waits on the socket. False when there is none.
	bool ReceivePacket(NETSOCKET Socket, NETADDR *pFrom);
	CNetPacketConstruct &Packet() { return m_Packet; }

	// The payload of a connectionless packet.
	CNetChunk ConnlessChunk(const NETADDR &From) const;

	// Begins handing out the packet's chunks. Without a connection their sequences are not looked at.
	void Start(const NETADDR *pAddr, CNetConnection *pConnection, int ClientID);

	// 1 and the next acceptable chunk, or 0 when the packet is exhausted.
	int FetchChunk(CNetChunk *pChunk);

	// Drops the chunks that are left. The data of those already handed out stays valid.
	void Clear() { m_Valid = false; }

	bool Serves(const CNetConnection *pConnection) const { return m_Valid && m_pConnection == pConnection; }

private:
	// Returns the data of the next chunk, or null when there is none or it is cut short.
	const unsigned char *ReadChunk(CNetChunkHeader *pHeader);

	bool m_Valid = false;
	NETADDR m_Addr;
	CNetConnection *m_pConnection = nullptr;
	int m_ClientID = 0;
	int m_NextChunk = 0;
	int m_NextOffset = 0;
	CNetPacketConstruct m_Packet;
	unsigned char m_aDatagram[NET_MAX_PACKETSIZE];
};
