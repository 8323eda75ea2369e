// A game server with no will of its own, for one client: it accepts the connection, keeps what it is sent, and says
// exactly what the test tells it to, however wrong.
#pragma once

#include "engine/shared/network_server.h"

#include <memory>
#include <string>
#include <vector>

// Integers as a message holds them.
std::string PackInts(const std::vector<int> &Values);
// A text as a message holds it.
std::string PackText(const std::string &Text);

class CScriptedServer
{
public:
	CScriptedServer();

	NETADDR Address() const;
	std::string AddressText() const;
	void Poll();

	// Vital. Messages that are not flushed share a datagram with the next.
	void SendSystem(int MsgID, const std::string &Fields = "", bool Flush = true);
	void SendGame(int MsgID, const std::string &Fields = "");

	// The fields of each such system message from the client, oldest first.
	std::vector<std::string> Received(int MsgID) const;

	std::vector<std::string> m_Messages; // whole
	std::vector<std::string> m_ConnlessPayloads;

private:
	void Send(const std::string &Message, bool Flush);

	std::unique_ptr<CNetServer> m_pNet = std::make_unique<CNetServer>();
	int m_ClientID = 0;
};
