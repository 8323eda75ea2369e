/*
 * Checks how the storage chooses its search paths and how files are opened, listed, found, changed
 * and replaced through them. Create starts a storage from the storage.cfg and folders that a test
 * has written beforehand, and Paths shows the outcome. StorageTest sets up two paths, save as
 * index 0 and other as index 1, with a file name they share. Staged files are written under a
 * temporary name and take their real name on Commit, which the last storage tests interrupt in
 * several ways.
 */
#include "engine/storage.h"

#include "engine/shared/file_name.h"
#include "engine/shared/staged_file.h"
#include "support/io_faults.h"
#include "support/log_capture.h"
#include "support/sandbox.h"

#include <gmock/gmock.h>

#include <cstdlib>

using testing::ElementsAre;
using testing::ElementsAreArray;

namespace
{
// The program name stands in for the first command line argument, whose folder is one place to
// look for data and storage.cfg.
std::unique_ptr<IStorage> Create(const char *pProgram = "bin/vellorium")
{
	return CreateStorage("Vellorium", 1, &pProgram);
}

// Each search path as the prefix that it puts before a name.
std::vector<std::string> Paths(const std::unique_ptr<IStorage> &pStorage)
{
	std::vector<std::string> Result;
	char aPath[IStorage::MAX_PATH_LENGTH];
	// An empty name yields the bare prefix, and the first index without a path ends the loop.
	for(int i = 0; pStorage->GetFullName("", i, aPath, sizeof(aPath)); i++)
		Result.push_back(aPath);
	return Result;
}

// The folder "pad/bin", written with as many separators in between as it takes to reach that length.
std::string PaddedFolder(size_t Length)
{
	// The 6 are the letters of both names; a smaller Length would wrap around.
	return "pad" + std::string(Length - 6, '/') + "bin";
}

class StorageTest : public testing::Test
{
protected:
	StorageTest()
	{
		WriteFile("save/both", "save");
		WriteFile("other/both", "other");
		WriteFile("other/only", "other");
		WriteFile("storage.cfg", "add_path save\nadd_path other\n");
		// The list is read on creation, so storage.cfg and both folders have to exist by now.
		m_pStorage = Create();
	}

	// The full name of the file that opens.
	std::string Open(const char *pFilename, int Mode, int Type)
	{
		// The starting text shows whether OpenFile sets the name on failure too: it must then be
		// empty.
		char aFullName[64] = "untouched";
		const io_ptr pFile(m_pStorage->OpenFile(pFilename, Mode, Type, aFullName, sizeof(aFullName)));
		EXPECT_EQ(pFile != nullptr, aFullName[0] != '\0');
		return aFullName;
	}

	bool Replace(const char *pFilename, const std::string &Contents)
	{
		// The results of Open and Write are ignored on purpose of the check: Commit alone has to
		// report an earlier failure.
		CStagedFile File;
		File.Open(m_pStorage.get(), pFilename);
		File.Write(Contents.data(), Contents.size());
		return File.Commit();
	}

	std::unique_ptr<IStorage> m_pStorage;
};
} // namespace

TEST(StorageSetUp, StandardPathsAreUserDataAndWorkingDirectory)
{
	CLogCapture Log;
	const std::string UserDir = SandboxDir() + "/.vellorium";
	WriteFile("bin/data/mapres/grass.png", "");
	EXPECT_THAT(Paths(Create()), ElementsAre(UserDir + "/", "bin/data/", ""));
	EXPECT_THAT(Log.Lines(),
		ElementsAre("[storage]: couldn't open storage.cfg", "[storage]: using standard paths",
			"[storage]: added path '$USERDIR' ('" + UserDir + "')", "[storage]: added path '$DATADIR' ('bin/data')",
			"[storage]: added path '$CURRENTDIR' ('" + SandboxDir() + "')"));
	EXPECT_THAT(ListFolder(UserDir), ElementsAre("demos", "downloadedmaps", "dumps", "ghosts", "maps", "screenshots"));
	EXPECT_TRUE(FileExists(UserDir + "/demos/auto") && FileExists(UserDir + "/screenshots/auto"));

	// A data folder in the working directory comes before the one beside the program, and without
	// HOME there is no user path.
	WriteFile("data/mapres/grass.png", "");
	unsetenv("HOME");
	EXPECT_THAT(Paths(Create()), ElementsAre("data/", ""));
}

