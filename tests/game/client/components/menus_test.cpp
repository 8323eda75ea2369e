#include "game/client/components/menus.h"

#include "game/client/components/download_meter.h"
#include "support/engine/map_layout.h"
#include "support/fake_clock.h"
#include "support/game/game_test.h"
#include "support/sandbox.h"

#include <cmath>
#include <filesystem>
#include <gmock/gmock.h>

using testing::ElementsAre;

namespace
{
// The main menu, driven by the mouse and the keys of a player who sees only the texts.
class Menus : public CGameTest
{
protected:
	void SetUp() override
	{
		ASSERT_TRUE(Start());
		RunFrames(3);
	}

	void Tap(int Key, int Times = 1)
	{
		for(int i = 0; i < Times; i++)
			Input().Tap(Key);
		PlayInput();
		RunFrames(2);
	}

	void Type(const std::string &Text)
	{
		Input().Type(Text);
		PlayInput();
	}

	bool Shows(const std::string &Text) const { return TextRender().Shows(Text); }

	// Renames the selected demo through the popup, whose field starts with the old name and has the keyboard.
	void Rename(const std::string &NewName)
	{
		ASSERT_TRUE(Click("Rename"));
		ASSERT_TRUE(Shows("Rename demo"));
		ASSERT_TRUE(Click("a.demo"));
		Tap(KEY_END);
		Tap(KEY_BACKSPACE, 6);
		Type(NewName);
		Tap(KEY_RETURN);
	}
};

// Started by each test, with the arguments that it needs.
class MenuPopups : public CGameTest
{
protected:
	// The least, the usual and the greatest of ui_scale.
	static constexpr int SCALES[] = {50, 100, 150};

	// Draws a frame at this interface scale, and returns the top and the bottom of a popup's box. The box keeps 150
	// units from the screen that the menus leave, 10 in from the window's edges as the scale makes that.
	std::pair<float, float> DrawAtScale(int Scale)
	{
		Execute("ui_scale " + std::to_string(Scale));
		RunFrames(1);
		const float Edge = 10.0f * static_cast<float>(Scale) / 100 + 150;
		return {Edge, 600 - Edge};
	}
};
} // namespace

TEST_F(Menus, RenamingADemoNeverTakesAnotherFilesPlace)
{
	WriteFile(SavePath("demos/a.demo"), "first");
	WriteFile(SavePath("demos/b.demo"), "second");
	WriteFile(SavePath("demos/sub/c.demo"), "third");
	ASSERT_TRUE(Click("Demos"));
	ASSERT_TRUE(Shows("a") && Shows("b") && Shows("sub/")) << testing::PrintToString(TextRender().Shown());

	for(const char *pName : {"b", "b.demo", "sub/c", "../a2", "sub\\c"})
	{
		SCOPED_TRACE(pName);
		ASSERT_TRUE(Click("a"));
		Rename(pName);
		EXPECT_TRUE(Shows("Unable to rename the demo"));
		Tap(KEY_RETURN);
		EXPECT_EQ(ReadFile(SavePath("demos/a.demo")), "first");
		EXPECT_EQ(ReadFile(SavePath("demos/b.demo")), "second");
		EXPECT_EQ(ReadFile(SavePath("demos/sub/c.demo")), "third");
	}

	ASSERT_TRUE(Click("a"));
	Rename("z");
	EXPECT_FALSE(Shows("Unable to rename the demo"));
	EXPECT_THAT(ListFolder(SavePath("demos")), ElementsAre("auto", "b.demo", "sub", "z.demo"));
	EXPECT_TRUE(Shows("z") && !Shows("a"));
}

