// The looks that a layout can choose from: a landscape at one time of day.
#pragma once

#include <cstdint>
#include <string_view>

// Colours are 0xRRGGBB.
struct CTheme
{
	static constexpr int NUM_BANDS = 3;

	std::string_view m_Name;
	std::string_view m_Landscape; // names the images <landscape>, <landscape>_props and <landscape>_horizon
	bool m_Night;
	uint32_t m_Zenith;
	uint32_t m_Horizon;
	uint32_t m_aBands[NUM_BANDS]; // the farthest first
	uint32_t m_Clouds;
	uint32_t m_Light; // tints everything else
};

inline constexpr CTheme THEMES[] = {
	{"meadow-noon", "meadow", false, 0x86C5CF, 0xE6F0DA, {0xC9E6E2, 0xBADDC0, 0xA0CBA8}, 0xFFFFFF, 0xFFFFFF},
	{"meadow-dawn", "meadow", false, 0xB4B4D4, 0xFDE2BC, {0xF0D2D0, 0xD6CDC0, 0xB0BFAC}, 0xFFECE6, 0xFFF6EE},
	{"meadow-night", "meadow", true, 0x3A4A78, 0x7FAAB0, {0x7499B0, 0x62899E, 0x54788C}, 0xB4C6EA, 0xDCE6FF},
	{"canyon-noon", "canyon", false, 0x7CC0C0, 0xFBEFCF, {0xFFEAD6, 0xFFD4B4, 0xE8B494}, 0xFFFFFF, 0xFFFFFF},
	{"canyon-dusk", "canyon", false, 0x8E6C9C, 0xFBC88E, {0xF2B4A0, 0xD89CA0, 0xB88898}, 0xFFDCD0, 0xFFEEE8},
	{"frost-noon", "frost", false, 0x9CC6E0, 0xF6EEE2, {0xEAF2FA, 0xCEE2F2, 0xB0CEE2}, 0xF6FAFF, 0xFFFFFF},
	{"frost-night", "frost", true, 0x4A4072, 0xC898A8, {0xB49CC0, 0x9888B4, 0x7E78A6}, 0xD2C4F0, 0xEAE4FA},
};
