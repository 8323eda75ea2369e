/*
 * Decorates the cells around the solid ground, one layer per function. Each layer visits every
 * cell of the layout and leaves an empty tile where it has nothing to draw. The choice depends on
 * the cells next to it, and dice rolled for the position vary it.
 */
#include "map_maker/trim.h"

#include "map_maker/sheet.h"

namespace
{
constexpr int PERCENT_SHOWY_TUFTS = 16;
constexpr int PERCENT_TUFTS = 55;
constexpr int TILES_PER_BUBBLE = 5;

CTile GrowthTile(const CLayout &Layout, int x, int y)
{
	const auto IsEarth = [&](int u, int v) { return Layout.At(u, v) == CELL_EARTH; };
	// The left side wins over the right, and on each side the floor over the ceiling, so a cell in
	// a narrow gap gets just one nook.
	for(const int Side : {-1, 1})
	{
		const int Flip = Side > 0 ? TILEFLAG_VFLIP : 0;
		if(IsEarth(x + Side, y) && IsEarth(x, y + 1))
			return MakeTile(SHEET_FLOOR_NOOK, Flip);
		if(IsEarth(x + Side, y) && IsEarth(x, y - 1))
			return MakeTile(SHEET_CEILING_NOOK, Flip);
	}

	// On a rounded corner a tuft would float.
	const int Chance = Roll(EDie::CHANCE, x, y, 100);
	if(Chance >= PERCENT_TUFTS || !IsEarth(x - 1, y + 1) || !IsEarth(x, y + 1) || !IsEarth(x + 1, y + 1))
		return {};
	// One roll decides both whether and what: 0 to 15 is showy, 16 to 54 plain, and from 55 on
	// nothing grows.
	const int First = Chance < PERCENT_SHOWY_TUFTS ? SHEET_SHOWY_TUFTS : SHEET_PLAIN_TUFTS;
	return MakeTile(First + Roll(EDie::KIND, x, y, NUM_TUFTS), Roll(EDie::FLIP, x, y, 2) * TILEFLAG_VFLIP);
}

// Thorns point away from what they grow on.
CTile ThornTile(const CLayout &Layout, int x, int y)
{
	// The first solid side wins, with the floor first; thorns that touch nothing solid become a
	// burr.
	if(Layout.IsSolid(x, y + 1))
		return MakeTile(SHEET_THORNS);
	if(Layout.IsSolid(x, y - 1))
		return MakeTile(SHEET_THORNS, TILEFLAG_HFLIP);
	if(Layout.IsSolid(x - 1, y))
		return MakeTile(SHEET_THORNS, TILEFLAG_ROTATE);
	if(Layout.IsSolid(x + 1, y))
		return MakeTile(SHEET_THORNS, TILEFLAG_HFLIP | TILEFLAG_ROTATE);
	return MakeTile(SHEET_BURR);
}

CTile InkTile(const CLayout &Layout, int x, int y)
{
	// Ink right under a solid cell has no surface, so it fills the cell up to the ceiling.
	if(Layout.At(x, y - 1) != CELL_INK && !Layout.IsSolid(x, y - 1))
		return MakeTile(SHEET_INK_SURFACE);
	return MakeTile(Roll(EDie::CHANCE, x, y, TILES_PER_BUBBLE) == 0 ? SHEET_INK_BUBBLES : SHEET_INK, TILEFLAG_OPAQUE);
}
} // namespace

CTiles TileGrowth(const CLayout &Layout)
{
	return Layout.m_Cells.Map([&](int x, int y) { return Layout.IsEmpty(x, y) ? GrowthTile(Layout, x, y) : CTile(); });
}

CTiles TileRaceLines(const CLayout &Layout)
{
	return Layout.m_Cells.Map([&](int x, int y) {
		const int Tile = Layout.GameTile(x, y);
		if(Tile == TILE_START)
			return MakeTile(SHEET_START);
		if(Tile == TILE_FINISH)
			return MakeTile(SHEET_FINISH);
		// Every checkpoint looks the same, whatever its number.
		return Tile >= TILE_CHECKPOINT_FIRST && Tile <= TILE_CHECKPOINT_LAST ? MakeTile(SHEET_CHECKPOINT) : CTile();
	});
}

CTiles TileHazards(const CLayout &Layout)
{
	return Layout.m_Cells.Map([&](int x, int y) {
		if(Layout.At(x, y) == CELL_THORNS)
			return ThornTile(Layout, x, y);
		if(Layout.At(x, y) == CELL_INK)
			return InkTile(Layout, x, y);
		// The ink runs on behind its banks, or the sky would show at their rounded corners.
		for(const int Side : {-1, 1})
		{
			// The bank copies the tile of the ink beside it, so a surface goes on at the same
			// height. Between two pools the left one wins.
			if(Layout.IsSolid(x, y) && Layout.At(x + Side, y) == CELL_INK)
				return InkTile(Layout, x + Side, y);
		}
		return CTile();
	});
}
