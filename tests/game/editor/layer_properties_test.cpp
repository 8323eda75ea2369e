#include "panel_fixture.h"

// The rows go down to 1, but a layer is resized only above it; the race layers follow the game layer.
TEST_F(CPanelTest, WidthRowResizesTheGameLayerWithItsRaceLayers)
{
	ASSERT_TRUE(Map().m_pGameLayer->Resize(2, 4));
	const CLayerTele *pTele = AddTeleLayer();
	Settle();
	RightClickOn("#0 Game ");
	ASSERT_FALSE(Shows("Image"));

	DragSideways(InRowOf("Width", " 2"), -1.5f);
	EXPECT_EQ(Map().m_pGameLayer->m_Width, 2);
	EXPECT_TRUE(Editor().HasUnsavedData());

	Settle();
	DragSideways(InRowOf("Width", " 2"), 1.5f);
	EXPECT_EQ(Map().m_pGameLayer->m_Width, 3);
	EXPECT_EQ(pTele->m_Width, 3);
	EXPECT_EQ(pTele->m_Height, 4);
	EXPECT_TRUE(Editor().HasUnsavedData());
}

TEST_F(CPanelTest, GameTilesFromALayerAreAChangeToSave)
{
	Add<CLayerTiles>(Map().m_pGameGroup, 2, 1)->TileAt(0, 0)->m_Index = 5;
	Settle();
	RightClickOn("#1 Tiles ");
	ClickOn("Game tiles");
	ClickOn("Collision");
	EXPECT_EQ(Map().m_pGameLayer->TileAt(0, 0)->m_Index, TILE_SOLID);
	EXPECT_TRUE(Editor().HasUnsavedData());
}
