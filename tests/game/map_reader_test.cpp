/*
 * Builds small maps from plain integers, writes them as data files and checks what the reader, the
 * layers and the collision make of them. Tests start from a well-formed map, change some words or
 * bytes, load it and look at the records or the error. Sizes and data that don't fit refuse the
 * whole map, while a reference to an image, points or layers that don't exist is dropped or cut
 * short. Several tests load twice into the same objects, to show that nothing of the earlier map
 * remains.
 */
#include "game/map_reader.h"

#include "engine/shared/data_file.h"
#include "game/collision.h"
#include "game/layers.h"
#include "support/engine/test_engine.h"
#include "support/sandbox.h"

#include <climits>
#include <functional>
#include <gmock/gmock.h>

using testing::ElementsAre;

namespace
{
using CWords = std::vector<int32_t>;

// A map word by word, so that the tests don't depend on the records they check.
struct CRawMap
{
	enum
	{
		// Each value is the index of its block in m_Blocks. Images and layers refer to their data
		// by it, so the two orders must match.
		NAME,
		PIXELS,
		TILES,
		TELE,
		SPEEDUP,
		QUAD,
	};

	// Blocks with zero bytes need their length given, as a bare literal would end at the first
	// one. The two tiles take 4 bytes each in TILES and SPEEDUP and 2 each in TELE, and the one
	// quad takes 152.
	std::vector<std::string> m_Blocks = {std::string("rock\0", 5), "RGBArgba", std::string("\3\1\0\0\7\0\0\0", 8),
		"\x05\x1a\x05\x1b", std::string("\x09\0\x5a\0\0\0\0\0", 8), std::string(152, '\1')};
	// Version, width, height, external, name and pixels. The second image is external and so has
	// no pixels.
	std::vector<CWords> m_Images = {{1, 2, 1, 0, NAME, PIXELS}, {1, 0, 0, 1, NAME, -1}};
	// Version, channels, first point, number of points and eight words of name. Each byte of the
	// name is raised by 0x80, so 0xf5 and 0xf0 are "u" and "p".
	std::vector<CWords> m_Envelopes = {{1, 3, 1, 1, static_cast<int32_t>(0xf5f08080), 0, 0, 0, 0, 0, 0, 0}};
	// Two points of six words each. The envelope begins at point 1, the one with the time 500.
	std::vector<CWords> m_Points = {{0, 1, 0, 0, 0, 0, 500, 4, 1, 2, 3, 4}};
	// The second word is the type, 3 for quads and 2 for tiles. In a tile layer the words from
	// index 4 on are width, height and flags, where 1 is game, 2 tele and 4 speed-up. Index 13 is
	// the image, and 14 to 16 are the blocks for tiles, tele and speed-up.
	std::vector<CWords> m_Layers = {
		{0, 3, 1, 1, 1, QUAD, 1},
		{0, 2, 0, 2, 2, 1, 1, 10, 20, 30, 40, -1, 0, 0, TILES, -1, -1},
		{0, 2, 0, 2, 2, 1, 2, 0, 0, 0, 0, -1, 0, -1, TILES, TELE, -1},
		{0, 2, 0, 2, 2, 1, 4, 0, 0, 0, 0, -1, 0, -1, TILES, -1, SPEEDUP},
	};
	// Version, offset, parallax, first layer, number of layers and clipping. The first group has
	// layer 0, the second layers 1 to 3.
	std::vector<CWords> m_Groups = {{2, 1, 2, 3, 4, 0, 1, 1, 5, 6, 7, 8}, {2, 50, 50, 70, 70, 1, 3, 1, 5, 6, 7, 8}};
};

class MapReader : public testing::Test, public CTestEngine
{
protected:
	void Write()
	{
		CDataFileWriter Writer;
		Writer.Open(Storage(), "maps/raw.map");
		for(const std::string &Block : m_Raw.m_Blocks)
			Writer.AddData(Block.size(), Block.data());
		// The position in this array is the item type, so the empty entry for type 1 must stay.
		const std::vector<CWords> aItemsByType[] = {
			{{1}}, {}, m_Raw.m_Images, m_Raw.m_Envelopes, m_Raw.m_Groups, m_Raw.m_Layers, m_Raw.m_Points};
		for(size_t Type = 0; Type < std::size(aItemsByType); Type++)
		{
			int ID = 0;
			for(const CWords &Item : aItemsByType[Type])
				Writer.AddItem(Type, ID++, Item.size() * 4, Item.data());
		}
		Writer.Finish();
	}

	bool Load() { return Map()->Load("maps/raw.map") && m_Layers.Init(Kernel()); }

