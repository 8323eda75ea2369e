#include "editor_fixture.h"

// The widgets called one at a time, frame by frame, with the editor closed so that nothing else runs in between.
class CEditorWidgetTest : public CEditorTest
{
protected:
	void SetUp() override { ASSERT_TRUE(Start()); }

	// Starts a frame of the editor's interface: the mouse is at a place and the left button is held or not.
	void UiFrame(vec2 MousePos, bool Held, float MovementX = 0.0f)
	{
		Editor().m_MouseDeltaX = MovementX;
		Editor().m_UI.Update(MousePos.x, MousePos.y, 0.0f, 0.0f, Held ? 1 << CUI::BUTTON_LEFT : 0);
	}

	// A press on the rectangle's middle, and the release: the frame of the release is left open.
	template<class FWidget>
	void Click(const CUIRect &Rect, const FWidget &Widget)
	{
		const vec2 Middle(Rect.x + Rect.w / 2, Rect.y + Rect.h / 2);
		for(const bool Held : {false, true, false})
		{
			UiFrame(Middle, Held);
			Widget();
		}
	}

	void HoldShift()
	{
		Input().Press(KEY_LSHIFT);
		RunFrames(2);
	}
};

TEST_F(CEditorWidgetTest, ValueSelectorStepsByTheDragAndKeepsTheRest)
{
	struct CCase
	{
		int m_Start, m_Min, m_Max, m_Step;
		float m_Scale;
		bool m_Shift;
		std::vector<float> m_Movements; // one a frame
		int m_Expected;
	};
	const CCase aCases[] = {
		{5, 0, 10, 1, 1.0f, false, {30.0f}, 10}, // clamped
		{5, 0, 10, 1, 1.0f, true, {30.0f}, 6}, // a twentieth with shift
		{5, 0, 100, 1, 1.0f, false, {1.0f}, 5}, // exactly the scale is not yet beyond it
		{5, 0, 100, 1, 1.0f, false, {0.6f, 0.6f, 0.6f}, 6}, // the remainder carries over
		{100, 1, 359, 1, 2.0f, false, {-5.0f}, 98},
		{90, 90, 359, 90, 10.0f, false, {25.0f}, 270},
	};
	static int s_Selector;
	const CUIRect Rect = {100.0f, 100.0f, 60.0f, 12.0f};
	const vec2 Inside(130.0f, 106.0f);
	for(const CCase &Case : aCases)
	{
		SCOPED_TRACE(
			testing::Message() << "from " << Case.m_Start << " by " << testing::PrintToString(Case.m_Movements));
		if(Case.m_Shift)
			HoldShift();
		CUIRect Selector = Rect;
		int Value = Case.m_Start;
		const auto Select = [&] {
			Value = Editor().UiDoValueSelector(
				&s_Selector, &Selector, "", Value, Case.m_Min, Case.m_Max, Case.m_Step, Case.m_Scale, "Drag it");
		};
		UiFrame(Inside, false);
		Select();
		UiFrame(Inside, true);
		Select();
		EXPECT_TRUE(Editor().m_LockMouse);
		for(const float Movement : Case.m_Movements)
		{
			UiFrame(Inside, true, Movement);
			Select();
		}
		EXPECT_EQ(Value, Case.m_Expected);
		EXPECT_STREQ(Editor().m_pTooltip, "Drag it");
		UiFrame(Inside, false);
		Select();
		EXPECT_FALSE(Editor().m_LockMouse);
		ASSERT_FALSE(TextRender().Texts().empty());
		EXPECT_EQ(TextRender().Texts().back().m_Text, " " + std::to_string(Case.m_Expected));
		if(Case.m_Shift)
		{
			Input().Release(KEY_LSHIFT);
			RunFrames(2);
		}
	}
}

TEST_F(CEditorWidgetTest, HiddenEditBoxShowsStarsAndPlacesTheCaretByThem)
{
	static int s_Box;
	char aText[16] = "ili";
	const CUIRect Rect = {100.0f, 100.0f, 200.0f, 14.0f};
	const auto Box = [&] { Editor().DoEditBox(&s_Box, &Rect, aText, sizeof(aText), 10.0f, true); };
	// 20 units in: past the first star's end with the click's allowance of 10, not past the second's.
	const vec2 Click(Rect.x + 20.0f, Rect.y + 7.0f);
	for(const bool Held : {false, true, false, false})
	{
		UiFrame(Click, Held);
		Box();
	}

	EXPECT_TRUE(TextRender().Shows("***"));
	EXPECT_FALSE(TextRender().Shows("ili"));
	const CDrawnText *pCaret = TextRender().Find("|");
	ASSERT_NE(pCaret, nullptr);
	const float StarWidth = Editor().TextRender()->Width(10.0f, "*");
	EXPECT_NEAR(pCaret->m_Bounds.m_Min.x, Rect.x + 2.0f + StarWidth, 1.0f);
}

