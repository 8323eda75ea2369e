/*
 * Passes datagrams between clients and a server by way of a queue sorted by due time. Poll first
 * empties the sockets into Take, which decides on loss, copies and delay, and then sends what is
 * due.
 */
#include "peers/lossy_relay.h"

#include "base/clock.h"

CLossyRelay::CLossyRelay(const NETADDR &Server, const CConditions &Conditions, unsigned Seed) :
	m_Server(Server), m_Conditions(Conditions), m_Random(Seed)
{
}

void CLossyRelay::Poll()
{
	NETADDR From;
	while(const std::optional<std::string> Bytes = m_Front.Receive(0, &From))
		Take({&RouteOf(From).m_Back, m_Server, *Bytes});
	for(const CRoute &Route : m_Routes)
	{
		while(const std::optional<std::string> Bytes = Route.m_Back.Receive(0))
			Take({&m_Front, Route.m_Client, *Bytes});
	}

	// Read after the intake, so that a datagram without delay leaves in the same poll.
	const int64_t Now = time_get();
	while(!m_InFlight.empty() && m_InFlight.begin()->first <= Now)
	{
		const CDatagram &Datagram = m_InFlight.begin()->second;
		Datagram.m_pVia->Send(Datagram.m_To, Datagram.m_Bytes);
		m_InFlight.erase(m_InFlight.begin());
		m_Counts.m_Delivered++;
	}
}

CLossyRelay::CRoute &CLossyRelay::RouteOf(const NETADDR &Client)
{
	for(CRoute &Route : m_Routes)
	{
		if(Route.m_Client == Client)
			return Route;
	}
	// Queued datagrams point to a route's socket, so routes must never move; a list keeps them in
	// place as it grows.
	m_Routes.emplace_back().m_Client = Client;
	return m_Routes.back();
}

// Uses the generator's raw output: the standard distributions differ between libraries.
bool CLossyRelay::Happens(double Chance, int *pCount)
{
	// Scales the chance to the generator's 2^32 values, so 0 never happens and 1 always does.
	const bool Result = static_cast<double>(m_Random()) < Chance * (std::mt19937::max() + 1.0);
	*pCount += Result;
	return Result;
}

void CLossyRelay::Take(const CDatagram &Datagram)
{
	if(Happens(m_Conditions.m_Drop, &m_Counts.m_Dropped))
		return;

	const int NumCopies = Happens(m_Conditions.m_Duplicate, &m_Counts.m_Duplicated) ? 2 : 1;
	for(int i = 0; i < NumCopies; i++)
	{
		// Rolled for each copy, so one of a pair can overtake the other.
		const bool HeldBack = Happens(m_Conditions.m_Reorder, &m_Counts.m_Reordered);
		const int DelayMs = m_Conditions.m_DelayMs + (HeldBack ? m_Conditions.m_ReorderDelayMs : 0);
		m_InFlight.emplace(time_get() + ms_to_time(DelayMs), Datagram);
	}
}
