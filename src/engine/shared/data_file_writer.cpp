/*
 * Collects typed items and compressed data blocks in memory, then writes them out as one data
 * file. Nothing is written before Finish, because the header and the offset tables need the counts
 * and sizes of all that follows them. Finish sorts the items by type, then writes header, tables
 * and areas in that order. Open comes first, then the Add calls, then Finish, which also empties
 * the writer for the next file.
 */
#include "engine/shared/data_file.h"

#include "base/log.h"
#include "base/mem.h"
#include "engine/shared/data_file_format.h"

#include <algorithm>
#include <zlib.h>

// The bound itself is excluded, so types run from 0 to 0xfffe and fit the 16 bits they get in an
// item's head.
static constexpr int NUM_ITEM_TYPES = 0xffff;

static mem_ptr<void> Duplicate(const void *pData, size_t Size)
{
	mem_ptr<void> pCopy(mem_alloc(Size));
	dbg_assert(pCopy != nullptr, "out of memory");
	mem_copy(pCopy.get(), pData, Size);
	return pCopy;
}

bool CDataFileWriter::Open(IStorage *pStorage, const char *pFilename)
{
	dbg_assert(!m_File.IsOpen(), "a file already exists");
	return m_File.Open(pStorage, pFilename);
}

int CDataFileWriter::AddItem(int Type, int ID, int Size, const void *pData)
{
	if(!m_File.IsOpen())
		return 0;
	dbg_assert(Type >= 0 && Type < NUM_ITEM_TYPES, "incorrect type");
	dbg_assert(Size >= 0 && Size % DATA_FILE_WORD_SIZE == 0, "incorrect boundary");
	if(m_aItems.size() == MAX_ITEMS)
		return Refuse("items");
	return m_aItems.add({Type, ID, Size, Duplicate(pData, Size)});
}

int CDataFileWriter::AddData(int Size, const void *pData)
{
	if(!m_File.IsOpen())
		return 0;
	if(m_aBlocks.size() == MAX_DATA)
		return Refuse("data blocks");

	// compress takes StoredSize as the room available and sets it to the length used, so the copy
	// below keeps just those bytes of the worst-case buffer.
	uLongf StoredSize = compressBound(Size);
	const auto pScratch = mem_alloc_array(Bytef, StoredSize);
	const int Result =
		pScratch ? compress(pScratch.get(), &StoredSize, static_cast<const Bytef *>(pData), Size) : Z_MEM_ERROR;
	if(Result != Z_OK)
		dbg_msg("datafile", "compression error %d", Result);
	dbg_assert(Result == Z_OK, "zlib error");

	return m_aBlocks.add({Size, static_cast<int>(StoredSize), Duplicate(pScratch.get(), StoredSize)});
}

int CDataFileWriter::AddDataSwapped(int Size, const void *pData)
{
	dbg_assert(Size % DATA_FILE_WORD_SIZE == 0, "incorrect boundary");
	return AddData(Size, pData);
}

// Only the first refusal is logged, but the flag stays set until Finish, which then writes nothing
// rather than a file that lacks entries.
int CDataFileWriter::Refuse(const char *pWhat)
{
	if(!m_Refused)
		dbg_msg("datafile", "too many %s", pWhat);
	m_Refused = true;
	return -1;
}

int CDataFileWriter::Finish()
{
	bool Written = false;
	if(m_File.IsOpen() && !m_Refused)
	{
		// The type table describes each type as one run of items, so equal types must be adjacent.
		// A stable sort keeps the items of a type in the order they were added.
		std::stable_sort(
			m_aItems.begin(), m_aItems.end(), [](const CItem &A, const CItem &B) { return A.m_Type < B.m_Type; });
		WriteHeader();
		WriteTables();
		WriteAreas();
		Written = m_File.Commit();
	}
	m_File.Discard();
	m_aItems.clear();
	m_aBlocks.clear();
	m_Refused = false;
	return Written ? 0 : 1;
}

// The items must have been sorted.
int CDataFileWriter::NumOfTypeFrom(int First) const
{
	// Types 0, 0, 3 give 2 from index 0 and 1 from index 2. A valid index gives at least 1, so
	// loops that step by the result always advance.
	int End = First;
	while(End < m_aItems.size() && m_aItems[End].m_Type == m_aItems[First].m_Type)
		End++;
	return End - First;
}

void CDataFileWriter::WriteHeader()
{
	CDataFileHeader Header = {};
	mem_copy(Header.m_aMagic, CDataFileHeader::MAGIC, sizeof(Header.m_aMagic));
	Header.m_Version = CDataFileHeader::VERSION_COMPRESSED;
	Header.m_NumItems = m_aItems.size();
	Header.m_NumData = m_aBlocks.size();
	for(int i = 0; i < m_aItems.size(); i += NumOfTypeFrom(i))
		Header.m_NumItemTypes++;
	for(const CItem &Item : m_aItems)
		Header.m_ItemAreaSize += DATA_FILE_ITEM_HEAD_SIZE + Item.m_Size;
	for(const CBlock &Block : m_aBlocks)
		Header.m_DataAreaSize += Block.m_StoredSize;

	// An item takes one offset word, a block an offset and a size: 3 items and 2 blocks need 3 + 2
	// * 2 = 7 words. This must match what WriteTables writes.
	const int TablesEnd = sizeof(Header) + Header.m_NumItemTypes * sizeof(CDataFileItemType) +
		(Header.m_NumItems + 2 * Header.m_NumData) * DATA_FILE_WORD_SIZE;
	Header.m_SwapLength = TablesEnd + Header.m_ItemAreaSize - CDataFileHeader::UNCOUNTED_BYTES;
	Header.m_Size = Header.m_SwapLength + Header.m_DataAreaSize;
	m_File.Write(&Header, sizeof(Header));
}

void CDataFileWriter::WriteTables()
{
	for(int i = 0; i < m_aItems.size(); i += NumOfTypeFrom(i))
	{
		const CDataFileItemType Type = {m_aItems[i].m_Type, i, NumOfTypeFrom(i)};
		m_File.Write(&Type, sizeof(Type));
	}

	int ItemOffset = 0;
	for(const CItem &Item : m_aItems)
	{
		WriteWord(ItemOffset);
		ItemOffset += DATA_FILE_ITEM_HEAD_SIZE + Item.m_Size;
	}

	// Offsets count from the start of the data area: blocks stored in 100 and 40 bytes get 0 and
	// 100.
	int DataOffset = 0;
	for(const CBlock &Block : m_aBlocks)
	{
		WriteWord(DataOffset);
		DataOffset += Block.m_StoredSize;
	}
	for(const CBlock &Block : m_aBlocks)
		WriteWord(Block.m_Size);
}

void CDataFileWriter::WriteAreas()
{
	for(const CItem &Item : m_aItems)
	{
		const CDataFileItemHead Head = {
			static_cast<uint16_t>(Item.m_ID), static_cast<uint16_t>(Item.m_Type), Item.m_Size};
		m_File.Write(&Head, sizeof(Head));
		m_File.Write(Item.m_pPayload.get(), Item.m_Size);
	}
	for(const CBlock &Block : m_aBlocks)
		m_File.Write(Block.m_pStored.get(), Block.m_StoredSize);
}

void CDataFileWriter::WriteWord(int32_t Value)
{
	m_File.Write(&Value, sizeof(Value));
}
