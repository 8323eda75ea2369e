/*
 * Checks word by word how maps are written to and read from the data file container, and how the
 * editor's open, append and save callbacks take success and failure. Saving tests build m_Map,
 * save it and read the raw items and blocks back with Items and Block, past the map's own loader.
 * Loading tests go the other way, with WriteRaw making files that a normal save would not give.
 * Where a test does both, it calls Clean in between, so that what it finds comes from the file.
 * Items refer to data blocks by index, so the expected words depend on the order in which blocks
 * are added.
 */
#include "model_fixture.h"

#include "base/mem.h"
#include "base/str.h"
#include "engine/shared/data_file.h"
#include "support/io_faults.h"
#include "support/sandbox.h"

#include <csignal>
#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::Pair;

namespace
{
using CWords = std::vector<int32_t>;
using CItems = std::vector<std::pair<int, CWords>>; // by id, in the file's order

class CMapFileTest : public CModelTest
{
protected:
	// The items of one type in a file of the save path.
	CItems Items(const char *pFilename, int Type)
	{
		CDataFileReader File;
		EXPECT_TRUE(File.Open(Storage(), pFilename, IStorage::TYPE_SAVE));
		int Start, Num;
		File.GetType(Type, &Start, &Num);
		CItems Found;
		for(int i = Start; i < Start + Num; i++)
		{
			int ID;
			const auto *pWords = static_cast<const int32_t *>(File.GetItem(i, nullptr, &ID));
			Found.emplace_back(ID, CWords(pWords, pWords + File.ItemPayloadSize(i) / 4));
		}
		return Found;
	}

	// A data block of a file of the save path.
	std::string Block(const char *pFilename, int Index)
	{
		CDataFileReader File;
		EXPECT_TRUE(File.Open(Storage(), pFilename, IStorage::TYPE_SAVE));
		const char *pData = static_cast<const char *>(File.GetData(Index));
		// The size is asked for after GetData, which loads the block. The text for a missing block
		// keeps it apart from an empty one.
		return pData ? std::string(pData, File.LoadedDataSize(Index)) : "(none)";
	}

	// Writes items word by word, each type's in the order given, ids counting from 0, and the blocks first.
	void WriteRaw(const char *pFilename, const std::vector<std::pair<int, CWords>> &Items,
		const std::vector<std::string> &Blocks = {})
	{
		CDataFileWriter Writer;
		ASSERT_TRUE(Writer.Open(Storage(), pFilename));
		// A block's index is its place in the order of adding, so items refer to a block by its
		// position in Blocks.
		for(const std::string &Data : Blocks)
			Writer.AddData(Data.size(), Data.data());
		std::map<int, int> NextID;
		for(const auto &[Type, Words] : Items)
			Writer.AddItem(Type, NextID[Type]++, Words.size() * 4, Words.data());
		ASSERT_EQ(Writer.Finish(), 0);
	}

	// A plain tile layer with one tile, drawn with image 0.
	static CWords TileItem(int Width, int Height, int Flags, int TileData, int TeleData = -1, int SpeedupData = -1)
	{
		// In order: a zero, the type, the layer's flags, version 2, the size, the tilemap flags,
		// the colour, a colour envelope and its offset, the image, and the blocks of tiles, tele
		// records and speed-up records. A -1 means none, so there is no envelope and no image.
		return {0, LAYERTYPE_TILES, 0, 2, Width, Height, Flags, 255, 255, 255, 255, -1, 0, -1, TileData, TeleData,
			SpeedupData};
	}

	std::vector<std::string> ImageNames() const
	{
		std::vector<std::string> Names;
		for(const auto &pImage : m_Map.m_Images)
			Names.push_back(pImage->m_aName);
		return Names;
	}
};

const CWords VERSION = {1};
const CWords GROUP = {2, 0, 0, 100, 100, 0, 1, 0, 0, 0, 0, 0};

// A tile takes four bytes: its index, its flags and two more, all but the index zero here. The
// braces build the string from a list of characters, so the zeros are kept: {0, 9} gives 0 0 0 0 9
// 0 0 0.
std::string TileBlock(std::initializer_list<int> Indexes)
{
	std::string Data;
	for(int Index : Indexes)
		Data += std::string{static_cast<char>(Index), 0, 0, 0};
	return Data;
}
} // namespace

