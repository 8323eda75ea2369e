/*
 * Checks the tile layers of the editor's map: filling, stamping, turning, mirroring, shifting,
 * resizing, grabbing and preparing for saving. The tele and speed-up layers keep a second array of
 * records beside their tiles, and both arrays must change together in each of these steps. These
 * race layers also share one size with the game layer. What an incomplete brush writes depends on
 * the current numbers set in the editor, so the tests set those before they draw.
 */
#include "model_fixture.h"

#include <climits>
#include <cmath>

namespace
{
constexpr float QUARTER_TURN = 6.2831855f / 4;

class CTileLayerTest : public CModelTest
{
protected:
	// The game, tele and speed-up layers are all 4 wide and 3 high, so record i belongs to column
	// i % 4 and row i / 4. Record 5, for example, is column 1, row 1.
	CTileLayerTest() { AddGameLayers(4, 3, true); }

	CLayerGame &Game() const { return *m_Map.m_pGameLayer; }
	CLayerTele &Tele() const { return *m_Map.m_pTeleLayer; }
	CLayerSpeedup &Speedup() const { return *m_Map.m_pSpeedupLayer; }

	// A one-cell brush for the tele layer.
	std::unique_ptr<CLayerTele> TeleBrush(int Index, int Number)
	{
		auto pBrush = Brush<CLayerTele>({{Index}});
		// A record holds the number first and then the type, which repeats the tile's index.
		pBrush->m_pTeleTiles[0] = {static_cast<uint8_t>(Number), static_cast<uint8_t>(Index)};
		return pBrush;
	}

	std::unique_ptr<CLayerSpeedup> SpeedupBrush(int Force, int Angle)
	{
		auto pBrush = Brush<CLayerSpeedup>({{TILE_SPEEDUP}});
		pBrush->m_pSpeedupTiles[0].m_Force = static_cast<uint8_t>(Force);
		// The angle is signed, so a brush can hold -5.
		pBrush->m_pSpeedupTiles[0].m_Angle = static_cast<int16_t>(Angle);
		return pBrush;
	}

	bool SizeIs(const CLayerTiles &Layer, int Width, int Height) const
	{
		return Layer.m_Width == Width && Layer.m_Height == Height;
	}
};
} // namespace

TEST_F(CModelTest, FillRepeatsTheBrushAcrossTheArea)
{
	CLayerTiles *pLayer = AddTiles(Group(), 4, 3);
	m_Map.m_Modified = false;
	// Both ends count: two tiles of width cover three columns.
	pLayer->FillSelection(false, Brush({{1, 2}}).get(), Tiles(0, 0, 2, 1));
	EXPECT_EQ(Indexes(*pLayer), (CRows{{1, 2, 1, 0}, {1, 2, 1, 0}, {0, 0, 0, 0}}));
	EXPECT_TRUE(m_Map.m_Modified);

	// What lies outside the layer is left out.
	pLayer->FillSelection(false, Brush({{5}, {6}}).get(), Tiles(-1, 1, 5, 5));
	// The pattern starts at the area's own corner, here row 1, so that row gets 5 and row 2 gets
	// 6. Column -1 and the rows below the layer are skipped.
	EXPECT_EQ(Indexes(*pLayer), (CRows{{1, 2, 1, 0}, {5, 5, 5, 5}, {6, 6, 6, 6}}));
}

TEST_F(CModelTest, OnlyATileBrushReachesTheTiles)
{
	CLayerTiles *pLayer = AddTiles(Group(), 2, 2);
	CLayerQuads Quads(&m_Editor);
	Quads.NewQuad();
	m_Map.m_Modified = false;
	pLayer->FillSelection(false, &Quads, Tiles(0, 0, 1, 1));
	// Without a brush and without the empty flag there is nothing to write, so this must neither
	// crash nor mark the map.
	pLayer->FillSelection(false, nullptr, Tiles(0, 0, 1, 1));
	pLayer->BrushDraw(&Quads, 0, 0);
	EXPECT_EQ(Indexes(*pLayer), (CRows{{0, 0}, {0, 0}}));
	EXPECT_FALSE(m_Map.m_Modified);

	// A read-only layer refuses the empty fill as well as the stamp.
	pLayer->m_Readonly = true;
	pLayer->FillSelection(true, nullptr, Tiles(0, 0, 1, 1));
	pLayer->BrushDraw(Brush({{3}}).get(), 0, 0);
	EXPECT_EQ(Indexes(*pLayer), (CRows{{0, 0}, {0, 0}}));
}

