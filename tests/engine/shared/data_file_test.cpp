/*
 * Tests the reader and writer of data files, which hold typed items and compressed blocks. Sample
 * builds a small file by hand, word by word; the writer must produce exactly these bytes, and the
 * reader is given them whole, cut short or with single words replaced by SampleWith. The fixture
 * writes each variant to a new file and opens it with the one m_Reader, which keeps its earlier
 * file when a new one is refused.
 */
#include "engine/shared/data_file.h"

#include "base/mem.h"
#include "support/engine/test_engine.h"
#include "support/io_faults.h"
#include "support/sandbox.h"

#include <gmock/gmock.h>
#include <zlib.h>

#include <climits>

using namespace std::string_literals;

namespace
{
std::string Words(std::initializer_list<int32_t> Values)
{
	std::string Bytes;
	// Lowest byte first, whatever the byte order of the machine.
	for(const int32_t Value : Values)
		for(int Shift = 0; Shift < 32; Shift += 8)
			Bytes += static_cast<char>(Value >> Shift);
	return Bytes;
}

// Word positions in Sample().
enum
{
	// Counted in 32-bit words from the start of the file, with the "DATA" signature as word 0.
	// They have to be kept in step with Sample when its layout changes.
	VERSION = 1,
	NUM_TYPES = 4,
	NUM_ITEMS,
	NUM_DATA,
	ITEM_AREA_SIZE,
	DATA_AREA_SIZE,
	SECOND_TYPE_START = 13,
	SECOND_TYPE_NUM,
	ITEM_OFFSETS,
	DATA_OFFSETS = 18,
	DATA_SIZES = 20,
	FIRST_ITEM_SIZE = 23,
	LAST_ITEM_SIZE = 30,
};

std::string Sample()
{
	// The nine header words take 36 bytes, the tables and items end at byte 124, and 20 bytes of
	// blocks make 144. Sizes in the header leave out the first 16 bytes, hence 128, and 108
	// without the blocks. An item has two words before its payload, so the offsets grow by 8 + 4
	// to 12 and by 8 + 8 to 28. The first of these words holds the type in its upper half and the
	// id in its lower.
	return "DATA" + Words({4, 128, 108, 2, 3, 2, 36, 20}) + // header
		Words({3, 0, 1, 5, 1, 2}) + // types
		Words({0, 12, 28}) + Words({0, 11}) + Words({3, 1}) + // item offsets, data offsets, uncompressed sizes
		Words({0x30007, 4, -1}) + Words({0x50002, 8, 10, 11}) + Words({0x50001, 0}) + // items
		"\x78\x9c\x4b\x4c\x4a\x06\x00\x02\x4d\x01\x27"s + "\x78\x9c\x4b\x04\x00\x00\x62\x00\x62"s; // "abc", "a"
}

std::string SampleWith(int Word, int32_t Value)
{
	return Sample().replace(Word * 4, 4, Words({Value}));
}

class DataFileTest : public testing::Test, public CTestEngine
{
protected:
	bool Open(const std::string &Contents)
	{
		// Not over the file that the reader has open.
		const std::string Filename = std::to_string(m_NumFiles++) + ".map";
		WriteFile(Filename, Contents);
		Log().Clear();
		return m_Reader.Open(Storage(), Filename.c_str(), IStorage::TYPE_ALL);
	}

	std::string Block(int Index)
	{
		const char *pBlock = static_cast<char *>(m_Reader.GetData(Index));
		// A missing block and an empty one must stay distinct, so null gets a text of its own.
		return pBlock ? std::string(pBlock, m_Reader.LoadedDataSize(Index)) : "null";
	}

	std::string Payload(int Index)
	{
		return {static_cast<char *>(m_Reader.GetItem(Index, nullptr, nullptr)),
			static_cast<size_t>(m_Reader.ItemPayloadSize(Index))};
	}

	CDataFileReader m_Reader;
	CDataFileWriter m_Writer;
	int m_NumFiles = 0;
};
} // namespace

