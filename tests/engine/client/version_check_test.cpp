/*
 * Plays a version server to the client and checks what it makes of the replies. Tests set up
 * m_VersionServer first, because Check points the client at it and lets it answer. Check also
 * makes sure that two requests are sent and no third follows.
 */
#include "client_fixture.h"

#include "peers/directory_servers.h"

class VersionCheck : public CScriptedSession
{
protected:
	void Check()
	{
		Execute("cl_version_server " + m_VersionServer.Host());
		AddPeer(&m_VersionServer);
		ASSERT_TRUE(WaitFor([&] { return m_VersionServer.NumRequests() == 2; }));
		RunFor(5000);
		EXPECT_EQ(m_VersionServer.NumRequests(), 2);
	}

	CStandInVersionServer m_VersionServer;
};

TEST_F(VersionCheck, AnotherReleaseIsReportedAndItsStandardMapsAreEnforced)
{
	// The leading 0 is not part of the reported text, and the values above 127 must not turn
	// negative.
	m_VersionServer.m_Version = {0, 200, 100, 255};
	m_VersionServer.AddStandardMap("local", 1, 2);
	Check();
	EXPECT_STREQ(Client()->LatestVersion(), "200.100.255");

	EnterGame();
	EXPECT_EQ(Error(), "invalid standard map");
}

TEST_F(VersionCheck, OnlyTheVersionServersExactReplyCounts)
{
	Check();
	EXPECT_TRUE(Log().Has("version does match (0.6.0)"));

	// The first packet has the right sender but one byte too many, the second the right length but
	// another sender.
	Deliver(m_VersionServer.Address(), "\xff\xff\xff\xffvers\1\1\1\1\1");
	Deliver(LoopbackAddress(VERSIONSRV_PORT), "\xff\xff\xff\xffvers\1\1\1\1");
	EXPECT_STREQ(Client()->LatestVersion(), "0");
}

TEST_F(VersionCheck, NothingIsSentAfterAFailedLookup)
{
	NETCOUNTERS Before;
	net_stats(&Before);

	// This fails without a name server's help. Jobs run in order, so the lookup is over when the next job is.
	Execute("cl_version_server [unclosed");
	// Lets the client queue its lookup before the job below is added behind it.
	Frame();
	CJob Next;
	Kernel()->RequestInterface<IEngine>()->AddJob(
		&Next, [](void *) { return 0; }, nullptr);
	ASSERT_TRUE(WaitFor([&] { return Next.IsDone(); }));
	RunFrames(2);

	NETCOUNTERS After;
	net_stats(&After);
	EXPECT_EQ(After.m_SentPackets, Before.m_SentPackets);
}