TEST_F(CMapFileTest, SavesTheDefaultMapItemByItem)
{
	m_Map.CreateDefault(IGraphics::NO_TEXTURE);
	ASSERT_EQ(m_Map.Save(Storage(), "maps/default.map"), 1);
	const char *pFile = "maps/default.map";

	EXPECT_THAT(Items(pFile, MAPITEMTYPE_VERSION), ElementsAre(Pair(0, CWords{1})));
	EXPECT_TRUE(Items(pFile, MAPITEMTYPE_IMAGE).empty());
	EXPECT_TRUE(Items(pFile, MAPITEMTYPE_ENVELOPE).empty());
	EXPECT_THAT(Items(pFile, MAPITEMTYPE_LAYER),
		ElementsAre(Pair(0, CWords{0, LAYERTYPE_QUADS, 0, 1, 1, 0, -1}),
			Pair(1,
				CWords{0, LAYERTYPE_TILES, 0, 2, 50, 50, TILEMAPFLAG_GAME, 255, 255, 255, 255, -1, 0, -1, 1, -1, -1})));
	// Words 5 and 6 are a group's first layer and its number of layers, counted through the whole
	// file: the game layer has id 1, so its group starts at 1.
	EXPECT_THAT(Items(pFile, MAPITEMTYPE_GROUP),
		ElementsAre(Pair(0, CWords{2, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}),
			Pair(1, CWords{2, 0, 0, 100, 100, 1, 1, 0, 0, 0, 0, 0})));
	EXPECT_THAT(Items(pFile, MAPITEMTYPE_ENVPOINTS), ElementsAre(Pair(0, CWords{})));

	const std::string Quad = Block(pFile, 0);
	ASSERT_EQ(Quad.size(), sizeof(CQuad));
	const auto *pWords = reinterpret_cast<const int32_t *>(Quad.data());
	// A quad is 38 words: five points of two, four colours of four, four texture coordinates of
	// two, then the position envelope, its offset, the colour envelope and its offset. The
	// envelopes therefore start at word 10 + 16 + 8 = 34.
	EXPECT_THAT(CWords(pWords, pWords + 10),
		ElementsAre(-800000, -600000, 800000, -600000, -800000, 600000, 800000, 600000, 32768, 32768));
	EXPECT_THAT(CWords(pWords + 10, pWords + 14), ElementsAre(94, 132, 174, 255));
	EXPECT_THAT(CWords(pWords + 34, pWords + 38), ElementsAre(-1, 0, -1, 0));
	EXPECT_EQ(Block(pFile, 1), std::string(50 * 50 * 4, '\0'));
	EXPECT_TRUE(Log().Has("[editor]: saving to 'maps/default.map'..."));
	EXPECT_TRUE(Log().Has("[editor]: saving done"));
}

TEST_F(CMapFileTest, WhatIsNotToBeSavedLeavesNoGapInTheIds)
{
	// The group's layer is left out with it, though nothing marks that layer itself.
	m_Map.NewGroup()->m_SaveToMap = false;
	AddTiles(m_Map.m_Groups[0].get(), 1, 1);
	CLayerGroup *pSecond = m_Map.NewGroup();
	pSecond->m_OffsetX = 7;
	AddTiles(pSecond, 1, 1)->m_SaveToMap = false;
	// A quad layer without quads is left out too, with no flag cleared for it, so one of this
	// group's three layers is saved.
	Add<CLayerQuads>(pSecond);
	CLayerTiles *pKept = AddTiles(pSecond, 2, 1);
	pKept->m_Flags = LAYERFLAG_DETAIL;
	pKept->m_Color = {1, 2, 3, 4};
	pKept->m_pTiles[1] = {9, TILEFLAG_HFLIP};
	Add<CLayerQuads>(m_Map.NewGroup())->NewQuad();
	ASSERT_EQ(m_Map.Save(Storage(), "maps/partial.map"), 1);

	EXPECT_THAT(Items("maps/partial.map", MAPITEMTYPE_GROUP),
		ElementsAre(Pair(0, CWords{2, 7, 0, 100, 100, 0, 1, 0, 0, 0, 0, 0}),
			Pair(1, CWords{2, 0, 0, 100, 100, 1, 1, 0, 0, 0, 0, 0})));
	const CItems Layers = Items("maps/partial.map", MAPITEMTYPE_LAYER);
	// Ids and blocks both count what was written: the last group's quads have id 1 and block 1.
	EXPECT_THAT(Layers,
		ElementsAre(Pair(0, CWords{0, LAYERTYPE_TILES, LAYERFLAG_DETAIL, 2, 2, 1, 0, 1, 2, 3, 4, -1, 0, -1, 0, -1, -1}),
			Pair(1, CWords{0, LAYERTYPE_QUADS, 0, 1, 1, 1, -1})));
	EXPECT_EQ(Block("maps/partial.map", 0), TileBlock({0, 9}).replace(5, 1, 1, TILEFLAG_HFLIP));
}

