#include "engine/shared/data_file.h"
#include "game/map_reader.h"
#include "peers/stand_in_server.h"
#include "support/client/client_process.h"
#include "support/engine/test_engine.h"
#include "support/sandbox.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace
{
// Where the editor puts things, in its own units: those of a screen 600 high. Its cursor moves by the mouse's
// movement in these units, so after a trip to the top left corner a movement of (x, y) brings it to (x, y).
struct CEditorLayout
{
	explicit CEditorLayout(int Width, int Height) : m_Aspect(static_cast<float>(Width) / Height) {}

	float m_Aspect;

	float ScreenWidth() const { return 600.0f * m_Aspect; }

	// The menu bar, the mode bar and the layers panel, whose rows are 14 apart.
	static constexpr float FILE_MENU_X = 30.0f, FILE_MENU_Y = 8.0f, NEW_Y = 27.0f, LOAD_Y = 49.0f, SAVE_AS_Y = 107.0f;
	static constexpr float MODE_X = 35.0f, MODE_Y = 57.0f;
	// The default map has the background's group with its quad layer, then the game group with its layers.
	static constexpr float PANEL_X = 55.0f, BACKGROUND_GROUP_Y = 77.0f, GAME_GROUP_Y = 110.0f, ROW_HEIGHT = 14.0f;
	static float GameLayerRow(int Index) { return GAME_GROUP_Y + (Index + 1) * ROW_HEIGHT; }
	static constexpr float ADD_IMAGE_X = 50.0f, ADD_IMAGE_Y = 122.0f;
	float AddQuadButton() const { return ScreenWidth() - 108.0f; }
	static constexpr float TOOLBAR_Y = 29.0f;
	float EnvelopesButton() const { return ScreenWidth() - 32.0f; }
	static constexpr float STATUSBAR_Y = 592.0f;
	// The envelope editor's tool row, at its smallest height.
	float NewPosEnvelopeButton() const { return ScreenWidth() - 80.0f; }
	static constexpr float ENVELOPE_TOOLS_Y = 468.0f;
	static constexpr float CURVE_LEFT = 102.0f, CURVE_TOP_Y = 491.0f, CURVE_BOTTOM_Y = 582.0f;
	vec2 CurveMiddle() const { return {(CURVE_LEFT + ScreenWidth() - 2.0f) / 2, (CURVE_TOP_Y + CURVE_BOTTOM_Y) / 2}; }
	// The quad popup opens at the pivot; the raising button of its "Pos. Env" row lies so far from there.
	static constexpr float POS_ENV_UP_X = 110.0f, POS_ENV_BELOW = 40.0f;

	// The game group's popup, opened at the group's row, has its buttons at its bottom, the first of them last.
	static constexpr float GROUP_BUTTON_X = 110.0f, CLEAN_UP_Y = 299.0f, BUTTON_STEP = 22.0f;
	// The layer popup, opened at a layer's row: the image and the "Game tiles" buttons lie so far below that row.
	static constexpr float LAYER_IMAGE_X = 148.0f, LAYER_IMAGE_BELOW = 89.0f;
	static constexpr float GAME_TILES_X = 120.0f, GAME_TILES_BELOW = 187.0f;
	// Choice popups open at the mouse.
	static constexpr float FIRST_IMAGE_CHOICE_X = 32.0f, FIRST_IMAGE_CHOICE_BELOW = 26.0f;
	static constexpr float COLLISION_CHOICE_X = 61.0f, COLLISION_CHOICE_BELOW = 26.0f;

	// The file dialog.
	static constexpr float FILE_ROW_X = 210.0f, FIRST_FILE_Y = 90.0f, FILE_ROW_HEIGHT = 17.0f;
	static constexpr float DIALOG_BUTTON_Y = 533.0f, DIALOG_OK_X = 615.0f;
	static constexpr float FILE_NAME_X = 425.0f, FILE_NAME_Y = 509.0f;

	// The map view: the world's origin is in the middle of the screen while the view is as it starts.
	vec2 World(vec2 Pos) const
	{
		const float WorldHeight = 2.0f * std::min({std::sqrt(1150000.0f / m_Aspect), 1500.0f / m_Aspect, 1050.0f});
		return vec2(ScreenWidth() / 2, 300.0f) + Pos * (600.0f / WorldHeight);
	}
	// A point of a tile, by default its middle. The mouse goes to whole units, and a rectangle dragged between two
	// middles may come out a little short, so one meant to take in whole tiles runs from corner to corner.
	vec2 Tile(int x, int y, vec2 Within = {0.5f, 0.5f}) const { return World((vec2(x, y) + Within) * TILE_SIZE); }
	// The tileset picker covers the view, between the toolbar and the status bar and right of the layers panel.
	vec2 PickerCell(int Index) const
	{
		const float x = 100.0f + (ScreenWidth() - 100.0f) / TILESET_SIDE * (Index % TILESET_SIDE + 0.5f);
		const float y = 69.0f + 515.0f / TILESET_SIDE * (Index / TILESET_SIDE + 0.5f);
		return {x, y};
	}
};

class CRealEditor : public testing::Test
{
protected:
	static constexpr const char *MAP_NAME = "meadowland";
	static constexpr int MEADOW_ROW = 7; // of the pictures in the mapres folder, by name
	static constexpr int GRASS = 3 * TILESET_SIDE + 3;
	static constexpr int SAVED_MAP_ROW = 14; // of the maps in the load dialog, by name
	static constexpr int SPAWN_X = 3, SPAWN_Y = 4; // the tile

	CRealEditor(int Width = 800, int Height = 600) : m_Client(Width, Height), m_Layout(Width, Height) {}

	void PointAt(vec2 Pos) { m_Client.PointAt(std::lround(Pos.x), std::lround(Pos.y)); }
	void ClickAt(vec2 Pos, CClientProcess::EButton Button = CClientProcess::LEFT)
	{
		PointAt(Pos);
		m_Client.Click(Button);
	}
	void DragTo(vec2 From, vec2 To)
	{
		PointAt(From);
		m_Client.ButtonDown();
		PointAt(To);
		m_Client.ButtonUp();
	}

	void ToggleEditor()
	{
		m_Client.KeyDown("Control_L+Shift_L+e");
		m_Client.KeyUp("Control_L+Shift_L+e");
	}

	// The n-th layer of the game group.
	static vec2 LayerRow(int Index) { return {CEditorLayout::PANEL_X, CEditorLayout::GameLayerRow(Index)}; }
	// The layer that AddTileLayer adds.
	static vec2 TileLayer() { return LayerRow(1); }
	static vec2 GameGroup() { return {CEditorLayout::PANEL_X, CEditorLayout::GAME_GROUP_Y}; }
	// The n-th button from the bottom of the game group's popup.
	void ClickGameGroupButton(int FromBottom)
	{
		ClickAt(GameGroup(), CClientProcess::RIGHT);
		ClickAt({CEditorLayout::GROUP_BUTTON_X, CEditorLayout::CLEAN_UP_Y - FromBottom * CEditorLayout::BUTTON_STEP});
	}

	// Through File > Save As, under a new name. Returns the file's name.
	std::string SaveAs(const std::string &Name)
	{
		ClickAt({CEditorLayout::FILE_MENU_X, CEditorLayout::FILE_MENU_Y});
		Shot("file_menu");
		ClickAt({CEditorLayout::FILE_MENU_X, CEditorLayout::SAVE_AS_Y});
		Shot("save_dialog");
		ClickAt({CEditorLayout::FILE_NAME_X, CEditorLayout::FILE_NAME_Y});
		m_Client.Type(Name);
		ClickAt({CEditorLayout::DIALOG_OK_X, CEditorLayout::DIALOG_BUTTON_Y});
		Shot("saved");
		return "maps/" + Name + ".map";
	}

	void Shot(const std::string &Name) { m_Client.Screenshot("editor_" + Name); }

	// The steps of making a map, each from where the one before leaves the editor.

	// A picture for the tiles, from the mapres folder, through the images mode.
	void AddMeadowImage()
	{
		ClickAt({CEditorLayout::MODE_X, CEditorLayout::MODE_Y});
		ClickAt({CEditorLayout::ADD_IMAGE_X, CEditorLayout::ADD_IMAGE_Y});
		Shot("add_image_dialog");
		ClickAt({CEditorLayout::FILE_ROW_X, CEditorLayout::FIRST_FILE_Y + MEADOW_ROW * CEditorLayout::FILE_ROW_HEIGHT});
		ClickAt({CEditorLayout::DIALOG_OK_X, CEditorLayout::DIALOG_BUTTON_Y});
		Shot("images_panel");
		ClickAt({CEditorLayout::MODE_X, CEditorLayout::MODE_Y});
	}

	// A tile layer in the game group, drawn with the picture.
	void AddTileLayer()
	{
		ClickGameGroupButton(4);
		ClickAt(TileLayer(), CClientProcess::RIGHT);
		Shot("layer_popup");
		const vec2 ImageButton(CEditorLayout::LAYER_IMAGE_X, TileLayer().y + CEditorLayout::LAYER_IMAGE_BELOW);
		ClickAt(ImageButton);
		ClickAt(ImageButton + vec2(CEditorLayout::FIRST_IMAGE_CHOICE_X, CEditorLayout::FIRST_IMAGE_CHOICE_BELOW));
		Shot("image_choice");
		m_Client.Tap("Escape");
		m_Client.Tap("Escape");
	}

	// Two tiles side by side from the picker, stamped once and filled into a block below. Then the brush turned
	// around: flipped both ways, then a quarter turn each way and back.
	void PaintTiles()
	{
		m_Client.KeyDown("space");
		Shot("tileset_picker");
		DragTo(m_Layout.PickerCell(GRASS), m_Layout.PickerCell(GRASS + 1));
		m_Client.KeyUp("space");
		ClickAt(m_Layout.Tile(2, 2));
		m_Client.KeyDown("Shift_L");
		DragTo(m_Layout.Tile(1, 5, {0.2f, 0.2f}), m_Layout.Tile(6, 7, {0.8f, 0.8f}));
		m_Client.KeyUp("Shift_L");
		Shot("painted");

		for(const char *pKey : {"n", "m"})
			m_Client.Tap(pKey);
		ClickAt(m_Layout.Tile(2, 10));
		m_Client.Tap("r");
		ClickAt(m_Layout.Tile(10, 2));
		m_Client.Tap("t");
		ClickAt(m_Layout.Tile(10, 10));
	}

	// What the tiles show becomes solid ground.
	void MakeGroundOfTheTiles()
	{
		ClickAt(TileLayer(), CClientProcess::RIGHT);
		const vec2 GameTilesButton(CEditorLayout::GAME_TILES_X, TileLayer().y + CEditorLayout::GAME_TILES_BELOW);
		ClickAt(GameTilesButton);
		Shot("game_tile_choice");
		ClickAt(GameTilesButton + vec2(CEditorLayout::COLLISION_CHOICE_X, CEditorLayout::COLLISION_CHOICE_BELOW));
		m_Client.Tap("Escape");
	}

	// A spawn point on the ground, from the game layer's picker. The picker takes no new brush while one is held.
	void PlaceSpawn()
	{
		ClickAt(LayerRow(0));
		ClickAt(m_Layout.Tile(-10, -6), CClientProcess::RIGHT);
		m_Client.KeyDown("space");
		Shot("entities_picker");
		DragTo(m_Layout.PickerCell(ENTITY_SPAWN), m_Layout.PickerCell(ENTITY_SPAWN) + vec2(4.0f, 4.0f));
		m_Client.KeyUp("space");
		ClickAt(m_Layout.Tile(SPAWN_X, SPAWN_Y));
	}

	// The race layers; each button takes the place of the other once that is used. Then a quad layer.
	void AddRaceAndQuadLayers()
	{
		ClickAt(GameGroup(), CClientProcess::RIGHT);
		Shot("game_group_popup");
		ClickAt({CEditorLayout::GROUP_BUTTON_X, CEditorLayout::CLEAN_UP_Y - CEditorLayout::BUTTON_STEP});
		ClickGameGroupButton(1);
		ClickAt(GameGroup(), CClientProcess::RIGHT);
		Shot("game_group_popup_full");
		ClickAt({CEditorLayout::GROUP_BUTTON_X, CEditorLayout::CLEAN_UP_Y - CEditorLayout::BUTTON_STEP});
		Shot("quad_layer");
	}

	// A quad in the quad layer, moved by a new position envelope. Its handles show once the spawn brush is dropped.
	void AddMovingQuad()
	{
		ClickAt(m_Layout.Tile(-10, -6), CClientProcess::RIGHT);
		ClickAt({m_Layout.AddQuadButton(), CEditorLayout::TOOLBAR_Y});
		ClickAt({m_Layout.EnvelopesButton(), CEditorLayout::STATUSBAR_Y});
		Shot("envelope_editor");
		ClickAt({m_Layout.NewPosEnvelopeButton(), CEditorLayout::ENVELOPE_TOOLS_Y});
		// A point in the middle of its curve, raised: the quad will turn and turn back.
		const vec2 CurveMiddle = m_Layout.CurveMiddle();
		ClickAt(CurveMiddle, CClientProcess::RIGHT);
		PointAt({CurveMiddle.x, CEditorLayout::CURVE_BOTTOM_Y - 1.0f});
		m_Client.ButtonDown();
		m_Client.MoveMouse(0, -40);
		m_Client.ButtonUp();
		Shot("pos_envelope");
		const vec2 Pivot = m_Layout.World(vec2(TILE_SIZE, TILE_SIZE));
		ClickAt(Pivot, CClientProcess::RIGHT);
		Shot("quad_popup");
		ClickAt(Pivot + vec2(CEditorLayout::POS_ENV_UP_X, CEditorLayout::POS_ENV_BELOW));
		Shot("quad_popup_envelope");
		m_Client.Tap("Escape");
	}

	// Through File > New, then File > Load.
	void LoadAfterANewMap(const std::string &Filename)
	{
		ClickAt({CEditorLayout::FILE_MENU_X, CEditorLayout::FILE_MENU_Y});
		ClickAt({CEditorLayout::FILE_MENU_X, CEditorLayout::NEW_Y});
		Shot("new_map");
		ClickAt({CEditorLayout::FILE_MENU_X, CEditorLayout::FILE_MENU_Y});
		ClickAt({CEditorLayout::FILE_MENU_X, CEditorLayout::LOAD_Y});
		Shot("load_dialog");
		ClickAt(
			{CEditorLayout::FILE_ROW_X, CEditorLayout::FIRST_FILE_Y + SAVED_MAP_ROW * CEditorLayout::FILE_ROW_HEIGHT});
		ClickAt({CEditorLayout::DIALOG_OK_X, CEditorLayout::DIALOG_BUTTON_Y});
		ASSERT_TRUE(m_Client.WaitForLog("loading done. datafile='" + Filename + "'"));
		Shot("loaded");
	}

	// On a server of the map, the player starts at its spawn point.
	void Play(const std::string &Filename)
	{
		ToggleEditor();
		m_Client.AddPeer(&m_Server);
		ASSERT_TRUE(m_Server.Start(Filename));
		ASSERT_TRUE(m_Client.Quit());
		ASSERT_TRUE(m_Client.Start({"cl_show_welcome 0", "connect " + m_Server.AddressText()}));
		ASSERT_TRUE(m_Client.WaitUntil([this] {
			return m_Server.Player(0) && (m_Server.Player(0)->m_Core.m_Input.m_PlayerFlags & PLAYERFLAG_PLAYING);
		}));
		const vec2 Spawn = (vec2(SPAWN_X, SPAWN_Y) + vec2(0.5f, 0.5f)) * TILE_SIZE;
		EXPECT_LT(distance(m_Server.Player(0)->m_Core.m_Pos, Spawn), 2.0f * TILE_SIZE);
		Shot("playing");
		EXPECT_TRUE(m_Client.Quit());
	}

	CTestEngine m_Engine{CTestEngine::WITH_DATA};
	CStandInServer m_Server{m_Engine.Storage()};
	CClientProcess m_Client;
	CEditorLayout m_Layout;
};

// The layer records of a saved map, read as the game reads them.
class CSavedMap
{
public:
	bool Read(IStorage *pStorage, const char *pFilename)
	{
		return m_File.Open(pStorage, pFilename, IStorage::TYPE_SAVE) && m_Reader.Read(&m_File);
	}
	const CMapLayer *Find(const std::function<bool(const CMapLayer &)> &Wanted) const
	{
		for(const CMapLayer &Layer : m_Reader.Layers())
		{
			if(Wanted(Layer))
				return &Layer;
		}
		return nullptr;
	}
	static CTile TileAt(const CMapLayer &Layer, int x, int y) { return Layer.m_Tiles[y * Layer.m_Width + x]; }

	CDataFileReader m_File;
	CMapReader m_Reader;
};

// The game layer has the spawn point on the ground made of the tiles, and the race layers are there.
void ExpectGameLayers(const CSavedMap &Saved, int SpawnX, int SpawnY)
{
	const CMapLayer *pGame = Saved.Find([](const CMapLayer &Layer) { return Layer.m_TilemapFlags & TILEMAPFLAG_GAME; });
	ASSERT_NE(pGame, nullptr);
	EXPECT_EQ(CSavedMap::TileAt(*pGame, SpawnX, SpawnY).m_Index, ENTITY_SPAWN);
	for(int y = 5; y <= 7; y++)
	{
		for(int x = 1; x <= 6; x++)
			EXPECT_EQ(CSavedMap::TileAt(*pGame, x, y).m_Index, TILE_SOLID) << x << ", " << y;
	}
	EXPECT_NE(Saved.Find([](const CMapLayer &Layer) { return Layer.m_TilemapFlags & TILEMAPFLAG_TELE; }), nullptr);
	EXPECT_NE(Saved.Find([](const CMapLayer &Layer) { return Layer.m_TilemapFlags & TILEMAPFLAG_SPEEDUP; }), nullptr);
}

// The tile layer shows the picture, with the two tiles where they were painted.
void ExpectPaintedTiles(const CSavedMap &Saved, int Grass)
{
	const CMapLayer *pTiles =
		Saved.Find([](const CMapLayer &Layer) { return Layer.m_Type == LAYERTYPE_TILES && Layer.m_TilemapFlags == 0; });
	ASSERT_NE(pTiles, nullptr);
	ASSERT_EQ(pTiles->m_Image, 0);
	EXPECT_STREQ(Saved.m_Reader.Images()[0].m_aName, "meadow");
	// As picked, then both flips exchange the two and mark them, then a quarter turn stands them on end.
	EXPECT_EQ(CSavedMap::TileAt(*pTiles, 2, 2).m_Index, Grass);
	EXPECT_EQ(CSavedMap::TileAt(*pTiles, 3, 2).m_Index, Grass + 1);
	EXPECT_EQ(CSavedMap::TileAt(*pTiles, 2, 10).m_Index, Grass + 1);
	EXPECT_EQ(
		CSavedMap::TileAt(*pTiles, 2, 10).m_Flags & (TILEFLAG_VFLIP | TILEFLAG_HFLIP), TILEFLAG_VFLIP | TILEFLAG_HFLIP);
	EXPECT_NE(CSavedMap::TileAt(*pTiles, 10, 3).m_Index, TILE_AIR);
	EXPECT_EQ(CSavedMap::TileAt(*pTiles, 11, 2).m_Index, TILE_AIR);
	EXPECT_NE(CSavedMap::TileAt(*pTiles, 11, 10).m_Index, TILE_AIR);
	// The fill repeats the pair.
	EXPECT_EQ(CSavedMap::TileAt(*pTiles, 1, 5).m_Index, Grass);
	EXPECT_EQ(CSavedMap::TileAt(*pTiles, 2, 7).m_Index, Grass + 1);
}

// The quad and its envelope, in the layer added last; the first quad layer is the background's.
void ExpectMovingQuad(const CSavedMap &Saved)
{
	const CMapLayer *pQuads = &Saved.m_Reader.Layers().back();
	ASSERT_EQ(pQuads->m_Type, LAYERTYPE_QUADS);
	ASSERT_EQ(pQuads->m_Quads.size(), 1u);
	EXPECT_EQ(pQuads->m_Quads[0].m_PosEnvelope, 0);
	EXPECT_EQ(pQuads->m_Quads[0].m_aPoints[CQuad::PIVOT].x, 32 * FIXED_ONE);
	ASSERT_EQ(Saved.m_Reader.Envelopes().size(), 1u);
	const CMapEnvelope &Envelope = Saved.m_Reader.Envelopes()[0];
	EXPECT_EQ(Envelope.m_Channels, 3);
	ASSERT_EQ(Envelope.m_Points.size(), 3u);
	EXPECT_EQ(Envelope.m_Points[0].m_Time, 0);
	EXPECT_NEAR(Envelope.m_Points[1].m_Time, 500, 5);
	EXPECT_EQ(Envelope.m_Points[2].m_Time, 1000);
	const auto &Raised = Envelope.m_Points[1].m_aValues;
	EXPECT_GT(*std::max_element(Raised, Raised + Envelope.m_Channels), 0);
}
} // namespace

