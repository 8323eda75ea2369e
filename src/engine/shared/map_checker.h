// Knows the CRC and size of each standard map, so that a server can't pass off another map under one of their names.
#pragma once

#include "base/byte_order.h"
#include "engine/shared/heap.h"

class IStorage;

// One record of a map list, as the version server sends it.
struct CMapVersion
{
	char m_aName[8]; // zero-padded, not always terminated
	CBigEndian32 m_Crc;
	CBigEndian32 m_Size;
};
static_assert(sizeof(CMapVersion) == 16 && alignof(CMapVersion) == 1);

class CMapChecker
{
public:
	// Starts with the built-in list.
	CMapChecker();

	// The first list replaces the built-in one; later lists add to it.
	void AddMaplist(const CMapVersion *pRecords, int Num);

	// False only when the name is listed, and never with this CRC and size.
	bool IsMapValid(const char *pMapName, unsigned Crc, unsigned Size) const;
	// The same for a file, whose name gives the map's. A file that can't be read counts as valid.
	bool ReadAndValidateMap(IStorage *pStorage, const char *pFilename, int StorageType) const;

private:
	static constexpr int MAX_NAME_LENGTH = 7;

	struct CEntry
	{
		char m_aName[MAX_NAME_LENGTH + 1];
		unsigned m_Crc;
		unsigned m_Size;
		CEntry *m_pNext;
	};

	void AddEntry(const CMapVersion &Record);
	bool IsListed(const char *pMapName) const;

	CHeap m_Heap;
	CEntry *m_pFirst = nullptr;
	bool m_BuiltInListLoaded = true;
};