TEST_F(CTileLayerTest, EmptyFillMakesGameTilesSolidAndClearsRaceTiles)
{
	Game().TileAt(0, 0)->m_Flags = TILEFLAG_ROTATE;
	Game().FillSelection(true, nullptr, Tiles(0, 0, 1, 0));
	EXPECT_EQ(Indexes(Game()), (CRows{{1, 1, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}));
	// The empty fill writes only the index of a game tile and keeps its flags.
	EXPECT_EQ(Game().TileAt(0, 0)->m_Flags, TILEFLAG_ROTATE);

	Tele().BrushDraw(TeleBrush(TILE_TELE_IN, 3).get(), 0, 0);
	m_Map.m_Modified = false;
	// An extent of 0 still covers one cell. In the tele layer the record has to be cleared along
	// with the tile, or its number would outlive the teleporter.
	Tele().FillSelection(true, nullptr, Tiles(0, 0, 0, 0));
	EXPECT_EQ(Tele().TileAt(0, 0)->m_Index, 0);
	EXPECT_EQ(Tele().m_pTeleTiles[0].m_Number, 0);
	EXPECT_EQ(Tele().m_pTeleTiles[0].m_Type, 0);
	EXPECT_TRUE(m_Map.m_Modified);
}

TEST_F(CTileLayerTest, TeleportersWithoutANumberTakeTheCurrentOne)
{
	m_Editor.m_TeleNumber = 7;
	m_Map.m_Modified = false;
	Tele().BrushDraw(TeleBrush(TILE_TELE_IN, 0).get(), 0, 0);
	// BrushDraw takes world units, so TILE_SIZE means one column to the right. This brush brings
	// its own number, 4, and keeps it.
	Tele().BrushDraw(TeleBrush(TILE_TELE_OUT, 4).get(), TILE_SIZE, 0);
	EXPECT_TRUE(m_Map.m_Modified);
	// A brush from the tileset has no records, so every entrance and exit of it takes the current number.
	Tele().BrushDraw(Brush({{TILE_TELE_OUT, TILE_SOLID}}).get(), 0, 2 * TILE_SIZE);
	// 26 is an entrance and 27 an exit. The solid tile in the brush is no teleporter, so its cell
	// stays empty.
	EXPECT_EQ(Indexes(Tele()), (CRows{{26, 27, 0, 0}, {0, 0, 0, 0}, {27, 0, 0, 0}}));
	EXPECT_EQ(TeleNumbers(Tele()), (CRows{{7, 4, 0, 0}, {0, 0, 0, 0}, {7, 0, 0, 0}}));
	EXPECT_EQ(Tele().m_pTeleTiles[1].m_Type, TILE_TELE_OUT);

	// With no current number either, a teleporter would lead nowhere: stamping or filling with it
	// clears the cell and its record.
	m_Editor.m_TeleNumber = 0;
	Tele().BrushDraw(TeleBrush(TILE_TELE_IN, 0).get(), 0, 0);
	Tele().FillSelection(false, TeleBrush(TILE_TELE_IN, 0).get(), Tiles(0, 2, 0, 0));
	EXPECT_EQ(Tele().TileAt(0, 0)->m_Index, 0);
	EXPECT_EQ(Tele().m_pTeleTiles[0].m_Type, 0);
	EXPECT_EQ(Tele().TileAt(0, 2)->m_Index, 0);
	// Record 8 is column 0 of row 2, the cell that was just filled.
	EXPECT_EQ(Tele().m_pTeleTiles[8].m_Number, 0);

	Tele().FillSelection(false, TeleBrush(TILE_TELE_OUT, 9).get(), Tiles(2, 0, 1, 0));
	EXPECT_EQ(TeleNumbers(Tele()), (CRows{{0, 4, 9, 9}, {0, 0, 0, 0}, {0, 0, 0, 0}}));
}

TEST_F(CTileLayerTest, SpeedupsKeepAnAngleWhenStampedButNotWhenFilled)
{
	m_Editor.m_SpeedupForce = 30;
	m_Editor.m_SpeedupAngle = 45;
	m_Map.m_Modified = false;
	Speedup().BrushDraw(SpeedupBrush(0, 90).get(), 0, 0);
	// The same brush is used twice. Stamped, its angle of 90 is enough to keep the record as it
	// is, with a force of 0. Filled, the missing force makes it take both current values, 30 and
	// 45.
	Speedup().FillSelection(false, SpeedupBrush(0, 90).get(), Tiles(1, 0, 0, 0));
	// A stamp with neither force nor angle takes both current values too.
	Speedup().BrushDraw(SpeedupBrush(0, 0).get(), 2 * TILE_SIZE, 0);
	Speedup().BrushDraw(SpeedupBrush(12, -5).get(), 3 * TILE_SIZE, 0);
	EXPECT_TRUE(m_Map.m_Modified);
	const auto Force = [&](int i) { return static_cast<int>(Speedup().m_pSpeedupTiles[i].m_Force); };
	const auto Angle = [&](int i) { return static_cast<int>(Speedup().m_pSpeedupTiles[i].m_Angle); };
	EXPECT_EQ(Cells(Speedup(), Force)[0], (std::vector<int>{0, 30, 30, 12}));
	EXPECT_EQ(Cells(Speedup(), Angle)[0], (std::vector<int>{90, 45, 45, -5}));
	EXPECT_EQ(Indexes(Speedup())[0], (std::vector<int>{28, 28, 28, 28}));

	// Without a current force a bare speed-up is no speed-up, and other tiles clear the cell.
	m_Editor.m_SpeedupForce = 0;
	Speedup().BrushDraw(SpeedupBrush(0, 0).get(), 0, 0);
	Speedup().BrushDraw(Brush({{TILE_SOLID}}).get(), TILE_SIZE, 0);
	// The first cell had a speed-up with an angle of 90 and loses it: the new stamp clears a cell
	// and does not leave the old content.
	EXPECT_EQ(Indexes(Speedup())[0], (std::vector<int>{0, 0, 28, 28}));
	EXPECT_EQ(Cells(Speedup(), Force)[0], (std::vector<int>{0, 0, 30, 12}));
	EXPECT_EQ(Cells(Speedup(), Angle)[0], (std::vector<int>{0, 0, 45, -5}));
}

TEST_F(CTileLayerTest, RaceTilesStayOutOfTheSelectedGameLayer)
{
	const auto pBrush = Brush({{TILE_TELE_IN, TILE_TELE_OUT, TILE_SPEEDUP, TILE_DEATH}});
	CLayerTiles *pPlain = AddTiles(m_Map.m_pGameGroup, 4, 3);
	// Each layer is selected before it is drawn on, so the two results differ only because one of
	// them is the game layer.
	Select(pPlain);
	pPlain->BrushDraw(pBrush.get(), 0, 0);
	Select(&Game());
	Game().BrushDraw(pBrush.get(), 0, 0);
	EXPECT_EQ(Indexes(*pPlain)[0], (std::vector<int>{26, 27, 28, 2}));
	// The teleporters and the speed-up are dropped one by one, while the death tile from the same
	// brush is still written.
	EXPECT_EQ(Indexes(Game())[0], (std::vector<int>{0, 0, 0, 2}));
}

TEST_F(CModelTest, QuarterTurnsTurnTheCellsAndTheirFlags)
{
	CLayerTiles *pLayer = AddTiles(Group(), 3, 2);
	for(int i = 0; i < 6; i++)
		pLayer->m_pTiles[i].m_Index = static_cast<uint8_t>(i + 1);
	// The tiles with index 2 and 3 get flags, to show how a turn combines with what is there
	// already.
	pLayer->m_pTiles[1].m_Flags = TILEFLAG_ROTATE;
	pLayer->m_pTiles[2].m_Flags = TILEFLAG_VFLIP;

	pLayer->BrushRotate(QUARTER_TURN);
	// Width and height change places. The left column, read from the bottom up, becomes the top
	// row: 4, 1.
	EXPECT_EQ(Indexes(*pLayer), (CRows{{4, 1}, {5, 2}, {6, 3}}));
	// A plain tile gets the rotate flag, 8. The one that was rotated already has now made a half
	// turn, which is stored as both flips, 1 + 2 = 3, without the rotate flag. The flipped one
	// becomes 1 + 8 = 9.
	EXPECT_EQ(Flags(*pLayer), (CRows{{8, 8}, {8, 3}, {8, 9}}));

	const CRows TurnedFlags = Flags(*pLayer);

	// Three quarters the other way are one more, and an eighth of a turn is no turn at all.
	pLayer->BrushRotate(-QUARTER_TURN * 3);
	pLayer->BrushRotate(QUARTER_TURN / 2);
	// Together with the first turn this is a half turn, so the cells run backwards.
	EXPECT_EQ(Indexes(*pLayer), (CRows{{6, 5, 4}, {3, 2, 1}}));
	const CRows HalfTurnedFlags = Flags(*pLayer);

	// A quarter back is three on.
	pLayer->BrushRotate(-QUARTER_TURN);
	EXPECT_EQ(Indexes(*pLayer), (CRows{{4, 1}, {5, 2}, {6, 3}}));
	EXPECT_EQ(Flags(*pLayer), TurnedFlags);
	pLayer->BrushRotate(QUARTER_TURN);
	// Turning back and forth restores the flags exactly, so repeated turns do not pile up changes.
	EXPECT_EQ(Flags(*pLayer), HalfTurnedFlags);
}

TEST_F(CModelTest, MirroringAPlainLayerFlipsItsTiles)
{
	CLayerTiles *pLayer = AddTiles(Group(), 3, 2);
	for(int i = 0; i < 6; i++)
		pLayer->m_pTiles[i].m_Index = static_cast<uint8_t>(i + 1);
	pLayer->m_pTiles[0].m_Flags = TILEFLAG_ROTATE;

	pLayer->BrushFlipX();
	EXPECT_EQ(Indexes(*pLayer), (CRows{{3, 2, 1}, {6, 5, 4}}));
	// A plain tile gets flag 1. In a rotated tile the axes have changed places, so it gets the
	// other flip instead: 8 + 2 = 10.
	EXPECT_EQ(Flags(*pLayer), (CRows{{1, 1, 10}, {1, 1, 1}}));
	pLayer->BrushFlipY();
	EXPECT_EQ(Indexes(*pLayer), (CRows{{6, 5, 4}, {3, 2, 1}}));
	// The second mirroring adds the flip that each tile still lacked: 1 becomes 3 and 10 becomes
	// 11.
	EXPECT_EQ(Flags(*pLayer), (CRows{{3, 3, 3}, {3, 3, 11}}));

	// The game layer's tiles have no sides.
	CLayerTiles *pGame = Add<CLayerGame>(Group(), 2, 1);
	pGame->m_pTiles[0].m_Index = 1;
	pGame->BrushFlipX();
	EXPECT_EQ(Indexes(*pGame), (CRows{{0, 1}}));
	EXPECT_EQ(Flags(*pGame), (CRows{{0, 0}}));
}

TEST_F(CTileLayerTest, TeleAndSpeedupRecordsMoveWithTheirTiles)
{
	const auto pBrush = Brush<CLayerTele>({{TILE_TELE_IN, 0}, {0, TILE_TELE_OUT}});
	pBrush->m_pTeleTiles[0] = {1, TILE_TELE_IN};
	// Record 3 is the lower right cell of the 2 by 2 brush.
	pBrush->m_pTeleTiles[3] = {2, TILE_TELE_OUT};
	pBrush->BrushRotate(QUARTER_TURN);
	EXPECT_EQ(Indexes(*pBrush), (CRows{{0, 26}, {27, 0}}));
	// The numbers stand where their tiles went: 1 from the top left to the top right, 2 from the
	// bottom right to the bottom left.
	EXPECT_EQ(TeleNumbers(*pBrush), (CRows{{0, 1}, {2, 0}}));
	pBrush->BrushFlipY();
	EXPECT_EQ(TeleNumbers(*pBrush), (CRows{{2, 0}, {0, 1}}));
	// The tiles change places, but unlike those of a plain layer they get no flags.
	EXPECT_EQ(Flags(*pBrush), (CRows{{0, 0}, {0, 0}}));

	Speedup().BrushDraw(SpeedupBrush(5, 90).get(), 0, 0);
	Speedup().Shift(CLayerTiles::SHIFT_RIGHT);
	Speedup().Shift(CLayerTiles::SHIFT_DOWN);
	// Shifting right leaves the first column doubled, and shifting down then doubles the first
	// row, so one speed-up becomes four.
	EXPECT_EQ(Indexes(Speedup()), (CRows{{28, 28, 0, 0}, {28, 28, 0, 0}, {0, 0, 0, 0}}));
	// Record 5 is the cell at column 1, row 1, which both shifts had to reach.
	EXPECT_EQ(Speedup().m_pSpeedupTiles[5].m_Force, 5);
	EXPECT_EQ(Speedup().m_pSpeedupTiles[5].m_Angle, 90);
}

TEST_F(CModelTest, ShiftingDoublesTheEdgeThatIsLeft)
{
	CLayerTiles *pLayer = AddTiles(Group(), 3, 2);
	for(int i = 0; i < 6; i++)
		pLayer->m_pTiles[i].m_Index = static_cast<uint8_t>(i + 1);
	pLayer->Shift(CLayerTiles::SHIFT_LEFT);
	// Each row moves one cell to the left and its last tile remains: 1, 2, 3 becomes 2, 3, 3.
	EXPECT_EQ(Indexes(*pLayer), (CRows{{2, 3, 3}, {5, 6, 6}}));
	pLayer->Shift(CLayerTiles::SHIFT_UP);
	EXPECT_EQ(Indexes(*pLayer), (CRows{{5, 6, 6}, {5, 6, 6}}));
	pLayer->Shift(3);
	EXPECT_EQ(Indexes(*pLayer), (CRows{{5, 6, 6}, {5, 6, 6}}));
}

TEST_F(CTileLayerTest, TheRaceLayersFollowTheGameLayersSize)
{
	Game().TileAt(1, 1)->m_Index = 1;
	Tele().BrushDraw(TeleBrush(TILE_TELE_IN, 3).get(), TILE_SIZE, 0);
	ASSERT_TRUE(Game().Resize(2, 5));
	EXPECT_TRUE(SizeIs(Game(), 2, 5) && SizeIs(Tele(), 2, 5) && SizeIs(Speedup(), 2, 5));
	// The cells inside both the old and the new size keep their column and row, and the added rows
	// are empty.
	EXPECT_EQ(Indexes(Game()), (CRows{{0, 0}, {0, 1}, {0, 0}, {0, 0}, {0, 0}}));
	EXPECT_EQ(TeleNumbers(Tele())[0], (std::vector<int>{0, 3}));

	// It works from any of the three: here the speed-up layer passes its size on to the game and
	// tele layers.
	ASSERT_TRUE(Speedup().Resize(6, 1));
	EXPECT_TRUE(SizeIs(Game(), 6, 1) && SizeIs(Tele(), 6, 1) && SizeIs(Speedup(), 6, 1));

	// A layer elsewhere, such as a brush, changes alone.
	const auto pBrush = Brush<CLayerTele>({{0}});
	ASSERT_TRUE(pBrush->Resize(2, 2));
	EXPECT_TRUE(SizeIs(*pBrush, 2, 2) && SizeIs(Game(), 6, 1));
}

TEST_F(CTileLayerTest, AResizeThatCantBeHadChangesNoLayer)
{
	// The product of the first pair does not fit an int, the second is a single row of a billion
	// tiles, and the last two have a side below 1.
	for(const auto &[Width, Height] : {std::pair{INT_MAX, INT_MAX}, {1000000000, 1}, {0, 3}, {4, -1}})
	{
		SCOPED_TRACE(testing::Message() << Width << " x " << Height);
		EXPECT_FALSE(Tele().Resize(Width, Height));
		// A refused resize must leave all three layers alone, or they would no longer share one
		// size.
		EXPECT_TRUE(SizeIs(Game(), 4, 3) && SizeIs(Tele(), 4, 3) && SizeIs(Speedup(), 4, 3));
	}
	EXPECT_NE(Tele().m_pTeleTiles, nullptr);

	const CLayerTiles TooLarge(&m_Editor, 100000, 100000);
	// A constructor can't return a failure, so a layer that is too large shows it by being 0 by 0.
	EXPECT_TRUE(SizeIs(TooLarge, 0, 0));
}

TEST_F(CTileLayerTest, GrabbingForTheTeleLayerKeepsItsRecordsOnlyFromIt)
{
	Tele().BrushDraw(TeleBrush(TILE_TELE_OUT, 6).get(), TILE_SIZE, TILE_SIZE);
	// This local group hides the fixture's helper of the same name for the rest of the test.
	CLayerGroup Brush(&m_Map);
	Select(&Tele());
	m_Map.m_Modified = false;
	// The rectangle starts at 37 and ends at 107, which touches columns 1 to 3. From 37 to 40 it
	// touches row 1 only.
	EXPECT_EQ(Tele().BrushGrab(&Brush, {TILE_SIZE + 5, TILE_SIZE + 5, 70, 3}), 1);
	ASSERT_EQ(Brush.m_Layers.size(), 1);
	const auto &Grabbed = static_cast<const CLayerTiles &>(*Brush.m_Layers[0]);
	// The flag has to be checked before the casts to CLayerTele below, which are valid only for a
	// layer of that type.
	ASSERT_TRUE(Grabbed.m_Tele);
	EXPECT_EQ(Indexes(Grabbed), (CRows{{27, 0, 0}}));
	EXPECT_EQ(TeleNumbers(static_cast<const CLayerTele &>(Grabbed)), (CRows{{6, 0, 0}}));
	EXPECT_FALSE(m_Map.m_Modified);

	// From the tileset picker, which has no records.
	Brush.Clear();
	CLayerTiles Picker(&m_Editor, TILESET_SIDE, TILESET_SIDE);
	Picker.MakePalette();
	// Unlike a fill, a grab of width 2 takes two columns and not three.
	EXPECT_EQ(Picker.BrushGrab(&Brush, Tiles(10, 1, 2, 1)), 1);
	const auto &Picked = static_cast<const CLayerTele &>(*Brush.m_Layers[0]);
	ASSERT_TRUE(Picked.m_Tele);
	// The palette numbers its cells row by row, 16 to a row: column 10 of row 1 is 16 + 10 = 26,
	// the entrance.
	EXPECT_EQ(Indexes(Picked), (CRows{{26, 27}}));
	EXPECT_EQ(TeleNumbers(Picked), (CRows{{0, 0}}));

	// Outside the layer there is nothing to grab.
	Brush.Clear();
	EXPECT_EQ(Game().BrushGrab(&Brush, Tiles(-3, -3, 2, 2)), 0);
	// No layer is added to the brush at all.
	EXPECT_TRUE(Brush.IsEmpty());
}

TEST_F(CModelTest, OpaqueTilesOfAnOpaqueLayerAreMarkedBeforeSaving)
{
	auto pImage = std::make_unique<CEditorImage>(&m_Editor);
	pImage->m_aTileFlags[5] = TILEFLAG_OPAQUE;
	m_Map.AddImage(std::move(pImage));
	CLayerTiles *pLayer = AddTiles(Group(), 2, 1);
	pLayer->m_pTiles[0] = {5, TILEFLAG_VFLIP};
	// The image does not call tile 6 opaque, so this flag is out of date and saving has to remove
	// it.
	pLayer->m_pTiles[1] = {6, TILEFLAG_OPAQUE};

	pLayer->PrepareForSave();
	// Without an image no tile counts as opaque. The flip is kept each time, since only the opaque
	// flag is worked out anew.
	EXPECT_EQ(Flags(*pLayer), (CRows{{TILEFLAG_VFLIP, 0}}));
	pLayer->m_Image = 0;
	pLayer->PrepareForSave();
	EXPECT_EQ(Flags(*pLayer), (CRows{{TILEFLAG_VFLIP | TILEFLAG_OPAQUE, 0}}));
	// One step below full alpha is enough for the layer to count as see-through, so a mark set by
	// an earlier save is taken back.
	pLayer->m_Color.a = 254;
	pLayer->PrepareForSave();
	EXPECT_EQ(Flags(*pLayer), (CRows{{TILEFLAG_VFLIP, 0}}));
}

TEST_F(CModelTest, RectanglesBecomeTheTilesTheyTouch)
{
	RECTi Area;
	CLayerTiles::Convert({40, -10, 30, 10}, &Area);
	EXPECT_EQ(Area.x, 1);
	EXPECT_EQ(Area.y, 0);
	// From 40 to 70 the rectangle reaches into tiles 1 and 2. Vertically it ends at 0, before the
	// first row, so the height is 0.
	EXPECT_EQ(Area.w, 2);
	EXPECT_EQ(Area.h, 0);

	CUIRect Rect = {40, 40, 30, 1};
	CLayerTiles::Snap(&Rect);
	EXPECT_EQ(Rect.x, 32);
	// Snapping widens to whole tiles: 40 to 70 becomes 32 to 96, and a height of 1 becomes a full
	// tile.
	EXPECT_EQ(Rect.w, 64);
	EXPECT_EQ(Rect.h, 32);

	const CLayerTiles Layer(&m_Editor, 4, 3);
	RECTi Clamped = {-1, 2, 10, 3};
	Layer.Clamp(&Clamped);
	EXPECT_EQ(Clamped.x, 0);
	// Columns -1 to 8 are cut to 0 to 3, so the width is 4. Of the rows 2 to 4 only row 2 is in
	// the layer, so the height is 1.
	EXPECT_EQ(Clamped.w, 4);
	EXPECT_EQ(Clamped.y, 2);
	EXPECT_EQ(Clamped.h, 1);
}
