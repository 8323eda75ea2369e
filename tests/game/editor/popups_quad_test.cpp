/*
 * Opens the quad and point popups directly on the first quad of the sky, works their rows and
 * buttons, and compares the quad's points, colors and envelopes. A test sets up corners, selected
 * points and image first and then calls Open, which settles the editor so that later unsaved data
 * stems from the popup alone. The position rows show thousandths of the stored coordinates, which
 * is why the expected results are multiples of 1000.
 */
#include "panel_fixture.h"

#include "game/editor/layer_quads.h"

namespace
{
int gs_PopupID = 0;
}

// On the default map's sky, whose quad layer is selected at the start.
class CQuadPopupTest : public CPanelTest
{
protected:
	CLayerQuads &Sky() const { return *static_cast<CLayerQuads *>(Map().m_Groups[0]->m_Layers[0].get()); }
	CQuad &Quad() const { return Sky().m_Quads[0]; }

	// Selects quad 0 whatever was selected before, so a test that wants another quad must choose
	// it after this call. The last frame draws the popup, without which its rows could not be
	// looked up.
	void Open(CEditor::FPopupFunc pfnPopup)
	{
		Editor().m_SelectedQuad = 0;
		Settle();
		Editor().UiInvokePopupMenu(&gs_PopupID, 0, 300.0f, 100.0f, 120.0f, 180.0f, pfnPopup);
		Frame();
	}

	// Fills the points from index 0 in the order top left, top right, bottom left, bottom right.
	// With four corners given, the pivot keeps its place.
	void SetCorners(std::initializer_list<CPoint> Corners)
	{
		int i = 0;
		for(const CPoint &Corner : Corners)
			Quad().m_aPoints[i++] = Corner;
	}

	std::vector<std::pair<int, int>> Corners() const
	{
		std::vector<std::pair<int, int>> Points;
		for(int i = 0; i < CQuad::NUM_CORNERS; i++)
			Points.emplace_back(Quad().m_aPoints[i].x, Quad().m_aPoints[i].y);
		return Points;
	}
};

TEST_F(CQuadPopupTest, EnvelopeRowsShowTheIndexPlusOneAndKeepItToTheEnvelopes)
{
	const struct
	{
		int m_NumEnvelopes;
		int m_Envelope;
		const char *m_pButton;
		int m_Expected;
	} aCases[] = {
		{0, -1, "+", -1}, // nothing to choose from
		{2, -1, "+", 0},
		{2, 1, "+", 1},
		{2, 0, "-", -1},
		{2, -1, "-", -1},
	};
	for(const char *pRow : {"Pos. Env", "Color Env"})
	{
		for(const auto &Case : aCases)
		{
			while(Map().m_Envelopes.size() > Case.m_NumEnvelopes)
				Map().DeleteEnvelope(0);
			// Both rows get envelopes with position channels, as only their number matters here.
			while(Map().m_Envelopes.size() < Case.m_NumEnvelopes)
				Map().NewEnvelope(CMapItemEnvelope::POSITION_CHANNELS);
			int32_t &Envelope = str_comp(pRow, "Pos. Env") == 0 ? Quad().m_PosEnvelope : Quad().m_ColorEnvelope;
			Envelope = Case.m_Envelope;
			Open(CEditor::PopupQuad);
			// Looks up the shown number and drops the position: index -1 must read "0", and index
			// 1 must read "2".
			InRowOf(pRow, std::to_string(Case.m_Envelope + 1));
			ClickAt(InRowOf(pRow, Case.m_pButton));
			EXPECT_EQ(Envelope, Case.m_Expected) << pRow << " " << Case.m_NumEnvelopes << " " << Case.m_Envelope;
			Tap(KEY_ESCAPE);
		}
	}
}

TEST_F(CQuadPopupTest, AspectRatioKeepsTheWidthAndTheTopAndTakesTheImagesShape)
{
	SetCorners({{0, 0}, {65536, 1000}, {0, 30000}, {60000, 40000}});
	Open(CEditor::PopupQuad);
	EXPECT_FALSE(Shows("Aspect ratio")) << "the layer has no image";
	Tap(KEY_ESCAPE);

	// A picture that is missing has no shape.
	AddImage("missing");
	Sky().m_Image = 0;
	Open(CEditor::PopupQuad);
	EXPECT_FALSE(Shows("Aspect ratio"));
	Tap(KEY_ESCAPE);

	AddImage("sheet", 256, 128);
	Sky().m_Image = 1;
	Open(CEditor::PopupQuad);
	ClickOn("Aspect ratio");
	// The width of 65536 stays and the height becomes 65536 * 128 / 256 = 32768, measured from the
	// top at 0.
	EXPECT_EQ(Corners(), (std::vector<std::pair<int, int>>{{0, 0}, {65536, 0}, {0, 32768}, {65536, 32768}}));
	EXPECT_EQ(CEditor::NumPopups(), 0);
	EXPECT_TRUE(Editor().HasUnsavedData());

	// Across all the coordinates, a tall image's shape would end far beyond them.
	AddImage("tall", 128, 256);
	Sky().m_Image = 2;
	SetCorners({{INT32_MIN, -5}, {INT32_MAX, -5}, {INT32_MIN, 0}, {INT32_MAX, 0}});
	Open(CEditor::PopupQuad);
	ClickOn("Aspect ratio");
	// The height would be twice the full width, so the bottom stops at INT32_MAX.
	EXPECT_EQ(Corners(),
		(std::vector<std::pair<int, int>>{
			{INT32_MIN, -5}, {INT32_MAX, -5}, {INT32_MIN, INT32_MAX}, {INT32_MAX, INT32_MAX}}));
}

