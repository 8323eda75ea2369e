// The standard maps with the CRC-32 and the length of the files that ship in the data directory. A record must change
// whenever its map does, or the client refuses its own copy.
#pragma once

#include "engine/shared/map_checker.h"

constexpr CMapVersion MakeMapVersion(const char *pName, uint32_t Crc, uint32_t Size)
{
	CMapVersion Record = {};
	for(int i = 0; pName[i]; i++)
		Record.m_aName[i] = pName[i];
	for(int i = 0; i < 4; i++)
	{
		Record.m_aCrc[i] = static_cast<uint8_t>(Crc >> (24 - 8 * i));
		Record.m_aSize[i] = static_cast<uint8_t>(Size >> (24 - 8 * i));
	}
	return Record;
}

inline constexpr CMapVersion STANDARD_MAPS[] = {
	MakeMapVersion("ctf1", 0x00000000, 0),
	MakeMapVersion("ctf2", 0x00000000, 0),
	MakeMapVersion("ctf3", 0x00000000, 0),
	MakeMapVersion("ctf4", 0x00000000, 0),
	MakeMapVersion("ctf5", 0x00000000, 0),
	MakeMapVersion("ctf6", 0x00000000, 0),
	MakeMapVersion("ctf7", 0x00000000, 0),
	MakeMapVersion("dm1", 0x00000000, 0),
	MakeMapVersion("dm2", 0x00000000, 0),
	MakeMapVersion("dm6", 0x00000000, 0),
	MakeMapVersion("dm7", 0x00000000, 0),
	MakeMapVersion("dm8", 0x00000000, 0),
	MakeMapVersion("dm9", 0x00000000, 0),
};