	bool Read()
	{
		Write();
		return Load();
	}

	CRawMap m_Raw;
	CLayers m_Layers;
	// Refers into m_Layers and so must be declared after it.
	const CMapReader &m_Map = m_Layers.Reader();
};
} // namespace

TEST_F(MapReader, HandsOutEveryRecordOfAWellFormedMap)
{
	ASSERT_TRUE(Read()) << m_Map.Error();
	EXPECT_EQ(m_Map.Version(), 1);

	const CMapImage &Embedded = m_Map.Images()[0];
	EXPECT_STREQ(Embedded.m_aName, "rock");
	// Pixels that were released must be there again when they are next asked for.
	m_Map.ReleasePixels(Embedded);
	EXPECT_THAT(m_Map.Pixels(Embedded), ElementsAre('R', 'G', 'B', 'A', 'r', 'g', 'b', 'a'));
	EXPECT_TRUE(m_Map.Images()[1].m_External);
	EXPECT_TRUE(m_Map.Pixels(m_Map.Images()[1]).empty());

	EXPECT_STREQ(m_Map.Envelopes()[0].m_aName, "up");
	ASSERT_EQ(m_Map.EnvelopePoints(0).size(), 1u);
	EXPECT_EQ(m_Map.EnvelopePoints(0)[0].m_Time, 500);
	// An index without an envelope, above or below the range, gives no points.
	EXPECT_TRUE(m_Map.EnvelopePoints(1).empty());
	EXPECT_TRUE(m_Map.EnvelopePoints(-2).empty());

	const CMapItemGroup &Background = *m_Layers.GetGroup(0);
	EXPECT_EQ(Background.m_ParallaxY, 4);
	EXPECT_EQ(Background.m_ClipH, 8);
	const CMapLayer &Quads = m_Map.LayersOf(Background)[0];
	EXPECT_EQ(Quads.m_Type, LAYERTYPE_QUADS);
	EXPECT_EQ(Quads.m_Flags, LAYERFLAG_DETAIL);
	EXPECT_EQ(Quads.m_Image, 1);
	EXPECT_EQ(Quads.m_Quads.size(), 1u);

	ASSERT_EQ(m_Layers.GameLayer(), m_Layers.GetLayer(1));
	EXPECT_EQ(m_Layers.GameLayer()->m_Color.a, 40);
	EXPECT_EQ(m_Layers.GameLayer()->m_Tiles[1].m_Index, 7);
	EXPECT_EQ(m_Layers.TeleLayer()->m_TeleTiles[1].m_Type, TILE_TELE_OUT);
	EXPECT_EQ(m_Layers.SpeedupLayer()->m_SpeedupTiles[0].m_Angle, 90);
}

