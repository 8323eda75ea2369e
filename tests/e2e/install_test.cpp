#include "support/sandbox.h"

#include <gtest/gtest.h>

TEST(Install, PutsTheDataWhereTheStorageLooks)
{
	ASSERT_EQ(system("DESTDIR=root cmake --install '" BUILD_DIR "' --prefix /usr/local >/dev/null"), 0);
	EXPECT_TRUE(FileExists("root/usr/local/bin/vellorium"));
	EXPECT_FALSE(ListFolder("root/usr/local/share/vellorium/data/mapres").empty());
	EXPECT_EQ(ListFolder("root/usr/local/share/vellorium/data"), ListFolder(DATA_DIR));
}
