/*
 * Loads a ghost in two steps. Open reads the header and keeps the file only if it fits the wanted
 * map; ReadSamples then takes chunk after chunk, each a big-endian size followed by compressed
 * samples, and closes the file. The samples can therefore be read once per Open, while the header
 * stays available.
 */
#include "engine/shared/ghost_reader.h"

#include "base/mem.h"
#include "base/str.h"
#include "engine/console.h"
#include "engine/shared/chunk_codec.h"
#include "engine/storage.h"

#include <algorithm>
#include <cmath>

using CGhostCharacter = IGhostRecorder::CGhostCharacter;
using CGhostHeader = IGhostRecorder::CGhostHeader;

// Runs before the header's texts are terminated, so each comparison is bounded by the size of its
// field.
static bool IsGhostOfMap(const CGhostHeader &Header, const char *pMapName, unsigned MapCrc)
{
	// The recorder cuts a long map name to fit, so only that much can be compared.
	return mem_comp(Header.m_aMarker, CGhostHeader::MARKER, sizeof(Header.m_aMarker)) == 0 &&
		Header.m_Version == CGhostHeader::VERSION && Header.m_MapCrc.Get() == MapCrc &&
		str_comp_num(Header.m_aMapName, pMapName, sizeof(Header.m_aMapName) - 1) == 0;
}

bool CGhostReader::Open(
	IStorage *pStorage, const char *pFilename, int StorageType, const char *pMapName, unsigned MapCrc)
{
	m_pFile.reset(pStorage->OpenFile(pFilename, IO_READ, StorageType));
	if(!m_pFile || io_read(m_pFile.get(), &m_Header, sizeof(m_Header)) != sizeof(m_Header) ||
		!IsGhostOfMap(m_Header, pMapName, MapCrc) || !std::isfinite(m_Header.m_Time))
	{
		// After a refusal there is no file and an empty header, so ReadSamples would return an
		// empty path.
		m_pFile.reset();
		m_Header = {};
		return false;
	}

	str_terminate(m_Header.m_aOwner);
	str_terminate(m_Header.m_aSkinName);
	str_terminate(m_Header.m_aMapName);
	return true;
}

array<CGhostCharacter> CGhostReader::ReadSamples(IConsole *pConsole)
{
	array<CGhostCharacter> Path;
	CBigEndian32 StoredSize;
	// A file that ends between two chunks ends the path without a report, even if the header
	// promised more.
	while(m_pFile && Path.size() < m_Header.m_NumSamples &&
		io_read(m_pFile.get(), &StoredSize, sizeof(StoredSize)) == sizeof(StoredSize))
	{
		if(!ReadChunk(StoredSize.Get(), Path))
		{
			pConsole->Print(IConsole::LEVEL_STANDARD, "ghost", "error reading chunk");
			break;
		}
	}
	m_pFile.reset();
	return Path;
}

bool CGhostReader::ReadChunk(uint32_t StoredSize, array<CGhostCharacter> &Path)
{
	unsigned char aStored[IGhostRecorder::MAX_CHUNK_SIZE];
	// The size comes from the file, so it is held against the buffer before anything is read into
	// it.
	if(StoredSize > sizeof(aStored) || io_read(m_pFile.get(), aStored, StoredSize) != StoredSize)
		return false;

	constexpr int SAMPLE_SIZE = sizeof(CGhostCharacter);
	// The division rounds down; the extra element ensures room for the MAX_CHUNK_SIZE bytes that
	// Decompress may fill.
	CGhostCharacter aSamples[IGhostRecorder::MAX_CHUNK_SIZE / SAMPLE_SIZE + 1];
	const int Size = CChunkCodec::Decompress({aStored, StoredSize}, aSamples, IGhostRecorder::MAX_CHUNK_SIZE);
	if(Size < 0)
		return false;

	// Bytes that make no whole sample are dropped, and the header's count caps the path: with 100
	// of 120 samples read, a chunk of 50 adds 20.
	const int NumSamples = std::min(Size / SAMPLE_SIZE, m_Header.m_NumSamples - Path.size());
	for(int i = 0; i < NumSamples; i++)
		Path.add(aSamples[i]);
	return true;
}
