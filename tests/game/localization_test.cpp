/*
 * Feeds small language files to the one global localization and checks which texts come out and
 * what the log says. Broken pairs are skipped with a report, while a translation whose printf
 * conversions differ from those of its source is passed over in favour of the source. Texts are
 * looked up both by a direct call and through constants that follow the language in use.
 */
#include "game/localization.h"

#include "base/str.h"
#include "game/pair_reader.h"
#include "support/engine/test_engine.h"
#include "support/sandbox.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace
{
class Localization : public testing::Test, public CTestEngine
{
protected:
	// The language is global and would otherwise carry over into the next test.
	~Localization() override { Load(""); }

	bool Load(const char *pFilename) { return g_Localization.Load(pFilename, Storage(), Console()); }

	void LoadText(const std::string &Text)
	{
		WriteFile("languages/test.txt", Text);
		ASSERT_TRUE(Load("languages/test.txt"));
	}
};
} // namespace

TEST_F(Localization, ReadsPairsAndReportsTheBrokenOnes)
{
	// The later pair for Quit wins, an empty replacement leaves the source in use, and a # inside
	// a replacement is kept as text.
	LoadText("# German\n\nQuit\n== Ende\r\nPlay\n== \nYes\n==Ja\nNo\n# Nein\nQuit\n== Beenden\nMap\n== # Karte\nLast");
	EXPECT_STREQ(Localize("Quit"), "Beenden");
	EXPECT_STREQ(Localize("Map"), "# Karte");
	for(const char *pText : {"Quit ", "Play", "Yes", "No", "Last"})
		EXPECT_STREQ(Localize(pText), pText);
	EXPECT_THAT(Log().Lines(),
		ElementsAre("[localization]: loaded 'languages/test.txt'", "[localization]: malform replacement line for 'Yes'",
			"[localization]: malform replacement line for 'No'", "[localization]: unexpected end of file"));
}

TEST_F(Localization, IndexFilesHaveTheirOwnReportsAndShorterNames)
{
	// The pair without "== " is skipped, and the name of 200 letters is cut to 127 without its
	// rest being taken for the value.
	WriteFile("index.txt", "bad\n=\n" + std::string(200, 'n') + "\n== 276\nlast\n");
	const io_ptr pFile(io_open("index.txt", IO_READ));
	CPairReader Pairs(pFile.get(), CPairReader::INDEX, Console(), "flags");
	ASSERT_TRUE(Pairs.Next());
	EXPECT_EQ(Pairs.Name(), std::string(127, 'n'));
	EXPECT_STREQ(Pairs.Value(), "276");
	EXPECT_FALSE(Pairs.Next());
	EXPECT_THAT(Log().Lines(),
		ElementsAre("[flags]: malform replacement for index 'bad'", "[flags]: unexpected end of index file"));
}

TEST_F(Localization, ConstantTextsFollowTheLanguage)
{
	const CLocConstString Quit = "Quit";
	EXPECT_STREQ(Quit, "Quit");
	LoadText("Quit\n== Beenden\n");
	EXPECT_STREQ(Quit, "Beenden");
	// A load that fails leaves the previous language in use.
	EXPECT_FALSE(Load("languages/missing.txt"));
	EXPECT_STREQ(Quit, "Beenden");

	// Unused while there was no language in between.
	EXPECT_TRUE(Load(""));
	LoadText("Quit\n== Quitter\n");
	EXPECT_STREQ(Quit, "Quitter");
	EXPECT_TRUE(Load(""));
	EXPECT_STREQ(Quit, "Quit");
}

TEST_F(Localization, TranslationMustKeepTheConversionsOfItsSource)
{
	// A translation is formatted with the source's arguments: %n and %*d would take one that isn't
	// there, and %lld one of another width. Order and count must match too, while %% is no
	// conversion.
	const struct
	{
		const char *m_pSource, *m_pTranslation;
		bool m_Used;
	} aCases[] = {
		{"%d of %5.2f %s", "%d von %5.2f: %s!", true},
		{"%d percent", "%d %%", true},
		{"%d of %s", "%s von %d", false},
		{"%d of %s", "%2$s von %1$d", false},
		{"%d of %s", "%d", false},
		{"%d", "%d%n", false},
		{"%d", "%*d", false},
		{"%d", "%lld", false},
		{"%d", "%d %", false},
		{"%%s", "%%%s", false},
		{"Quit", "%s", false},
	};
	for(const auto &Case : aCases)
	{
		LoadText(std::string(Case.m_pSource) + "\n== " + Case.m_pTranslation);
		const char *pExpected = Case.m_Used ? Case.m_pTranslation : Case.m_pSource;
		EXPECT_STREQ(Localize(Case.m_pSource), pExpected);
		EXPECT_STREQ(CLocConstString(Case.m_pSource), pExpected);
	}
}

TEST_F(Localization, ASourceWithTheSameHashCannotSmuggleInAConversion)
{
	// Without this collision the check below would prove nothing. A lookup by hash alone would
	// hand out "%s!" for a text that comes without arguments.
	ASSERT_EQ(str_quickhash("%s"), str_quickhash("&R"));
	LoadText("%s\n== %s!\n");
	EXPECT_STREQ(Localize("&R"), "&R");
}
