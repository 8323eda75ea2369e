// One map on its way from the server into "downloadedmaps". The file takes its name only when it is whole and has the
// announced CRC; a download that ends in any other way leaves nothing behind.
#pragma once

#include "engine/shared/staged_file.h"

#include <span>

class CMapDownload
{
public:
	static constexpr int MAX_FILENAME_SIZE = 256;

	// These three return null, or the reason why the download cannot go on.
	const char *Start(IStorage *pStorage, const char *pMapName, unsigned Crc, int TotalSize);
	const char *AddChunk(std::span<const unsigned char> Data);
	// To be called once ReceivedCrc has been found right.
	const char *Finish();

	// Abandons the download, if one is running.
	void Reset();

	bool Expects(unsigned Crc, int Chunk) const { return m_File.IsOpen() && Crc == m_Crc && Chunk == m_NextChunk; }
	int NextChunk() const { return m_NextChunk; }
	int Amount() const { return m_Amount; }
	int TotalSize() const { return m_TotalSize; }
	unsigned ReceivedCrc() const { return m_ReceivedCrc; }

	// These stay valid after the download has ended.
	const char *MapName() const { return m_aMapName; }
	const char *Filename() const { return m_aFilename; }

private:
	CStagedFile m_File;
	char m_aFilename[MAX_FILENAME_SIZE] = "";
	char m_aMapName[MAX_FILENAME_SIZE] = "";
	unsigned m_Crc = 0;
	unsigned m_ReceivedCrc = 0;
	int m_NextChunk = 0;
	int m_Amount = 0;
	int m_TotalSize = -1;
};
