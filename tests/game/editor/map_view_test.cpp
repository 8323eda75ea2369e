/*
 * Plays mouse and key input into the editor's map view, then checks the brush, the painted tiles
 * and quads, the view offsets and the drawn lines. The fixture starts on the game layer, and its
 * helpers fill the brush from the tileset picker or by grabbing a quad. OnScreen and OnScreenTile
 * map through the group selected at that moment, so a test selects a layer before it points at it.
 * Several tests clear the modified flag just before the step they check, so that it tells of that
 * step alone.
 */
#include "map_view_fixture.h"

#include "base/color.h"

namespace
{
class CMapViewBrushTest : public CMapViewTest
{
protected:
	void SetUp() override
	{
		// The base set-up comes first, as Select runs a frame; that frame already sees the zoom
		// level set before it.
		CMapViewTest::SetUp();
		Editor().m_ZoomLevel = 100;
		Select(GAME_GROUP, 0);
	}

	// The middle of a cell of the tileset picker, which covers the whole view while space is held.
	static vec2 PickerCell(int x, int y)
	{
		// The half aims at a cell's middle. A cell is 700 / 16 = 43.75 wide and 515 / 16 = 32.1875
		// high, so cell (3, 1) gives about (253.1, 117.3).
		return {VIEW.x + (x + 0.5f) * VIEW.w / TILESET_SIDE, VIEW.y + (y + 0.5f) * VIEW.h / TILESET_SIDE};
	}

	// Picks the cells from one to the other out of the tileset picker.
	void PickFromTileset(int FromX, int FromY, int ToX, int ToY)
	{
		Press(KEY_SPACE);
		DragFromTo(PickerCell(FromX, FromY), PickerCell(ToX, ToY));
		Release(KEY_SPACE);
	}

	// Null unless the brush is exactly one tile layer. The brush keeps ownership, so the pointer
	// is stale once the brush is cleared.
	const CLayerTiles *TileBrush() const
	{
		const CLayerGroup &Brush = Editor().m_Brush;
		if(Brush.m_Layers.size() != 1 || Brush.m_Layers[0]->m_Type != LAYERTYPE_TILES)
			return nullptr;
		return static_cast<const CLayerTiles *>(Brush.m_Layers[0].get());
	}

	int Tile(int x, int y) const { return GameLayer().TileAt(x, y)->m_Index; }

	// A quad in the background layer, and a brush grabbed from around its pivot.
	void GrabQuadBrush()
	{
		// Selected before the drag below, whose OnScreen calls need the background group's
		// mapping.
		Select(BACKGROUND_GROUP, 0);
		BackgroundQuads().m_Quads.clear();
		BackgroundQuads().NewQuad();
		DragFromTo(OnScreen(vec2(20.0f, 20.0f)), OnScreen(vec2(50.0f, 50.0f)));
		ASSERT_EQ(Editor().m_Brush.m_Layers.size(), 1);
		ASSERT_EQ(Editor().m_Brush.m_Layers[0]->m_Type, LAYERTYPE_QUADS);
	}
};
} // namespace

TEST_F(CMapViewBrushTest, TheTilesetPickerGivesABrushOfThePickedCells)
{
	Press(KEY_SPACE);
	// The picker's 16 x 16 cells fill the view, and the map is not drawn.
	const auto PickerCells = [&] {
		int Count = 0;
		// Counts only quads wider than 43.75 - 1 = 42.75 pixels, about a picker cell; the bounds
		// are parts of the 800 wide window. Narrower quads with the same texture are left out.
		for(const CDrawnQuad &Quad : QuadsWith(CEditor::ms_EntitiesTexture))
			Count += VIEW.w / TILESET_SIDE - 1.0f < Quad.WindowBounds().Size().x * 800.0f;
		return Count;
	};
	EXPECT_GT(PickerCells(), 0);
	DragFromTo(PickerCell(3, 1), PickerCell(4, 1));
	Release(KEY_SPACE);

	const CLayerTiles *pBrush = TileBrush();
	ASSERT_NE(pBrush, nullptr);
	ASSERT_EQ(pBrush->m_Width, 2);
	ASSERT_EQ(pBrush->m_Height, 1);
	EXPECT_EQ(pBrush->m_pTiles[0].m_Index, 1 * TILESET_SIDE + 3);
	EXPECT_EQ(pBrush->m_pTiles[1].m_Index, 1 * TILESET_SIDE + 4);
	EXPECT_EQ(PickerCells(), 0);
	EXPECT_TRUE(Shows("Use left mouse button to paint with the brush. Right button clears the brush."));

	ClickAt(OnScreenTile(5, 5), KEY_MOUSE2);
	EXPECT_TRUE(Editor().m_Brush.IsEmpty());
	EXPECT_TRUE(Shows("Use left mouse button to drag and create a brush."));
	EXPECT_FALSE(Map().m_Modified);
}

