// The container that maps are stored in: items, which are small records of 32-bit words with a type and an id, and
// compressed data blocks, which items refer to by index. data_file_format.h draws the layout.
#pragma once

#include "base/mem.h"
#include "base/tl/array.h"
#include "engine/map.h"
#include "engine/shared/staged_file.h"

#include <memory>

class IStorage;

// Reads the tables and all items when a file is opened, and each block when it is first asked for. Files come from any
// server, so nothing in one is trusted.
class CDataFileReader final : public IDataFile
{
public:
	static constexpr unsigned NO_CRC = 0xFFFFFFFF;

	// The CRC-32 and the length of any file; false when it can't be opened.
	static bool GetCrcSize(IStorage *pStorage, const char *pFilename, int StorageType, unsigned *pCrc, unsigned *pSize);

	CDataFileReader();
	~CDataFileReader() override;

	// After a failure, which is logged, the previous file is still open.
	bool Open(IStorage *pStorage, const char *pFilename, int StorageType);
	bool Close();
	bool IsOpen() const { return m_pFile != nullptr; }
	unsigned Crc() const;

	void *GetData(int Index) override;
	void *GetDataSwapped(int Index) override;
	void UnloadData(int Index) override;
	void *GetItem(int Index, int *pType, int *pID) override;
	void GetType(int Type, int *pStart, int *pNum) const override;
	void *FindItem(int Type, int ID) override;
	int NumItems() const override;
	int NumData() const override;
	int FindItemIndex(int Type, int ID) const override;
	int ItemPayloadSize(int Index) const override;
	int LoadedDataSize(int Index) const override;

	// The room taken in the file: a block as compressed, an item with its head. Not for bounds checks.
	int GetDataSize(int Index) const;
	int GetItemSize(int Index) const;

private:
	class COpenFile;

	bool HasItem(int Index) const { return Index >= 0 && Index < NumItems(); }
	bool HasData(int Index) const { return Index >= 0 && Index < NumData(); }

	std::unique_ptr<COpenFile> m_pFile;
};

// Collects items and blocks in memory and writes them in one pass. A file of the same name is replaced only by a
// Finish that succeeds.
class CDataFileWriter
{
public:
	static constexpr int MAX_ITEMS = 1024;
	static constexpr int MAX_DATA = 1024;

	// The file goes to the save path.
	bool Open(IStorage *pStorage, const char *pFilename);

	// These copy their input and return its index. Beyond the limit they store nothing, return -1 and make Finish fail.
	int AddItem(int Type, int ID, int Size, const void *pData);
	int AddData(int Size, const void *pData);
	int AddDataSwapped(int Size, const void *pData);

	// 0 when the whole file was written, otherwise 1.
	int Finish();

private:
	struct CItem
	{
		int m_Type;
		int m_ID;
		int m_Size;
		mem_ptr<void> m_pPayload;
	};

	struct CBlock
	{
		int m_Size;
		int m_StoredSize;
		mem_ptr<void> m_pStored;
	};

	int Refuse(const char *pWhat);
	int NumOfTypeFrom(int First) const;
	void WriteHeader();
	void WriteTables();
	void WriteAreas();
	void WriteWord(int32_t Value);

	CStagedFile m_File;
	array<CItem> m_aItems;
	array<CBlock> m_aBlocks;
	bool m_Refused = false;
};