TEST_F(Menus, EmptyListsAndVanishedEntriesTakeKeysAndClicks)
{
	std::filesystem::remove(SavePath("demos/auto"));
	ASSERT_TRUE(Click("Demos") && Click("Refresh"));
	for(int Key : {KEY_DOWN, KEY_UP, KEY_RETURN, KEY_DELETE, KEY_MOUSEWHEELDOWN})
		Tap(Key);
	for(const char *pButton : {"Play", "Delete", "Rename", "Refresh"})
		EXPECT_TRUE(Click(pButton)) << pButton;
	EXPECT_FALSE(Shows("Delete demo") || Shows("Rename demo"));

	// The selected demo goes while it is shown, and the list learns of it only later.
	WriteFile(SavePath("demos/gone.demo"), "x");
	ASSERT_TRUE(Click("Refresh") && Click("gone"));
	ASSERT_TRUE(Click("Delete") && Shows("Delete demo"));
	std::remove(SavePath("demos/gone.demo").c_str());
	Tap(KEY_RETURN);
	EXPECT_TRUE(Shows("Unable to delete the demo"));
	Tap(KEY_RETURN);
	Tap(KEY_RETURN);
	EXPECT_TRUE(Shows("Error") && Shows("Ok")) << "for playing what is not there";
	Tap(KEY_RETURN);
	ASSERT_TRUE(Click("Refresh"));
	EXPECT_FALSE(Shows("gone"));
	EXPECT_TRUE(Click("Play"));

	// No server, no friend, no country yet: every other list of the main menu is empty or short.
	ASSERT_TRUE(Click("Internet"));
	for(const char *pTab : {"Friends", "Info", "Filter"})
	{
		ASSERT_TRUE(Click(pTab)) << pTab;
		for(int Key : {KEY_DOWN, KEY_UP, KEY_MOUSEWHEELUP, KEY_MOUSEWHEELDOWN})
			Tap(Key);
	}
	ASSERT_TRUE(Click("Settings"));
	for(const char *pPage : {"Language", "Player", "Bix", "Graphics", "Controls"})
	{
		ASSERT_TRUE(Click(pPage)) << pPage;
		for(int Key : {KEY_DOWN, KEY_UP, KEY_MOUSEWHEELUP, KEY_MOUSEWHEELDOWN})
			Tap(Key);
	}
	EXPECT_TRUE(Shows("Reset to defaults"));
}

// Unlike the editor's fields, which show a star for each character.
TEST_F(Menus, AHiddenFieldShowsAStarForEachByte)
{
	Execute("cl_api_token pä");
	ASSERT_TRUE(Click("Settings") && Click("Race"));
	EXPECT_TRUE(Shows("Api token:"));
	EXPECT_TRUE(Shows("***")) << testing::PrintToString(TextRender().Shown());
}

// With records on, the token's row is the next after the option under them; with them off, a gap of two rows stands in
// for that option.
TEST_F(Menus, TheApiTokenFollowsTheRaceOptions)
{
	ASSERT_TRUE(Click("Settings") && Click("Race"));
	const struct
	{
		int m_ShowRecords;
		const char *m_pAbove;
		float m_Rows; // from that option's row to the token's
	} aCases[] = {{1, "Show best time on server", 1}, {0, "Show records", 3}};
	for(const auto &Case : aCases)
	{
		SCOPED_TRACE(Case.m_pAbove);
		Execute("cl_show_records " + std::to_string(Case.m_ShowRecords));
		RunFrames(1);
		const CDrawnText *pAbove = TextRender().Find(Case.m_pAbove);
		const CDrawnText *pToken = TextRender().Find("Api token:");
		ASSERT_TRUE(pAbove && pToken);
		// A check box's label begins 1.28 above its row, the token's, which is centred on the row, 1.6 below.
		EXPECT_NEAR(pToken->m_Bounds.m_Min.y - pAbove->m_Bounds.m_Min.y, Case.m_Rows * 20 + 3, 1.0f);
	}
}

// The server's and the game's texts wrap at 250 however wide their boxes are, the message of the day at its box's
// width, and none of them is made smaller while it fits.
TEST_F(Menus, TheServerInfoPageWrapsEachBoxWhereItShould)
{
	Execute("cl_motd_time 0");
	ASSERT_TRUE(JoinLayout());
	Deliver(CNetMsg_Sv_Motd{"Be nice"});
	Tap(KEY_ESCAPE);
	ASSERT_TRUE(Click("Server info"));

	const struct
	{
		const char *m_pTitle;
		float m_TitleWidth;
		const char *m_pText;
		float m_TextSize;
		float m_TextWidth;
		int m_EmptyLines; // before the first that has something
	} aBoxes[] = {
		{"Server info", 250, "Address", 20, 250, 0},
		{"Game info", 250, "Game type", 20, 250, 2},
		// The window, less the margins of the screen, the page and the box.
		{"MOTD", -1, "Be nice", 16, 800 - 2 * (10 + 10 + 10), 0},
	};
	for(const auto &Box : aBoxes)
	{
		SCOPED_TRACE(Box.m_pTitle);
		const std::vector<CDrawnText> Titles = TextRender().FindAll(Box.m_pTitle);
		const auto pTitle = std::ranges::find(Titles, 32.0f, &CDrawnText::m_Size); // not the tab
		const CDrawnText *pText = TextRender().FindContaining(Box.m_pText);
		ASSERT_TRUE(pTitle != Titles.end() && pText);
		EXPECT_EQ(pTitle->m_LineWidth, Box.m_TitleWidth);
		EXPECT_EQ(pText->m_Size, Box.m_TextSize);
		EXPECT_EQ(pText->m_LineWidth, Box.m_TextWidth);
		EXPECT_EQ(pText->m_Bounds.m_Min.y - pTitle->m_Bounds.m_Min.y, 37 + Box.m_EmptyLines * Box.m_TextSize);
	}
}

