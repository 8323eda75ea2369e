/*
 * Turns a drawing into a map file. CGrids reads it row by row into four parallel tile arrays,
 * AddLayers stores these as data blocks with a layer item for each tilemap, and WriteMapLayout
 * adds the version, group and envelope point items around them. The tile at column x of row y has
 * index y * width + x in each array.
 */
#include "support/engine/map_layout.h"

#include "engine/shared/data_file.h"
#include "game/map_items.h"

#include <algorithm>
#include <map>
#include <random>

namespace
{
const std::map<char, int> GAME_TILES = {{'#', TILE_SOLID}, {'N', TILE_NOHOOK}, {'x', TILE_DEATH}, {'S', TILE_START},
	{'F', TILE_FINISH}, {'p', ENTITY_SPAWN}, {'r', ENTITY_SPAWN_RED}, {'b', ENTITY_SPAWN_BLUE},
	{'R', ENTITY_FLAGSTAND_RED}, {'B', ENTITY_FLAGSTAND_BLUE}, {'h', ENTITY_HEALTH}, {'a', ENTITY_ARMOR},
	{'n', ENTITY_NINJA}, {'s', ENTITY_SHOTGUN}, {'g', ENTITY_GRENADE}, {'l', ENTITY_RIFLE}};
const std::map<char, int16_t> SPEEDUP_ANGLES = {{'>', 0}, {'v', 90}, {'<', 180}, {'^', 270}};
constexpr CColor WALL_COLOR = {96, 80, 64, 255};

struct CGrids
{
	// The width must be known before the first symbol is added, because each row is padded to it.
	// {"p ", "##"} gives 2 by 2 tiles, with the spawn at index 0 and walls at 2 and 3.
	explicit CGrids(const CMapLayout &Layout) : m_Height(Layout.size())
	{
		for(const std::string &Row : Layout)
			m_Width = std::max<int>(m_Width, Row.size());
		for(std::string Row : Layout)
		{
			Row.resize(m_Width, ' ');
			for(char Symbol : Row)
				Add(Symbol);
		}
	}

	void Add(char Symbol)
	{
		// Every symbol appends one entry to all four arrays, air included, which keeps their
		// indices in step.
		m_Walls.emplace_back().m_Index = Symbol == '#' || Symbol == 'N';
		m_Game.emplace_back();
		m_Tele.emplace_back();
		m_Speedup.emplace_back();

		// A digit counts up from the first checkpoint: '3' becomes TILE_CHECKPOINT_FIRST + 3.
		if(GAME_TILES.contains(Symbol))
			m_Game.back().m_Index = GAME_TILES.at(Symbol);
		else if(Symbol >= '0' && Symbol <= '9')
			m_Game.back().m_Index = TILE_CHECKPOINT_FIRST + Symbol - '0';
		else if(Symbol == 'T' || Symbol == 't')
			m_Tele.back() = {LAYOUT_TELE_NUMBER, static_cast<uint8_t>(Symbol == 'T' ? TILE_TELE_IN : TILE_TELE_OUT)};
		else if(SPEEDUP_ANGLES.contains(Symbol))
			m_Speedup.back() = {.m_Force = LAYOUT_SPEEDUP_FORCE, .m_Angle = SPEEDUP_ANGLES.at(Symbol)};
	}

	int m_Width = 0;
	int m_Height;
	std::vector<CTile> m_Walls;
	std::vector<CTile> m_Game;
	std::vector<CTeleTile> m_Tele;
	std::vector<CSpeedupTile> m_Speedup;
};

template<class T>
int AddBlock(CDataFileWriter &Writer, const std::vector<T> &Records)
{
	return Writer.AddData(Records.size() * sizeof(T), Records.data());
}

// Returns the number of layers.
int AddLayers(CDataFileWriter &Writer, const CGrids &Grids)
{
	int NumLayers = 0;
	const auto AddLayer = [&](CMapItemLayerTilemap Layer, const std::vector<CTile> &Tiles) {
		Layer.m_Width = Grids.m_Width;
		Layer.m_Height = Grids.m_Height;
		Layer.m_TileData = AddBlock(Writer, Tiles);
		Writer.AddItem(MAPITEMTYPE_LAYER, NumLayers++, sizeof(Layer), &Layer);
	};

	// The tele and speed-up layers keep their records in a block of their own, but still get a
	// tile block of full size, which stays blank.
	const std::vector<CTile> Blank(Grids.m_Game.size());
	AddLayer({.m_Color = WALL_COLOR}, Grids.m_Walls);
	AddLayer({.m_Flags = TILEMAPFLAG_GAME}, Grids.m_Game);
	if(std::ranges::any_of(Grids.m_Tele, &CTeleTile::m_Number))
		AddLayer({.m_Flags = TILEMAPFLAG_TELE, .m_TeleData = AddBlock(Writer, Grids.m_Tele)}, Blank);
	if(std::ranges::any_of(Grids.m_Speedup, &CSpeedupTile::m_Force))
		AddLayer({.m_Flags = TILEMAPFLAG_SPEEDUP, .m_SpeedupData = AddBlock(Writer, Grids.m_Speedup)}, Blank);
	return NumLayers;
}
} // namespace

bool WriteMapLayout(IStorage *pStorage, const char *pFilename, const CMapLayout &Layout, int Ballast)
{
	CDataFileWriter Writer;
	if(!Writer.Open(pStorage, pFilename))
		return false;

	const CMapItemVersion Version;
	Writer.AddItem(MAPITEMTYPE_VERSION, 0, sizeof(Version), &Version);
	// AddLayers runs while the group is being filled in, so the layers are already added when
	// their count is stored.
	const CMapItemGroup Group = {.m_NumLayers = AddLayers(Writer, CGrids(Layout))};
	Writer.AddItem(MAPITEMTYPE_GROUP, 0, sizeof(Group), &Group);
	Writer.AddItem(MAPITEMTYPE_ENVPOINTS, 0, 0, nullptr);

	if(Ballast > 0)
	{
		// The generator keeps its default seed, so the same size gives the same bytes in each run.
		// No item refers to this block.
		std::vector<uint8_t> Noise(Ballast);
		std::ranges::generate(Noise, std::mt19937());
		AddBlock(Writer, Noise);
	}
	return Writer.Finish() == 0;
}
