/*
 * Opens the popup of a group by a right click on its row, picks commands from it by their texts,
 * and checks the map, the selection and the rows on offer. Changes that a test makes directly to
 * the map are followed by Settle, which draws them and clears the modified flag, so unsaved data
 * found later comes from the command. A command that adds or deletes closes the popup, so the next
 * one needs a new right click.
 */
#include "panel_fixture.h"

class CGroupPopupTest : public CPanelTest
{
protected:
	std::vector<int> GameIndexes() const
	{
		std::vector<int> Indexes;
		const CLayerGame &Game = *Map().m_pGameLayer;
		for(int i = 0; i < Game.m_Width * Game.m_Height; i++)
			Indexes.push_back(Game.m_pTiles[i].m_Index);
		return Indexes;
	}
};

TEST_F(CGroupPopupTest, GameGroupOffersTheSpecialLayersWhileMissingAndOnlyItsOrder)
{
	// A size unlike the default 50 x 50 shows that the new special layers take theirs from the
	// game layer.
	Map().m_pGameLayer->Resize(20, 10);
	// Gives the brush something to lose: adding the tele layer has to clear it.
	Editor().m_Brush.AddLayer(std::make_unique<CLayerTiles>(&Editor(), 2, 2));
	Settle();

	RightClickOn("#1 Game");
	for(const char *pShown : {"Clean-up game tiles", "Add Tele Layer", "Add Speedup Layer", "Add quads layer", "Order"})
		EXPECT_TRUE(Shows(pShown)) << pShown;
	for(const char *pHidden : {"Delete group", "Pos X", "Para X", "Use Clipping"})
		EXPECT_FALSE(Shows(pHidden)) << pHidden;

	ClickOn("Add Tele Layer");
	EXPECT_EQ(CEditor::NumPopups(), 0);
	ASSERT_NE(Map().m_pTeleLayer, nullptr);
	EXPECT_EQ(Editor().GetSelectedLayer(0), Map().m_pTeleLayer);
	EXPECT_EQ(Map().m_pGameGroup->m_Layers.size(), 2);
	EXPECT_EQ(std::pair(Map().m_pTeleLayer->m_Width, Map().m_pTeleLayer->m_Height), std::pair(20, 10));
	EXPECT_TRUE(Editor().m_Brush.IsEmpty());
	EXPECT_TRUE(Editor().HasUnsavedData());

	RightClickOn("#1 Game");
	EXPECT_FALSE(Shows("Add Tele Layer"));
	ClickOn("Add Speedup Layer");
	ASSERT_NE(Map().m_pSpeedupLayer, nullptr);
	EXPECT_EQ(Editor().GetSelectedLayer(0), Map().m_pSpeedupLayer);
	EXPECT_EQ(Map().m_pSpeedupLayer->m_Width, 20);

	RightClickOn("#1 Game");
	EXPECT_FALSE(Shows("Add Tele Layer"));
	EXPECT_FALSE(Shows("Add Speedup Layer"));
}

TEST_F(CGroupPopupTest, CleanUpKeepsTheGameTilesThatALayerOfTheGameGroupExplains)
{
	CLayerGame &Game = *Map().m_pGameLayer;
	// Resized before AddTeleLayer, which copies the game layer's size; its tile (5, 0) then lies
	// within 8 x 1.
	Game.Resize(8, 1);
	const int aBefore[] = {
		TILE_SOLID, TILE_DEATH, TILE_NOHOOK, ENTITY_SPAWN, TILE_SOLID, TILE_SOLID, TILE_AIR, TILE_START};
	for(int x = 0; x < 8; x++)
		Game.TileAt(x, 0)->m_Index = aBefore[x];
	// A plain layer smaller than the game layer under the first cell, a teleporter under the sixth, and a tile of
	// another group under the fifth, which doesn't count.
	Add<CLayerTiles>(Map().m_pGameGroup, 1, 1)->TileAt(0, 0)->m_Index = 5;
	AddTeleLayer()->TileAt(5, 0)->m_Index = TILE_TELE_IN;
	Add<CLayerTiles>(Map().m_Groups[0].get(), 8, 1)->TileAt(4, 0)->m_Index = 5;
	Settle();

	RightClickOn("#1 Game");
	ClickOn("Clean-up game tiles");
	EXPECT_EQ(CEditor::NumPopups(), 0);
	// Solid, death and unhookable tiles turn to air where nothing explains them, so cells 1, 2 and
	// 4 are cleared. Cells 0 and 5 are kept by the plain tile and the teleporter. The spawn and
	// start tiles stay though no other layer has a tile there.
	EXPECT_EQ(GameIndexes(),
		(std::vector<int>{TILE_SOLID, TILE_AIR, TILE_AIR, ENTITY_SPAWN, TILE_AIR, TILE_SOLID, TILE_AIR, TILE_START}));
	EXPECT_TRUE(Editor().HasUnsavedData());
}

