// Where the file of a map may lie. Several different maps may go by one name, so the caller judges each candidate by
// its CRC.
#pragma once

#include "base/str.h"
#include "engine/storage.h"

// Where a map that came from a server or out of a demo is kept. False when the path had to be cut.
template<size_t N>
bool FormatDownloadedMapPath(char (&aPath)[N], const char *pMapName, unsigned Crc)
{
	return str_format(aPath, N, "downloadedmaps/%s_%08x.map", pMapName, Crc) < static_cast<int>(N);
}

// Hands Accept one path after another until it returns true. The first two need not exist.
template<typename FAccept>
void SearchMap(IStorage *pStorage, const char *pMapName, unsigned Crc, FAccept Accept)
{
	char aPath[IStorage::MAX_PATH_LENGTH];
	str_format(aPath, sizeof(aPath), "maps/%s.map", pMapName);
	if(Accept(aPath))
		return;

	FormatDownloadedMapPath(aPath, pMapName, Crc);
	if(Accept(aPath))
		return;

	char aFilename[IStorage::MAX_PATH_LENGTH];
	str_format(aFilename, sizeof(aFilename), "%s.map", pMapName);
	if(pStorage->FindFile(aFilename, "maps", IStorage::TYPE_ALL, aPath, sizeof(aPath)))
		Accept(aPath);
}
