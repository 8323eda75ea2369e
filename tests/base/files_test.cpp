/*
 * Exercises files, folders, logging and the message box against the real file system. Relative
 * names land in the sandbox folder, which the message box test also makes the whole program search
 * path. Log lines are checked through a capture, a log file or, where the process dies, stderr.
 */
#include "base/fs.h"
#include "base/io.h"
#include "base/log.h"
#include "base/message_box.h"
#include "support/fake_clock.h"
#include "support/log_capture.h"
#include "support/sandbox.h"

#include <filesystem>
#include <gmock/gmock.h>

TEST(Io, OpensOnlyFilesInTheTwoModesAndLengthRewinds)
{
	WriteFile("file", "abcdef");
	EXPECT_EQ(io_open("file", 3), nullptr);
	EXPECT_EQ(io_open(".", IO_READ), nullptr);
	const io_ptr File(io_open("file", IO_READ));
	EXPECT_EQ(io_skip(File.get(), 2), 2);
	// Measuring the length moves the position to the start instead of restoring it, so a caller in
	// mid-file has to seek again.
	EXPECT_EQ(io_length(File.get()), 6);
	EXPECT_EQ(io_tell(File.get()), 0);
}

TEST(Io, FlushReportsALostWriteAlsoLater)
{
	// Opening this Linux device succeeds, but writes to it fail for lack of space.
	const io_ptr File(io_open("/dev/full", IO_WRITE));
	ASSERT_TRUE(File);
	io_write(File.get(), "x", 1);
	EXPECT_NE(io_flush(File.get()), 0);
	EXPECT_NE(io_flush(File.get()), 0);
}

TEST(Fs, FoldersAndPaths)
{
	EXPECT_EQ(fs_makedir("a"), 0);
	EXPECT_EQ(fs_makedir("a"), 0);
	EXPECT_EQ(fs_makedir("b/c"), -1);

	int Calls = 0;
	// Returns the running count, so the first entry already gives 1, and a result other than zero
	// ends the listing.
	const auto StopAtOnce = [](const char *, int, int, void *pCalls) { return ++*static_cast<int *>(pCalls); };
	fs_listdir(".", StopAtOnce, 0, &Calls);
	fs_listdir("missing", StopAtOnce, 0, &Calls);
	EXPECT_EQ(Calls, 1);

	// Both kinds of slash separate folders. With none left, the call returns 1 and leaves the path
	// as it is.
	char aPath[64] = "maps\\sub/x.map";
	EXPECT_EQ(fs_parent_dir(aPath), 0);
	EXPECT_STREQ(aPath, "maps\\sub");
	EXPECT_EQ(fs_parent_dir(aPath), 0);
	EXPECT_EQ(fs_parent_dir(aPath), 1);
	EXPECT_STREQ(aPath, "maps");

	setenv("HOME", "/home/User", 1);
	EXPECT_EQ(fs_storage_path("Vellorium", aPath, sizeof(aPath)), 0);
	EXPECT_STREQ(aPath, "/home/User/.vellorium");
	unsetenv("HOME");
	EXPECT_EQ(fs_storage_path("Vellorium", aPath, sizeof(aPath)), -1);
}

TEST(Log, LinesAreStampedCutAndWrittenToTheFile)
{
	const CFakeClock Clock;
	const CLogCapture Log;
	dbg_logger_file("missing/log.txt");
	EXPECT_TRUE(Log.Has("[dbg/logger]: failed to open 'missing/log.txt' for logging"));

	dbg_logger_file("log.txt");
	dbg_msg("tag", "%s", std::string(5000, 'x').c_str());
	// The stamp and tag take 10 + 5 + 2 = 17 characters of the 4095 a line may have; the newline
	// comes on top.
	EXPECT_EQ(ReadFile("log.txt"), "[6553f100][tag]: " + std::string(4095 - 17, 'x') + "\n");
}

TEST(LogDeathTest, AFailedAssertionLogsToAtMostSixteenLoggersAndEndsTheProcess)
{
	const auto Fail = [] {
		dbg_logger([](const char *pLine) { fputs(pLine, stderr); });
		while(dbg_logger([](const char *) {}) < 16)
			;
		// Had this logger been accepted, its word would follow the assertion's line and EndsWith
		// would fail.
		dbg_logger([](const char *) { fputs("seventeenth", stderr); });
		dbg_assert_imp("a.cpp", 3, false, "broken");
	};
	EXPECT_DEATH(Fail(), testing::EndsWith("[assert]: a.cpp(3): broken"));
}

TEST(MessageBox, TextsReachTheProgramAsPlainArguments)
{
	WriteFile("xmessage", "#!/bin/sh\nprintf '%s|' \"$@\" > arguments\nexit 3\n");
	std::filesystem::permissions("xmessage", std::filesystem::perms::owner_all);
	setenv("PATH", SandboxDir().c_str(), 1);
	const CLogCapture Log;
	gui_messagebox("a 'title'", "-file; $(x)");
	// The message gains a leading space, so its dash cannot start an option, and $(x) arrives
	// unexpanded.
	EXPECT_EQ(ReadFile("arguments"), "-center|-title|a 'title'| -file; $(x)|");
	EXPECT_TRUE(Log.Has("[gui/msgbox]: result = 3"));
}
