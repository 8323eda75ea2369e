/*
 * A non-null m_pStorage means a temporary file exists and m_pFile that it is still open for
 * writing: Open sets both, Close drops only the handle, and Commit or Discard ends the staging.
 */
#include "engine/shared/staged_file.h"

#include "base/str.h"
#include "base/thread.h"

bool CStagedFile::Open(IStorage *pStorage, const char *pFilename, EAccess Access)
{
	Discard();

	// Two clients on one machine download the same map at the same moment, so each needs a name of its own.
	const int Length = str_format(m_aTemporaryName, sizeof(m_aTemporaryName), "%s.%d.tmp", pFilename, process_id());
	char aFullName[IStorage::MAX_PATH_LENGTH];
	if(Length >= IStorage::MAX_PATH_LENGTH ||
		!pStorage->GetFullName(m_aTemporaryName, IStorage::TYPE_SAVE, aFullName, sizeof(aFullName)))
		return false;

	m_pFile.reset(Access == ACCESS_OWNER_ONLY ? io_create_private(aFullName) : io_open(aFullName, IO_WRITE));
	if(!m_pFile)
		return false;
	// Set only once the file exists, so after a failed Open neither Commit nor Discard touches a
	// file.
	m_pStorage = pStorage;
	m_Failed = false;
	str_copy(m_aFilename, pFilename);
	return true;
}

bool CStagedFile::Write(const void *pData, size_t Size)
{
	// Writing after Close counts as a failure too.
	if(!m_pFile || io_write(m_pFile.get(), pData, Size) != Size)
		m_Failed = true;
	return !m_Failed;
}

bool CStagedFile::WriteLine(const char *pLine)
{
	for(; *pLine; pLine++)
		Write(*pLine == '\n' || *pLine == '\r' ? " " : pLine, 1);
	return Write("\n", 1);
}

bool CStagedFile::Close()
{
	// Buffered bytes may fail only when they are flushed, so this result counts like that of a
	// write.
	if(m_pFile && io_flush(m_pFile.get()) != 0)
		m_Failed = true;
	m_pFile.reset();
	return m_pStorage && !m_Failed;
}

bool CStagedFile::Commit()
{
	if(!Close() || !m_pStorage->RenameFile(m_aTemporaryName, m_aFilename, IStorage::TYPE_SAVE))
	{
		Discard();
		return false;
	}
	m_pStorage = nullptr;
	return true;
}

void CStagedFile::Discard()
{
	// Windows may refuse to remove an open file.
	Close();
	if(m_pStorage)
		m_pStorage->RemoveFile(m_aTemporaryName, IStorage::TYPE_SAVE);
	m_pStorage = nullptr;
}
