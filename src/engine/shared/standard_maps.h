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
	MakeMapVersion("ctf1", 0x6A240934, 11245),
	MakeMapVersion("ctf2", 0x4FC6D8BE, 11185),
	MakeMapVersion("ctf3", 0xD0A2A7DF, 11390),
	MakeMapVersion("ctf4", 0x35522FE7, 10301),
	MakeMapVersion("ctf5", 0xDB38CF73, 13350),
	MakeMapVersion("ctf6", 0xA08B7BE0, 11441),
	MakeMapVersion("ctf7", 0x49A9595F, 10478),
	MakeMapVersion("dm1", 0xD746C973, 8771),
	MakeMapVersion("dm2", 0x66DA420B, 9047),
	MakeMapVersion("dm6", 0xA74EF5EF, 9203),
	MakeMapVersion("dm7", 0xE90F2F6B, 9006),
	MakeMapVersion("dm8", 0xD66EAC25, 9048),
	MakeMapVersion("dm9", 0xF27B7A1B, 7201),
};
