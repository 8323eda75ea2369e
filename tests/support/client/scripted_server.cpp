/*
 * Runs a network server on a loopback socket and turns messages into byte strings and back.
 * Nothing arrives without Poll, which updates the network and sorts the chunks into two lists;
 * Received then searches one of them. To send, a packed header and the packed fields are joined
 * into one string.
 */
#include "support/client/scripted_server.h"

#include "base/log.h"
#include "engine/shared/protocol.h"
#include "engine/shared/variable_int.h"
#include "peers/loopback.h"

std::string PackInts(const std::vector<int> &Values)
{
	// Makes room for the longest form of each integer first, then cuts the string to the length
	// that Compress returned.
	std::string Bytes(Values.size() * CVariableInt::MAX_SIZE, '\0');
	Bytes.resize(CVariableInt::Compress(Values.data(), static_cast<int>(Values.size() * sizeof(int)), Bytes.data()));
	return Bytes;
}

std::string PackText(const std::string &Text)
{
	return Text + '\0';
}

static std::string SystemHeader(int MsgID)
{
	return PackInts({MessageHead(MsgID, true)});
}

CScriptedServer::CScriptedServer()
{
	const bool Opened = m_pNet->Open(LoopbackAddress(), CNetServer::MAX_SLOTS, CNetServer::MAX_SLOTS, 0);
	dbg_assert(Opened, "no socket for the scripted server");
	// The callbacks hold this object's address, so it must not be moved. Only the latest client id
	// is kept: a second client would get whatever is sent from then on.
	m_pNet->SetCallbacks(
		[](int ClientID, void *pUser) { static_cast<CScriptedServer *>(pUser)->m_ClientID = ClientID; },
		[](int, const char *, void *) {}, this);
}

NETADDR CScriptedServer::Address() const
{
	return BoundAddress(m_pNet->Socket());
}

std::string CScriptedServer::AddressText() const
{
	return ::AddressText(Address());
}

void CScriptedServer::Poll()
{
	m_pNet->Update();
	CNetChunk Chunk;
	while(m_pNet->Recv(&Chunk))
	{
		auto &List = Chunk.m_ClientID == CNetChunk::CONNLESS_CLIENT_ID ? m_ConnlessPayloads : m_Messages;
		List.emplace_back(static_cast<const char *>(Chunk.m_pData), Chunk.m_DataSize);
	}
}

void CScriptedServer::SendSystem(int MsgID, const std::string &Fields, bool Flush)
{
	Send(SystemHeader(MsgID) + Fields, Flush);
}

void CScriptedServer::SendGame(int MsgID, const std::string &Fields)
{
	Send(PackInts({MessageHead(MsgID, false)}) + Fields, true);
}

void CScriptedServer::Send(const std::string &Message, bool Flush)
{
	CNetChunk Chunk;
	Chunk.m_ClientID = m_ClientID;
	Chunk.m_Flags = NETSENDFLAG_VITAL | (Flush ? NETSENDFLAG_FLUSH : 0);
	Chunk.m_DataSize = static_cast<int>(Message.size());
	Chunk.m_pData = Message.data();
	m_pNet->Send(&Chunk);
}

std::vector<std::string> CScriptedServer::Received(int MsgID) const
{
	const std::string Header = SystemHeader(MsgID);
	std::vector<std::string> Found;
	for(const std::string &Message : m_Messages)
	{
		// The header is built just as for sending, so comparing the packed bytes is enough and no
		// message has to be unpacked.
		if(Message.starts_with(Header))
			Found.push_back(Message.substr(Header.size()));
	}
	return Found;
}
