/*
 * Checks the upkeep of a folder of timestamped files: how a stamp is packed and rebuilt, which
 * names belong to the collection, and which files Init removes when there are more than the limit.
 */
#include "engine/client/file_collection.h"

#include "support/engine/test_engine.h"
#include "support/sandbox.h"

#include <gmock/gmock.h>

TEST(FileCollection, ATimeStampIsPackedAsItsDigits)
{
	// Each decimal digit becomes one hexadecimal digit, so packed stamps compare in order of time.
	EXPECT_EQ(CFileCollection::ExtractTimestamp("2031-04-09_17-05-58"), 0x20310409170558);
	char aText[CFileCollection::TIMESTRING_LENGTH + 1];
	CFileCollection::BuildTimestring(0x20310409170558, aText);
	EXPECT_STREQ(aText, "2031-04-09_17-05-58");
}

TEST(FileCollection, KeepsTheNewestFilesHoweverTheyAreListed)
{
	const CTestEngine Engine;
	for(const std::string Year : {"2003", "2001", "2007", "2004", "2000", "2006", "2002", "2005"})
		WriteFile(SavePath("dumps/a_" + Year + "-01-01_00-00-00.x"), "");
	// The file inside makes this name a folder, which neither counts towards the limit of 2 nor is
	// removed, though its stamp is the newest.
	WriteFile(SavePath("dumps/a_2999-01-01_00-00-00.x/folder"), "");
	WriteFile(SavePath("dumps/other"), "");

	CFileCollection().Init(Engine.Storage(), "dumps", "a", ".x", 2);
	EXPECT_THAT(ListFolder(SavePath("dumps")),
		testing::ElementsAre("a_2006-01-01_00-00-00.x", "a_2007-01-01_00-00-00.x", "a_2999-01-01_00-00-00.x", "other"));
}

TEST(FileCollection, OnlyTheExactFormMatches)
{
	const CTestEngine Engine;
	CFileCollection Collection;
	Collection.Init(Engine.Storage(), "dumps", "auto", ".x", 1);
	EXPECT_TRUE(Collection.IsFilenameValid("auto_2031-04-09_17-05-58.x"));
	// Among these are a one-digit month, a wrong separator, a longer prefix, a letter among the
	// digits and an extra ending.
	for(const char *pName : {"", "auto", "auto_2031", "auto_2031-4-09_17-05-58.x", "auto-2031-04-09_17-05-58.x",
			"auto2_2031-04-09_17-05-58.x", "auto_2031-04-09_17-05-5x.x", "auto_2031-04-09_17-05-58.x.bak"})
		EXPECT_FALSE(Collection.IsFilenameValid(pName)) << pName;
}
