/*
 * Works the editor's layers panel with clicks and drags, then checks where the rows are drawn and
 * what became of the map, the selection and the brush. Rows are found by the text they show, so a
 * changed label breaks these tests. After changing the map directly a test calls Settle before it
 * looks at the panel.
 */
#include "panel_fixture.h"

namespace
{
// The toolbox is 527 units high inside its margins, and its scroll bar's handle starts at its top right.
constexpr vec2 SCROLL_HANDLE = {90.0f, 92.0f};
} // namespace

class CLayersPanelTest : public CPanelTest
{
protected:
	void MakeGroups(std::initializer_list<int> NumLayers)
	{
		Map().Clean();
		for(const int Num : NumLayers)
		{
			CLayerGroup *pGroup = Map().NewGroup();
			for(int i = 0; i < Num; i++)
				Add<CLayerTiles>(pGroup, 2, 2);
		}
		Settle();
	}
};

TEST_F(CLayersPanelTest, RowsKeepTheirPlacesAndTheListScrollsOnceTallerThanTheToolbox)
{
	// Groups of 1, 2 and 0 layers take 12 + 33 + 47 + 19 = 111 units, of which "Add group" is the last 12. The map
	// has no game group, which the panel doesn't need.
	MakeGroups({1, 2, 0});
	const float Top = WhereIs("#0 ").y;
	// A group takes 19 units and 14 more per layer, so #2 starts 33 + 47 = 80 units below #0 and
	// the button 80 + 19 = 99.
	EXPECT_FLOAT_EQ(WhereIs("#1 ").y - Top, 33.0f);
	EXPECT_FLOAT_EQ(WhereIs("#2 ").y - Top, 80.0f);
	EXPECT_FLOAT_EQ(WhereIs("Add group").y - Top, 99.0f);

	// 12 + 19 + 35 x 14 = 521 units fit, one layer more doesn't.
	MakeGroups({35});
	// Taken while the list still fits. The last check measures from here: 14 down for the new row,
	// 8 up for the scrolling, and 9 left as the centre of a row 18 units narrower.
	const vec2 AddGroup = WhereIs("Add group");
	Add<CLayerTiles>(Map().m_Groups[0].get(), 2, 2);
	Settle();
	EXPECT_FALSE(Shows("Add group")) << "it lies below the toolbox";
	EXPECT_TRUE(Shows("#0 "));

	// Further than the toolbox is high, so the handle ends at the bottom whatever its length.
	DragFromTo(SCROLL_HANDLE, SCROLL_HANDLE + vec2(0.0f, 600.0f));
	EXPECT_FALSE(Shows("#0 "));
	EXPECT_TRUE(Shows("#35 Tiles "));
	// The window starts 535 - 527 units down, and the bar takes 18 units off the rows.
	EXPECT_EQ(WhereIs("Add group"), AddGroup + vec2(-9.0f, 14.0f - 8.0f));
}

TEST_F(CLayersPanelTest, VisibilityTogglesFreelyAndSavingForAllButTheGameGroupAndLayer)
{
	CLayerGroup &Background = *Map().m_Groups[0];
	CLayer &Quads = *Background.m_Layers[0];
	const struct
	{
		const char *m_pRow;
		bool *m_pSaved;
		bool *m_pVisible;
		bool m_SaveToggles;
	} aCases[] = {
		{"#1 Game", &Map().m_pGameGroup->m_SaveToMap, &Map().m_pGameGroup->m_Visible, false},
		{"#0 Game ", &Map().m_pGameLayer->m_SaveToMap, &Map().m_pGameLayer->m_Visible, false},
		{"#0 ", &Background.m_SaveToMap, &Background.m_Visible, true},
		{"#0 Quads ", &Quads.m_SaveToMap, &Quads.m_Visible, true},
	};
	for(const auto &Case : aCases)
	{
		Settle();
		ClickAt(InRowOf(Case.m_pRow, "S"));
		// The flags start as true, so a row whose S works ends at false and the others stay true.
		EXPECT_EQ(*Case.m_pSaved, !Case.m_SaveToggles) << Case.m_pRow;
		EXPECT_EQ(Editor().HasUnsavedData(), Case.m_SaveToggles) << Case.m_pRow;

		Settle();
		ClickAt(InRowOf(Case.m_pRow, "V"));
		EXPECT_FALSE(*Case.m_pVisible) << Case.m_pRow;
		EXPECT_TRUE(TextRender().Find("H")) << Case.m_pRow;
		ClickAt(InRowOf(Case.m_pRow, "H"));
		EXPECT_TRUE(*Case.m_pVisible) << Case.m_pRow;
		EXPECT_FALSE(Editor().HasUnsavedData()) << "visibility is not saved";
	}
}

TEST_F(CLayersPanelTest, SelectingTheTeleLayerEmptiesTheBrush)
{
	AddTeleLayer();
	Editor().m_Brush.AddLayer(std::make_unique<CLayerTiles>(&Editor(), 2, 2));
	Settle();

	// Selecting the game layer first shows that a change of layer alone keeps the brush.
	ClickOn("#0 Game ");
	EXPECT_FALSE(Editor().m_Brush.IsEmpty());
	EXPECT_EQ(Editor().GetSelectedLayer(0), Map().m_pGameLayer);

	ClickOn("#1 Tele ");
	EXPECT_TRUE(Editor().m_Brush.IsEmpty());
	EXPECT_EQ(Editor().GetSelectedLayer(0), Map().m_pTeleLayer);
	EXPECT_FALSE(Editor().HasUnsavedData());
}

TEST_F(CLayersPanelTest, GroupRowsSelectTheFirstLayerAndANewGroupKeepsTheLayerIndex)
{
	ClickOn("#0 Quads ");
	ClickOn("#1 Game");
	EXPECT_EQ(Editor().m_SelectedGroup, 1);
	EXPECT_EQ(Editor().m_SelectedLayer, 0);

	// Not the 0 that the group row has just set, so a reset by the new group would show.
	Editor().m_SelectedLayer = 1;
	ClickOn("Add group");
	ASSERT_EQ(Map().m_Groups.size(), 3);
	EXPECT_EQ(Editor().m_SelectedGroup, 2);
	EXPECT_EQ(Editor().m_SelectedLayer, 1);
	EXPECT_TRUE(Editor().HasUnsavedData());
	EXPECT_TRUE(Shows("#2 "));
}