TEST(StorageSetUp, ThePathListComesFromTheWorkingDirectoryOrFromBesideTheProgram)
{
	// Only the last two lines count. A missing folder, an empty name and an indented line are
	// skipped, while a carriage return and a missing final newline do no harm.
	WriteFile("bin/storage.cfg",
		"# comment\nadd_path missing\nadd_path \n add_path bin\nadd_path $CURRENTDIR\r\nadd_path bin");
	EXPECT_THAT(Paths(Create()), ElementsAre("", "bin/"));
	EXPECT_TRUE(FileExists("ghosts"));

	std::string Seventeen;
	// Repeated paths count separately, and those past the sixteenth are dropped. This list also
	// wins over bin/storage.cfg, which is still there.
	for(int i = 0; i < 17; i++)
		Seventeen += "add_path bin\n";
	WriteFile("storage.cfg", Seventeen);
	EXPECT_EQ(Paths(Create()).size(), 16u);

	CLogCapture Log;
	WriteFile("storage.cfg", "nothing of use\n");
	EXPECT_EQ(Paths(Create("")).front(), SandboxDir() + "/.vellorium/");
	EXPECT_TRUE(Log.Has("no paths found in storage.cfg"));
}

TEST(StorageSetUp, LooksBesideTheProgramOnlyWhenItsFolderFitsAPath)
{
	WriteFile("pad/bin/data/mapres/grass.png", "");
	WriteFile("pad/bin/storage.cfg", "add_path $DATADIR\nadd_path $CURRENTDIR\n");
	const std::vector<std::string> Standard = {SandboxDir() + "/.vellorium/", ""};
	// A folder of 511 characters is still used and one of 512 is not. Only the folder's length
	// matters, so a program name of 600 letters is fine, and a backslash separates as well.
	// Without any separator there is no folder to look in.
	const struct
	{
		std::string m_Program;
		std::vector<std::string> m_Paths;
	} aCases[] = {
		{PaddedFolder(505) + "/vellorium", {PaddedFolder(505) + "/data/", ""}},
		// The data directory's name would not fit, but "storage.cfg" is still read.
		{PaddedFolder(511) + "/vellorium", {""}},
		{PaddedFolder(512) + "/vellorium", Standard},
		{"pad/bin/" + std::string(600, 'v'), {"pad/bin/data/", ""}},
		{"pad/bin\\vellorium", {"pad/bin/data/", ""}},
		{"vellorium", Standard},
	};
	for(const auto &Case : aCases)
	{
		EXPECT_THAT(Paths(Create(Case.m_Program.c_str())), ElementsAreArray(Case.m_Paths))
			<< "last separator at " << Case.m_Program.find_last_of("/\\");
	}
}

TEST_F(StorageTest, ReadsFromTheChosenPathsAndWritesToTheFirst)
{
	EXPECT_EQ(Open("both", IO_READ, IStorage::TYPE_ALL), "save/both");
	EXPECT_EQ(Open("both", IO_READ, 1), "other/both");
	EXPECT_EQ(Open("only", IO_READ, IStorage::TYPE_ALL), "other/only");
	EXPECT_EQ(Open("only", IO_READ, IStorage::TYPE_SAVE), "");
	EXPECT_EQ(Open("both", IO_READ, 2), "");
	// Writing ignores the requested index 1 and goes to the first path.
	EXPECT_EQ(Open("only", IO_WRITE, 1), "save/only");
}

TEST_F(StorageTest, ListsEachPathUnderItsOwnIndex)
{
	WriteFile("save/maps/a", "");
	WriteFile("other/maps/b/c", "");
	std::vector<std::string> Entries;
	const auto Collect = [](const char *pName, int IsDir, int Type, void *pEntries) {
		// The index leads each entry, so an entry listed under the wrong path would show.
		static_cast<std::vector<std::string> *>(pEntries)->push_back(std::to_string(Type) + pName + (IsDir ? "/" : ""));
		return 0;
	};
	m_pStorage->ListDirectory(IStorage::TYPE_ALL, "maps", Collect, &Entries);
	EXPECT_THAT(Entries, testing::UnorderedElementsAre("0./", "0../", "0a", "1./", "1../", "1b/"));
}

TEST_F(StorageTest, FindsAFileDeepDownButNotInHiddenFolders)
{
	WriteFile("save/maps/.hidden/x.map", "");
	// Neither the folder named x.map nor the file that differs in case may match.
	WriteFile("save/maps/x.map/X.MAP", "");
	WriteFile("other/maps/a/b/x.map", "");
	char aFound[64];
	EXPECT_FALSE(m_pStorage->FindFile("x.map", "maps", IStorage::TYPE_SAVE, aFound, sizeof(aFound)));
	// Without a buffer the search fails even though the file exists.
	EXPECT_FALSE(m_pStorage->FindFile("x.map", "maps", IStorage::TYPE_ALL, nullptr, 0));
	ASSERT_TRUE(m_pStorage->FindFile("x.map", "maps", IStorage::TYPE_ALL, aFound, sizeof(aFound)));
	EXPECT_STREQ(aFound, "maps/a/b/x.map");
}

