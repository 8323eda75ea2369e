/*
 * Drives the layer popup by clicking its drawn rows and buttons, then checks the map and the
 * selection. Each test opens the popup with a right click on a layer's entry in the list, where
 * number and name, as in "#1 Tele ", pick the layer. Settle leaves the map counted as saved, so
 * what HasUnsavedData reports afterwards comes from the clicks that follow it.
 */
#include "panel_fixture.h"

#include <algorithm>

class CLayerPopupTest : public CPanelTest
{
protected:
	int Count(const std::string &Text) const { return static_cast<int>(TextRender().FindAll(Text).size()); }
};

TEST_F(CLayerPopupTest, SpecialLayersStayInTheirGroupAndOnlyTheGameLayerCannotBeDeleted)
{
	CLayerTele *pTele = AddTeleLayer();
	Add<CLayerTiles>(Map().m_pGameGroup, 4, 4);
	Settle();

	// A plain layer has a "+" for its group, its order and both shifts; the special ones have no group buttons.
	RightClickOn("#2 Tiles ");
	EXPECT_EQ(Count("+"), 4);
	EXPECT_TRUE(Shows("Yes"));
	Tap(KEY_ESCAPE);

	RightClickOn("#0 Game ");
	EXPECT_TRUE(Shows("Group"));
	EXPECT_TRUE(Shows("Detail"));
	EXPECT_EQ(Count("+"), 3);
	// The Detail row is drawn for the game layer too, but without the button that would switch it.
	EXPECT_FALSE(Shows("Yes"));
	EXPECT_FALSE(Shows("Delete layer"));
	Tap(KEY_ESCAPE);

	RightClickOn("#1 Tele ");
	EXPECT_EQ(Count("+"), 3);
	EXPECT_FALSE(Shows("Yes"));
	ClickOn("Delete layer");
	EXPECT_EQ(CEditor::NumPopups(), 0);
	EXPECT_EQ(Map().m_pTeleLayer, nullptr);
	EXPECT_TRUE(std::ranges::none_of(Map().m_pGameGroup->m_Layers, [&](const auto &p) { return p.get() == pTele; }));
	EXPECT_TRUE(Editor().HasUnsavedData());
}

TEST_F(CLayerPopupTest, GroupMovesTheLayerToTheEndOfAGroupAndTheSelectionFollows)
{
	CLayer *pQuads = Map().m_Groups[0]->m_Layers[0].get();
	RightClickOn("#0 Quads ");
	ClickAt(InRowOf("Group", "+"));
	EXPECT_TRUE(Map().m_Groups[0]->m_Layers.empty());
	// The game layer was alone at index 0, so the moved layer lands at index 1.
	ASSERT_EQ(Map().m_pGameGroup->m_Layers.size(), 2);
	EXPECT_EQ(Map().m_pGameGroup->m_Layers[1].get(), pQuads);
	EXPECT_EQ(Editor().GetSelectedLayer(0), pQuads);
	EXPECT_TRUE(Editor().HasUnsavedData());

	Settle();
	ClickAt(InRowOf("Group", "+"));
	EXPECT_EQ(Editor().GetSelectedLayer(0), pQuads) << "there is no group 2";
	EXPECT_FALSE(Editor().HasUnsavedData());

	ClickAt(InRowOf("Order", "-"));
	EXPECT_EQ(Map().m_pGameGroup->m_Layers[0].get(), pQuads);
	EXPECT_EQ(Editor().m_SelectedLayer, 0);

	Settle();
	ClickAt(InRowOf("Detail", "Yes"));
	EXPECT_EQ(pQuads->m_Flags & LAYERFLAG_DETAIL, LAYERFLAG_DETAIL);
	EXPECT_TRUE(Editor().HasUnsavedData());
}

TEST_F(CLayerPopupTest, ClosesOnceItsLayerIsGone)
{
	RightClickOn("#0 Quads ");
	ASSERT_EQ(CEditor::NumPopups(), 1);
	Map().m_Groups[0]->DeleteLayer(0);
	// The popup finds out when it is next drawn, so the count falls only after a frame.
	Frame();
	EXPECT_EQ(CEditor::NumPopups(), 0);
}

TEST_F(CLayerPopupTest, GameTilesAreBuiltFromTheChoiceOnce)
{
	CLayerTiles *pTiles = Add<CLayerTiles>(Map().m_pGameGroup, 3, 1);
	// Only (1, 0) gets a tile, so (0, 0) of the game layer must stay air.
	pTiles->TileAt(1, 0)->m_Index = 7;
	Settle();

	RightClickOn("#1 Tiles ");
	ClickOn("Game tiles");
	ClickOn("Death");
	EXPECT_EQ(Map().m_pGameLayer->TileAt(1, 0)->m_Index, TILE_DEATH);
	EXPECT_EQ(Map().m_pGameLayer->TileAt(0, 0)->m_Index, TILE_AIR);

	// The choice is taken once: a later frame builds nothing.
	Map().m_pGameLayer->TileAt(1, 0)->m_Index = TILE_AIR;
	// Were the choice still pending, the tile with index 7 would turn (1, 0) into death again.
	RunFrames(2);
	EXPECT_EQ(Map().m_pGameLayer->TileAt(1, 0)->m_Index, TILE_AIR);
}