TEST_F(CMapViewBrushTest, ShiftDragFillsWithTheBrushPatternOrSolidTiles)
{
	struct CCase
	{
		bool m_Brush;
		int m_aRows[2][4];
	};
	// A is 19 and B is 20. The picked brush is 2 x 1, so in a fill 3 wide it starts again at the
	// third column, giving A B A, and repeats in the second row. The 0 in the fourth column shows
	// that the fill stops at tile 4.
	const int A = 1 * TILESET_SIDE + 3;
	const int B = A + 1;
	// From the middle of tile (2, 2) to the middle of tile (4, 3): the tiles 2 to 4 of rows 2 and 3.
	const CCase aCases[] = {{true, {{A, B, A, 0}, {A, B, A, 0}}}, {false, {{1, 1, 1, 0}, {1, 1, 1, 0}}}};
	for(const CCase &Case : aCases)
	{
		SCOPED_TRACE(Case.m_Brush ? "with a brush" : "with an empty brush");
		// The first case leaves both its brush and its tiles behind: the brush has to go, while
		// the tiles are there to be overwritten with 1.
		Editor().m_Brush.Clear();
		if(Case.m_Brush)
			PickFromTileset(3, 1, 4, 1);
		Map().m_Modified = false;
		DragWith(KEY_LSHIFT, OnScreenTile(2, 2), OnScreenTile(4, 3));
		for(int y = 0; y < 2; y++)
		{
			for(int x = 0; x < 4; x++)
				EXPECT_EQ(Tile(2 + x, 2 + y), Case.m_aRows[y][x]) << x << ", " << y;
		}
		EXPECT_EQ(Tile(2, 4), 0);
		EXPECT_TRUE(Map().m_Modified);
	}
}

TEST_F(CMapViewBrushTest, TilesAreStampedAllAlongTheDrag)
{
	PickFromTileset(3, 1, 3, 1);
	Map().m_Modified = false;
	DragFromTo(OnScreenTile(5, 5), OnScreenTile(5, 5));
	EXPECT_EQ(Tile(5, 5), 1 * TILESET_SIDE + 3);
	EXPECT_TRUE(Map().m_Modified);

	MoveTo(OnScreenTile(10, 6));
	Press();
	for(int x = 11; x <= 14; x++)
		MoveTo(OnScreenTile(x, 6));
	Release();
	for(int x = 10; x <= 14; x++)
		EXPECT_EQ(Tile(x, 6), 1 * TILESET_SIDE + 3) << x;
}

TEST_F(CMapViewBrushTest, AQuadBrushIsPlacedOncePerClickAtTheMouse)
{
	GrabQuadBrush();
	EXPECT_EQ(BackgroundQuads().m_Quads.size(), 1);
	Map().m_Modified = false;

	MoveTo(OnScreen(vec2(200.0f, 100.0f)));
	Press();
	// The button stays down while the mouse moves on, yet only one quad may be added, at the place
	// of the press.
	MoveBy({30.0f, 10.0f}, 5);
	Release();
	ASSERT_EQ(BackgroundQuads().m_Quads.size(), 2);
	// The pivot lay 12 units right of and below the grab's corner.
	EXPECT_NEAR(FromFixed(BackgroundQuads().m_Quads[1].m_aPoints[CQuad::PIVOT].x), 212.0f, 1.0f);
	EXPECT_NEAR(FromFixed(BackgroundQuads().m_Quads[1].m_aPoints[CQuad::PIVOT].y), 112.0f, 1.0f);
	EXPECT_TRUE(Map().m_Modified);

	ClickAt(OnScreen(vec2(-100.0f, 0.0f)));
	EXPECT_EQ(BackgroundQuads().m_Quads.size(), 3);
}

TEST_F(CMapViewBrushTest, ABrushGoesOnlyOntoALayerOfItsOwnType)
{
	GrabQuadBrush();
	Select(GAME_GROUP, 0);
	Map().m_Modified = false;
	// Both ways to paint are tried, a stamp on (3, 3) and a fill from (2, 2) to (4, 3); the 6 x 6
	// tiles checked below hold both.
	ClickAt(OnScreenTile(3, 3));
	DragWith(KEY_LSHIFT, OnScreenTile(2, 2), OnScreenTile(4, 3));
	for(int y = 0; y < 6; y++)
	{
		for(int x = 0; x < 6; x++)
			EXPECT_EQ(Tile(x, y), 0) << x << ", " << y;
	}

	Editor().m_Brush.Clear();
	// Picked while the game layer is still selected; only then does the selection move to the quad
	// layer.
	PickFromTileset(3, 1, 4, 1);
	Select(BACKGROUND_GROUP, 0);
	ClickAt(OnScreen(vec2(100.0f, 100.0f)));
	EXPECT_EQ(BackgroundQuads().m_Quads.size(), 1);
	EXPECT_FALSE(Map().m_Modified);
}

