/*
 * Checks rectangle cuts under the UI scale, buttons that report a click only on release, and a
 * text line that is edited by code point but limited in bytes.
 */
#include "engine/shared/config.h"
#include "game/client/line_input.h"
#include "game/client/ui.h"

#include <gtest/gtest.h>

static std::vector<float> Values(const CUIRect &Rect)
{
	return {Rect.x, Rect.y, Rect.w, Rect.h};
}

TEST(UIRect, CutsAreScaledAndMayOverwriteTheirSource)
{
	g_Config.m_UiScale = 150;
	CUIRect Rect = {10, 20, 200, 100};
	CUIRect Part;
	// The scale of 150 turns 20 into 30. Rect is source and target at once, so its old height must
	// still be known when Part gets 100 - 30 = 70.
	Rect.HSplitTop(20, &Rect, &Part);
	EXPECT_EQ(Values(Rect), Values({10, 20, 200, 30}));
	EXPECT_EQ(Values(Part), Values({10, 50, 200, 70}));
	EXPECT_EQ(Values(Part.CutRight(40)), Values({150, 50, 60, 70}));
	// CutRight left a width of 140, so the right half starts at 80, and the inset of 2 is scaled
	// to 3.
	Part.VSplitMid(nullptr, &Part);
	EXPECT_EQ(Values(Part.Inset(2)), Values({83, 53, 64, 64}));
}

TEST(UI, AClickIsAPressAndAReleaseOnTheSameWidget)
{
	constexpr float INSIDE = 10;
	constexpr float OUTSIDE = 11;
	const auto Click = [](float PressX, float ReleaseX, int Buttons, int Checked) {
		CUI Ui;
		int Result = 0;
		// The mouse arrives, presses, moves with the button held and lets go. The result must
		// still be 0 before each step, so only the release can report a click.
		for(const auto &[x, Held] : {std::pair(PressX, 0), {PressX, Buttons}, {ReleaseX, Buttons}, {ReleaseX, 0}})
		{
			EXPECT_EQ(Result, 0);
			Ui.Update(x, 0, 0, 0, Held);
			Result = Ui.DoButtonLogic(&Ui, "", Checked, {0, 0, 10, 10});
		}
		EXPECT_EQ(Ui.ActiveItem(), nullptr);
		return Result;
	};
	EXPECT_EQ(Click(INSIDE, INSIDE, 1, 0), CUI::CLICK_LEFT);
	EXPECT_EQ(Click(INSIDE, INSIDE, 3, 0), CUI::CLICK_RIGHT);
	EXPECT_EQ(Click(INSIDE, OUTSIDE, 1, 0), CUI::CLICK_NONE);
	EXPECT_EQ(Click(OUTSIDE, INSIDE, 1, 0), CUI::CLICK_NONE);
	EXPECT_EQ(Click(INSIDE, INSIDE, 1, -1), CUI::CLICK_NONE);
}

TEST(LineInput, EditsByCodePoint)
{
	CLineInput Line;
	const auto Press = [&](int Key) { return Line.ProcessInput({IInput::FLAG_PRESS, 0, Key}); };
	Line.Set("aé€");
	EXPECT_FALSE(Press(KEY_DELETE));
	// The cursor steps over all three bytes of the last character, and backspace then removes both
	// bytes of the one before it.
	Press(KEY_LEFT);
	EXPECT_TRUE(Press(KEY_BACKSPACE));
	EXPECT_TRUE(Line.ProcessInput({0, 0xdf, 0}));
	EXPECT_FALSE(Line.ProcessInput({0, '\t', 0}));
	EXPECT_FALSE(Line.ProcessInput({IInput::FLAG_RELEASE, 0, KEY_BACKSPACE}));
	EXPECT_STREQ(Line.Text(), "aß€");
	Press(KEY_HOME);
	EXPECT_FALSE(Press(KEY_BACKSPACE));
	Press(KEY_RIGHT);
	EXPECT_TRUE(Press(KEY_DELETE));
	EXPECT_STREQ(Line.Text(), "a€");
	EXPECT_EQ(Line.Length(), 4);
}

TEST(LineInput, ACharacterGoesInWholeOrNotAtAll)
{
	// The character takes three bytes: 252 + 3 = 255 still fits, 253 + 3 does not, and then
	// nothing of it is stored.
	for(const auto &[Length, Fits] : {std::pair(252, true), std::pair(253, false)})
	{
		CLineInput Line;
		Line.Set(std::string(Length, 'x').c_str());
		EXPECT_EQ(Line.ProcessInput({0, 0x20ac, 0}), Fits);
		EXPECT_EQ(Line.Length(), Fits ? 255 : 253);
	}
}