TEST_F(CGroupPopupTest, OtherGroupsHaveEveryRowAndCanBeDeletedWithTheirSpecialLayers)
{
	// As in a loaded map, where the tele layer may lie in any group.
	CLayerGroup *pGroup = Map().NewGroup();
	CLayerTele *pTele = Add<CLayerTele>(pGroup, 50, 50);
	Map().MakeTeleLayer(pTele);
	Settle();

	RightClickOn("#2 ");
	for(const char *pShown : {"Delete group", "Order", "Pos X", "Para Y", "Use Clipping", "Clip H", "Add tile layer"})
		EXPECT_TRUE(Shows(pShown)) << pShown;
	for(const char *pHidden : {"Clean-up game tiles", "Add Tele Layer", "Add Speedup Layer"})
		EXPECT_FALSE(Shows(pHidden)) << pHidden;

	ClickOn("Delete group");
	EXPECT_EQ(CEditor::NumPopups(), 0);
	EXPECT_EQ(Map().m_Groups.size(), 2);
	EXPECT_EQ(Map().m_pTeleLayer, nullptr);
	// Group 2 was the last one, so the selection has to fall back to group 1 to stay valid.
	EXPECT_EQ(Editor().m_SelectedGroup, 1);
	EXPECT_TRUE(Editor().HasUnsavedData());

	// With the tele layer gone, the game group offers a new one.
	RightClickOn("#1 Game");
	EXPECT_TRUE(Shows("Add Tele Layer"));
}

TEST_F(CGroupPopupTest, OrderSwapsWithAValidNeighbourAndPositionsAreTheOffsetTurnedRound)
{
	// Held by address, so the group can be followed after its index changes from 0 to 1.
	CLayerGroup *pBackground = Map().m_Groups[0].get();
	RightClickOn("#0 ");
	ClickAt(InRowOf("Order", "+"));
	EXPECT_EQ(Map().m_Groups[1].get(), pBackground);
	EXPECT_EQ(Editor().m_SelectedGroup, 1);
	EXPECT_TRUE(Editor().HasUnsavedData());

	// Clears the flag that the first swap set; otherwise the refused second step couldn't be seen
	// to leave the map unmodified.
	Settle();
	ClickAt(InRowOf("Order", "+"));
	EXPECT_EQ(Map().m_Groups[1].get(), pBackground) << "there is no group 2";
	EXPECT_FALSE(Editor().HasUnsavedData());

	// The row shows the offset with its sign turned, so dragging from 0 to 30 stores -30.
	// DragSideways takes ceil(30 / 10) = 3 frames for it.
	DragSideways(InRowOf("Pos X", " 0"), 30.0f);
	EXPECT_EQ(pBackground->m_OffsetX, -30);
	EXPECT_TRUE(Editor().HasUnsavedData());
	ClickAt(InRowOf("Use Clipping", "Yes"));
	EXPECT_EQ(pBackground->m_UseClipping, 1);
}

TEST_F(CGroupPopupTest, NewLayersGoToTheEndOfTheGroupAndAreSelected)
{
	RightClickOn("#0 ");
	ClickOn("Add tile layer");
	ASSERT_EQ(Map().m_Groups[0]->m_Layers.size(), 2);
	const CLayer *pTiles = Map().m_Groups[0]->m_Layers[1].get();
	EXPECT_STREQ(pTiles->m_pTypeName, "Tiles");
	EXPECT_EQ(static_cast<const CLayerTiles *>(pTiles)->m_Width, 50);
	EXPECT_EQ(Editor().m_SelectedLayer, 1);

	RightClickOn("#0 ");
	ClickOn("Add quads layer");
	EXPECT_STREQ(Map().m_Groups[0]->m_Layers[2]->m_pTypeName, "Quads");
	EXPECT_EQ(Editor().m_SelectedLayer, 2);
	EXPECT_TRUE(Editor().HasUnsavedData());
}

TEST_F(CGroupPopupTest, AMapWithoutAGameGroupHasNoGameCommands)
{
	Map().Clean();
	// The emptied map gets one group with one tile layer, so the layer count goes from 1 to 2 with
	// the quads and back to 1 after the delete.
	Add<CLayerTiles>(Map().NewGroup(), 4, 4);
	Settle();

	RightClickOn("#0 ");
	EXPECT_TRUE(Shows("Delete group"));
	EXPECT_FALSE(Shows("Clean-up game tiles"));
	EXPECT_FALSE(Shows("Add Tele Layer"));
	ClickOn("Add quads layer");
	EXPECT_EQ(Map().m_Groups[0]->m_Layers.size(), 2);

	RightClickOn("#0 Tiles ");
	EXPECT_TRUE(Shows("Delete layer"));
	EXPECT_FALSE(Shows("Game tiles"));
	ClickOn("Delete layer");
	EXPECT_EQ(Map().m_Groups[0]->m_Layers.size(), 1);
}
