// The standard maps with the CRC-32 and the length of the files that ship in the data directory. A record must change
// whenever its map does, or the client refuses its own copy.
#pragma once

#include "engine/shared/map_checker.h"

constexpr CMapVersion MakeMapVersion(const char *pName, uint32_t Crc, uint32_t Size)
{
	CMapVersion Record = {};
	for(int i = 0; pName[i]; i++)
		Record.m_aName[i] = pName[i];
	Record.m_Crc.Set(Crc);
	Record.m_Size.Set(Size);
	return Record;
}

inline constexpr CMapVersion STANDARD_MAPS[] = {
	MakeMapVersion("ctf1", 0x3805C772, 11185),
	MakeMapVersion("ctf2", 0x73A65C57, 10994),
	MakeMapVersion("ctf3", 0xE2EF2E3D, 11324),
	MakeMapVersion("ctf4", 0x7CE4A9DA, 9946),
	MakeMapVersion("ctf5", 0x6DD3475F, 13374),
	MakeMapVersion("ctf6", 0x93295295, 11273),
	MakeMapVersion("ctf7", 0xA98E8B48, 10303),
	MakeMapVersion("dm1", 0x31FFE829, 8738),
	MakeMapVersion("dm2", 0x595E815F, 9051),
	MakeMapVersion("dm6", 0x1E496077, 9278),
	MakeMapVersion("dm7", 0xE77A5660, 9034),
	MakeMapVersion("dm8", 0x90749354, 8811),
	MakeMapVersion("dm9", 0x41A8BED2, 7121),
};