TEST_F(CMapFileTest, RaceLayersStoreTheirRecordsAndNoTiles)
{
	AddGameLayers(2, 1, true);
	m_Map.m_pTeleLayer->m_pTiles[0].m_Index = TILE_TELE_IN;
	m_Map.m_pTeleLayer->m_pTeleTiles[0] = {5, TILE_TELE_IN};
	m_Map.m_pSpeedupLayer->m_pTiles[1].m_Index = TILE_SPEEDUP;
	m_Map.m_pSpeedupLayer->m_pSpeedupTiles[1] = {20, 0, -90};
	ASSERT_EQ(m_Map.Save(Storage(), "maps/race.map"), 1);

	// The game layer's tiles, then the tele layer's zero tiles and records, then the speed-up layer's.
	const CItems Layers = Items("maps/race.map", MAPITEMTYPE_LAYER);
	ASSERT_EQ(Layers.size(), 3);
	// The last three words name the blocks of tiles, tele records and speed-up records. The
	// records are added before the zero tiles, so the tele layer has its records in block 1 and
	// its tiles in block 2.
	EXPECT_EQ(Layers[1].second, (CWords{0, 2, 0, 2, 2, 1, TILEMAPFLAG_TELE, 255, 255, 255, 255, -1, 0, -1, 2, 1, -1}));
	EXPECT_EQ(
		Layers[2].second, (CWords{0, 2, 0, 2, 2, 1, TILEMAPFLAG_SPEEDUP, 255, 255, 255, 255, -1, 0, -1, 4, -1, 3}));
	EXPECT_EQ(Block("maps/race.map", 1), std::string("\x05\x1a\0\0", 4));
	EXPECT_EQ(Block("maps/race.map", 2), std::string(8, '\0'));
	// Four bytes a speed-up record, the last two the angle in little-endian order: -90 is 0xffa6
	// and gives a6 ff. The 0x14 is the 20.
	EXPECT_EQ(Block("maps/race.map", 3), std::string("\0\0\0\0\x14\0\xa6\xff", 8));

	m_Map.Clean();
	ASSERT_EQ(m_Map.Load(Storage(), "maps/race.map", IStorage::TYPE_SAVE), 1);
	ASSERT_NE(m_Map.m_pTeleLayer, nullptr);
	ASSERT_NE(m_Map.m_pSpeedupLayer, nullptr);
	// The tiles were stored as zeros, so these indexes have to be rebuilt from the records.
	EXPECT_EQ(Indexes(*m_Map.m_pTeleLayer), (CRows{{TILE_TELE_IN, 0}}));
	EXPECT_EQ(TeleNumbers(*m_Map.m_pTeleLayer), (CRows{{5, 0}}));
	EXPECT_EQ(Indexes(*m_Map.m_pSpeedupLayer), (CRows{{0, TILE_SPEEDUP}}));
	EXPECT_EQ(m_Map.m_pSpeedupLayer->m_pSpeedupTiles[1].m_Angle, -90);
	EXPECT_EQ(m_Map.m_pGameGroup, m_Map.m_Groups[0].get());
	// Loading into the map leaves it marked as changed here; opening it through the editor clears
	// the mark, as OpeningAMapStartsTheEditorAfresh checks.
	EXPECT_TRUE(m_Map.m_Modified);
}

