// Stand-ins for the two servers that a client only asks questions of: the master server with its list of game servers,
// and the version server. Clients know their ports, so each listens on a loopback address private to this process.
// Neither does anything except while it is polled.
#pragma once

#include "engine/shared/map_checker.h"
#include "engine/shared/protocol.h"
#include "peers/loopback.h"

#include <span>
#include <vector>

class CConnlessPeer
{
public:
	explicit CConnlessPeer(int Port);
	virtual ~CConnlessPeer();
	CConnlessPeer(const CConnlessPeer &) = delete;
	CConnlessPeer &operator=(const CConnlessPeer &) = delete;

	const NETADDR &Address() const { return m_Address; }
	// For "masters.cfg" and cl_version_server.
	std::string Host() const { return HostText(m_Address); }

	void Poll();
	int NumRequests() const { return m_NumRequests; }

protected:
	virtual void OnRequest(const CPacketMagic &Request, const NETADDR &Sender) = 0;
	// Spreads the records over as many packets as they need, and sends one even if there are none.
	void Reply(
		const NETADDR &Receiver, const CPacketMagic &Magic, std::span<const std::byte> Records, size_t RecordSize);

private:
	NETADDR m_Address;
	NETSOCKET m_Socket;
	int m_NumRequests = 0;
};

class CStandInMaster : public CConnlessPeer
{
public:
	CStandInMaster() : CConnlessPeer(MASTERSERVER_PORT) {}

	std::vector<NETADDR> m_Servers;

private:
	void OnRequest(const CPacketMagic &Request, const NETADDR &Sender) override;
};

class CStandInVersionServer : public CConnlessPeer
{
public:
	CStandInVersionServer() : CConnlessPeer(VERSIONSRV_PORT) {}

	void AddStandardMap(const std::string &Name, unsigned Crc, unsigned Size);

	std::array<unsigned char, 4> m_Version = VERSION_DATA;

private:
	void OnRequest(const CPacketMagic &Request, const NETADDR &Sender) override;

	std::vector<CMapVersion> m_StandardMaps;
};
