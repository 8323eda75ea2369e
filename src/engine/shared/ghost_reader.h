// Reads ghost files. Players pass them around, so nothing in one is trusted: memory grows with the samples that are
// really there, not with the count that the header claims.
#pragma once

#include "base/io.h"
#include "base/tl/array.h"
#include "engine/ghost.h"

class IConsole;
class IStorage;

class CGhostReader
{
public:
	// False, silently, unless the file is a ghost of the given map.
	bool Open(IStorage *pStorage, const char *pFilename, int StorageType, const char *pMapName, unsigned MapCrc);

	// Its texts are terminated and its time is finite. The time is 0 for a run that was never finished.
	const IGhostRecorder::CGhostHeader &Header() const { return m_Header; }

	// Reads up to the header's count and closes the file. A damaged chunk is reported, and ends the path early.
	array<IGhostRecorder::CGhostCharacter> ReadSamples(IConsole *pConsole);

private:
	bool ReadChunk(uint32_t StoredSize, array<IGhostRecorder::CGhostCharacter> &Path);

	io_ptr m_pFile;
	IGhostRecorder::CGhostHeader m_Header;
};