TEST_F(StorageTest, ChangesFilesInExactlyOnePath)
{
	// A change needs one definite path, so TYPE_ALL is refused, as is index 2, which has no path.
	EXPECT_FALSE(m_pStorage->RemoveFile("both", IStorage::TYPE_ALL));
	EXPECT_FALSE(m_pStorage->RenameFile("both", "new", 2));
	EXPECT_FALSE(m_pStorage->CreateFolder("folder", IStorage::TYPE_ALL));

	EXPECT_TRUE(m_pStorage->CreateFolder("folder", 1));
	EXPECT_TRUE(m_pStorage->RenameFile("only", "new", 1));
	EXPECT_TRUE(m_pStorage->RemoveFile("both", 1));
	EXPECT_THAT(ListFolder("other"), ElementsAre("folder", "new"));

	// Cut to fit, this name would be that of another file.
	const std::string TooLong = std::string(511 - std::string("save/both").size(), '/') + "both.old";
	// The slashes number 511 - 9 = 502. With "save/" the name has 5 + 502 + 8 = 515 characters,
	// and its first 511 end in "both".
	EXPECT_FALSE(m_pStorage->RemoveFile(TooLong.c_str(), IStorage::TYPE_SAVE));
	EXPECT_TRUE(FileExists("save/both"));
}

TEST_F(StorageTest, AStagedFileAppearsOnlyWhenCommitted)
{
	CStagedFile File;
	ASSERT_TRUE(File.Open(m_pStorage.get(), "maps/new"));
	File.WriteLine("text");
	ASSERT_TRUE(File.Close());
	EXPECT_EQ(ReadFile(std::string("save/") + File.TemporaryName()), "text\n");
	EXPECT_FALSE(FileExists("save/maps/new"));
	// Commit also works after Close, but only once.
	EXPECT_TRUE(File.Commit());
	EXPECT_FALSE(File.Commit());
	EXPECT_EQ(ReadFile("save/maps/new"), "text\n");
	EXPECT_THAT(ListFolder("save/maps"), ElementsAre("new"));
}

TEST_F(StorageTest, AFailedReplacementLeavesTheOldFileAndNothingElse)
{
	WriteFile("save/maps/file", "old");
	// This file is dropped without a Commit, and the listing below checks that its temporary file
	// went with it.
	EXPECT_TRUE(CStagedFile().Open(m_pStorage.get(), "maps/file"));
	EXPECT_FALSE(Replace("maps/missing/file", "new"));
	// With "save/" this name has 5 + 4 + 498 + 4 = 511 characters.
	EXPECT_FALSE(Replace(("maps" + std::string(498, '/') + "file").c_str(), "new"));
	// A short text may wait in a buffer until the file is closed, while a long one can fail during
	// Write; both must make Commit fail.
	for(const size_t Size : {10, 100000})
	{
		CFullDisk Disk(5);
		EXPECT_FALSE(Replace("maps/file", std::string(Size, 'x')));
	}
	{
		CFailingRename Rename;
		EXPECT_FALSE(Replace("maps/file", "new"));
	}
	EXPECT_THAT(ListFolder("save/maps"), ElementsAre("file"));

	// The comma keeps the CKillWhileWriting object alive until Replace has run. The death happens
	// in a child process, which gets no chance to clean up, so only the old contents are checked
	// afterwards.
	EXPECT_DEATH((CKillWhileWriting(5), Replace("maps/file", "never complete")), "");
	EXPECT_EQ(ReadFile("save/maps/file"), "old");
}

TEST(FileName, TellsPlainNamesFromPathsAndCleansThem)
{
	for(const char *pName : {"dm1", "a b.c", "..x", "käse"})
		EXPECT_TRUE(IsPlainFileName(pName)) << pName;
	for(const char *pName : {"", ".", "..", "../x", "/x", "a\\b", "a\nb"})
		EXPECT_FALSE(IsPlainFileName(pName)) << pName;

	// Each of the nine forbidden characters becomes one percent sign in place, so the length stays
	// the same; dots, spaces and bytes beyond ASCII are kept.
	char aName[] = "a\"*/:<>?\\|. ä";
	ClearFilename(aName);
	EXPECT_STREQ(aName, "a%%%%%%%%%. ä");
}
