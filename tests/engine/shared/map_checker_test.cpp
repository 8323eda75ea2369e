/*
 * Checks map versions by name, CRC and size, first on values passed in directly and then on files
 * in a sandbox. A map is refused only if its name is listed and no entry of that name matches both
 * numbers, so unlisted names pass.
 */
#include "engine/shared/map_checker.h"

#include "support/engine/test_engine.h"
#include "support/sandbox.h"

#include <gtest/gtest.h>

// The file "123456789", whose CRC-32 is well known, and another version of the same map.
static constexpr CMapVersion TWO_VERSIONS[] = {
	{"dm1", {0xCB, 0xF4, 0x39, 0x26}, {0, 0, 0, 9}},
	{"dm1", {0, 0, 0, 1}, {0, 0, 1, 0}},
};

TEST(MapChecker, TheFirstListReplacesTheBuiltInOneAndLaterListsAdd)
{
	CMapChecker Checker;
	EXPECT_FALSE(Checker.IsMapValid("ctf1", 1, 256));
	EXPECT_TRUE(Checker.IsMapValid("CTF1", 1, 256));

	Checker.AddMaplist(TWO_VERSIONS, 2);
	// Eight letters leave no room for a terminator. The name is cut to "longnam", which is then
	// listed with other numbers, while "longname" stays unknown.
	const CMapVersion Unterminated = {{'l', 'o', 'n', 'g', 'n', 'a', 'm', 'e'}, {1, 1, 1, 1}, {1, 1, 1, 1}};
	Checker.AddMaplist(&Unterminated, 1);
	EXPECT_TRUE(Checker.IsMapValid("ctf1", 1, 256));
	EXPECT_TRUE(Checker.IsMapValid("dm1", 0xCBF43926, 9));
	EXPECT_TRUE(Checker.IsMapValid("dm1", 1, 256));
	// CRC and size must come from the same entry.
	EXPECT_FALSE(Checker.IsMapValid("dm1", 1, 9));
	EXPECT_TRUE(Checker.IsMapValid("longname", 0, 0));
	EXPECT_FALSE(Checker.IsMapValid("longnam", 0, 0));
}

TEST(MapChecker, ChecksAFileUnderTheNameItGoesBy)
{
	CTestEngine Engine;
	CMapChecker Checker;
	Checker.AddMaplist(TWO_VERSIONS, 2);
	const auto IsValid = [&](const char *pFilename, const char *pContents) {
		WriteFile(pFilename, pContents);
		return Checker.ReadAndValidateMap(Engine.Storage(), pFilename, IStorage::TYPE_ALL);
	};
	// Nothing has been written yet, and a missing file passes.
	EXPECT_TRUE(Checker.ReadAndValidateMap(Engine.Storage(), "maps/dm1.map", IStorage::TYPE_ALL));
	EXPECT_TRUE(IsValid("maps/dm1.map", "123456789"));
	EXPECT_FALSE(IsValid("maps/dm1.map", "123456780"));
	EXPECT_FALSE(IsValid("a.b\\dm1.x", "changed"));
	// None of these yields the listed name: the dot in "a.b/dm1" belongs to the directory, and
	// "dm1.old" is a different name.
	for(const char *pFilename : {"a.b/dm1", "maps/.map", "maps/dm1.old.map", "maps/a_long_name.map"})
		EXPECT_TRUE(IsValid(pFilename, "changed")) << pFilename;
}
