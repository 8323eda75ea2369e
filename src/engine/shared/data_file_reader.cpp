/*
 * Opens data files and hands out their items and blocks. Open builds a COpenFile, whose Load reads
 * the whole file for its CRC, then the header, the tables and the item area, and checks the
 * tables. The public methods check the index that they are given and rely on Load for the rest. A
 * block is read, and in version 4 inflated, when GetData first asks for it, and then kept.
 * Pointers to items and blocks belong to the reader and end with the open file.
 */
#include "engine/shared/data_file.h"

#include "base/log.h"
#include "base/mem.h"
#include "engine/shared/data_file_format.h"
#include "engine/storage.h"

#include <algorithm>
#include <climits>
#include <span>
#include <zlib.h>

// Deflate's best case spends two bits on 258 bytes.
static constexpr int64_t MAX_COMPRESSION_RATIO = 1032;

// Reads from the current position to the end of the file.
static unsigned ReadCrc(IOINTERNAL *pFile, int64_t *pLength)
{
	constexpr size_t PIECE_SIZE = 65536;
	unsigned char aPiece[PIECE_SIZE];
	uLong Crc = 0;
	*pLength = 0;
	while(const size_t Size = io_read(pFile, aPiece, sizeof(aPiece)))
	{
		Crc = crc32(Crc, aPiece, Size);
		*pLength += Size;
	}
	return static_cast<unsigned>(Crc);
}

// Null unless the stream inflates to exactly this size.
static mem_ptr<void> Inflate(const void *pStored, size_t StoredSize, size_t Size)
{
	mem_ptr<void> pBlock(mem_alloc(Size));
	if(!pBlock)
		return nullptr;
	uLongf InflatedSize = Size;
	const int Result =
		uncompress(static_cast<Bytef *>(pBlock.get()), &InflatedSize, static_cast<const Bytef *>(pStored), StoredSize);
	// A stream that is too long fails for lack of room, but a short one returns Z_OK with
	// InflatedSize lowered, so the size is compared too.
	if(Result != Z_OK || InflatedSize != Size)
		return nullptr;
	return pBlock;
}

static bool Damaged(const char *pWhat)
{
	dbg_msg("datafile", "damaged file. invalid %s", pWhat);
	return false;
}

static bool CutShort(int64_t Wanted, int64_t Got)
{
	dbg_msg(
		"datafile", "couldn't load the whole thing, wanted=%d got=%d", static_cast<int>(Wanted), static_cast<int>(Got));
	return false;
}

// Once Load has succeeded, every table entry can be followed without a further check.
class CDataFileReader::COpenFile
{
public:
	// Takes over the handle, which is closed with the object, also when Load fails.
	explicit COpenFile(IOINTERNAL *pHandle) : m_pHandle(pHandle) {}

	bool Load();
	mem_ptr<void> LoadBlock(int Index);

	CDataFileItemHead &Item(int Index) const
	{
		return *reinterpret_cast<CDataFileItemHead *>(m_pItemArea + m_pItemOffsets[Index]);
	}
	int ItemEnd(int Index) const
	{
		return Index + 1 < m_Header.m_NumItems ? m_pItemOffsets[Index + 1] : m_Header.m_ItemAreaSize;
	}
	// With offsets 0 and 100 and a data area of 250 bytes, the two blocks take 100 and 150 bytes.
	int BlockEnd(int Index) const
	{
		return Index + 1 < m_Header.m_NumData ? m_pDataOffsets[Index + 1] : m_Header.m_DataAreaSize;
	}
	int StoredSize(int Index) const { return BlockEnd(Index) - m_pDataOffsets[Index]; }
	int LoadedSize(int Index) const { return IsCompressed() ? m_pDataSizes[Index] : StoredSize(Index); }
	// A file that ends inside its data area still opens; only the blocks that it lacks can't be had.
	bool HoldsBlock(int Index) const { return m_DataStart + BlockEnd(Index) <= m_Length; }

	unsigned m_Crc = 0;
	CDataFileHeader m_Header = {};
	std::span<const CDataFileItemType> m_Types;
	const int32_t *m_pItemOffsets = nullptr;
	array<mem_ptr<void>> m_apBlocks; // null until loaded

private:
	bool IsCompressed() const { return m_Header.m_Version == CDataFileHeader::VERSION_COMPRESSED; }
	bool ReadHeader();
	bool ReadTables();
	bool CheckTypes() const;
	bool CheckItems() const;
	bool CheckBlocks() const;
	mem_ptr<void> ReadStored(int Index);