TEST_F(CRealEditor, ANewMapIsMadeSavedLoadedAgainAndPlayed)
{
	ASSERT_TRUE(m_Client.Start({"cl_show_welcome 0"}));
	ToggleEditor();
	Shot("start");
	ClickAt({CEditorLayout::PANEL_X, CEditorLayout::BACKGROUND_GROUP_Y}, CClientProcess::RIGHT);
	Shot("group_popup");
	m_Client.Tap("Escape");

	AddMeadowImage();
	AddTileLayer();
	PaintTiles();
	MakeGroundOfTheTiles();
	PlaceSpawn();
	AddRaceAndQuadLayers();
	AddMovingQuad();

	const std::string Filename = SaveAs(MAP_NAME);
	ASSERT_TRUE(m_Client.WaitUntil([&] { return FileExists(SavePath(Filename)); }));
	CSavedMap Saved;
	ASSERT_TRUE(Saved.Read(m_Engine.Storage(), Filename.c_str())) << Saved.m_Reader.Error();
	ASSERT_NO_FATAL_FAILURE(ExpectGameLayers(Saved, SPAWN_X, SPAWN_Y));
	ASSERT_NO_FATAL_FAILURE(ExpectPaintedTiles(Saved, GRASS));
	ASSERT_NO_FATAL_FAILURE(ExpectMovingQuad(Saved));

	// A new map, and the saved one again, which is saved as it was made.
	ASSERT_NO_FATAL_FAILURE(LoadAfterANewMap(Filename));
	const std::string Again = SaveAs(std::string(MAP_NAME) + "_again");
	ASSERT_TRUE(m_Client.WaitUntil([&] { return FileExists(SavePath(Again)); }));
	EXPECT_TRUE(ReadFile(SavePath(Again)) == ReadFile(SavePath(Filename)));

	// And it is a map to play on.
	Play(Filename);
}
