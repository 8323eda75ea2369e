/*
 * Runs the master server list through its file: defaults, loading, saving and refreshing the
 * addresses by lookup. Each line holds a host name and its last known address. Loading fills the
 * entries from the file, a refresh replaces the addresses whose lookup succeeds, and the finished
 * refresh saves the list by itself.
 */
#include "engine/master_server.h"

#include "support/engine/test_engine.h"
#include "support/io_faults.h"
#include "support/sandbox.h"

#include <gtest/gtest.h>

namespace
{
class MasterServerTest : public testing::Test, public CTestEngine
{
protected:
	void Load(const std::string &Contents)
	{
		WriteFile(SavePath("masters.cfg"), Contents);
		ASSERT_EQ(MasterServer()->Load(), 0);
	}
	static std::string Saved() { return ReadFile(SavePath("masters.cfg")); }
};
} // namespace

TEST_F(MasterServerTest, StartsWithFourUnresolvedDefaults)
{
	MasterServer()->SetDefault();
	// There is no file to load yet, so the defaults stay.
	EXPECT_EQ(MasterServer()->Load(), -1);
	ASSERT_EQ(MasterServer()->Save(), 0);
	EXPECT_EQ(Saved(),
		"master1.vellorium.invalid unknown type 0\nmaster2.vellorium.invalid unknown type 0\n"
		"master3.vellorium.invalid unknown type 0\nmaster4.vellorium.invalid unknown type 0\n");
}

TEST_F(MasterServerTest, LoadsTheFirstFourUsableLines)
{
	// The first three lines are skipped for a missing address, an unreadable one and a name of 128
	// characters. The fifth usable line, e, finds no room.
	Load("alone\nnever unknown type 0\n" + std::string(128, 'x') +
		" 1.1.1.1\n a\t1.2.3.4:1234 more\nb [::1]\nc 3.3.3.3\nd 4.4.4.4\ne 5.5.5.5\n");
	EXPECT_STREQ(MasterServer()->GetName(0), "a");
	// A loaded address does not count as valid until a lookup has confirmed it.
	EXPECT_FALSE(MasterServer()->IsValid(0));
	EXPECT_EQ(MasterServer()->IsRefreshing(), -1);
	MasterServer()->DumpServers();
	EXPECT_TRUE(Log().Has("[mastersrv]: #3 = 4.4.4.4:8300"));

	// Port 1234 from the file gives way to 8300.
	const std::string Expected = "a 1.2.3.4:8300\nb [0:0:0:0:0:0:0:1]:8300\nc 3.3.3.3:8300\nd 4.4.4.4:8300\n";
	ASSERT_EQ(MasterServer()->Save(), 0);
	EXPECT_EQ(Saved(), Expected);

	CFullDisk Disk(10);
	EXPECT_EQ(MasterServer()->Save(), -1);
	// A failed save must leave the earlier file as it was.
	EXPECT_EQ(Saved(), Expected);
}

TEST_F(MasterServerTest, RefreshesOnceAndKeepsTheAddressesOfFailedLookups)
{
	// An unclosed bracket fails without a name server being asked.
	Load("127.0.0.5:99 1.1.1.1\n[bad 2.2.2.2\n[worse 3.3.3.3\n127.0.0.6 4.4.4.4\n");
	MasterServer()->RefreshAddresses(0);
	EXPECT_EQ(MasterServer()->IsRefreshing(), 1);
	while(MasterServer()->IsRefreshing())
		MasterServer()->Update();

	for(int i = 0; i < IMasterServer::MAX_MASTERSERVERS; i++)
		EXPECT_EQ(MasterServer()->IsValid(i), i == 0 || i == 3);
	EXPECT_EQ(MasterServer()->GetAddr(0).m_Port, 8300);
	EXPECT_EQ(
		Saved(), "127.0.0.5:99 127.0.0.5:8300\n[bad 2.2.2.2:8300\n[worse 3.3.3.3:8300\n127.0.0.6 127.0.0.6:8300\n");

	// A second refresh ends at once and saves nothing, so the log line appears once.
	MasterServer()->RefreshAddresses(0);
	MasterServer()->Update();
	EXPECT_FALSE(MasterServer()->IsRefreshing());
	EXPECT_EQ(Log().Count("[engine/mastersrv]: saving addresses"), 1);
}
