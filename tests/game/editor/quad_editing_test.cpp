/*
 * Edits a quad in the map view with real mouse and key input: clicks select corners, drags move
 * corners, pivot or texture, and control turns the quad. The fixture starts every test with one
 * known quad and an unmodified map, so m_Modified tells whether the gesture changed anything.
 * Positions are stored in fixed point and clicked in screen units; Corner and Pivot convert one
 * way, FixedMovement the other.
 */
#include "map_view_fixture.h"

#include <cmath>

namespace
{
// One quad of 64 x 64 world units at the origin, in the background group's quad layer, seen at zoom 1.
class CQuadEditingTest : public CMapViewTest
{
protected:
	void SetUp() override
	{
		CMapViewTest::SetUp();
		Editor().m_ZoomLevel = 100;
		BackgroundQuads().m_Quads.clear();
		BackgroundQuads().NewQuad();
		Select(BACKGROUND_GROUP, 0);
		// Comes last, so that preparing the quad does not count as a change made by the test.
		Map().m_Modified = false;
	}

	CQuad &Quad(int Index = 0) const { return BackgroundQuads().m_Quads[Index]; }
	// The parameter hides the method of the same name, hence this->Quad.
	vec2 Corner(int Index, int Quad = 0) const { return OnScreen(this->Quad(Quad).m_aPoints[Index]); }
	vec2 Pivot() const { return Corner(CQuad::PIVOT); }

	// World units per unit of the screen, at the current zoom.
	float WorldPerUnit() const
	{
		float aPoints[4];
		Editor().GetSelectedGroup()->Mapping(aPoints);
		// Mapping gives left, top, right and bottom of the visible world, so this is its width
		// over the screen's width.
		return (aPoints[2] - aPoints[0]) / Editor().m_UI.Screen().w;
	}

	// The fraction is cut off, which is why the tests that use it allow a difference of 1.
	int FixedMovement(float ScreenUnits) const { return truncate_to_int(ScreenUnits * WorldPerUnit() * FIXED_ONE); }
};
} // namespace

TEST_F(CQuadEditingTest, ClicksOnCornersChangeTheSelection)
{
	struct CStep
	{
		int m_Corner;
		bool m_Shift;
		// Expected bits after the step, bit i for corner i: 0b0011 means corners 0 and 1.
		int m_Selected;
	};
	// Shift adds a corner, and a click without a drag on a selected corner keeps it alone, or with shift drops it.
	const CStep aSteps[] = {{0, false, 0b0001}, {1, true, 0b0011}, {0, false, 0b0001}, {1, true, 0b0011},
		{0, true, 0b0010}, {2, false, 0b0100}};
	// Each step starts from the selection the one before it left, so their order matters.
	for(const CStep &Step : aSteps)
	{
		SCOPED_TRACE(testing::Message() << "corner " << Step.m_Corner << (Step.m_Shift ? " with shift" : ""));
		if(Step.m_Shift)
			ClickWith(KEY_LSHIFT, Corner(Step.m_Corner));
		else
			ClickAt(Corner(Step.m_Corner));
		EXPECT_EQ(Editor().m_SelectedPoints, Step.m_Selected);
	}
	EXPECT_EQ(Editor().m_SelectedQuad, 0);
	EXPECT_FALSE(Map().m_Modified);
}

TEST_F(CQuadEditingTest, DraggingACornerMovesTheSelectedCorners)
{
	ClickAt(Corner(CQuad::TOP_LEFT));
	ClickWith(KEY_LSHIFT, Corner(CQuad::TOP_RIGHT));
	const CQuad Before = Quad();
	// The drag starts on a corner that is already selected, so the other selected corner comes
	// along.
	DragFromTo(Corner(CQuad::TOP_RIGHT), Corner(CQuad::TOP_RIGHT) + vec2(20.0f, 10.0f));

	for(const int i : {CQuad::TOP_LEFT, CQuad::TOP_RIGHT})
	{
		EXPECT_NEAR(Quad().m_aPoints[i].x - Before.m_aPoints[i].x, FixedMovement(20.0f), 1) << i;
		EXPECT_NEAR(Quad().m_aPoints[i].y - Before.m_aPoints[i].y, FixedMovement(10.0f), 1) << i;
	}
	for(const int i : {CQuad::BOTTOM_LEFT, CQuad::BOTTOM_RIGHT, CQuad::PIVOT})
	{
		EXPECT_EQ(Quad().m_aPoints[i].x, Before.m_aPoints[i].x) << i;
		EXPECT_EQ(Quad().m_aPoints[i].y, Before.m_aPoints[i].y) << i;
	}
	EXPECT_TRUE(Map().m_Modified);
}