	io_ptr m_pHandle;
	int64_t m_Length = 0;
	int64_t m_DataStart = 0;

	mem_ptr<void> m_pTables; // with the item area
	const int32_t *m_pDataOffsets = nullptr;
	// Version 3 has no such table. The pointer then equals the start of the item area, so
	// LoadedSize must not follow it.
	const int32_t *m_pDataSizes = nullptr;
	char *m_pItemArea = nullptr;
};

bool CDataFileReader::COpenFile::Load()
{
	m_Crc = ReadCrc(m_pHandle.get(), &m_Length);
	io_seek(m_pHandle.get(), 0, IO_SEEK_START);
	// The order matters: ReadTables needs counts that aren't negative, and the checks after it
	// need the tables in memory.
	if(!ReadHeader() || !ReadTables() || !CheckTypes() || !CheckItems() || !CheckBlocks())
		return false;
	m_apBlocks.set_size(m_Header.m_NumData);

	const size_t ReadSize = m_DataStart - sizeof(m_Header);
	dbg_msg("datafile", "allocsize=%zu", sizeof(*this) + ReadSize + m_Header.m_NumData * sizeof(void *));
	dbg_msg("datafile", "readsize=%zu", ReadSize);
	dbg_msg("datafile", "swaplen=%d", m_Header.m_SwapLength);
	dbg_msg("datafile", "item_size=%d", m_Header.m_ItemAreaSize);
	return true;
}

bool CDataFileReader::COpenFile::ReadHeader()
{
	const size_t Size = io_read(m_pHandle.get(), &m_Header, sizeof(m_Header));
	const auto *pMagic = reinterpret_cast<const unsigned char *>(m_Header.m_aMagic);
	constexpr int MAGIC_SIZE = sizeof(m_Header.m_aMagic);
	// This can come before the length check because m_Header starts zeroed, so a short read leaves
	// zeros behind.
	if(mem_comp(pMagic, CDataFileHeader::MAGIC, MAGIC_SIZE) != 0 &&
		mem_comp(pMagic, CDataFileHeader::MAGIC_SWAPPED, MAGIC_SIZE) != 0)
	{
		dbg_msg("datafile", "wrong signature. %x %x %x %x", pMagic[0], pMagic[1], pMagic[2], pMagic[3]);
		return false;
	}
	if(m_Header.m_Version != CDataFileHeader::VERSION_RAW && !IsCompressed())
	{
		dbg_msg("datafile", "wrong version. version=%x", m_Header.m_Version);
		return false;
	}
	if(Size != sizeof(m_Header))
		return CutShort(sizeof(m_Header), Size);
	if(std::min({m_Header.m_NumItemTypes, m_Header.m_NumItems, m_Header.m_NumData, m_Header.m_ItemAreaSize,
		   m_Header.m_DataAreaSize}) < 0)
		return Damaged("count");
	return true;
}

bool CDataFileReader::COpenFile::ReadTables()
{
	// Positions are counted in words from the end of the header, in 64 bits because the sum of the
	// counts can exceed an int. With 2 types, 3 items, 1 block and version 4 they are 6, 9, 10 and
	// 11. An item area of 40 bytes then makes Size 84 and m_DataStart 120.
	const int64_t ItemOffsets = int64_t{m_Header.m_NumItemTypes} * (sizeof(CDataFileItemType) / DATA_FILE_WORD_SIZE);
	const int64_t DataOffsets = ItemOffsets + m_Header.m_NumItems;
	const int64_t DataSizes = DataOffsets + m_Header.m_NumData;
	const int64_t ItemArea = DataSizes + (IsCompressed() ? m_Header.m_NumData : 0);
	const int64_t Size = ItemArea * DATA_FILE_WORD_SIZE + m_Header.m_ItemAreaSize;
	if(Size > INT_MAX)
		return Damaged("count");

	// Compared with the file's length first, so that a few bytes can't claim gigabytes.
	m_DataStart = sizeof(m_Header) + Size;
	if(m_DataStart > m_Length)
		return CutShort(Size, m_Length - sizeof(m_Header));
	m_pTables.reset(mem_alloc(Size));
	// Goes on from where ReadHeader stopped, right behind the header.
	const int64_t Got = m_pTables ? io_read(m_pHandle.get(), m_pTables.get(), Size) : 0;
	if(!m_pTables || Got != Size)
		return CutShort(Size, Got);

	int32_t *pWords = static_cast<int32_t *>(m_pTables.get());
	m_Types = {reinterpret_cast<CDataFileItemType *>(pWords), static_cast<size_t>(m_Header.m_NumItemTypes)};
	m_pItemOffsets = pWords + ItemOffsets;
	m_pDataOffsets = pWords + DataOffsets;
	m_pDataSizes = pWords + DataSizes;
	m_pItemArea = reinterpret_cast<char *>(pWords + ItemArea);
	return true;
}

