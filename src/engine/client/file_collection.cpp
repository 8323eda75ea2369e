/*
 * Keeps a sorted array of packed time stamps that mirrors the matching files on disk. Init fills
 * it from a directory listing, and AddEntry then records further files, calling RemoveOldest when
 * there is no room. File names are not stored: they are rebuilt from the prefix, the stamp and the
 * extension, so parsing and building must stay exact inverses.
 */
#include "engine/client/file_collection.h"

#include "base/str.h"

#include <algorithm>

static constexpr char DIGIT = '#';
static constexpr char TIMESTRING_PATTERN[CFileCollection::TIMESTRING_LENGTH + 1] = "####-##-##_##-##-##";
static constexpr int BITS_PER_DIGIT = 4;
static constexpr int DIGIT_MASK = (1 << BITS_PER_DIGIT) - 1;

void CFileCollection::Init(
	IStorage *pStorage, const char *pPath, const char *pFileDesc, const char *pFileExt, int MaxEntries)
{
	m_NumTimestamps = 0;
	// At least one entry, because AddEntry reads m_aTimestamps[0] once the collection is full.
	m_MaxEntries = std::clamp(MaxEntries, 1, MAX_ENTRIES);
	str_copy(m_aFileDesc, pFileDesc);
	m_FileDescLength = str_length(m_aFileDesc);
	str_copy(m_aFileExt, pFileExt);
	str_copy(m_aPath, pPath);
	m_pStorage = pStorage;

	m_Listed.clear();
	m_pStorage->ListDirectory(IStorage::TYPE_SAVE, m_aPath, FilelistCallback, this);
	// AddEntry ignores a stamp older than all when full, so in unsorted order some old files would
	// stay on disk.
	std::ranges::sort(m_Listed);
	for(const int64_t Timestamp : m_Listed)
		AddEntry(Timestamp);
}

int CFileCollection::FilelistCallback(const char *pName, int IsDir, int /*StorageType*/, void *pUser)
{
	CFileCollection *pSelf = static_cast<CFileCollection *>(pUser);
	if(!IsDir && pSelf->IsFilenameValid(pName))
		pSelf->m_Listed.add(ExtractTimestamp(pName + pSelf->m_FileDescLength + 1));
	return 0;
}

void CFileCollection::AddEntry(int64_t Timestamp)
{
	if(m_NumTimestamps == m_MaxEntries)
	{
		if(Timestamp < m_aTimestamps[0])
			return;
		RemoveOldest();
	}

	int64_t *pEnd = m_aTimestamps + m_NumTimestamps++;
	int64_t *pPlace = std::upper_bound(m_aTimestamps, pEnd, Timestamp);
	// Shifts the later stamps up by one, last first because the ranges overlap. Adding 25 to {10,
	// 20, 30} moves only 30.
	std::move_backward(pPlace, pEnd, pEnd + 1);
	*pPlace = Timestamp;
}

void CFileCollection::RemoveOldest()
{
	char aTimestring[TIMESTRING_LENGTH + 1];
	BuildTimestring(m_aTimestamps[0], aTimestring);
	char aFilename[IStorage::MAX_PATH_LENGTH];
	str_format(aFilename, sizeof(aFilename), "%s/%s_%s%s", m_aPath, m_aFileDesc, aTimestring, m_aFileExt);
	m_pStorage->RemoveFile(aFilename, IStorage::TYPE_SAVE);

	std::move(m_aTimestamps + 1, m_aTimestamps + m_NumTimestamps, m_aTimestamps);
	m_NumTimestamps--;
}

bool CFileCollection::IsFilenameValid(const char *pFilename) const
{
	if(!str_starts_with(pFilename, m_aFileDesc) || pFilename[m_FileDescLength] != '_')
		return false;

	// A terminator matches nothing in the pattern, so a short name ends the loop.
	const char *pTimestring = pFilename + m_FileDescLength + 1;
	for(int i = 0; i < TIMESTRING_LENGTH; i++)
	{
		if(TIMESTRING_PATTERN[i] == DIGIT ? !str_isdigit(pTimestring[i]) : pTimestring[i] != TIMESTRING_PATTERN[i])
			return false;
	}
	// The comparison covers the whole rest of the name, so "x.demo.bak" does not pass for ".demo".
	return str_comp(pTimestring + TIMESTRING_LENGTH, m_aFileExt) == 0;
}

int64_t CFileCollection::ExtractTimestamp(const char *pTimestring)
{
	int64_t Time = 0;
	for(int i = 0; i < TIMESTRING_LENGTH; i++)
	{
		// Separators are skipped: "2024-05-06_07-08-09" becomes 0x20240506070809.
		if(TIMESTRING_PATTERN[i] == DIGIT)
			Time = Time << BITS_PER_DIGIT | (pTimestring[i] - '0');
	}
	return Time;
}

void CFileCollection::BuildTimestring(int64_t Time, char *pTimestring)
{
	str_copy(pTimestring, TIMESTRING_PATTERN, sizeof(TIMESTRING_PATTERN));
	// The last digit sits in the lowest four bits, so the pattern is filled from its end.
	for(int i = TIMESTRING_LENGTH - 1; i >= 0; i--)
	{
		if(pTimestring[i] != DIGIT)
			continue;
		pTimestring[i] = static_cast<char>('0' + (Time & DIGIT_MASK));
		Time >>= BITS_PER_DIGIT;
	}
}
