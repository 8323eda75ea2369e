// map_maker LAYOUT...
//
// Tiles and decorates each layout, writes <name>.map to the storage's save path and prints its CRC and size.
#include "engine/storage.h"
#include "map_maker/backdrop.h"
#include "map_maker/props.h"
#include "map_maker/sheet.h"
#include "map_maker/terrain.h"
#include "map_maker/trim.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace
{
// A group's offset moves the view, so the shadow falls down and to the right.
constexpr CMapItemGroup SHADOW_GROUP = {.m_OffsetX = -6, .m_OffsetY = -9};
constexpr CColor SHADOW_COLOR = Rgb(0x000000, 40);

// Adds the layers from back to front, so the order of the calls decides what hides what. The
// ground comes last and covers the part of each prop and sign that sinks into it.
void Compose(CMapFile &File, const CLayout &Layout)
{
	const CImage Terrain = {std::string(Layout.m_pTheme->m_Landscape)};
	const CColor Light = Rgb(Layout.m_pTheme->m_Light);
	// Tiled once, because the shadows, the size of the game layer and the visible ground all come
	// from it.
	const CTiles Ground = TileGround(Layout);
	const CMotions Motions(File);

	AddBackdrop(File, Layout, Motions);
	File.BeginGroup();
	File.AddTiles(TileCaveWalls(Layout), Terrain, Light);
	File.BeginGroup(SHADOW_GROUP);
	File.AddTiles(TileShadows(Layout, Ground), Terrain, SHADOW_COLOR, LAYERFLAG_DETAIL);

	// Without a new group, everything below would be shifted along with the shadows.
	File.BeginGroup();
	AddProps(File, Layout, Motions);
	File.AddTiles(TileGrowth(Layout), Terrain, Light, LAYERFLAG_DETAIL);
	File.AddTiles(TileRaceLines(Layout), Terrain, {});
	// Ground lends only its size here; the tiles come from the layout's own symbols.
	File.AddGameLayer(Ground.Map([&](int x, int y) { return MakeTile(Layout.GameTile(x, y)); }));
	File.AddTiles(TileHazards(Layout), Terrain, {});
	File.AddTiles(TileClouds(Layout), {"clouds"}, Rgb(Layout.m_pTheme->m_Clouds));
	File.AddTiles(Ground, Terrain, Light);
}

// Returns false so that a caller can report and give up in one statement.
bool Fail(const std::filesystem::path &Source, const std::string &Reason)
{
	std::fprintf(stderr, "%s: %s\n", Source.c_str(), Reason.c_str());
	return false;
}

bool MakeMap(IStorage *pStorage, const std::filesystem::path &Source)
{
	std::ifstream Text(Source);
	if(!Text)
		return Fail(Source, "cannot be read");
	std::string Error;
	const std::optional<CLayout> Layout = ReadLayout(Text, Error);
	if(!Layout)
		return Fail(Source, Error);

	const std::string Filename = Source.stem().string() + ".map";
	CMapFile File;
	if(!File.Open(pStorage, Filename))
		return Fail(Source, "cannot create " + Filename);
	Compose(File, *Layout);
	unsigned Crc = 0;
	unsigned Size = 0;
	// The order matters: the checksum is read back from the saved file, so the file has to be
	// finished first.
	if(!File.Finish() || !CDataFileReader::GetCrcSize(pStorage, Filename.c_str(), IStorage::TYPE_SAVE, &Crc, &Size))
		return Fail(Source, "cannot write " + Filename);
	std::printf("\"%s\", 0x%08X, %u\n", Source.stem().c_str(), Crc, Size);
	return true;
}
} // namespace

int main(int NumArguments, const char **ppArguments)
{
	const std::unique_ptr<IStorage> pStorage = CreateStorage("Vellorium", 1, ppArguments);
	if(!pStorage)
		return 1;
	for(int i = 1; i < NumArguments; i++)
	{
		// Stops at the first layout that fails; maps already written stay.
		if(!MakeMap(pStorage.get(), ppArguments[i]))
			return 1;
	}
	return 0;
}
