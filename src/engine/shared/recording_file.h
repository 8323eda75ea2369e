// The file that a demo or a ghost is being recorded to. A recorder can do nothing about a failed write but tell, so
// this says so once on the console and remembers it for whoever ends the recording.
#pragma once

#include "base/io.h"
#include "engine/storage.h"

#include <cstddef>

class IConsole;

class CRecordingFile
{
public:
	// pSystem is the tag of the console lines.
	explicit CRecordingFile(const char *pSystem) : m_pSystem(pSystem) {}

	bool Open(IStorage *pStorage, IConsole *pConsole, const char *pFilename);
	bool IsOpen() const { return m_pFile != nullptr; }

	// Empty while closed.
	const char *Filename() const { return m_aFilename; }

	// After a failed write nothing more is appended: it would follow half a chunk.
	void Append(const void *pData, size_t Size);

	// Notes that something is missing from the recording, which goes on.
	void MarkIncomplete();

	// Writes the header anew, with what is only known at the end. Returns whether the file is complete.
	bool Close(const void *pHeader, size_t HeaderSize);

private:
	const char *m_pSystem;
	IConsole *m_pConsole = nullptr;
	io_ptr m_pFile;
	char m_aFilename[IStorage::MAX_PATH_LENGTH] = "";
	bool m_WriteFailed = false;
	bool m_Complete = true;
};