// Unlike the menus' boxes, which show a star for each byte.
TEST_F(CEditorWidgetTest, HiddenEditBoxShowsAStarForEachCharacterAndTypesBetweenCharacters)
{
	static int s_Box;
	char aText[32] = "pässwörd";
	const CUIRect Rect = {100.0f, 100.0f, 200.0f, 14.0f};
	const auto Box = [&] { Editor().DoEditBox(&s_Box, &Rect, aText, sizeof(aText), 10.0f, true); };
	const float StarWidth = Editor().TextRender()->Width(10.0f, "*");
	// Halfway into the third star, with the click's allowance of 10: the caret goes behind the second character.
	const vec2 Click(Rect.x + 10.0f + 2.5f * StarWidth, Rect.y + 7.0f);
	for(const bool Held : {false, true, false, false})
	{
		UiFrame(Click, Held);
		Box();
	}
	EXPECT_TRUE(TextRender().Shows("********"));

	Input().Type("X");
	Input().Update();
	UiFrame(Click, false);
	Box();
	Input().ClearEvents();
	EXPECT_STREQ(aText, "päXsswörd");
	EXPECT_TRUE(TextRender().Shows("*********"));
	const CDrawnText *pCaret = TextRender().Find("|");
	ASSERT_NE(pCaret, nullptr);
	EXPECT_NEAR(pCaret->m_Bounds.m_Min.x, Rect.x + 2.0f + 3 * StarWidth, 1.0f);
}

TEST_F(CEditorWidgetTest, PropertyRowsReportTheChangedRowAndLeaveTheRangeToTheCaller)
{
	static int s_aIDs[4];
	CProperty aProps[] = {
		{"Flag", 1, PROPTYPE_BOOL, 0, 1},
		{"Order", 0, PROPTYPE_INT_STEP, 0, 5},
		{"Shift", 0, PROPTYPE_SHIFT, 0, 0},
		{nullptr, 0, PROPTYPE_NULL, 0, 0},
	};
	const CUIRect Toolbox = {100.0f, 100.0f, 200.0f, 100.0f};
	int Changed = -1;
	int NewValue = 0;
	const auto Rows = [&] {
		CUIRect View = Toolbox;
		const int Row = Editor().DoProperties(&View, aProps, s_aIDs, &NewValue);
		if(Row >= 0)
			Changed = Row;
	};
	// Each row is 13 high and split in half, the widgets on the right.
	struct CCase
	{
		const char *m_pButton;
		CUIRect m_Rect;
		int m_Row;
		int m_Value;
	};
	const CCase aCases[] = {
		{"Yes, which is the value already", {250.0f, 101.0f, 50.0f, 11.0f}, 0, 1},
		{"No", {200.0f, 101.0f, 50.0f, 11.0f}, 0, 0},
		{"- below the minimum", {200.0f, 114.0f, 10.0f, 11.0f}, 1, -1},
		{"+", {290.0f, 114.0f, 10.0f, 11.0f}, 1, 1},
		{"Y +", {290.0f, 127.0f, 10.0f, 11.0f}, 2, CLayerTiles::SHIFT_DOWN},
		{"X -", {200.0f, 127.0f, 10.0f, 11.0f}, 2, CLayerTiles::SHIFT_LEFT},
	};
	for(const CCase &Case : aCases)
	{
		SCOPED_TRACE(Case.m_pButton);
		Changed = -1;
		Click(Case.m_Rect, Rows);
		EXPECT_EQ(Changed, Case.m_Row);
		EXPECT_EQ(NewValue, Case.m_Value);
	}
}

TEST_F(CEditorWidgetTest, ButtonsActWhateverTheyLookLike)
{
	static int s_Button;
	const CUIRect Rect = {100.0f, 100.0f, 60.0f, 12.0f};
	int Clicks = 0;
	Click(Rect, [&] { Clicks += Editor().DoButton_Editor(&s_Button, "Off", -1, &Rect, 0, "Looks off") != 0; });
	EXPECT_EQ(Clicks, 1);
}

TEST_F(CEditorWidgetTest, PropertyNamesStayLeftOfTheirWidgets)
{
	static int s_aIDs[3];
	CProperty aProps[] = {
		{"Order", 0, PROPTYPE_INT_STEP, 0, 5},
		{"Use Clipping", 0, PROPTYPE_BOOL, 0, 1},
		{nullptr, 0, PROPTYPE_NULL, 0, 0},
	};
	// As narrow as the rows of a group popup.
	const CUIRect Toolbox = {100.0f, 100.0f, 110.0f, 100.0f};
	UiFrame({0.0f, 0.0f}, false);
	CUIRect View = Toolbox;
	Editor().DoProperties(&View, aProps, s_aIDs, nullptr);

	const CDrawnText *pShort = TextRender().Find("Order");
	const CDrawnText *pLong = TextRender().Find("Use Clipping");
	ASSERT_NE(pShort, nullptr);
	ASSERT_NE(pLong, nullptr);
	EXPECT_EQ(pShort->m_Size, 10.0f);
	EXPECT_LT(pLong->m_Size, 10.0f);
	EXPECT_LE(pLong->m_Bounds.m_Max.x, Toolbox.x + Toolbox.w / 2);
}
