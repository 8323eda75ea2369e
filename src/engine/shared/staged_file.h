// Replaces a file in the save path safely. The bytes go to a temporary file beside it, which takes the real name only
// when every one of them was written. Whatever goes wrong before that, the old file stays whole, and the temporary one
// is removed unless the process is killed.
#pragma once

#include "base/io.h"
#include "engine/storage.h"

#include <cstddef>

class CStagedFile
{
public:
	enum EAccess
	{
		ACCESS_DEFAULT,
		ACCESS_OWNER_ONLY, // for a file that holds a secret
	};

	CStagedFile() = default;
	CStagedFile(const CStagedFile &) = delete;
	CStagedFile &operator=(const CStagedFile &) = delete;
	~CStagedFile() { Discard(); }

	// Discards whatever was staged before. Fails when the name is too long or the file can't be created.
	bool Open(IStorage *pStorage, const char *pFilename, EAccess Access = ACCESS_DEFAULT);
	bool IsOpen() const { return m_pFile != nullptr; }

	// A failure is remembered and makes Commit fail, so these results need not be looked at.
	bool Write(const void *pData, size_t Size);
	// Exactly one line: a line feed or carriage return in the text is written as a space.
	bool WriteLine(const char *pLine);

	// Ends the writing, for a caller that wants to inspect the file under TemporaryName before it commits.
	bool Close();
	// In the save path, as the storage takes it.
	const char *TemporaryName() const { return m_aTemporaryName; }

	// Gives the file its real name; when that or any write failed, discards it and returns false.
	bool Commit();
	void Discard();

private:
	IStorage *m_pStorage = nullptr; // null while nothing is staged
	io_ptr m_pFile;
	bool m_Failed = false;
	char m_aFilename[IStorage::MAX_PATH_LENGTH] = "";
	char m_aTemporaryName[IStorage::MAX_PATH_LENGTH] = "";
};
