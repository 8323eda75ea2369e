/*
 * Keeps the known maps in a linked list whose entries live on a heap, and judges maps by it.
 * ReadAndValidateMap takes the map's name from the path and leaves the verdict to IsMapValid. A
 * name may have several entries, and one full match is enough.
 */
#include "engine/shared/map_checker.h"

#include "base/mem.h"
#include "base/str.h"
#include "engine/shared/data_file.h"
#include "engine/shared/standard_maps.h"

CMapChecker::CMapChecker()
{
	for(const CMapVersion &Record : STANDARD_MAPS)
		AddEntry(Record);
}

void CMapChecker::AddMaplist(const CMapVersion *pRecords, int Num)
{
	if(m_BuiltInListLoaded)
	{
		// Resetting the heap ends the life of the entries, so the list head has to be cleared with
		// it.
		m_Heap.Reset();
		m_pFirst = nullptr;
		m_BuiltInListLoaded = false;
	}
	for(int i = 0; i < Num; i++)
		AddEntry(pRecords[i]);
}

void CMapChecker::AddEntry(const CMapVersion &Record)
{
	CEntry *pEntry = m_Heap.New<CEntry>();
	if(!pEntry)
		return;
	mem_copy(pEntry->m_aName, Record.m_aName, MAX_NAME_LENGTH);
	pEntry->m_Crc = Record.m_Crc.Get();
	pEntry->m_Size = Record.m_Size.Get();
	pEntry->m_pNext = m_pFirst;
	m_pFirst = pEntry;
}

bool CMapChecker::IsListed(const char *pMapName) const
{
	for(const CEntry *pEntry = m_pFirst; pEntry; pEntry = pEntry->m_pNext)
	{
		if(str_comp(pEntry->m_aName, pMapName) == 0)
			return true;
	}
	return false;
}

bool CMapChecker::IsMapValid(const char *pMapName, unsigned Crc, unsigned Size) const
{
	for(const CEntry *pEntry = m_pFirst; pEntry; pEntry = pEntry->m_pNext)
	{
		if(pEntry->m_Crc == Crc && pEntry->m_Size == Size && str_comp(pEntry->m_aName, pMapName) == 0)
			return true;
	}
	return !IsListed(pMapName);
}

bool CMapChecker::ReadAndValidateMap(IStorage *pStorage, const char *pFilename, int StorageType) const
{
	const char *pName = pFilename;
	const char *pExtension = pFilename;
	for(const char *pChar = pFilename; *pChar; pChar++)
	{
		if(*pChar == '/' || *pChar == '\\')
			pName = pChar + 1;
		else if(*pChar == '.')
			pExtension = pChar;
	}
	// "maps/dm1.map" gives 3, the length of "dm1". Without a dot behind the last separator the
	// result is zero or negative.
	const int Length = static_cast<int>(pExtension - pName);
	if(Length <= 0 || Length > MAX_NAME_LENGTH)
		return true;

	char aMapName[MAX_NAME_LENGTH + 1];
	str_copy(aMapName, pName, Length + 1);
	unsigned Crc, Size;
	// An unlisted name is accepted without reading the file.
	if(!IsListed(aMapName) || !CDataFileReader::GetCrcSize(pStorage, pFilename, StorageType, &Crc, &Size))
		return true;
	return IsMapValid(aMapName, Crc, Size);
}
