// A bare UDP socket on the loopback interface, for speaking to an endpoint byte by byte.
#pragma once

#include "base/net.h"
#include "peers/loopback.h"

#include <optional>
#include <string>

class CLoopbackSocket
{
public:
	static constexpr int PATIENCE_MS = 5000; // for a datagram that is expected

	CLoopbackSocket() : m_Socket(net_udp_create(LoopbackAddress())) {}
	~CLoopbackSocket() { net_udp_close(m_Socket); }
	CLoopbackSocket(const CLoopbackSocket &) = delete;
	CLoopbackSocket &operator=(const CLoopbackSocket &) = delete;

	NETSOCKET Socket() const { return m_Socket; }
	NETADDR Address() const { return BoundAddress(m_Socket); }

	void Send(const NETADDR &To, const std::string &Datagram) const;

	// The next datagram, if one comes within that much real time.
	std::optional<std::string> Receive(int WaitMilliseconds = PATIENCE_MS, NETADDR *pFrom = nullptr) const;

private:
	NETSOCKET m_Socket;
};