TEST_F(DataFileTest, WritesItemsGroupedByType)
{
	const int32_t aFirst[] = {10, 11}, aSecond[] = {-1};
	ASSERT_TRUE(m_Writer.Open(Storage(), "out.map"));
	// The results count items in the order of adding, while the file groups them by type with type
	// 3 first.
	EXPECT_EQ(m_Writer.AddItem(5, 2, sizeof(aFirst), aFirst), 0);
	EXPECT_EQ(m_Writer.AddItem(3, 7, sizeof(aSecond), aSecond), 1);
	EXPECT_EQ(m_Writer.AddItem(5, 0x20001, 0, nullptr), 2); // the id's upper half must not reach the type
	EXPECT_EQ(m_Writer.AddData(3, "abc"), 0);
	EXPECT_EQ(m_Writer.AddData(1, "a"), 1);
	EXPECT_EQ(m_Writer.Finish(), 0);
	EXPECT_EQ(ReadFile(SavePath("out.map")), Sample());

	// Nothing is open any more, so this fails. The writer can still be opened again and starts out
	// empty.
	EXPECT_EQ(m_Writer.Finish(), 1);
	ASSERT_TRUE(m_Writer.Open(Storage(), "out.map"));
	EXPECT_EQ(m_Writer.Finish(), 0);
	EXPECT_EQ(ReadFile(SavePath("out.map")), "DATA" + Words({4, 20, 20, 0, 0, 0, 0, 0}));
	EXPECT_TRUE(m_Reader.Open(Storage(), "out.map", IStorage::TYPE_SAVE));
}

TEST_F(DataFileTest, AnIncompleteFileIsReportedAndReplacesNothing)
{
	WriteFile(SavePath("maps/out.map"), "old");
	for(const bool Items : {true, false})
	{
		ASSERT_TRUE(m_Writer.Open(Storage(), "maps/out.map"));
		// There is room for 1024 items and as many blocks. The next one is refused with -1, and
		// that also makes Finish fail.
		for(int i = 0; i <= 1024; i++)
			ASSERT_EQ(Items ? m_Writer.AddItem(1, i, 0, nullptr) : m_Writer.AddData(0, nullptr), i < 1024 ? i : -1);
		EXPECT_EQ(m_Writer.Finish(), 1);
	}
	{
		// Even a file without contents needs its 36-byte header.
		CFullDisk Disk(20);
		ASSERT_TRUE(m_Writer.Open(Storage(), "maps/out.map"));
		EXPECT_EQ(m_Writer.Finish(), 1);
	}
	EXPECT_EQ(ReadFile(SavePath("maps/out.map")), "old");
	// No temporary file may be left beside the old one.
	EXPECT_THAT(ListFolder(SavePath("maps")), testing::ElementsAre("out.map"));
}

TEST_F(DataFileTest, ReadsItems)
{
	const std::string Bytes = Sample();
	ASSERT_TRUE(Open(Bytes));
	EXPECT_EQ(m_Reader.Crc(), crc32(0, reinterpret_cast<const Bytef *>(Bytes.data()), Bytes.size()));
	EXPECT_EQ(m_Reader.NumItems(), 3);

	int Type, ID, Start, Num;
	EXPECT_EQ(m_Reader.GetItem(1, &Type, &ID), m_Reader.FindItem(5, 2));
	EXPECT_EQ(std::pair(Type, ID), std::pair(5, 2));
	EXPECT_EQ(Payload(1), Words({10, 11}));
	// The size includes the two words before the payload: 8 + 8 = 16.
	EXPECT_EQ(m_Reader.GetItemSize(1), 16);
	m_Reader.GetType(5, &Start, &Num);
	EXPECT_EQ(std::pair(Start, Num), std::pair(1, 2));
	m_Reader.GetType(4, &Start, &Num);
	EXPECT_EQ(std::pair(Start, Num), std::pair(0, 0));
	// The id 7 exists, but only under type 3.
	EXPECT_EQ(m_Reader.FindItem(5, 7), nullptr);
	for(const int Index : {-1, 3})
	{
		EXPECT_EQ(m_Reader.GetItem(Index, &Type, &ID), nullptr);
		EXPECT_EQ(std::pair(Type, ID), std::pair(0, 0));
	}
}