TEST_F(CMapViewBrushTest, ControlDragPansTheWorldAndWithLeftShiftTheEditorOffset)
{
	struct CCase
	{
		std::vector<int> m_Modifiers;
		int m_Button;
		float CEditor::*m_pMovedX;
		float CEditor::*m_pMovedY;
	};
	const CCase aCases[] = {
		{{KEY_LCTRL}, KEY_MOUSE1, &CEditor::m_WorldOffsetX, &CEditor::m_WorldOffsetY},
		{{KEY_RCTRL}, KEY_MOUSE1, &CEditor::m_WorldOffsetX, &CEditor::m_WorldOffsetY},
		{{}, KEY_MOUSE3, &CEditor::m_WorldOffsetX, &CEditor::m_WorldOffsetY},
		{{KEY_LCTRL, KEY_LSHIFT}, KEY_MOUSE1, &CEditor::m_EditorOffsetX, &CEditor::m_EditorOffsetY},
	};
	for(const CCase &Case : aCases)
	{
		SCOPED_TRACE(testing::Message() << "case " << &Case - aCases);
		Editor().m_WorldOffsetX = Editor().m_WorldOffsetY = 0.0f;
		Editor().m_EditorOffsetX = Editor().m_EditorOffsetY = 0.0f;
		MoveTo({400.0f, 300.0f});
		for(const int Key : Case.m_Modifiers)
			Input().Press(Key);
		Press(Case.m_Button);
		MoveBy({40.0f, -20.0f}, 4);
		Release(Case.m_Button);
		for(const int Key : Case.m_Modifiers)
			Input().Release(Key);
		PlayInput();

		// The offset moves against the mouse, scaled by the zoom: 40 to the right gives -40 *
		// zoom, 20 up gives 20 * zoom.
		EXPECT_FLOAT_EQ(Editor().*Case.m_pMovedX, -40.0f * Editor().m_WorldZoom);
		EXPECT_FLOAT_EQ(Editor().*Case.m_pMovedY, 20.0f * Editor().m_WorldZoom);
		EXPECT_TRUE(Editor().m_Brush.IsEmpty());
	}
	EXPECT_FALSE(Map().m_Modified);
}

TEST_F(CMapViewBrushTest, AMapWithoutAGameGroupIsStillShown)
{
	// As a loaded map may be: the game group and its layer are gone.
	Map().m_Groups.remove_index(GAME_GROUP);
	// Both pointers led into the group just removed. GameLayer() and Tile() dereference the layer,
	// so they can't be used in this test.
	Map().m_pGameGroup = nullptr;
	Map().m_pGameLayer = nullptr;
	Map().m_Groups[BACKGROUND_GROUP]->m_UseClipping = 1;
	Map().m_Groups[BACKGROUND_GROUP]->m_ClipW = 100;
	Map().m_Groups[BACKGROUND_GROUP]->m_ClipH = 100;
	Editor().m_ProofBorders = true;
	// Only group 0 is left, so 5 is a selection past the end of the map's groups.
	for(const int Group : {BACKGROUND_GROUP, 5})
	{
		Editor().m_SelectedGroup = Group;
		Press(KEY_SPACE);
		ClickAt({400.0f, 300.0f});
		Release(KEY_SPACE);
		ClickAt({400.0f, 300.0f});
		ClickAt({400.0f, 300.0f}, KEY_MOUSE2);
	}

	int NumRed = 0;
	int NumGreen = 0;
	for(const CDrawnLine &Line : Graphics().Lines())
	{
		NumRed += Line.m_Color == vec4(1.0f, 0.0f, 0.0f, 1.0f);
		NumGreen += Line.m_Color == vec4(0.0f, 1.0f, 0.0f, 1.0f);
	}
	// The 4:3 proof border; the clip rectangle goes with the selection.
	EXPECT_EQ(NumRed, 4);
	EXPECT_EQ(NumGreen, 4);
	EXPECT_FALSE(QuadsWith(IGraphics::NO_TEXTURE).empty());
}

TEST_F(CMapViewBrushTest, BorderSetsTheOuterTwoRowsAndColumnsToSolid)
{
	// In 6 x 5 only the tiles (2, 2) and (3, 2) are inside. 3 x 1 is too small to have an inside,
	// so the whole layer becomes solid.
	for(const auto &[Width, Height] : {std::pair{6, 5}, std::pair{3, 1}})
	{
		SCOPED_TRACE(testing::Message() << Width << " x " << Height);
		ASSERT_TRUE(GameLayer().Resize(Width, Height));
		std::fill_n(GameLayer().m_pTiles.get(), Width * Height, CTile());
		// Tile (2, 0) is border in both sizes, and its flags have to survive while its index is
		// set.
		GameLayer().TileAt(2, 0)->m_Flags = 8;
		Map().m_Modified = false;
		Editor().DoMapBorder();
		for(int y = 0; y < Height; y++)
		{
			for(int x = 0; x < Width; x++)
			{
				const bool Inside = x >= 2 && x < Width - 2 && y >= 2 && y < Height - 2;
				EXPECT_EQ(Tile(x, y), Inside ? 0 : 1) << x << ", " << y;
			}
		}
		EXPECT_EQ(GameLayer().TileAt(2, 0)->m_Flags, 8);
		EXPECT_TRUE(Map().m_Modified);
	}
}