TEST_F(CQuadPopupTest, AlignRoundsAllCornersButTheFirstAndSquareMakesAnUprightBox)
{
	SetCorners({{1999, -1999}, {2500, -2500}, {-999, 999}, {123456, 7890}});
	Open(CEditor::PopupQuad);
	ClickOn("Align");
	// Coordinates are cut towards zero to whole thousands: 2500 gives 2000, -2500 gives -2000 and
	// -999 gives 0.
	EXPECT_EQ(Corners(), (std::vector<std::pair<int, int>>{{1999, -1999}, {2000, -2000}, {0, 0}, {123000, 7000}}));
	EXPECT_TRUE(Editor().HasUnsavedData());

	SetCorners({{10, 20}, {500, -30}, {-40, 600}, {400, 300}});
	Open(CEditor::PopupQuad);
	ClickOn("Square");
	// The box spans the smallest and largest coordinates of the four corners: x from -40 to 500, y
	// from -30 to 600.
	EXPECT_EQ(Corners(), (std::vector<std::pair<int, int>>{{-40, -30}, {500, -30}, {-40, 600}, {500, 600}}));
	EXPECT_EQ(Quad().m_aPoints[CQuad::PIVOT].x, 32768) << "the pivot stays";
}

TEST_F(CQuadPopupTest, PositionMovesTheWholeQuadAndDeleteSelectsThePreviousQuad)
{
	const CQuad Before = Quad();
	Open(CEditor::PopupQuad);
	// The row shows 32768 / 1000 = 32. Ten units of dragging make it 42, stored as 42000, so every
	// point moves by 9232.
	DragSideways(InRowOf("Pos X", " 32"), 10.0f);
	EXPECT_EQ(Quad().m_aPoints[CQuad::PIVOT].x, 42000);
	for(int i = 0; i < CQuad::NUM_POINTS; i++)
	{
		EXPECT_EQ(Quad().m_aPoints[i].x, Before.m_aPoints[i].x + 42000 - 32768) << i;
		EXPECT_EQ(Quad().m_aPoints[i].y, Before.m_aPoints[i].y) << i;
	}
	Tap(KEY_ESCAPE);

	Sky().NewQuad();
	Open(CEditor::PopupQuad);
	// Open has just selected quad 0, so the new quad is chosen only now.
	Editor().m_SelectedQuad = 1;
	ClickOn("Delete");
	EXPECT_EQ(Sky().m_Quads.size(), 1);
	EXPECT_EQ(Editor().m_SelectedQuad, 0);
	EXPECT_EQ(Quad().m_aPoints[CQuad::PIVOT].x, 42000) << "the other quad went";
	EXPECT_TRUE(Editor().HasUnsavedData());

	// A pivot far outside the row's range is brought into it; a corner that would pass the coordinates' edge stops.
	Quad().m_aPoints[CQuad::PIVOT].x = -2100000000;
	Quad().m_aPoints[CQuad::TOP_RIGHT].x = 2100000000;
	Open(CEditor::PopupQuad);
	DragSideways(InRowOf("Pos X", " -2100000"), 10.0f);
	// The pivot rises by 1100000000 to the row's lower end. The same step would take the corner to
	// 3200000000, beyond what 32 bits hold.
	EXPECT_EQ(Quad().m_aPoints[CQuad::PIVOT].x, -1000000000);
	EXPECT_EQ(Quad().m_aPoints[CQuad::TOP_RIGHT].x, INT32_MAX);
}

TEST_F(CQuadPopupTest, PointRowsShowTheLastSelectedCornerAndChangeAllSelectedOnes)
{
	SetCorners({{0, 0}, {7000, 0}, {3000, 5000}, {9000, 9000}});
	Editor().m_SelectedPoints = 1 << CQuad::TOP_RIGHT | 1 << CQuad::BOTTOM_LEFT;
	Open(CEditor::PopupPoint);
	// The bottom left corner has the higher index, so its 3000 is shown as 3. Dragging gives 5,
	// and both corners are set to 5000 rather than shifted by 2000.
	DragSideways(InRowOf("Pos X", " 3"), 2.0f);
	EXPECT_EQ(Corners(), (std::vector<std::pair<int, int>>{{0, 0}, {5000, 0}, {5000, 5000}, {9000, 9000}}));
	EXPECT_TRUE(Editor().HasUnsavedData());

	// The sky is darker at the top.
	DragSideways(InRowOf("Color", "R 204"), -55.0f);
	// The row showed the bottom left's 204, and 204 - 55 = 149 replaces the red of both selected
	// corners.
	EXPECT_EQ(Quad().m_aColors[CQuad::TOP_RIGHT].r, 149);
	EXPECT_EQ(Quad().m_aColors[CQuad::BOTTOM_LEFT].r, 149);
	EXPECT_EQ(Quad().m_aColors[CQuad::TOP_LEFT].r, 94);
}

TEST_F(CQuadPopupTest, ClosesOnceNoQuadIsSelected)
{
	Editor().m_SelectedPoints = 1;
	for(const CEditor::FPopupFunc pfnPopup : {CEditor::PopupQuad, CEditor::PopupPoint})
	{
		Open(pfnPopup);
		ASSERT_EQ(CEditor::NumPopups(), 1);
		Editor().m_SelectedGroup = 1; // the game layer
		Frame();
		EXPECT_EQ(CEditor::NumPopups(), 0);
		EXPECT_FALSE(Editor().HasUnsavedData());
		// Back to the sky, or the next popup would open without a quad.
		Editor().m_SelectedGroup = 0;
	}
	// Nor does the point popup stay without a selected corner.
	Editor().m_SelectedPoints = 0;
	Open(CEditor::PopupPoint);
	EXPECT_EQ(CEditor::NumPopups(), 0);
}