TEST_F(DataFileTest, LoadsABlockOnceUntilItIsUnloaded)
{
	ASSERT_TRUE(Open(Sample()));
	EXPECT_EQ(Block(1), "a");
	EXPECT_EQ(Block(0), "abc");
	// Both calls return the same memory, and the log shows that it was filled only once.
	EXPECT_EQ(m_Reader.GetDataSwapped(0), m_Reader.GetData(0));
	EXPECT_EQ(Log().Count("loading data index=0 size=11 uncompressed=3"), 1);
	// Indexes outside the file are ignored here. Block 0 is really unloaded, so reading it again
	// logs a second load.
	for(const int Index : {-1, 0, 2})
		m_Reader.UnloadData(Index);
	EXPECT_EQ(Block(0), "abc");
	EXPECT_EQ(Log().Count("loading data index=0"), 2);
	EXPECT_EQ(Block(-1) + Block(2), "nullnull");
}

TEST_F(DataFileTest, ReadsTheUncompressedVersionAndTheReversedMagic)
{
	// Version 3 has no table of uncompressed sizes, so a block ends where the next begins or, for
	// the last, where the data area ends: 0 to 2, 2 to 5, and 5 to 5, which is empty but not null.
	ASSERT_TRUE(Open("ATAD" + Words({3, 0, 0, 0, 0, 3, 0, 5}) + Words({0, 2, 5}) + "hello"));
	EXPECT_EQ(Block(0) + "|" + Block(1) + "|" + Block(2), "he|llo|");
}

TEST_F(DataFileTest, TheBestCompressibleBlockIsNotMistakenForDamage)
{
	// Deflate shrinks zeros by about 1032 to 1 at best, so a check for implausible sizes must
	// allow that much.
	const std::string Zeros(32 << 20, '\0');
	ASSERT_TRUE(m_Writer.Open(Storage(), "out.map"));
	m_Writer.AddDataSwapped(Zeros.size(), Zeros.data());
	ASSERT_EQ(m_Writer.Finish(), 0);
	ASSERT_TRUE(m_Reader.Open(Storage(), "out.map", IStorage::TYPE_SAVE));
	EXPECT_TRUE(Block(0) == Zeros);
}

TEST_F(DataFileTest, RefusesDamagedFilesAndKeepsTheOpenOne)
{
	// The tables are checked for overlap, alignment and overflow. 0x15555556 types of 12 bytes
	// come to 8 in 32-bit arithmetic and would look small. An item at offset 32 needs 8 bytes of a
	// 36-byte area. The size of 1000000 is far more than 11 compressed bytes can yield.
	const std::pair<std::string, const char *> aCases[] = {
		{"", "wrong signature. 0 0 0 0"},
		{"\x89PNG" + Sample(), "wrong signature. 89 50 4e 47"},
		{SampleWith(VERSION, 5), "wrong version. version=5"},
		{Sample().substr(0, 20), "couldn't load the whole thing, wanted=36 got=20"},
		{Sample().substr(0, 50), "couldn't load the whole thing, wanted=88 got=14"},
		{SampleWith(ITEM_AREA_SIZE, 2000000000), "couldn't load the whole thing"},
		{SampleWith(NUM_ITEMS, -1), "invalid count"},
		{SampleWith(NUM_TYPES, 0x15555556), "invalid count"},
		{SampleWith(SECOND_TYPE_START, -1), "invalid item type"},
		{SampleWith(SECOND_TYPE_NUM, 3), "invalid item type"},
		{SampleWith(ITEM_OFFSETS, -4), "invalid item offset"},
		{SampleWith(ITEM_OFFSETS + 1, 13), "invalid item offset"},
		{SampleWith(ITEM_OFFSETS + 2, 32), "invalid item offset"},
		{SampleWith(FIRST_ITEM_SIZE, 8), "invalid item offset"}, // runs into the next item
		{SampleWith(LAST_ITEM_SIZE, 4), "invalid item size"},
		{SampleWith(LAST_ITEM_SIZE, -4), "invalid item size"},
		{SampleWith(DATA_OFFSETS, 12), "invalid data offset"},
		{SampleWith(DATA_OFFSETS + 1, 21), "invalid data offset"},
		{SampleWith(DATA_SIZES, -1), "invalid data size"},
		{SampleWith(DATA_SIZES, 1000000), "invalid data size"},
	};
	ASSERT_TRUE(Open(Sample()));
	for(const auto &[Bytes, pMessage] : aCases)
	{
		EXPECT_FALSE(Open(Bytes)) << pMessage;
		EXPECT_TRUE(Log().Has(pMessage)) << pMessage;
	}
	EXPECT_EQ(Block(0), "abc");
}

