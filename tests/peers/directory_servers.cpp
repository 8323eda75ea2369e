/*
 * Answers a client's connectionless requests from lists that a test fills in. Poll drains the
 * socket, keeps packets that hold exactly one magic, and passes them to the subclass, which picks
 * an answer and hands its records to Reply. The records go out as they lie in memory, so their
 * structs have to match the wire format.
 */
#include "peers/directory_servers.h"

#include "base/log.h"
#include "engine/shared/net_base.h"

#include <algorithm>

namespace
{
// Made of bytes alone, so it has no padding and no byte order of its own.
struct CListedServer
{
	uint8_t m_aAddress[16];
	uint8_t m_aPort[2];
};

CListedServer ListEntry(const NETADDR &Address)
{
	constexpr int IPV4_OFFSET = 12;
	// Starts as the prefix of an IPv4-mapped IPv6 address: ten zero bytes and two of 0xff, with
	// the IPv4 bytes to follow from 12. An IPv6 address overwrites all sixteen.
	CListedServer Entry = {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff}, {}};
	const int Offset = Address.m_Type == NET_TYPE_IPV4 ? IPV4_OFFSET : 0;
	std::copy_n(Address.m_aAddress, sizeof(Entry.m_aAddress) - Offset, Entry.m_aAddress + Offset);
	// High byte first: port 8303 becomes 0x20, 0x6f.
	Entry.m_aPort[0] = Address.m_Port >> 8;
	Entry.m_aPort[1] = Address.m_Port & 0xff;
	return Entry;
}
} // namespace

CConnlessPeer::CConnlessPeer(int Port) : m_Address(PrivateLoopbackAddress(Port)), m_Socket(net_udp_create(m_Address))
{
	dbg_assert(m_Socket.m_Type != 0, "the stand-in's port is taken");
}

CConnlessPeer::~CConnlessPeer()
{
	net_udp_close(m_Socket);
}

void CConnlessPeer::Poll()
{
	unsigned char aDatagram[NET_MAX_PACKETSIZE];
	NETADDR Sender;
	for(int Size; (Size = net_udp_recv(m_Socket, &Sender, aDatagram, sizeof(aDatagram))) > 0;)
	{
		CNetPacketConstruct Packet;
		CPacketMagic Request;
		// The exact size also guarantees that the copy below fills the whole magic and reads
		// nothing beyond the data.
		if(CNetBase::UnpackPacket(aDatagram, Size, &Packet) != 0 || !(Packet.m_Flags & NET_PACKETFLAG_CONNLESS) ||
			Packet.m_DataSize != std::ssize(Request))
			continue;

		std::copy_n(Packet.m_aChunkData, Request.size(), Request.begin());
		// Counts requests that the subclass goes on to ignore, too.
		m_NumRequests++;
		OnRequest(Request, Sender);
	}
}

void CConnlessPeer::Reply(
	const NETADDR &Receiver, const CPacketMagic &Magic, std::span<const std::byte> Records, size_t RecordSize)
{
	constexpr size_t RECORDS_PER_PACKET = 75;
	do
	{
		// Cuts only between records, given that Records holds whole ones: 160 of them go out as
		// 75, 75 and 10.
		const size_t Size = std::min(Records.size(), RECORDS_PER_PACKET * RecordSize);
		std::string Payload(Magic.begin(), Magic.end());
		Payload.append(reinterpret_cast<const char *>(Records.data()), Size);
		CNetBase::SendPacketConnless(m_Socket, &Receiver, Payload.data(), Payload.size());
		Records = Records.subspan(Size);
	} while(!Records.empty());
}

void CStandInMaster::OnRequest(const CPacketMagic &Request, const NETADDR &Sender)
{
	if(Request != SERVERBROWSE_GETLIST)
		return;
	std::vector<CListedServer> Entries(m_Servers.size());
	std::ranges::transform(m_Servers, Entries.begin(), ListEntry);
	Reply(Sender, SERVERBROWSE_LIST, std::as_bytes(std::span(Entries)), sizeof(CListedServer));
}

void CStandInVersionServer::AddStandardMap(const std::string &Name, unsigned Crc, unsigned Size)
{
	CMapVersion &Record = m_StandardMaps.emplace_back();
	// Cuts the name at the size of the field and adds no terminator of its own.
	Name.copy(Record.m_aName, sizeof(Record.m_aName));
	Record.m_Crc.Set(Crc);
	Record.m_Size.Set(Size);
}

void CStandInVersionServer::OnRequest(const CPacketMagic &Request, const NETADDR &Sender)
{
	if(Request == VERSIONSRV_GETVERSION)
		Reply(Sender, VERSIONSRV_VERSION, std::as_bytes(std::span(m_Version)), m_Version.size());
	else if(Request == VERSIONSRV_GETMAPLIST)
		Reply(Sender, VERSIONSRV_MAPLIST, std::as_bytes(std::span(m_StandardMaps)), sizeof(CMapVersion));
}