TEST_F(CMapFileTest, EnvelopesKeepThirtyOneCharactersOfTheirNames)
{
	CEnvelope *pFirst = m_Map.NewEnvelope(CMapItemEnvelope::COLOR_CHANNELS);
	// These are 36 characters. The item has eight words of four for them, the last byte zero, so
	// 31 remain and the name ends at 01234.
	str_copy(pFirst->m_aName, "abcdefghijklmnopqrstuvwxyz0123456789");
	pFirst->AddPoint(0, 1, 2, 3, 4);
	pFirst->AddPoint(500, 5, 6, 7, 8);
	CEnvelope *pSecond = m_Map.NewEnvelope(CMapItemEnvelope::POSITION_CHANNELS);
	str_copy(pSecond->m_aName, "ab");
	pSecond->AddPoint(250, 9, 9, 9, 9);
	ASSERT_EQ(m_Map.Save(Storage(), "maps/envelopes.map"), 1);

	const CItems Envelopes = Items("maps/envelopes.map", MAPITEMTYPE_ENVELOPE);
	ASSERT_EQ(Envelopes.size(), 2);
	// Version 1, three channels, first point 2 because the envelope before has two, one point,
	// then the name. It is packed four characters to a word, the first in the highest byte, each
	// with 128 added: 'a' is 0x61 and becomes 0xe1, an unused place becomes 0x80, and the very
	// last byte is 0.
	EXPECT_EQ(Envelopes[1].second,
		(CWords{1, 3, 2, 1, static_cast<int32_t>(0xe1e28080), static_cast<int32_t>(0x80808080),
			static_cast<int32_t>(0x80808080), static_cast<int32_t>(0x80808080), static_cast<int32_t>(0x80808080),
			static_cast<int32_t>(0x80808080), static_cast<int32_t>(0x80808080), static_cast<int32_t>(0x80808000)}));
	const CItems Points = Items("maps/envelopes.map", MAPITEMTYPE_ENVPOINTS);
	ASSERT_EQ(Points.size(), 1);
	// The points of both envelopes lie in one item, six words each: the time, a 1, and four
	// values, even for the envelope with three channels.
	EXPECT_EQ(Points[0].second, (CWords{0, 1, 1, 2, 3, 4, 500, 1, 5, 6, 7, 8, 250, 1, 9, 9, 9, 9}));

	m_Map.Clean();
	ASSERT_EQ(m_Map.Load(Storage(), "maps/envelopes.map", IStorage::TYPE_SAVE), 1);
	ASSERT_EQ(m_Map.m_Envelopes.size(), 2);
	EXPECT_STREQ(m_Map.m_Envelopes[0]->m_aName, "abcdefghijklmnopqrstuvwxyz01234");
	EXPECT_EQ(m_Map.m_Envelopes[0]->m_Points.size(), 2);
	EXPECT_EQ(m_Map.m_Envelopes[1]->m_Channels, 3);
	EXPECT_EQ(m_Map.m_Envelopes[1]->m_Points[0].m_Time, 250);
	// Without groups the map is loaded unchanged.
	EXPECT_FALSE(m_Map.m_Modified);
}

TEST_F(CMapFileTest, ImagesAreEmbeddedOnlyWithTheirPixels)
{
	auto pEmbedded = std::make_unique<CEditorImage>(&m_Editor);
	str_copy(pEmbedded->m_aName, "stone");
	CImageInfo Picture = {16, 16, CImageInfo::FORMAT_RGBA, static_cast<unsigned char *>(mem_alloc(16 * 16 * 4))};
	for(int i = 0; i < 16 * 16 * 4; i++)
		Picture.m_pData[i] = static_cast<unsigned char>(i % 4 == 3 ? 255 : i);
	// A tileset has 16x16 tiles, so in this picture a tile is a single pixel. Tile 17 becomes
	// transparent and gets flag byte 0 below, while tile 0 stays opaque and gets 4.
	Picture.m_pData[4 * 17 + 3] = 0;
	ASSERT_TRUE(pEmbedded->TakePicture(&Picture));
	m_Map.AddImage(std::move(pEmbedded));
	// An image whose picture went missing keeps its size but has nothing to embed.
	auto pMissing = std::make_unique<CEditorImage>(&m_Editor);
	str_copy(pMissing->m_aName, "grass");
	pMissing->m_Width = 64;
	pMissing->m_Height = 32;
	m_Map.AddImage(std::move(pMissing));
	CLayerTiles *pLayer = AddTiles(Group(), 2, 1);
	pLayer->m_Image = 0;
	pLayer->m_pTiles[0].m_Index = 0;
	pLayer->m_pTiles[1].m_Index = 17;
	ASSERT_EQ(m_Map.Save(Storage(), "maps/images.map"), 1);

	// The first image has its name in block 0 and its pixels in block 1. The second was not marked
	// external above, but without pixels it is written as such, with -1 for the pixels.
	EXPECT_THAT(Items("maps/images.map", MAPITEMTYPE_IMAGE),
		ElementsAre(Pair(0, CWords{1, 16, 16, 0, 0, 1}), Pair(1, CWords{1, 64, 32, 1, 2, -1})));
	EXPECT_EQ(Block("maps/images.map", 0), std::string("stone", 6));
	EXPECT_EQ(Block("maps/images.map", 2), std::string("grass", 6));
	// The tile analysis marks the opaque cells of the fully opaque layer.
	EXPECT_EQ(Block("maps/images.map", 3), std::string("\0\4\0\0\x11\0\0\0", 8));

	m_Map.Clean();
	ASSERT_EQ(m_Map.Load(Storage(), "maps/images.map", IStorage::TYPE_SAVE), 1);
	ASSERT_EQ(m_Map.m_Images.size(), 2);
	const CEditorImage &Stone = *m_Map.m_Images[0];
	EXPECT_FALSE(Stone.m_External);
	ASSERT_TRUE(Stone.HasPixels());
	// Byte 70 is the blue of the transparent pixel: colours under zero alpha survive too.
	EXPECT_EQ(Stone.m_pData[4 * 17 + 2], (4 * 17 + 2) % 256);
	const CEditorImage &Grass = *m_Map.m_Images[1];
	EXPECT_STREQ(Grass.m_aName, "grass");
	EXPECT_TRUE(Grass.m_External);
	EXPECT_FALSE(Grass.HasPixels());
	EXPECT_EQ(Grass.m_Width, 64);
	EXPECT_EQ(Grass.m_Height, 32);
	EXPECT_EQ(Grass.m_TexID, IGraphics::NO_TEXTURE);
}