TEST_F(DataFileTest, ADamagedBlockIsNullAndTheOthersStillLoad)
{
	// The size says 2 for one byte, the checksum is wrong, the last byte is missing, or the last
	// block's end, taken from the data area's size, lies far past the file. None of this touches
	// block 0.
	for(const std::string &Bytes : {SampleWith(DATA_SIZES + 1, 2), Sample().replace(140, 1, "?"),
			Sample().substr(0, 143), SampleWith(DATA_AREA_SIZE, INT_MAX)})
	{
		ASSERT_TRUE(Open(Bytes));
		EXPECT_EQ(Block(1), "null");
		EXPECT_TRUE(Log().Has("couldn't load data index=1"));
		EXPECT_EQ(Block(0), "abc");
	}
	ASSERT_TRUE(Open(SampleWith(DATA_SIZES, 2)));
	EXPECT_EQ(Block(0), "null");
}

TEST_F(DataFileTest, NoSingleWordMakesTheReaderLeaveItsMemory)
{
	const int Before = mem_stats()->m_AllocatedBytes;
	// Goes through all 36 words, the compressed blocks included. When a variant is refused, the
	// loops read the file opened before it.
	for(size_t Word = 0; Word < Sample().size() / 4; Word++)
		for(const int32_t Value : {INT_MIN, -1, 0, 1, 4, 24, 1 << 20, INT_MAX})
		{
			Open(SampleWith(Word, Value));
			for(int i = 0; i < m_Reader.NumItems(); i++)
				Payload(i);
			for(int i = 0; i < m_Reader.NumData(); i++)
				Block(i);
			m_Reader.FindItem(5, 99);
			// Measured against the start, so that small leaks add up over the 288 rounds and show.
			ASSERT_LT(mem_stats()->m_AllocatedBytes - Before, 1000);
		}
}

TEST_F(DataFileTest, TheEngineMapHoldsTheLastFileThatLoaded)
{
	// The value given while no map is loaded.
	EXPECT_EQ(Map()->Crc(), 0xFFFFFFFF);
	WriteFile("maps/a.map", Sample());
	ASSERT_TRUE(Map()->Load("maps/a.map"));
	EXPECT_FALSE(Map()->Load("maps/b.map"));
	EXPECT_TRUE(Log().Has("[datafile]: could not open 'maps/b.map'"));

	IMap *pMap = Kernel()->RequestInterface<IMap>();
	// The failed load has left the first map in place.
	EXPECT_TRUE(Map()->IsLoaded());
	EXPECT_EQ(*static_cast<int *>(pMap->FindItem(3, 7)), -1);
	Map()->Unload();
	EXPECT_FALSE(Map()->IsLoaded());
	EXPECT_EQ(pMap->FindItem(3, 7), nullptr);
}
