// Where the tiles lie in a terrain set. assets/images/mapres/terrain.xml draws them.
#pragma once

#include "game/map_items.h"

enum
{
	// One tile for each neighbourhood, in the order of NeighbourhoodIndex().
	SHEET_EARTH = 1,
	SHEET_STEEL = 113,

	SHEET_TOP_EDGES = 48,
	SHEET_BOTTOM_EDGES = 52,
	SHEET_LEFT_EDGES = 56,
	NUM_EDGE_VARIANTS = 4,
	SHEET_ROUND_TOP_LEFT = 60,
	SHEET_ROUND_BOTTOM_LEFT = 61,

	// One tile for each set of covered corners, as CornerMask() gives it.
	SHEET_SOIL_TO_CORE = 64,
	SHEET_CORE_TO_DEEP = 80,
	SHEET_WALL = 160,
	SHEET_WALL_TO_RECESS = 240,

	SHEET_FINDS = 96, // in soil, then in core, then in deep
	SHEET_RECESS_FINDS = 176,
	NUM_FINDS = 5,

	SHEET_PLAIN_TUFTS = 192,
	SHEET_SHOWY_TUFTS = 196,
	NUM_TUFTS = 4,
	SHEET_FLOOR_NOOK = 200, // both with the wall on the left
	SHEET_CEILING_NOOK = 201,

	SHEET_THORNS = 208,
	SHEET_BURR,
	SHEET_INK_SURFACE,
	SHEET_INK,
	SHEET_INK_BUBBLES,

	SHEET_START = 224,
	SHEET_FINISH,
	SHEET_CHECKPOINT,
};

constexpr CTile MakeTile(int Index, int Flags = 0)
{
	return {.m_Index = static_cast<uint8_t>(Index), .m_Flags = static_cast<uint8_t>(Flags)};
}