bool CDataFileReader::COpenFile::CheckTypes() const
{
	for(const CDataFileItemType &Type : m_Types)
	{
		// The subtraction avoids the overflow that m_Start + m_Num could have. Of 10 items, a type
		// that starts at 8 may have at most 2.
		if(Type.m_Start < 0 || Type.m_Num < 0 || Type.m_Num > m_Header.m_NumItems - Type.m_Start)
			return Damaged("item type");
	}
	return true;
}

// Items may not overlap: their users change them in place, which must not reach into another item.
bool CDataFileReader::COpenFile::CheckItems() const
{
	int PreviousEnd = 0;
	for(int i = 0; i < m_Header.m_NumItems; i++)
	{
		// The offset is checked before Item reads a head there. In an area of 20 bytes the last
		// head can start at 12. Gaps between items are allowed.
		const int Offset = m_pItemOffsets[i];
		if(Offset < PreviousEnd || Offset % DATA_FILE_WORD_SIZE != 0 ||
			Offset > m_Header.m_ItemAreaSize - DATA_FILE_ITEM_HEAD_SIZE)
			return Damaged("item offset");

		const int PayloadStart = Offset + DATA_FILE_ITEM_HEAD_SIZE;
		const int PayloadSize = Item(i).m_PayloadSize;
		if(PayloadSize < 0 || PayloadSize > m_Header.m_ItemAreaSize - PayloadStart)
			return Damaged("item size");
		PreviousEnd = PayloadStart + PayloadSize;
	}
	return true;
}

bool CDataFileReader::COpenFile::CheckBlocks() const
{
	for(int i = 0; i < m_Header.m_NumData; i++)
	{
		// BlockEnd is the next block's offset, so this also keeps the offsets from falling. Equal
		// ones make an empty block.
		if(m_pDataOffsets[i] < 0 || m_pDataOffsets[i] > BlockEnd(i) || BlockEnd(i) > m_Header.m_DataAreaSize)
			return Damaged("data offset");
		// A compressed block of 10 stored bytes may claim 10320 at most, which bounds what Inflate
		// allocates. The product is 64-bit.
		if(LoadedSize(i) < 0 || LoadedSize(i) > StoredSize(i) * MAX_COMPRESSION_RATIO)
			return Damaged("data size");
	}
	return true;
}

mem_ptr<void> CDataFileReader::COpenFile::LoadBlock(int Index)
{
	if(!IsCompressed())
	{
		dbg_msg("datafile", "loading data index=%d size=%d", Index, StoredSize(Index));
		return ReadStored(Index);
	}

	dbg_msg("datafile", "loading data index=%d size=%d uncompressed=%d", Index, StoredSize(Index), LoadedSize(Index));
	const mem_ptr<void> pStored = ReadStored(Index);
	return pStored ? Inflate(pStored.get(), StoredSize(Index), LoadedSize(Index)) : nullptr;
}

mem_ptr<void> CDataFileReader::COpenFile::ReadStored(int Index)
{
	if(!HoldsBlock(Index) || io_seek(m_pHandle.get(), m_DataStart + m_pDataOffsets[Index], IO_SEEK_START) != 0)
		return nullptr;
	const size_t Size = StoredSize(Index);
	mem_ptr<void> pStored(mem_alloc(Size));
	if(!pStored || io_read(m_pHandle.get(), pStored.get(), Size) != Size)
		return nullptr;
	return pStored;
}

bool CDataFileReader::GetCrcSize(
	IStorage *pStorage, const char *pFilename, int StorageType, unsigned *pCrc, unsigned *pSize)
{
	const io_ptr pHandle(pStorage->OpenFile(pFilename, IO_READ, StorageType));
	if(!pHandle)
		return false;
	int64_t Length;
	*pCrc = ReadCrc(pHandle.get(), &Length);
	*pSize = static_cast<unsigned>(Length);
	return true;
}

// Defined here because unique_ptr needs the complete COpenFile to delete it.
CDataFileReader::CDataFileReader() = default;
CDataFileReader::~CDataFileReader() = default;