// The language and the connecting popups lay their controls out in the box that is drawn, at every interface scale.
// Within a margin of 150 units as the scale makes it, the language list would leave the box below a scale of 1 and
// have no room for a row at 1.5, and the download's rows would run over its button and out of the box.
TEST_F(MenuPopups, TheLanguageListStaysInItsBoxAtEveryScale)
{
	ASSERT_TRUE(Start({"cl_show_welcome 1"}));
	for(const int Scale : SCALES)
	{
		SCOPED_TRACE(Scale);
		const auto [Top, Bottom] = DrawAtScale(Scale);
		const CDrawnText *pHeader = TextRender().Find("Language");
		const CDrawnText *pLanguage = TextRender().Find("English");
		const CDrawnText *pButton = TextRender().Find("Ok");
		ASSERT_TRUE(pHeader && pLanguage && pButton);
		EXPECT_GE(pHeader->m_Bounds.m_Min.y, Top);
		EXPECT_TRUE(pLanguage->IsVisible());
		EXPECT_LE(pButton->m_Bounds.m_Max.y, Bottom);
	}
}

TEST_F(MenuPopups, TheDownloadStaysInItsBoxAtEveryScale)
{
	ASSERT_TRUE(Start());
	// A chunk comes each frame, and the client has nothing of what is outside "maps".
	ASSERT_TRUE(WriteMapLayout(Storage(), "far.map", ROOM, 300000));
	ASSERT_TRUE(Server().Start("far.map"));
	AddPeer(&Server());
	Execute("connect " + Server().AddressText());
	ASSERT_TRUE(RunUntil([this] { return Client()->MapDownloadTotalsize() > 0; }));

	for(const int Scale : SCALES)
	{
		SCOPED_TRACE(Scale);
		const auto [Top, Bottom] = DrawAtScale(Scale);
		ASSERT_LT(Client()->MapDownloadAmount(), Client()->MapDownloadTotalsize());
		const CDrawnText *pAmount = TextRender().FindContaining(" KiB/s");
		const CDrawnText *pTimeLeft = TextRender().FindContaining(" left");
		const CDrawnText *pButton = TextRender().Find("Abort");
		ASSERT_TRUE(pAmount && pTimeLeft && pButton);
		EXPECT_GE(pAmount->m_Bounds.m_Min.y, Top);
		EXPECT_LE(pTimeLeft->m_Bounds.m_Max.y, pButton->m_Bounds.m_Min.y) << "the rows stand above the button";
		EXPECT_LE(pButton->m_Bounds.m_Max.y, Bottom);
	}
}

TEST(DownloadMeter, KeepsASpeedAboveNothingAndATimeLeftThatIsANumber)
{
	CFakeClock Clock;
	CDownloadMeter Meter;
	Meter.Start();
	constexpr int KIB = CDownloadMeter::KIB;

	// A whole second without a byte once took the speed to 0, and the time left to infinity.
	for(int Second = 0; Second < 100; Second++)
	{
		Clock.AdvanceSeconds(1);
		Meter.Update(0);
		ASSERT_TRUE(Meter.Speed() > 0.0f && std::isfinite(Meter.Speed())) << Second;
	}
	EXPECT_GE(Meter.SecondsLeft(0, 1 << 30), 1);
	EXPECT_EQ(Meter.SecondsLeft(1 << 30, 1 << 30), 1);

	// A slow first second counts in full; a faster download weighs each second less.
	Meter.Start();
	Clock.AdvanceMilliseconds(999);
	Meter.Update(10 * KIB);
	EXPECT_FLOAT_EQ(Meter.Speed(), 1.0f) << "measured before a second has passed";
	Clock.AdvanceMilliseconds(1);
	Meter.Update(10 * KIB);
	EXPECT_FLOAT_EQ(Meter.Speed(), 10.0f);
	EXPECT_EQ(Meter.SecondsLeft(10 * KIB, 10 * KIB + 585 * KIB), 59);
	EXPECT_EQ(Meter.SecondsLeft(10 * KIB, 10 * KIB + 595 * KIB), 60);

	// Another download begins with less than the last one had.
	Clock.AdvanceSeconds(1);
	Meter.Update(2 * KIB);
	EXPECT_FLOAT_EQ(Meter.Speed(), 10.0f * 0.9f + 2.0f * 0.1f);
}