TEST_F(CMapFileTest, LoadingRebuildsWhatTheFileLeavesOut)
{
	// Tiles of old entities, tele records of three kinds, a speed-up record, and quads with envelopes that exist or
	// not.
	CWords Quad(38, 0);
	// Words 34 and 36 are the position and the colour envelope. The file has envelope 0 alone, so
	// of the first quad's 0 and 1 the 0 stays and the 1 becomes -1, and the second quad's 5 and -7
	// both become -1.
	Quad[34] = 0;
	Quad[36] = 1;
	std::string Quads(reinterpret_cast<const char *>(Quad.data()), sizeof(CQuad));
	Quad[34] = 5;
	Quad[36] = -7;
	Quads.append(reinterpret_cast<const char *>(Quad.data()), sizeof(CQuad));
	CWords OldGame = TileItem(3, 1, TILEMAPFLAG_GAME, 0);
	// Word 3 is the layer's version, which tells the loader to convert the tile numbers.
	OldGame[3] = CMapItemLayerTilemap::VERSION_OLD_ENTITIES;
	WriteRaw("maps/raw.map",
		{{MAPITEMTYPE_VERSION, VERSION}, {MAPITEMTYPE_GROUP, {2, 0, 0, 100, 100, 0, 4, 0, 0, 0, 0, 0}},
			{MAPITEMTYPE_GROUP, {7, 0, 0, 100, 100, 4, 1, 0, 0, 0, 0, 0}}, {MAPITEMTYPE_LAYER, OldGame},
			{MAPITEMTYPE_LAYER, TileItem(3, 1, TILEMAPFLAG_TELE, 1, 2)},
			{MAPITEMTYPE_LAYER, TileItem(3, 1, TILEMAPFLAG_SPEEDUP, 3, -1, 4)},
			{MAPITEMTYPE_LAYER, {0, LAYERTYPE_QUADS, 0, 1, 2, 5, -1}}, {MAPITEMTYPE_LAYER, TileItem(1, 1, 0, 6)},
			{MAPITEMTYPE_ENVELOPE, {1, 4, 0, 0, -1}}},
		{TileBlock({0, 1, 66}), TileBlock({1, 1, 1}), std::string("\1\x1a\2\x1b\3\5", 6), TileBlock({0, 0, 0}),
			std::string("\0\0\0\0\7\0\0\0\0\0\0\0", 12), Quads, TileBlock({1})});

	ASSERT_EQ(m_Map.Load(Storage(), "maps/raw.map", IStorage::TYPE_SAVE), 1);
	// The group of an unknown version is left out.
	ASSERT_EQ(m_Map.m_Groups.size(), 1);
	ASSERT_NE(m_Map.m_pGameLayer, nullptr);
	// The old numbers are converted: 1 becomes 192 and 66 becomes 1.
	EXPECT_EQ(Indexes(*m_Map.m_pGameLayer), (CRows{{0, 192, 1}}));
	// Taken from the types in the records, not from the stored tiles, which were all 1. Type 5
	// gives no tele tile, so the index is 0 while the number 3 stays.
	EXPECT_EQ(Indexes(*m_Map.m_pTeleLayer), (CRows{{26, 27, 0}}));
	EXPECT_EQ(TeleNumbers(*m_Map.m_pTeleLayer), (CRows{{1, 2, 3}}));
	// The second record is not empty, its first byte being 7, so it gets tile 28.
	EXPECT_EQ(Indexes(*m_Map.m_pSpeedupLayer), (CRows{{0, 28, 0}}));
	ASSERT_EQ(m_Map.m_Groups[0]->m_Layers.size(), 4);
	const auto &Loaded = static_cast<const CLayerQuads &>(*m_Map.m_Groups[0]->m_Layers[3]);
	ASSERT_EQ(Loaded.m_Quads.size(), 2);
	EXPECT_EQ(Loaded.m_Quads[0].m_PosEnvelope, 0);
	EXPECT_EQ(Loaded.m_Quads[0].m_ColorEnvelope, -1);
	EXPECT_EQ(Loaded.m_Quads[1].m_PosEnvelope, -1);
	EXPECT_EQ(Loaded.m_Quads[1].m_ColorEnvelope, -1);
}

