/*
 * Datagrams are read until one unpacks, and FetchChunk then walks through its chunks by offset.
 * The walk begins only when the caller, having looked at the packet, calls Start. Chunk data
 * points into m_Packet, so it has to be used before the next ReceivePacket.
 */
#include "engine/shared/net_recv_unpacker.h"

#include "engine/shared/net_connection.h"

bool CNetRecvUnpacker::ReceivePacket(NETSOCKET Socket, NETADDR *pFrom)
{
	Clear();
	while(true)
	{
		const int Size = net_udp_recv(Socket, pFrom, m_aDatagram, sizeof(m_aDatagram));
		if(Size <= 0)
			return false;
		if(CNetBase::UnpackPacket(m_aDatagram, Size, &m_Packet) == 0)
			return true;
	}
}

CNetChunk CNetRecvUnpacker::ConnlessChunk(const NETADDR &From) const
{
	return {CNetChunk::CONNLESS_CLIENT_ID, From, NETSENDFLAG_CONNLESS, m_Packet.m_DataSize, m_Packet.m_aChunkData};
}

void CNetRecvUnpacker::Start(const NETADDR *pAddr, CNetConnection *pConnection, int ClientID)
{
	m_Valid = true;
	m_Addr = *pAddr;
	m_pConnection = pConnection;
	m_ClientID = ClientID;
	m_NextChunk = 0;
	m_NextOffset = 0;
}

int CNetRecvUnpacker::FetchChunk(CNetChunk *pChunk)
{
	CNetChunkHeader Header;
	while(const unsigned char *pData = ReadChunk(&Header))
	{
		const bool IsSequenced = m_pConnection && (Header.m_Flags & NET_CHUNKFLAG_VITAL);
		// A refused chunk is skipped without giving up the packet: chunks behind it that are not
		// vital still get through.
		if(!IsSequenced || m_pConnection->AcceptSequence(Header.m_Sequence))
		{
			*pChunk = {m_ClientID, m_Addr, 0, Header.m_Size, pData};
			return 1;
		}
	}
	Clear();
	return 0;
}

const unsigned char *CNetRecvUnpacker::ReadChunk(CNetChunkHeader *pHeader)
{
	if(!m_Valid || m_NextChunk >= m_Packet.m_NumChunks)
		return nullptr;

	const unsigned char *pNext = m_Packet.m_aChunkData + m_NextOffset;
	const unsigned char *pEnd = m_Packet.m_aChunkData + m_Packet.m_DataSize;
	// The test for the end comes first, because PackedSize reads a byte.
	if(pNext == pEnd || CNetChunkHeader::PackedSize(*pNext) > pEnd - pNext)
		return nullptr;

	const unsigned char *pData = pHeader->Unpack(pNext);
	// The chunk's size is the sender's claim. If it runs past the packet, FetchChunk drops
	// whatever is left.
	if(pHeader->m_Size > pEnd - pData)
		return nullptr;

	m_NextChunk++;
	m_NextOffset = static_cast<int>(pData + pHeader->m_Size - m_Packet.m_aChunkData);
	return pData;
}
