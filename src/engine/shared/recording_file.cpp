/*
 * Writes a recording from front to back and finishes it by overwriting its start with the final
 * header. Failures in Append and Close both go through MarkIncomplete, whose flag keeps the
 * console to one line per recording and becomes the result of Close. Open resets that state.
 */
#include "engine/shared/recording_file.h"

#include "base/str.h"
#include "engine/console.h"

bool CRecordingFile::Open(IStorage *pStorage, IConsole *pConsole, const char *pFilename)
{
	m_pFile.reset(pStorage->OpenFile(pFilename, IO_WRITE, IStorage::TYPE_SAVE));
	m_pConsole = pConsole;
	str_copy(m_aFilename, m_pFile ? pFilename : "");
	m_WriteFailed = false;
	m_Complete = true;
	return IsOpen();
}

void CRecordingFile::Append(const void *pData, size_t Size)
{
	if(m_WriteFailed || io_write(m_pFile.get(), pData, Size) == Size)
		return;
	m_WriteFailed = true;
	MarkIncomplete();
}

void CRecordingFile::MarkIncomplete()
{
	if(m_Complete)
		m_pConsole->Printf(IConsole::LEVEL_STANDARD, m_pSystem, "Unable to write all of '%s'", m_aFilename);
	m_Complete = false;
}

bool CRecordingFile::Close(const void *pHeader, size_t HeaderSize)
{
	// A file whose end is missing keeps its first header, which does not claim that the recording was finished.
	IOINTERNAL *pFile = m_pFile.get();
	// The first flush brings out errors of buffered writes before the header is replaced, the
	// second those of the header. A header longer than the first one would overwrite recorded
	// data.
	const bool Written = !m_WriteFailed && io_flush(pFile) == 0 && io_seek(pFile, 0, IO_SEEK_START) == 0 &&
		io_write(pFile, pHeader, HeaderSize) == HeaderSize && io_flush(pFile) == 0;
	if(!Written)
		MarkIncomplete();

	m_pFile.reset();
	m_aFilename[0] = '\0';
	return m_Complete;
}
