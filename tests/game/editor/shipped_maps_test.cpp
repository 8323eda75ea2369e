// The maps that come with the game, loaded into the editor and saved again. What a mapper gets back must be what was
// shipped: every item and every block, decoded.
#include "editor_fixture.h"

#include "engine/shared/data_file.h"

#include <filesystem>
#include <gmock/gmock.h>

namespace
{
// One item as text, in which each data index stands for what its block holds. Two files have the same content when
// they have the same lines for every type, whatever the order of their items and blocks.
class CDecodedMap
{
public:
	bool Open(IStorage *pStorage, const std::string &Filename, int StorageType)
	{
		return m_File.Open(pStorage, Filename.c_str(), StorageType);
	}

	std::vector<std::string> Items(int Type)
	{
		int Start, Num;
		m_File.GetType(Type, &Start, &Num);
		std::vector<std::string> Lines;
		for(int i = Start; i < Start + Num; i++)
		{
			int ID;
			const auto *pWords = static_cast<const int32_t *>(m_File.GetItem(i, nullptr, &ID));
			const std::vector<int32_t> Words(pWords, pWords + m_File.ItemPayloadSize(i) / 4);
			Lines.push_back(std::to_string(ID) + ": " + Describe(Type, Words));
		}
		return Lines;
	}

private:
	// Where an item keeps its data indexes, and what kind of block each one names.
	enum EBlock
	{
		TEXT,
		BYTES,
		TILES,
	};
	struct CReference
	{
		size_t m_Word;
		EBlock m_Kind;
	};

	static constexpr int TILEMAP_TILE_DATA = offsetof(CMapItemLayerTilemap, m_TileData) / 4;
	static constexpr int TILEMAP_TELE_DATA = offsetof(CMapItemLayerTilemap, m_TeleData) / 4;
	static constexpr int TILEMAP_SPEEDUP_DATA = offsetof(CMapItemLayerTilemap, m_SpeedupData) / 4;
	static constexpr int QUADS_DATA = offsetof(CMapItemLayerQuads, m_QuadData) / 4;
	static constexpr int IMAGE_NAME = offsetof(CMapItemImage, m_NameData) / 4;
	static constexpr int IMAGE_PIXELS = offsetof(CMapItemImage, m_PixelData) / 4;

	static std::vector<CReference> References(int Type, const std::vector<int32_t> &Words)
	{
		if(Type == MAPITEMTYPE_IMAGE)
			return {{IMAGE_NAME, TEXT}, {IMAGE_PIXELS, BYTES}};
		if(Type == MAPITEMTYPE_LAYER && Words.size() > 1 && Words[1] == LAYERTYPE_TILES)
			return {{TILEMAP_TILE_DATA, TILES}, {TILEMAP_TELE_DATA, BYTES}, {TILEMAP_SPEEDUP_DATA, BYTES}};
		if(Type == MAPITEMTYPE_LAYER && Words.size() > 1 && Words[1] == LAYERTYPE_QUADS)
			return {{QUADS_DATA, BYTES}};
		return {};
	}

	std::string Describe(int Type, std::vector<int32_t> Words)
	{
		std::string Blocks;
		for(const CReference &Reference : References(Type, Words))
		{
			if(Reference.m_Word >= Words.size())
				continue;
			Blocks += " [" + Block(Words[Reference.m_Word], Reference.m_Kind) + "]";
			Words[Reference.m_Word] = 0;
		}
		std::string Text;
		for(int32_t Word : Words)
			Text += std::to_string(Word) + " ";
		return Text + Blocks;
	}

	std::string Block(int Index, EBlock Kind)
	{
		if(Index < 0)
			return "none";
		const auto *pData = static_cast<const unsigned char *>(m_File.GetData(Index));
		if(!pData)
			return "missing";
		std::string Data(reinterpret_cast<const char *>(pData), m_File.LoadedDataSize(Index));
		m_File.UnloadData(Index);
		if(Kind == TEXT)
			return Data.c_str();
		if(Kind == TILES)
		{
			// The opaque flag is worked out anew from the layer's picture whenever the editor saves.
			for(size_t i = offsetof(CTile, m_Flags); i < Data.size(); i += sizeof(CTile))
				Data[i] = static_cast<char>(Data[i] & ~TILEFLAG_OPAQUE);
		}
		return std::to_string(Data.size()) + " bytes, hash " + std::to_string(std::hash<std::string>()(Data));
	}

	CDataFileReader m_File;
};

std::vector<std::string> ShippedMaps()
{
	std::vector<std::string> Names;
	for(const auto &Entry : std::filesystem::directory_iterator(DATA_DIR "/maps"))
	{
		if(Entry.path().extension() == ".map")
			Names.push_back(Entry.path().filename().string());
	}
	std::sort(Names.begin(), Names.end());
	return Names;
}
} // namespace

// The editor writes groups right after their layers and numbers the blocks in its own order, and it works out the
// tiles' opaque flags from the pictures; those are the only differences it may make.
TEST_F(CEditorTest, EveryShippedMapIsSavedWithTheContentItWasLoadedWith)
{
	const std::vector<std::string> Maps = ShippedMaps();
	ASSERT_GE(Maps.size(), 10u);
	for(const std::string &Name : Maps)
	{
		SCOPED_TRACE(Name);
		const std::string Original = "maps/" + Name;
		const std::string Saved = "maps/saved_" + Name;
		ASSERT_EQ(Editor().Load(Original.c_str(), IStorage::TYPE_ALL), 1);
		ASSERT_EQ(Editor().Save(Saved.c_str()), 1);

		CDecodedMap Before, After;
		ASSERT_TRUE(Before.Open(Storage(), Original, IStorage::TYPE_ALL));
		ASSERT_TRUE(After.Open(Storage(), Saved, IStorage::TYPE_SAVE));
		for(int Type = MAPITEMTYPE_VERSION; Type <= MAPITEMTYPE_ENVPOINTS; Type++)
		{
			SCOPED_TRACE("items of type " + std::to_string(Type));
			EXPECT_EQ(After.Items(Type), Before.Items(Type));
		}
		EXPECT_THAT(Before.Items(MAPITEMTYPE_LAYER), testing::Not(testing::IsEmpty()));
	}
}
