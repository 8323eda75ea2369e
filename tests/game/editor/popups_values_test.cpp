/*
 * Drags and clicks the rows of the toolbar's value popups past their ends and checks that the
 * editor's values stop at the limits.
 */
#include "panel_fixture.h"

// The toolbar's popups of the values that painting the tele and speed-up layers gives.
class CValuePopupTest : public CPanelTest
{
};

TEST_F(CValuePopupTest, SpeedupValuesStayInTheirRanges)
{
	ClickOn("Speedup");
	// The position is kept for both drags, since the row no longer reads " 0" after the first.
	const vec2 Angle = InRowOf("Angle", " 0");
	DragSideways(Angle, 400.0f);
	EXPECT_EQ(Editor().m_SpeedupAngle, 359);
	DragSideways(Angle, -500.0f);
	EXPECT_EQ(Editor().m_SpeedupAngle, 0);

	DragSideways(InRowOf("Force", " 50"), 300.0f);
	EXPECT_EQ(Editor().m_SpeedupForce, 255);
	EXPECT_FALSE(Editor().HasUnsavedData()) << "the values are for painting, not in the map";
}

TEST_F(CValuePopupTest, TeleNumberStaysInAByte)
{
	ClickOn("Teleporter");
	const vec2 Less = InRowOf("Number", "-");
	ClickAt(Less);
	ClickAt(Less);
	EXPECT_EQ(Editor().m_TeleNumber, 0);

	Editor().m_TeleNumber = 255;
	Frame();
	ClickAt(InRowOf("Number", "+"));
	EXPECT_EQ(Editor().m_TeleNumber, 255);
}