TEST_F(CMapFileTest, RaceLayersOfAnotherSizeTakeTheGameLayers)
{
	// The tele layer stands before the game layer and the speed-up layer after it, so the sizes
	// must come out right in whichever order the layers are read.
	WriteRaw("maps/sizes.map",
		{{MAPITEMTYPE_VERSION, VERSION}, {MAPITEMTYPE_GROUP, {2, 0, 0, 100, 100, 0, 3, 0, 0, 0, 0, 0}},
			{MAPITEMTYPE_LAYER, TileItem(1, 2, TILEMAPFLAG_TELE, 0, 1)},
			{MAPITEMTYPE_LAYER, TileItem(2, 1, TILEMAPFLAG_GAME, 2)},
			{MAPITEMTYPE_LAYER, TileItem(3, 1, TILEMAPFLAG_SPEEDUP, 3, -1, 4)}},
		{TileBlock({0, 0}), std::string("\4\x1a\0\0", 4), TileBlock({1, 2}), TileBlock({0, 0, 0}),
			std::string("\0\0\0\0\0\0\0\0\7\0\0\0", 12)});

	ASSERT_EQ(m_Map.Load(Storage(), "maps/sizes.map", IStorage::TYPE_SAVE), 1);
	for(const CLayerTiles *pLayer :
		{static_cast<const CLayerTiles *>(m_Map.m_pGameLayer), static_cast<const CLayerTiles *>(m_Map.m_pTeleLayer),
			static_cast<const CLayerTiles *>(m_Map.m_pSpeedupLayer)})
	{
		ASSERT_NE(pLayer, nullptr);
		EXPECT_EQ(pLayer->m_Width, 2);
		EXPECT_EQ(pLayer->m_Height, 1);
	}
	// Tiles keep their place when resized: the 4 at the top left stays, the second row is cut and
	// the new column is zero.
	EXPECT_EQ(TeleNumbers(*m_Map.m_pTeleLayer), (CRows{{4, 0}}));
	EXPECT_TRUE(Log().Has("[editor]: resizing the Tele layer from 1x2 to 2x1"));
}

TEST_F(CMapFileTest, AFileThatIsNoMapLeavesTheEditedOneAsItWas)
{
	WriteFile(SavePath("maps/damaged.map"), "DATA and then nothing of use");
	WriteRaw("maps/unversioned.map", {{MAPITEMTYPE_GROUP, GROUP}});
	// The version is there, but the tile layer refers to block 0 of a file without blocks.
	WriteRaw("maps/broken.map", {{MAPITEMTYPE_VERSION, VERSION}, {MAPITEMTYPE_LAYER, TileItem(1, 1, 0, 0)}});
	m_Map.CreateDefault(IGraphics::NO_TEXTURE);
	// Out of order, as a map loaded by a debug key leaves them.
	for(const char *pName : {"b", "a"})
	{
		auto pImage = std::make_unique<CEditorImage>(&m_Editor);
		str_copy(pImage->m_aName, pName);
		m_Map.AddImage(std::move(pImage));
	}
	m_Map.m_Modified = false;
	str_copy(m_Editor.m_aFileName, "maps/mine.map");
	m_Editor.m_SelectedGroup = 1;
	const CLayerGroup *pGroup = m_Map.m_Groups[0].get();

	for(const char *pName : {"maps/missing.map", "maps/damaged.map", "maps/unversioned.map", "maps/broken.map"})
	{
		SCOPED_TRACE(pName);
		Log().Clear();
		EXPECT_EQ(m_Map.Load(Storage(), pName, IStorage::TYPE_ALL), 0);
		EXPECT_EQ(m_Editor.Load(pName, IStorage::TYPE_ALL), 0);
		EXPECT_EQ(m_Editor.Append(pName, IStorage::TYPE_ALL), 0);
		m_Editor.m_Dialog = CEditor::DIALOG_FILE;
		CEditor::CallbackOpenMap(pName, IStorage::TYPE_ALL, &m_Editor);
		EXPECT_EQ(m_Editor.m_Dialog, CEditor::DIALOG_FILE);
		CEditor::CallbackAppendMap(pName, IStorage::TYPE_ALL, &m_Editor);

		// One message from each of the five calls above, which is why the log is cleared for each
		// file.
		EXPECT_EQ(Log().Count("[editor]: "), 5);
		EXPECT_THAT(ImageNames(), ElementsAre("b", "a"));
		EXPECT_TRUE(Log().Has(pName));
		EXPECT_STREQ(m_Editor.m_aFileName, "maps/mine.map");
		EXPECT_EQ(m_Editor.m_SelectedGroup, 1);
		EXPECT_FALSE(m_Map.m_Modified);
		ASSERT_EQ(m_Map.m_Groups.size(), 2);
		EXPECT_EQ(m_Map.m_Groups[0].get(), pGroup);
		EXPECT_NE(m_Map.m_pGameLayer, nullptr);
	}
}

