// Trims a folder of automatic files, named "<prefix>_<time stamp><extension>", to the newest few. Files with any other
// name are neither counted nor touched.
#pragma once

#include "base/tl/array.h"
#include "engine/storage.h"

#include <cstdint>

class CFileCollection
{
public:
	static constexpr int MAX_ENTRIES = 1000;
	static constexpr int TIMESTRING_LENGTH = 19;

	// Lists the folder in the save path and adds the matching files, oldest first.
	void Init(IStorage *pStorage, const char *pPath, const char *pFileDesc, const char *pFileExt, int MaxEntries);
	// When the collection is full, deletes the file that this one displaces. One that is older than all is ignored.
	void AddEntry(int64_t Timestamp);

	bool IsFilenameValid(const char *pFilename) const;

	// A time stamp is packed as its 14 decimal digits, four bits each, so that later times are greater.
	static int64_t ExtractTimestamp(const char *pTimestring);
	// Writes TIMESTRING_LENGTH characters and a terminator.
	static void BuildTimestring(int64_t Time, char *pTimestring);

private:
	static int FilelistCallback(const char *pName, int IsDir, int StorageType, void *pUser);
	void RemoveOldest();

	array<int64_t> m_Listed; // in the order in which the system names them
	int64_t m_aTimestamps[MAX_ENTRIES] = {}; // oldest first
	int m_NumTimestamps = 0;
	int m_MaxEntries = 1;

	char m_aFileDesc[128] = "";
	int m_FileDescLength = 0;
	char m_aFileExt[32] = "";
	char m_aPath[IStorage::MAX_PATH_LENGTH] = "";
	IStorage *m_pStorage = nullptr;
};
