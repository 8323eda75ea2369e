/*
 * Writes a map chunk by chunk into a staged file while keeping a running CRC and byte count. Start
 * comes first, then AddChunk in order, then Finish; the caller compares the CRC before Finish.
 */
#include "engine/client/map_download.h"

#include "base/str.h"
#include "engine/shared/map_search.h"

#include <zlib.h>

static constexpr const char *ERROR_WRITE = "couldn't write the downloaded map";

const char *CMapDownload::Start(IStorage *pStorage, const char *pMapName, unsigned Crc, int TotalSize)
{
	Reset();
	str_copy(m_aMapName, pMapName);
	if(!FormatDownloadedMapPath(m_aFilename, pMapName, Crc) || !m_File.Open(pStorage, m_aFilename))
		return "couldn't create a file for the map download";
	m_Crc = Crc;
	m_TotalSize = TotalSize;
	return nullptr;
}

const char *CMapDownload::AddChunk(std::span<const unsigned char> Data)
{
	const int Size = static_cast<int>(Data.size());
	// Subtracting avoids an overflow of m_Amount + Size. With no download running this is Size >
	// -1, so even an empty chunk is refused.
	if(Size > m_TotalSize - m_Amount)
		return "map is larger than announced";
	if(!m_File.Write(Data.data(), Data.size()))
		return ERROR_WRITE;

	m_ReceivedCrc = static_cast<unsigned>(crc32(m_ReceivedCrc, Data.data(), Size));
	m_Amount += Size;
	m_NextChunk++;
	return nullptr;
}

const char *CMapDownload::Finish()
{
	const bool Written = m_File.Commit();
	Reset();
	return Written ? nullptr : ERROR_WRITE;
}

void CMapDownload::Reset()
{
	m_File.Discard();
	m_Crc = 0;
	m_ReceivedCrc = 0;
	m_NextChunk = 0;
	m_Amount = 0;
	m_TotalSize = -1;
}
