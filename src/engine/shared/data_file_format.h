// The layout of a data file. Every number is a signed 32-bit little-endian word, and nothing is padded.
//
//   header
//   item types           {type, first item, number of items} for each type, by increasing type
//   item offsets         one per item, from the start of the item area
//   data offsets         one per block, from the start of the data area
//   uncompressed sizes   one per block; version 4 only
//   item area            {type << 16 | id, payload size in bytes, payload} for each item, grouped by type
//   data area            the blocks: zlib streams in version 4, raw bytes in version 3
//
// A block's stored size is not written down: it is the distance to the next block, or to the end of the data area.
#pragma once

#include <cstdint>

struct CDataFileHeader
{
	static constexpr int VERSION_RAW = 3;
	static constexpr int VERSION_COMPRESSED = 4;
	// The two lengths leave out the header's first four words, which end with themselves.
	static constexpr int UNCOUNTED_BYTES = 16;
	// Written without its terminating zero. A writer that stored it as one word left it reversed.
	static constexpr char MAGIC[] = "DATA";
	static constexpr char MAGIC_SWAPPED[] = "ATAD";

	char m_aMagic[sizeof(MAGIC) - 1];
	int32_t m_Version;
	int32_t m_Size; // up to the end of the file; not read
	int32_t m_SwapLength; // up to the data area; not read
	int32_t m_NumItemTypes;
	int32_t m_NumItems;
	int32_t m_NumData;
	int32_t m_ItemAreaSize;
	int32_t m_DataAreaSize;
};
static_assert(sizeof(CDataFileHeader) == 36);

struct CDataFileItemType
{
	int32_t m_Type;
	int32_t m_Start;
	int32_t m_Num;
};
static_assert(sizeof(CDataFileItemType) == 12);

struct CDataFileItemHead
{
	uint16_t m_ID; // the low half of the key
	uint16_t m_Type;
	int32_t m_PayloadSize;
};
static_assert(sizeof(CDataFileItemHead) == 8);

constexpr int DATA_FILE_WORD_SIZE = sizeof(int32_t);
constexpr int DATA_FILE_ITEM_HEAD_SIZE = sizeof(CDataFileItemHead);
