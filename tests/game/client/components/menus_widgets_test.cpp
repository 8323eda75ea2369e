#include "game/client/components/menus_widgets.h"

#include "support/game/game_test.h"

#include <functional>

namespace
{
// The widgets on their own, each drawn into a rectangle of the test's choosing on the menus' screen, which the fake
// window shows a unit to a pixel.
class CWidgetBench : public CMenuWidgets
{
public:
	explicit CWidgetBench(CGameClient *pClient) { m_pClient = pClient; }

	void MapScreen() const { UI()->MapScreen(); }

	using CMenuWidgets::DoButton_CheckBox;
	using CMenuWidgets::DoButton_CheckBox_Number;
	using CMenuWidgets::DoButton_GridHeader;
	using CMenuWidgets::DoButton_Menu;
	using CMenuWidgets::DoButton_MenuTab;
};

class MenuWidgets : public CGameTest
{
protected:
	using FDraw = std::function<void(CWidgetBench &, const CUIRect &)>;

	void SetUp() override
	{
		ASSERT_TRUE(Start());
		RunFrames(1);
	}

	// In a frame of its own, after the program's.
	const CDrawnText *Draw(const FDraw &Widget, const CUIRect &Rect, const std::string &Text)
	{
		RunFrames(1);
		CWidgetBench Bench(&Game());
		Bench.MapScreen();
		Widget(Bench, Rect);
		return TextRender().Find(Text);
	}
};
} // namespace

// Their texts begin a tenth of their size above the top of the rectangle, or of the part of it that they are given;
// centred vertically, they would stand some pixels lower.
TEST_F(MenuWidgets, LabelsStandAtTheTopOfTheirRectangleAtTheirSize)
{
	static int s_ID;
	const auto Menu = [](CWidgetBench &Bench, const CUIRect &Rect) { Bench.DoButton_Menu(&s_ID, "Play", 0, Rect); };
	const auto Tab = [](CWidgetBench &Bench, const CUIRect &Rect) {
		Bench.DoButton_MenuTab(&s_ID, "Play", false, Rect, CORNER_ALL);
	};
	const auto Header = [](CWidgetBench &Bench, const CUIRect &Rect) {
		Bench.DoButton_GridHeader(&s_ID, "Play", false, Rect);
	};
	const auto CheckBox = [](CWidgetBench &Bench, const CUIRect &Rect) {
		Bench.DoButton_CheckBox(&s_ID, "Play", true, Rect);
	};
	const auto Number = [](CWidgetBench &Bench, const CUIRect &Rect) {
		Bench.DoButton_CheckBox_Number(&s_ID, "Play", 7, Rect);
	};

	// All at x 100 and y 100, 200 wide.
	const struct
	{
		const char *m_pWidget;
		FDraw m_Draw;
		float m_Height;
		const char *m_pText;
		float m_Size; // in whole pixels
		float m_Top; // of the text's line
		bool m_Centred; // else left-aligned
		float m_X; // the middle or the left
	} aCases[] = {
		// Shrunk by 2 at the top and the bottom: 16.8 from 102 - 1.68.
		{"button", Menu, 25, "Play", 16, 100, true, 200},
		// By 1 below a height of 20: 11.2 from 101 - 1.12.
		{"low button", Menu, 16, "Play", 11, 99, true, 200},
		{"tab", Tab, 24, "Play", 16, 100, true, 200},
		// 13.6 from 100 - 1.36, 5 from the left.
		{"header", Header, 17, "Play", 13, 98, false, 105},
		// 12.8 from 100 - 1.28, 5 beyond the square.
		{"check box", CheckBox, 20, "Play", 12, 98, false, 125},
		// In the square, which is shrunk by 2, the mark is moved down by 2: 9.6 from 104 - 0.96.
		{"check mark", CheckBox, 20, "X", 9, 103, true, 110},
		{"number", Number, 20, "7", 9, 103, true, 110},
	};
	for(const auto &Case : aCases)
	{
		SCOPED_TRACE(Case.m_pWidget);
		const CDrawnText *pText = Draw(Case.m_Draw, {100, 100, 200, Case.m_Height}, Case.m_pText);
		ASSERT_TRUE(pText);
		EXPECT_EQ(pText->m_Size, Case.m_Size);
		EXPECT_EQ(pText->m_Bounds.m_Min.y, Case.m_Top);
		EXPECT_NEAR(Case.m_Centred ? pText->m_Bounds.Center().x : pText->m_Bounds.m_Min.x, Case.m_X, 1.0f);
	}
}

// Of the ways of keeping a text in its button, the least: smaller, but on the line where the other labels stand.
TEST_F(MenuWidgets, ATextTooWideForItsButtonIsMadeSmallerOnTheSameBaseline)
{
	static int s_ID;
	const std::string Text = "Move player to spectators";
	const CUIRect Button = {100, 100, 90, 25};
	const CDrawnText *pWide =
		Draw([&](CWidgetBench &Bench, const CUIRect &Rect) { Bench.DoButton_Menu(&s_ID, Text.c_str(), 0, Rect); },
			Button, Text);
	ASSERT_TRUE(pWide);
	EXPECT_LT(pWide->m_Size, 16);
	EXPECT_GE(pWide->m_Bounds.m_Min.x, Button.x);
	EXPECT_LE(pWide->m_Bounds.m_Max.x, Button.x + Button.w);
	// The label that fits begins at 100 in 16 pixels.
	EXPECT_NEAR(pWide->m_Bounds.m_Min.y + pWide->m_Size, 100 + 16, 1.0f);
}