TEST_F(CQuadEditingTest, ShiftDragMovesTheTextureOfWholeRowsAndColumns)
{
	ClickAt(Corner(CQuad::TOP_LEFT));
	const CQuad Before = Quad();
	DragWith(KEY_LSHIFT, Corner(CQuad::TOP_LEFT), Corner(CQuad::TOP_LEFT) + vec2(30.0f, 20.0f));

	// How far a corner's texture coordinates have moved since Before, as (u, v).
	const auto Moved = [&](int Corner) {
		return vec2(static_cast<float>(Quad().m_aTexCoords[Corner].x - Before.m_aTexCoords[Corner].x),
			static_cast<float>(Quad().m_aTexCoords[Corner].y - Before.m_aTexCoords[Corner].y));
	};
	// u goes with the corner below, v with the corner beside.
	EXPECT_GT(Moved(CQuad::TOP_LEFT).x, 0.0f);
	EXPECT_GT(Moved(CQuad::TOP_LEFT).y, 0.0f);
	EXPECT_EQ(Moved(CQuad::BOTTOM_LEFT), vec2(Moved(CQuad::TOP_LEFT).x, 0.0f));
	EXPECT_EQ(Moved(CQuad::TOP_RIGHT), vec2(0.0f, Moved(CQuad::TOP_LEFT).y));
	EXPECT_EQ(Moved(CQuad::BOTTOM_RIGHT), vec2(0.0f, 0.0f));
	// Only the texture moves; the corner itself stays where it was.
	EXPECT_EQ(Quad().m_aPoints[CQuad::TOP_LEFT].x, Before.m_aPoints[CQuad::TOP_LEFT].x);
	EXPECT_FALSE(Editor().m_LockMouse);
	EXPECT_TRUE(Map().m_Modified);
}

TEST_F(CQuadEditingTest, DraggingThePivotMovesTheQuadOrWithShiftThePivot)
{
	for(const bool Shift : {false, true})
	{
		SCOPED_TRACE(Shift ? "with shift" : "without shift");
		// A fresh quad for each round, since the first round moves the old one away.
		BackgroundQuads().m_Quads.clear();
		BackgroundQuads().NewQuad();
		Map().m_Modified = false;
		const CQuad Before = Quad();
		if(Shift)
			DragWith(KEY_LSHIFT, Pivot(), Pivot() + vec2(15.0f, 0.0f));
		else
			DragFromTo(Pivot(), Pivot() + vec2(15.0f, 0.0f));

		EXPECT_NEAR(Quad().m_aPoints[CQuad::PIVOT].x - Before.m_aPoints[CQuad::PIVOT].x, FixedMovement(15.0f), 1);
		// Without shift every corner moves exactly as far as the pivot did; with shift none moves.
		for(int i = 0; i < CQuad::NUM_CORNERS; i++)
			EXPECT_EQ(Quad().m_aPoints[i].x - Before.m_aPoints[i].x,
				Shift ? 0 : Quad().m_aPoints[CQuad::PIVOT].x - Before.m_aPoints[CQuad::PIVOT].x)
				<< i;
		EXPECT_EQ(Quad().m_aPoints[CQuad::PIVOT].y, Before.m_aPoints[CQuad::PIVOT].y);
		EXPECT_TRUE(Map().m_Modified);
	}
}

TEST_F(CQuadEditingTest, ControlDragOf500UnitsTurnsTheQuadOneRadianAboutItsPivot)
{
	// The drag is played step by step, so that the mouse lock can be checked while the button is
	// down.
	MoveTo(Pivot());
	Press(KEY_LCTRL);
	Press();
	EXPECT_TRUE(Editor().m_LockMouse);
	MoveBy({500.0f, 0.0f});
	Release();
	Release(KEY_LCTRL);

	const vec2 Center(32.0f, 32.0f);
	const vec2 aCorners[] = {{0, 0}, {64, 0}, {0, 64}, {64, 64}};
	for(int i = 0; i < CQuad::NUM_CORNERS; i++)
	{
		// The corner relative to the pivot is turned by one radian and put back. For the first,
		// (-32, -32) becomes about (9.64, -44.22), which places the corner at (41.64, -12.22).
		const vec2 Arm = aCorners[i] - Center;
		const vec2 Expected = Center +
			vec2(std::cos(1.0f) * Arm.x - std::sin(1.0f) * Arm.y, std::sin(1.0f) * Arm.x + std::cos(1.0f) * Arm.y);
		EXPECT_NEAR(Quad().m_aPoints[i].x, Expected.x * FIXED_ONE, 2) << i;
		EXPECT_NEAR(Quad().m_aPoints[i].y, Expected.y * FIXED_ONE, 2) << i;
	}
	EXPECT_EQ(Quad().m_aPoints[CQuad::PIVOT].x, 32 * FIXED_ONE);
	EXPECT_FALSE(Editor().m_LockMouse);
	EXPECT_TRUE(Map().m_Modified);
}