TEST_F(MapReader, RefusesWhatCannotBeUsedSafely)
{
	// Both images share the name block. The path is refused for image 1 alone, which is external.
	const auto SetName = [](std::string Name) { return [=](CRawMap &Map) { Map.m_Blocks[Map.NAME] = Name; }; };
	// In 32 bits 65536 * 65536 is 0, and -1 * -1 is 1, so a check of the bare product would let
	// both sizes pass.
	const std::pair<std::function<void(CRawMap &)>, const char *> aCases[] = {
		{[](CRawMap &Map) { Map.m_Images[0].pop_back(); }, "image 0 is cut short"},
		{[](CRawMap &Map) { Map.m_Images[0][1] = 0; }, "image 0 has an impossible size"},
		{[](CRawMap &Map) { Map.m_Images[0][1] = Map.m_Images[0][2] = 65536; }, "image 0 has an impossible size"},
		{[](CRawMap &Map) { Map.m_Images[0][2] = 2; }, "image 0 has less data than its size needs"},
		{[](CRawMap &Map) { Map.m_Images[0][5] = -1; }, "image 0 refers to data that does not exist"},
		{[](CRawMap &Map) { Map.m_Images[1][4] = -1; }, "image 1 has no plain file name"},
		{SetName("rock"), "image 0 has a name without an end"},
		{SetName(std::string("../skins/x\0", 11)), "image 1 has no plain file name"},
		{[](CRawMap &Map) { Map.m_Envelopes[0].resize(3); }, "envelope 0 is cut short"},
		{[](CRawMap &Map) { Map.m_Layers[0].resize(2); }, "layer 0 is cut short"},
		{[](CRawMap &Map) { Map.m_Layers[0][4] = -1; }, "layer 0 has an impossible size"},
		{[](CRawMap &Map) { Map.m_Layers[0][4] = INT_MAX; }, "layer 0 has less data than its size needs"},
		{[](CRawMap &Map) { Map.m_Layers[1].resize(14); }, "layer 1 is cut short"},
		{[](CRawMap &Map) { Map.m_Layers[1][4] = Map.m_Layers[1][5] = -1; }, "layer 1 has an impossible size"},
		{[](CRawMap &Map) { Map.m_Layers[1][4] = Map.m_Layers[1][5] = 65536; },
			"layer 1 has less data than its size needs"},
		{[](CRawMap &Map) { Map.m_Layers[1][14] = 99; }, "layer 1 refers to data that does not exist"},
		{[](CRawMap &Map) { Map.m_Layers[1][14] = Map.PIXELS; }, "layer 1 refers to data of another kind"},
		{[](CRawMap &Map) { Map.m_Blocks[Map.TELE].pop_back(); }, "layer 2 has less data than its size needs"},
		{[](CRawMap &Map) { Map.m_Blocks[Map.SPEEDUP].pop_back(); }, "layer 3 has less data than its size needs"},
		{[](CRawMap &Map) { Map.m_Groups[1].resize(7); }, "group 1 is cut short"},
		{[](CRawMap &Map) { Map.m_Groups[0][6] = 2; }, "group 1 shares a layer with another group"},
		{[](CRawMap &Map) {
			 // Layers 1 to 512 refer to the same block of 1 MiB, yet it counts once for each of
			 // them: 511 still pass, and the next is too much.
			 Map.m_Blocks[Map.TILES].resize(1 << 20);
			 Map.m_Layers.resize(600, Map.m_Layers[1]);
		 },
			"layer 512 makes the map too large"},
	};
	for(const auto &[Damage, pError] : aCases)
	{
		m_Raw = {};
		// A good map is loaded first, so that the empty layers below show that a refused map takes
		// the old one with it.
		ASSERT_TRUE(Read());
		Damage(m_Raw);
		EXPECT_FALSE(Read()) << pError;
		EXPECT_STREQ(m_Map.Error(), pError);
		EXPECT_EQ(m_Layers.NumGroups() + m_Layers.NumLayers(), 0);
		EXPECT_EQ(m_Layers.GameLayer(), nullptr);
	}
}

TEST_F(MapReader, RefusesABlockThatDoesNotUnpack)
{
	Write();
	std::string Bytes = ReadFile(SavePath("maps/raw.map"));
	// The file ends with the last block, the quad's, which only layer 0 refers to.
	Bytes.back() ^= 1;
	WriteFile(SavePath("maps/raw.map"), Bytes);
	// Not Read(), which would write the file anew and undo the damage.
	EXPECT_FALSE(Load());
	EXPECT_STREQ(m_Map.Error(), "layer 0 has damaged data");
}

TEST_F(MapReader, LeavesOutWhatPointsNowhere)
{
	m_Raw.m_Layers[0][6] = 2;
	m_Raw.m_Layers[1][13] = -7;
	// A layer of unknown type stays in its place as an empty one, so the indices of the others
	// remain valid.
	m_Raw.m_Layers[3] = {0, 9, 0};
	m_Raw.m_Groups[0][5] = -3;
	// Only layers 1 to 3 are left from the group's start, so the count is cut to 3. Start plus
	// count would overflow an int.
	m_Raw.m_Groups[1][6] = INT_MAX;
	// Only points 0 and 1 exist: the first range runs over the end, the second starts before the
	// beginning, and the third overflows when summed.
	m_Raw.m_Envelopes = {{1, 3, 1, 2, -1}, {1, 99, -1, 1}, {1, 4, INT_MAX, INT_MAX}};
	ASSERT_TRUE(Read()) << m_Map.Error();

	EXPECT_EQ(m_Layers.GetLayer(0)->m_Image, -1);
	EXPECT_EQ(m_Layers.GetLayer(1)->m_Image, -1);
	EXPECT_EQ(m_Layers.GetLayer(3)->m_Type, LAYERTYPE_NONE);
	EXPECT_EQ(m_Layers.GetGroup(0)->m_NumLayers, 0);
	EXPECT_EQ(m_Layers.GetGroup(1)->m_NumLayers, 3);
	for(const CMapEnvelope &Envelope : m_Map.Envelopes())
	{
		EXPECT_TRUE(Envelope.m_Points.empty());
		EXPECT_STREQ(Envelope.m_aName, "");
		EXPECT_LE(Envelope.m_Channels, 4);
	}
}