TEST_F(CMapFileTest, OpeningAMapStartsTheEditorAfresh)
{
	m_Map.CreateDefault(IGraphics::NO_TEXTURE);
	ASSERT_EQ(m_Map.Save(Storage(), "maps/saved.map"), 1);
	// Added after saving, so it must be gone again, and a selection of group 2 would then lie past
	// the end.
	m_Map.NewGroup();
	m_Editor.m_SelectedGroup = 2;
	m_Editor.m_WorldOffsetX = 300;
	m_Editor.m_Dialog = CEditor::DIALOG_FILE;

	CEditor::CallbackOpenMap("maps/saved.map", IStorage::TYPE_SAVE, &m_Editor);
	EXPECT_EQ(m_Editor.m_Dialog, CEditor::DIALOG_NONE);
	EXPECT_STREQ(m_Editor.m_aFileName, "maps/saved.map");
	EXPECT_TRUE(m_Editor.m_ValidSaveFilename);
	EXPECT_EQ(m_Map.m_Groups.size(), 2);
	EXPECT_EQ(m_Editor.m_SelectedGroup, 0);
	EXPECT_EQ(m_Editor.m_WorldOffsetX, 0);
	EXPECT_FALSE(m_Map.m_Modified);
	EXPECT_EQ(m_Map.m_pGameGroup, m_Map.m_Groups[1].get());
	// A group points back at its map, so the loaded ones must point at the edited map.
	EXPECT_EQ(m_Map.m_Groups[0]->m_pMap, &m_Map);

	// Opened from another search path, the map is not saved over without the dialog.
	WriteFile(SandboxDir() + "/maps/saved.map", ReadFile(SavePath("maps/saved.map")));
	CEditor::CallbackOpenMap("maps/saved.map", 1, &m_Editor);
	EXPECT_FALSE(m_Editor.m_ValidSaveFilename);
}

TEST_F(CMapFileTest, SaveDialogAddsTheExtensionUnlessItIsThere)
{
	m_Map.CreateDefault(IGraphics::NO_TEXTURE);
	// The extension is matched whatever its case, and at the end of the name only. A name that is
	// nothing but the extension gets another.
	const std::pair<const char *, const char *> aCases[] = {
		{"maps/plain", "maps/plain.map"},
		{"maps/upper.MAP", "maps/upper.MAP"},
		{"maps/other.mapx", "maps/other.mapx.map"},
		{".map", ".map.map"},
	};
	for(const auto &[pTyped, pSaved] : aCases)
	{
		SCOPED_TRACE(pTyped);
		m_Map.m_Modified = true;
		m_Editor.m_Dialog = CEditor::DIALOG_FILE;
		CEditor::CallbackSaveMap(pTyped, IStorage::TYPE_SAVE, &m_Editor);
		EXPECT_TRUE(FileExists(SavePath(pSaved)));
		EXPECT_STREQ(m_Editor.m_aFileName, pSaved);
		EXPECT_TRUE(m_Editor.m_ValidSaveFilename);
		EXPECT_FALSE(m_Map.m_Modified);
		EXPECT_EQ(m_Editor.m_Dialog, CEditor::DIALOG_NONE);
	}
}

TEST_F(CMapFileTest, AFailedSaveKeepsTheOldFileAndTheChanges)
{
	m_Map.CreateDefault(IGraphics::NO_TEXTURE);
	WriteFile(SavePath("maps/kept.map"), "the old map");
	str_copy(m_Editor.m_aFileName, "maps/mine.map");

	// A failed save closes the dialog all the same, but keeps the mark and the old file name, so
	// the editor still knows of unsaved changes.
	const auto TrySave = [&](const char *pFilename) {
		m_Map.m_Modified = true;
		m_Editor.m_Dialog = CEditor::DIALOG_FILE;
		CEditor::CallbackSaveMap(pFilename, IStorage::TYPE_SAVE, &m_Editor);
		EXPECT_TRUE(m_Map.m_Modified);
		EXPECT_STREQ(m_Editor.m_aFileName, "maps/mine.map");
		EXPECT_EQ(m_Editor.m_Dialog, CEditor::DIALOG_NONE);
		EXPECT_FALSE(Log().Has("[editor]: saving done"));
	};
	{
		// In a block of its own, so that the fault ends before the file is read back.
		const CFullDisk Disk(100);
		TrySave("maps/kept.map");
	}
	EXPECT_EQ(ReadFile(SavePath("maps/kept.map")), "the old map");
	EXPECT_TRUE(Log().Has("[editor]: failed to write file 'maps/kept.map'..."));

	// The save runs in a child process, which is the one killed. The temporary lives until the end
	// of the whole expression, so it is in force during the callback.
	EXPECT_EXIT((CKillWhileWriting(100), CEditor::CallbackSaveMap("maps/kept.map", IStorage::TYPE_SAVE, &m_Editor)),
		testing::KilledBySignal(SIGKILL), "");
	EXPECT_EQ(ReadFile(SavePath("maps/kept.map")), "the old map");

	TrySave("no/such/folder.map");
	EXPECT_TRUE(Log().Has("[editor]: failed to open file 'no/such/folder.map'..."));

	// More groups than the container has room for items.
	for(int i = 0; i < CDataFileWriter::MAX_ITEMS; i++)
		m_Map.NewGroup();
	TrySave("maps/kept.map");
	EXPECT_EQ(ReadFile(SavePath("maps/kept.map")), "the old map");
}