bool CDataFileReader::Open(IStorage *pStorage, const char *pFilename, int StorageType)
{
	dbg_msg("datafile", "loading. filename='%s'", pFilename);
	IOINTERNAL *pHandle = pStorage->OpenFile(pFilename, IO_READ, StorageType);
	if(!pHandle)
	{
		dbg_msg("datafile", "could not open '%s'", pFilename);
		return false;
	}

	auto pFile = std::make_unique<COpenFile>(pHandle);
	if(!pFile->Load())
		return false;
	dbg_msg("datafile", "loading done. datafile='%s'", pFilename);
	// Only now does the previous file go, and with it the pointers that were handed out from it.
	m_pFile = std::move(pFile);
	return true;
}

bool CDataFileReader::Close()
{
	m_pFile.reset();
	return true;
}

unsigned CDataFileReader::Crc() const
{
	return m_pFile ? m_pFile->m_Crc : NO_CRC;
}

int CDataFileReader::NumItems() const
{
	return m_pFile ? m_pFile->m_Header.m_NumItems : 0;
}

int CDataFileReader::NumData() const
{
	return m_pFile ? m_pFile->m_Header.m_NumData : 0;
}

void *CDataFileReader::GetData(int Index)
{
	if(!HasData(Index))
		return nullptr;
	// A reference to the slot, so a loaded block stays there and later calls return the same
	// pointer. After a failure the slot stays null and the next call tries again.
	mem_ptr<void> &pBlock = m_pFile->m_apBlocks[Index];
	if(!pBlock)
		pBlock = m_pFile->LoadBlock(Index);
	if(!pBlock)
		dbg_msg("datafile", "couldn't load data index=%d", Index);
	return pBlock.get();
}

// No bytes are swapped: the result is the very block that GetData returns.
void *CDataFileReader::GetDataSwapped(int Index)
{
	return GetData(Index);
}

void CDataFileReader::UnloadData(int Index)
{
	// The next GetData reads the block from the file again, so changes made in place are lost.
	if(HasData(Index))
		m_pFile->m_apBlocks[Index].reset();
}

// A bad index gives null, with 0 as type and id. Either output pointer may be null. The payload
// returned starts right behind the 8-byte head.
void *CDataFileReader::GetItem(int Index, int *pType, int *pID)
{
	CDataFileItemHead *pHead = HasItem(Index) ? &m_pFile->Item(Index) : nullptr;
	if(pType)
		*pType = pHead ? pHead->m_Type : 0;
	if(pID)
		*pID = pHead ? pHead->m_ID : 0;
	return pHead ? pHead + 1 : nullptr;
}

void CDataFileReader::GetType(int Type, int *pStart, int *pNum) const
{
	*pStart = 0;
	*pNum = 0;
	if(!m_pFile)
		return;
	// The first matching entry counts. An unknown type leaves both results at 0, so a loop over
	// the range does nothing.
	for(const CDataFileItemType &Entry : m_pFile->m_Types)
	{
		if(Entry.m_Type == Type)
		{
			*pStart = Entry.m_Start;
			*pNum = Entry.m_Num;
			return;
		}
	}
}

int CDataFileReader::FindItemIndex(int Type, int ID) const
{
	int Start, Num;
	GetType(Type, &Start, &Num);
	// Without an open file Num is 0, so m_pFile isn't touched.
	for(int i = Start; i < Start + Num; i++)
	{
		if(m_pFile->Item(i).m_ID == ID)
			return i;
	}
	return -1;
}

void *CDataFileReader::FindItem(int Type, int ID)
{
	return GetItem(FindItemIndex(Type, ID), nullptr, nullptr);
}

int CDataFileReader::ItemPayloadSize(int Index) const
{
	return HasItem(Index) ? m_pFile->Item(Index).m_PayloadSize : 0;
}

int CDataFileReader::LoadedDataSize(int Index) const
{
	// Answers without loading the block, and gives 0 for one that runs past the end of the file. A
	// block whose stream is damaged still has a size here, although GetData returns null for it.
	return HasData(Index) && m_pFile->HoldsBlock(Index) ? m_pFile->LoadedSize(Index) : 0;
}

int CDataFileReader::GetDataSize(int Index) const
{
	return HasData(Index) ? m_pFile->StoredSize(Index) : 0;
}

int CDataFileReader::GetItemSize(int Index) const
{
	// Runs to the start of the next item, so it includes the head and any gap behind the payload.
	return HasItem(Index) ? m_pFile->ItemEnd(Index) - m_pFile->m_pItemOffsets[Index] : 0;
}