TEST_F(CQuadEditingTest, RightClicksOpenTheQuadAndThePointPopups)
{
	ClickAt(Pivot(), KEY_MOUSE2);
	EXPECT_EQ(CEditor::NumPopups(), 1);
	EXPECT_EQ(Editor().m_SelectedQuad, 0);
	// Closes the quad popup, so that the single popup counted next can only be the one for the
	// point.
	Tap(KEY_ESCAPE);
	ASSERT_EQ(CEditor::NumPopups(), 0);

	// A corner that was not selected is selected at once, for the popup to work on.
	ClickAt(Corner(CQuad::BOTTOM_RIGHT), KEY_MOUSE2);
	EXPECT_EQ(CEditor::NumPopups(), 1);
	EXPECT_EQ(Editor().m_SelectedPoints, 1 << CQuad::BOTTOM_RIGHT);
	EXPECT_FALSE(Map().m_Modified);
}

TEST_F(CQuadEditingTest, ACornerOfAnotherQuadStartsTheSelectionAfresh)
{
	// The second quad is moved 100 units to the right, clear of the first, which is 64 wide.
	CQuad *pSecond = BackgroundQuads().NewQuad();
	for(CPoint &Point : pSecond->m_aPoints)
		Point.x += 100 * FIXED_ONE;
	ClickAt(Corner(CQuad::TOP_LEFT));
	ClickWith(KEY_LSHIFT, Corner(CQuad::BOTTOM_LEFT));
	ASSERT_EQ(Editor().m_SelectedPoints, 0b0101);

	const CQuad Before = Quad(1);
	// Bottom left was also selected on the first quad. If that selection were carried over, the
	// top left corner of this quad would move too.
	DragFromTo(Corner(CQuad::BOTTOM_LEFT, 1), Corner(CQuad::BOTTOM_LEFT, 1) + vec2(10.0f, 0.0f));
	EXPECT_EQ(Editor().m_SelectedQuad, 1);
	EXPECT_EQ(Editor().m_SelectedPoints, 1 << CQuad::BOTTOM_LEFT);
	EXPECT_GT(Quad(1).m_aPoints[CQuad::BOTTOM_LEFT].x, Before.m_aPoints[CQuad::BOTTOM_LEFT].x);
	EXPECT_EQ(Quad(1).m_aPoints[CQuad::TOP_LEFT].x, Before.m_aPoints[CQuad::TOP_LEFT].x);
}

TEST_F(CQuadEditingTest, ADragWhoseQuadIsGoneEndsAndUnlocksTheMouse)
{
	MoveTo(Corner(CQuad::TOP_LEFT));
	Press(KEY_LSHIFT);
	Press();
	ASSERT_TRUE(Editor().m_LockMouse);
	// As a map loaded by a key in the middle of the drag would.
	BackgroundQuads().m_Quads.clear();
	RunFrames(1);
	// One frame is enough for the editor to drop the drag, although the button and shift are still
	// held.
	EXPECT_EQ(Editor().m_UI.ActiveItem(), nullptr);
	EXPECT_FALSE(Editor().m_LockMouse);

	// The held button and key are let go first, so that the next click is a plain one. It shows
	// that the editor takes input again.
	Release();
	Release(KEY_LSHIFT);
	ClickOn("Add Quad");
	EXPECT_EQ(BackgroundQuads().m_Quads.size(), 1);
}

TEST_F(CQuadEditingTest, TheSelectedQuadAndCornersAreMarked)
{
	ClickAt(Corner(CQuad::TOP_RIGHT));
	constexpr vec4 BLACK = {0.0f, 0.0f, 0.0f, 1.0f};
	// Marks are recognized as black quads drawn without a texture; each match adds 1.
	int NumMarks = 0;
	for(const CDrawnQuad &Drawn : Graphics().Quads())
		NumMarks += Drawn.m_Texture == IGraphics::NO_TEXTURE && Drawn.Color() == BLACK;
	// The pivot and the one selected corner.
	EXPECT_EQ(NumMarks, 2);
}