TEST_F(CMapFileTest, AppendingAddsAllButTheOtherGameAndRaceLayers)
{
	// The other map: two images, an envelope, a plain layer and a quad that use them, a game group and a tele layer,
	// and beside the scenery a game and a tele layer more, which the game would pass over for the later ones.
	for(const char *pName : {"x", "y"})
	{
		auto pImage = std::make_unique<CEditorImage>(&m_Editor);
		str_copy(pImage->m_aName, pName);
		pImage->m_External = true;
		m_Map.AddImage(std::move(pImage));
	}
	m_Map.NewEnvelope(CMapItemEnvelope::COLOR_CHANNELS);
	CLayerGroup *pScenery = m_Map.NewGroup();
	// Image 1 is "y" here and becomes 4 behind the three images of the edited map. The quad's
	// envelope 0 becomes 2 in the same way.
	AddTiles(pScenery, 1, 1)->m_Image = 1;
	CQuad *pQuad = Add<CLayerQuads>(pScenery)->NewQuad();
	pQuad->m_ColorEnvelope = 0;
	Add<CLayerGame>(pScenery, 3, 3);
	Add<CLayerTele>(pScenery, 3, 3);
	AddGameLayers(3, 3);
	m_Map.MakeTeleLayer(Add<CLayerTele>(pScenery, 3, 3));
	ASSERT_EQ(m_Map.Save(Storage(), "maps/other.map"), 1);

	// The edited map: three images and two envelopes.
	m_Map.Clean();
	m_Map.CreateDefault(IGraphics::NO_TEXTURE);
	for(const char *pName : {"a", "b", "c"})
	{
		auto pImage = std::make_unique<CEditorImage>(&m_Editor);
		str_copy(pImage->m_aName, pName);
		m_Map.AddImage(std::move(pImage));
	}
	m_Map.NewEnvelope(CMapItemEnvelope::COLOR_CHANNELS);
	m_Map.NewEnvelope(CMapItemEnvelope::POSITION_CHANNELS);
	const CLayer *pGameLayer = m_Map.m_pGameLayer;
	m_Map.m_Modified = false;

	m_Editor.m_Dialog = CEditor::DIALOG_FILE;
	CEditor::CallbackAppendMap("maps/other.map", IStorage::TYPE_SAVE, &m_Editor);
	EXPECT_EQ(m_Editor.m_Dialog, CEditor::DIALOG_NONE);
	EXPECT_TRUE(m_Map.m_Modified);
	EXPECT_THAT(ImageNames(), ElementsAre("a", "b", "c", "x", "y"));
	EXPECT_EQ(m_Map.m_Envelopes.size(), 3);
	ASSERT_EQ(m_Map.m_Groups.size(), 3);
	EXPECT_EQ(m_Map.m_pGameLayer, pGameLayer);
	EXPECT_EQ(m_Map.m_pTeleLayer, nullptr);
	const CLayerGroup &Appended = *m_Map.m_Groups[2];
	EXPECT_EQ(Appended.m_pMap, &m_Map);
	EXPECT_FALSE(Appended.m_GameGroup);
	ASSERT_EQ(Appended.m_Layers.size(), 2);
	EXPECT_EQ(static_cast<const CLayerTiles &>(*Appended.m_Layers[0]).m_Image, 4);
	const CQuad &AppendedQuad = static_cast<const CLayerQuads &>(*Appended.m_Layers[1]).m_Quads[0];
	EXPECT_EQ(AppendedQuad.m_ColorEnvelope, 2);
	// -1 means no envelope and must not be shifted by two like an index.
	EXPECT_EQ(AppendedQuad.m_PosEnvelope, -1);
}
