// A map as its designer writes it: a few settings, an empty line, and one character for each tile.
//
//   ; a comment
//   theme meadow-noon
//   mirror                   the rows are the left half; red turns blue in the right one
//
//   ##########
//   #  r  R
//   ##########
#pragma once

#include "map_maker/grid.h"
#include "map_maker/theme.h"

#include <istream>
#include <optional>
#include <string>

// The other characters are entities, which SYMBOLS in layout.cpp lists.
enum : char
{
	CELL_AIR = ' ',
	CELL_CAVE = '.', // air with a wall behind it
	CELL_EARTH = '#',
	CELL_CLOUD = '%',
	CELL_STEEL = '=',
	CELL_THORNS = '^',
	CELL_INK = '~',
	CELL_START = '[',
	CELL_FINISH = ']',
	CELL_ARROW_LEFT = '<',
	CELL_ARROW_RIGHT = '>',
	CELL_RED_SPAWN = 'r',
	CELL_BLUE_SPAWN = 'b',
	CELL_RED_FLAG = 'R',
	CELL_BLUE_FLAG = 'B',
	CELL_FIRST_CHECKPOINT = '1',
	CELL_LAST_CHECKPOINT = '9',
};

struct CLayout
{
	// The border is continued this far, so that a player never sees the end of the tiling.
	static constexpr int MARGIN_X = 22;
	static constexpr int MARGIN_Y = 15;

	const CTheme *m_pTheme = nullptr;
	CGrid<char> m_Cells; // with the margin

	char At(int x, int y) const { return m_Cells.At(x, y); }
	int GameTile(int x, int y) const;
	bool IsSolid(int x, int y) const;
	bool IsEmpty(int x, int y) const { return At(x, y) == CELL_AIR || At(x, y) == CELL_CAVE; }
	// Whatever stands in a cave has its wall behind it too.
	bool IsCave(int x, int y) const;
};

std::optional<CLayout> ReadLayout(std::istream &Text, std::string &Error);
