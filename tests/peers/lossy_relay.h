// A bad network between clients and one server, on the loopback interface. Clients connect to the relay's address
// instead of the server's, and datagrams are dropped, duplicated, delayed and reordered in both directions. The same
// seed and traffic give the same misfortunes. Delays follow time_get(), so a fake clock drives them too.
#pragma once

#include "peers/loopback_socket.h"

#include <cstdint>
#include <list>
#include <map>
#include <random>
#include <string>

class CLossyRelay
{
public:
	struct CConditions
	{
		// Chances per datagram, from 0 to 1.
		double m_Drop = 0;
		double m_Duplicate = 0;
		double m_Reorder = 0;

		int m_DelayMs = 0; // each way
		int m_ReorderDelayMs = 50; // on top, for a datagram that is to be overtaken
	};

	struct CCounts
	{
		int m_Delivered = 0;
		int m_Dropped = 0;
		int m_Duplicated = 0;
		int m_Reordered = 0;
	};

	CLossyRelay(const NETADDR &Server, const CConditions &Conditions, unsigned Seed = 1);

	NETADDR Address() const { return m_Front.Address(); }
	void SetConditions(const CConditions &Conditions) { m_Conditions = Conditions; }
	const CCounts &Counts() const { return m_Counts; }

	// Takes in what has arrived and passes on what is due. Never blocks.
	void Poll();

private:
	// Each client speaks to the server from a socket of its own, so that the server can tell them apart.
	struct CRoute
	{
		NETADDR m_Client;
		CLoopbackSocket m_Back;
	};

	struct CDatagram
	{
		const CLoopbackSocket *m_pVia;
		NETADDR m_To;
		std::string m_Bytes;
	};

	CRoute &RouteOf(const NETADDR &Client);
	bool Happens(double Chance, int *pCount);
	void Take(const CDatagram &Datagram);

	NETADDR m_Server;
	CConditions m_Conditions;
	std::mt19937 m_Random;
	CLoopbackSocket m_Front;
	std::list<CRoute> m_Routes;
	std::multimap<int64_t, CDatagram> m_InFlight; // by the time they are due
	CCounts m_Counts;
};
