/*
 * Starts the client on a folder that holds nothing but pictures written here, and checks what the
 * skin and flag lists make of them. The files must be in place before Start(), which loads them.
 */
#include "game/client/components/country_flags.h"
#include "game/client/components/skins.h"
#include "game/picture_file.h"
#include "support/game/game_test.h"
#include "support/sandbox.h"

TEST(Skins, OddPicturesAreLoadedSafelyAndTheGreyCopyIsLevelled)
{
	CGameHarness Game(nullptr, CTestEngine::WITHOUT_DATA);
	WritePicture("skins/small.png", 16, 16, {90, 0, 120, 255}, {35, 35, 35, 0, 255, 255, 255, 0});
	WritePicture("skins/rgb.png", 100, 100, {0, 0, 0});
	WritePicture("skins/clear.png", 128, 128, {9, 9, 9, 0});
	WritePicture("skins/upper.PNG", 16, 16, {0, 0, 0});
	WriteFile(SavePath("skins/broken.png"), "no picture");
	Game.Graphics().m_KeepPixels = true;
	ASSERT_TRUE(Game.Start());

	const CSkins *pSkins = Game.Game().m_pSkins;
	// small, rgb and clear count. The upper-case extension is passed over, and the broken file is
	// only logged.
	ASSERT_EQ(pSkins->Num(), 3);
	EXPECT_TRUE(Game.Log().Has("failed to load skin from broken.png"));
	EXPECT_STREQ(pSkins->Get(-1)->m_aName, "clear");
	EXPECT_EQ(pSkins->Get(0)->m_BloodColor.r, 1.0f);

	const CSkins::CSkin *pSmall = pSkins->Get(pSkins->Find("small"));
	// The blood colour is scaled to length 1: {90, 0, 120} has length 150, and 120 / 150 is 0.8.
	EXPECT_FLOAT_EQ(pSmall->m_BloodColor.b, 0.8f);
	const CPixel &Grey = Game.Graphics().Textures().at(pSmall->m_ColorTexture).m_Pixels;
	// The visible pixels have the grey value 70, which is moved to 192. Darker values shrink in
	// proportion, 35 to 96, and 255 stays 255.
	EXPECT_EQ((CPixel{Grey[0], Grey[4], Grey[8], Grey[10]}), (CPixel{96, 255, 192, 192}));
}

TEST(CountryFlags, AreSortedByCodeAndUnknownCodesGetTheDefault)
{
	CGameHarness Game(nullptr, CTestEngine::WITHOUT_DATA);
	WritePicture("countryflags/a.png", 16, 16, {0, 0, 0});
	WriteFile(SavePath("countryflags/index.txt"), "a\n== 40\nmissing\n== 4\na\n==5\na\n== -1\na\n== -7\na\n");
	ASSERT_TRUE(Game.Start());
	// The codes -1, 4 and 40 count, in that order. 40 keeps its entry although its picture is
	// missing.
	EXPECT_EQ(Game.Game().m_pCountryFlags->Num(), 3);
	EXPECT_EQ(Game.Game().GetCountryIndex(40), 2);
	EXPECT_EQ(Game.Game().GetCountryIndex(4), 1);
	EXPECT_TRUE(Game.Log().Has("failed to load 'countryflags/missing.png'"));
}
