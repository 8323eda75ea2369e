/*
 * Installs the build into the sandbox under two prefixes and checks that the data lands where the
 * program looks for it, the second time by running the installed client.
 */
#include "support/client/client_process.h"
#include "support/sandbox.h"

#include <gmock/gmock.h>

using testing::HasSubstr;
using testing::Not;

TEST(Install, PutsTheDataWhereTheStorageLooks)
{
	// DESTDIR goes in front of the prefix, so the files land in root/usr/local while the install
	// still sees /usr/local.
	ASSERT_EQ(system("DESTDIR=root cmake --install '" BUILD_DIR "' --prefix /usr/local >/dev/null"), 0);
	EXPECT_TRUE(FileExists("root/usr/local/bin/vellorium"));
	// Two empty lists would also pass the comparison below.
	EXPECT_FALSE(ListFolder("root/usr/local/share/vellorium/data/mapres").empty());
	EXPECT_EQ(ListFolder("root/usr/local/share/vellorium/data"), ListFolder(DATA_DIR));
}

// A prefix that the storage does not search keeps the data beside the program, where it finds it from anywhere.
TEST(Install, ElsewhereStartsFromAnotherFolderWithItsData)
{
	const std::string Prefix = SandboxDir() + "/prefix";
	ASSERT_EQ(system(("cmake --install '" BUILD_DIR "' --prefix '" + Prefix + "' >/dev/null").c_str()), 0);
	EXPECT_EQ(ListFolder(Prefix + "/bin/data"), ListFolder(DATA_DIR));

	CClientProcess Client;
	Client.m_Executable = Prefix + "/bin/vellorium";
	ASSERT_TRUE(Client.Start());
	EXPECT_THAT(Client.Log(), HasSubstr("added path '$DATADIR' ('" + Prefix + "/bin/data')"));
	EXPECT_THAT(Client.Log(), Not(HasSubstr("failed to open file")));
	EXPECT_TRUE(Client.Quit());
}