TEST_F(MapReader, ReadsTheShorterRecordsOfOlderMaps)
{
	// By its version this group has no clipping, even though the words for it are there.
	m_Raw.m_Groups[0][0] = 1;
	m_Raw.m_Groups[1] = {1, 0, 0, 100, 100, 1, 3};
	// Fifteen words end with the tiles' block, before the ones for tele and speed-up.
	m_Raw.m_Layers[1].resize(15);
	ASSERT_TRUE(Read()) << m_Map.Error();
	EXPECT_EQ(m_Layers.GetGroup(0)->m_UseClipping, 0);
	EXPECT_EQ(m_Layers.GameLayer()->m_Tiles.size(), 2u);
}

TEST_F(MapReader, LastGameLayerCountsAndItsGroupIsPinnedToTheWorld)
{
	m_Raw.m_Layers[2][6] = TILEMAPFLAG_GAME | TILEMAPFLAG_TELE;
	ASSERT_TRUE(Read());
	EXPECT_EQ(m_Layers.GameLayer(), m_Layers.GetLayer(2));
	EXPECT_EQ(m_Layers.TeleLayer(), m_Layers.GetLayer(2));
	ASSERT_EQ(m_Layers.GameGroup(), m_Layers.GetGroup(1));
	using CGroupWords = std::array<int32_t, 12>;
	// Offset, parallax and clipping are overwritten, while the range of three layers from layer 1
	// on is kept.
	EXPECT_THAT(std::bit_cast<CGroupWords>(*m_Layers.GameGroup()), ElementsAre(2, 0, 0, 100, 100, 1, 3, 0, 0, 0, 0, 0));

	// The editor sees the group as it is stored.
	CMapReader Plain;
	ASSERT_TRUE(Plain.Read(Map()));
	EXPECT_EQ(Plain.Groups()[1].m_OffsetX, 50);
}

TEST_F(MapReader, CollisionKeepsOnlyTheTilesThatMeanSomething)
{
	const uint8_t aStored[] = {1, 2, 3, 4, 5, 27, 28, 59, 60, 128, 129, 200};
	m_Raw.m_Blocks[CRawMap::TILES].clear();
	for(uint8_t Index : aStored)
		m_Raw.m_Blocks[CRawMap::TILES] += {static_cast<char>(Index), 1, 2, 3};
	// One row of twelve tiles, as the height stays 1.
	m_Raw.m_Layers[1][4] = std::size(aStored);
	ASSERT_TRUE(Read());
	CCollision Collision;
	Collision.Init(&m_Layers);

	std::vector<int> Kept, Flags;
	for(int i = 0; i < Collision.GetWidth(); i++)
	{
		Kept.push_back(Collision.GetCollisionRace(i));
		Flags.push_back(Collision.GetTile(i * 32, 0));
	}
	// Tile 3 becomes 5, and the stored 4, 5, 27, 60 and 128 become air. From 28 on the tiles are
	// seen by the race lookup only and have no collision flags.
	EXPECT_THAT(Kept, ElementsAre(1, 2, 5, 0, 0, 0, 28, 59, 0, 0, 129, 200));
	EXPECT_THAT(Flags, ElementsAre(1, 2, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0));
	EXPECT_EQ(m_Layers.GameLayer()->m_Tiles[2].m_Skip, 2);

	// The race layers are now of another size than the game layer, and tile 28 alone is no speed-up.
	EXPECT_EQ(Collision.IsTeleport(0), 0);
	// Tile 7, with the stored 59, is the first on the line that counts. It begins at 7 * 32 = 224.
	EXPECT_EQ(Collision.GetIndex(vec2(0, 0), vec2(400, 0)), 7);
}

TEST_F(MapReader, WithoutGameTilesTheWorldIsAllAir)
{
	CCollision Collision;
	for(int Word : {4, 6}) // the width, the game flag
	{
		m_Raw = {};
		ASSERT_TRUE(Read());
		// Filled with tiles first, so that the second Init has something to drop.
		Collision.Init(&m_Layers);
		m_Raw.m_Layers[1][Word] = 0;
		ASSERT_TRUE(Read());
		Collision.Init(&m_Layers);

		vec2 Pos(5, 5), Vel(0, 7);
		Collision.MoveBox(&Pos, &Vel, vec2(28, 28), 0);
		// The box moves its full 7 units, as nothing stops it.
		EXPECT_EQ(Pos, vec2(5, 12));
		EXPECT_EQ(Collision.IntersectLine(vec2(0, 0), vec2(99, 0), nullptr, nullptr), 0);
		EXPECT_EQ(Collision.GetIndex(vec2(0, 0), vec2(99, 0)), -1);
		EXPECT_EQ(Collision.GetCollisionRace(0), 0);
		EXPECT_EQ(Collision.GetPos(0), vec2(0, 0));
	}
}
