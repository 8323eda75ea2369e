/*
 * Chooses a tile for each cell from the cells around it. Outlines come from a mask of the eight
 * neighbours, which is turned into an offset in a sheet; the soft borders between inner sheets
 * come from a mask of a tile's four corners. MeasureDepths() first finds how far each cell lies
 * from the surface, and the choosers then read only that grid, the position and the dice.
 * TileShadows() works from tiles that are already chosen, so it needs the result of TileGround().
 */
#include "map_maker/terrain.h"

#include "map_maker/sheet.h"

namespace
{
enum
{
	UP = 1,
	DOWN = 2,
	LEFT = 4,
	RIGHT = 8,
	UP_LEFT = 16,
	UP_RIGHT = 32,
	DOWN_LEFT = 64,
	DOWN_RIGHT = 128,
	ALL_AROUND = 255,
};

constexpr int ALL_CORNERS = 15;
constexpr int TILES_PER_FIND = 13;

// How far below the surface the darker sheets begin, and by how much that varies. The core must end
// above the deep, since no tile shows all three.
constexpr int CORE_DEPTH = 2;
constexpr int CORE_SPREAD = 1;
constexpr int DEEP_DEPTH = 4;
constexpr int DEEP_SPREAD = 3;
constexpr int MAX_DEPTH = DEEP_DEPTH + DEEP_SPREAD;

// A diagonal neighbour shows only when both tiles beside it are there, which leaves 47 neighbourhoods of 256.
int WithoutHiddenDiagonals(int Mask)
{
	constexpr std::pair<int, int> DIAGONALS[] = {
		{UP_LEFT, UP | LEFT}, {UP_RIGHT, UP | RIGHT}, {DOWN_LEFT, DOWN | LEFT}, {DOWN_RIGHT, DOWN | RIGHT}};
	for(const auto &[Diagonal, Sides] : DIAGONALS)
	{
		if((Mask & Sides) != Sides)
			Mask &= ~Diagonal;
	}
	return Mask;
}

template<class F>
int Neighbourhood(int x, int y, F Joins)
{
	// Step i sets bit i, so this order must match the values from UP to DOWN_RIGHT.
	constexpr std::pair<int, int> STEPS[] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
	int Mask = 0;
	for(int i = 0; i < std::ssize(STEPS); i++)
		Mask |= Joins(x + STEPS[i].first, y + STEPS[i].second) << i;
	return WithoutHiddenDiagonals(Mask);
}

// The sheet holds the neighbourhoods in ascending order.
int NeighbourhoodIndex(int Mask)
{
	// Counts the valid masks below this one, so Mask must already be without hidden diagonals. UP
	// | LEFT | UP_LEFT is 21: 0 to 15 are valid and 16 to 20 are not, which gives index 16. The
	// full mask, 255, gives 46.
	int Index = 0;
	for(int Lower = 0; Lower < Mask; Lower++)
		Index += WithoutHiddenDiagonals(Lower) == Lower;
	return Index;
}

// Corner (x, y) is the top left one of tile (x, y).
template<class F>
int CornerMask(int x, int y, F IsCovered)
{
	// Top left counts 1, top right 2, bottom left 4 and bottom right 8. Neighbouring tiles ask
	// about a shared corner with the same coordinates, so their borders meet.
	return IsCovered(x, y) | IsCovered(x + 1, y) << 1 | IsCovered(x, y + 1) << 2 | IsCovered(x + 1, y + 1) << 3;
}

template<class F>
bool AnyAround(int x, int y, F Matches)
{
	// The middle step, i = 4, is the cell itself, so a cell that matches counts as being near a
	// match.
	for(int i = 0; i < 9; i++)
	{
		if(Matches(x + i % 3 - 1, y + i / 3 - 1))
			return true;
	}
	return false;
}

// From 0 to Range - 1, changing gently from place to place.
int Wander(EDie Die, int x, int y, int Range)
{
	constexpr int PERIOD = 4;
	constexpr int STEPS = 64;
	const auto AlongRow = [&](int Row) {
		return Roll(Die, x / PERIOD, Row, STEPS) * (PERIOD - x % PERIOD) +
			Roll(Die, x / PERIOD + 1, Row, STEPS) * (x % PERIOD);
	};
	// Blends the rolls at the four surrounding points of a coarse grid. The weights add up to 16,
	// so the most is 63 * 16 = 1008, and dividing by 1024 after multiplying by Range always stays
	// below Range.
	const int Blend = AlongRow(y / PERIOD) * (PERIOD - y % PERIOD) + AlongRow(y / PERIOD + 1) * (y % PERIOD);
	return Blend * Range / (STEPS * PERIOD * PERIOD);
}

// 0 outside, 1 at the surface, and so on inwards.
template<class F>
CGrid<int> MeasureDepths(const CLayout &Layout, F IsInside)
{
	// Inner cells start at the cap. It equals the greatest depth at which the deep sheet can
	// begin, 4 + 3, so measuring further would change no tile.
	CGrid<int> Depths = Layout.m_Cells.Map([&](int x, int y) { return IsInside(x, y) ? MAX_DEPTH : 0; });
	for(int Depth = 1; Depth < MAX_DEPTH; Depth++)
	{
		// Each pass looks for the depth of the pass before, so cells set during this one can't
		// spread it further. The passes must run upwards from 1.
		Depths.ForEach([&](int x, int y) {
			if(Depths.At(x, y) > Depth && AnyAround(x, y, [&](int u, int v) { return Depths.At(u, v) == Depth - 1; }))
				Depths.Set(x, y, Depth);
		});
	}
	return Depths;
}

CTile PlainOrFind(int x, int y, int Plain, int Finds)
{
	if(Roll(EDie::CHANCE, x, y, TILES_PER_FIND) != 0)
		return MakeTile(Plain, TILEFLAG_OPAQUE);
	return MakeTile(
		Finds + Roll(EDie::KIND, x, y, NUM_FINDS), TILEFLAG_OPAQUE | Roll(EDie::FLIP, x, y, 2) * TILEFLAG_VFLIP);
}

// The corners of a tile that lie under a sheet which begins at some depth, or up to Spread deeper.
int CornersBelow(const CGrid<int> &Depths, int x, int y, int Depth, int Spread, EDie Die)
{
	return CornerMask(x, y, [&](int u, int v) {
		// A corner touches four tiles and is as deep as the shallowest of them, so a sheet can't
		// reach a corner that touches the open before its depth allows it.
		const int Shallowest =
			std::min({Depths.At(u - 1, v - 1), Depths.At(u, v - 1), Depths.At(u - 1, v), Depths.At(u, v)});
		return Shallowest >= Depth + Wander(Die, u, v, Spread + 1);
	});
}

// Core can be tested first because a tile with a deep corner has all its corners in the core. Such
// a tile is at least 4 deep, its neighbours at least 3, and the core begins at 3 at the latest. A
// larger CORE_SPREAD would break this.
CTile InteriorTile(const CGrid<int> &Depths, int x, int y)
{
	const int Core = CornersBelow(Depths, x, y, CORE_DEPTH, CORE_SPREAD, EDie::CORE);
	const int Deep = CornersBelow(Depths, x, y, DEEP_DEPTH, DEEP_SPREAD, EDie::DEEP);
	if(Core == 0)
		return PlainOrFind(x, y, SHEET_SOIL_TO_CORE, SHEET_FINDS);
	if(Core != ALL_CORNERS)
		return MakeTile(SHEET_SOIL_TO_CORE + Core, TILEFLAG_OPAQUE);
	// A tile wholly in the core is the first of the next sheet, with no corner covered, rather
	// than the last of the sheet before.
	if(Deep == 0)
		return PlainOrFind(x, y, SHEET_CORE_TO_DEEP, SHEET_FINDS + NUM_FINDS);
	if(Deep != ALL_CORNERS)
		return MakeTile(SHEET_CORE_TO_DEEP + Deep, TILEFLAG_OPAQUE);
	return PlainOrFind(x, y, SHEET_CORE_TO_DEEP + ALL_CORNERS, SHEET_FINDS + 2 * NUM_FINDS);
}

CTile EarthTile(const CGrid<int> &Depths, int x, int y)
{
	const int Mask = Neighbourhood(x, y, [&](int u, int v) { return Depths.At(u, v) > 0; });
	// Compares cleaned masks, so the diagonals beside the open side don't matter. For UP, 254
	// loses both upper diagonals and becomes 206.
	const auto IsOpenOnly = [&](int Side) { return Mask == WithoutHiddenDiagonals(ALL_AROUND & ~Side); };
	const int Variant = Roll(EDie::KIND, x, y, NUM_EDGE_VARIANTS);
	const int Flip = Roll(EDie::FLIP, x, y, 2);

	if(Mask == ALL_AROUND)
		return InteriorTile(Depths, x, y);
	if(IsOpenOnly(UP))
		return MakeTile(SHEET_TOP_EDGES + Variant, Flip * TILEFLAG_VFLIP);
	if(IsOpenOnly(DOWN))
		return MakeTile(SHEET_BOTTOM_EDGES + Variant, Flip * TILEFLAG_VFLIP);
	if(IsOpenOnly(LEFT))
		return MakeTile(SHEET_LEFT_EDGES + Variant, Flip * TILEFLAG_HFLIP);
	// The right edge is a left edge mirrored sideways. The random flip turns it top to bottom
	// instead, which leaves the open side where it is.
	if(IsOpenOnly(RIGHT))
		return MakeTile(SHEET_LEFT_EDGES + Variant, Flip * TILEFLAG_HFLIP | TILEFLAG_VFLIP);
	return MakeTile(SHEET_EARTH + NeighbourhoodIndex(Mask));
}

// Wide corners turn a cloud's steps into billows.
CTile CloudTile(const CGrid<int> &Depths, int x, int y)
{
	// Each case needs exactly these three neighbours; any other shape gets the same tiles as
	// earth.
	switch(Neighbourhood(x, y, [&](int u, int v) { return Depths.At(u, v) > 0; }))
	{
	case DOWN | RIGHT | DOWN_RIGHT: return MakeTile(SHEET_ROUND_TOP_LEFT);
	case DOWN | LEFT | DOWN_LEFT: return MakeTile(SHEET_ROUND_TOP_LEFT, TILEFLAG_VFLIP);
	case UP | RIGHT | UP_RIGHT: return MakeTile(SHEET_ROUND_BOTTOM_LEFT);
	case UP | LEFT | UP_LEFT: return MakeTile(SHEET_ROUND_BOTTOM_LEFT, TILEFLAG_VFLIP);
	default: return EarthTile(Depths, x, y);
	}
}

// No turf grows under the ink: its bed is a ceiling turned upside down.
CTile InkBedTile(const CGrid<int> &Depths, int x, int y)
{
	// Looks the neighbours up upside down: for y = 10, row 9 reads row 11. The flip of the tile
	// then puts the outline the right way up again.
	const int Mask = Neighbourhood(x, y, [&](int u, int v) { return Depths.At(u, 2 * y - v) > 0; });
	return MakeTile(SHEET_EARTH + NeighbourhoodIndex(Mask), TILEFLAG_HFLIP);
}
} // namespace

CTiles TileGround(const CLayout &Layout)
{
	const auto IsSteel = [&](int x, int y) { return Layout.At(x, y) == CELL_STEEL; };
	const auto IsInk = [&](int x, int y) { return Layout.At(x, y) == CELL_INK; };
	// Steel is set into the earth: only the steel has an outline where they meet.
	const CGrid<int> Depths =
		MeasureDepths(Layout, [&](int x, int y) { return Layout.At(x, y) == CELL_EARTH || IsSteel(x, y); });
	return Depths.Map([&](int x, int y) {
		// Steel also has a depth, so it must be caught before the earth. Its mask counts steel
		// alone, which gives it an outline against earth.
		if(IsSteel(x, y))
			return MakeTile(SHEET_STEEL + NeighbourhoodIndex(Neighbourhood(x, y, IsSteel)), TILEFLAG_OPAQUE);
		if(Depths.At(x, y) == 0)
			return CTile();
		// Ink that touches only an upper corner counts as well.
		return IsInk(x - 1, y - 1) || IsInk(x, y - 1) || IsInk(x + 1, y - 1) ? InkBedTile(Depths, x, y)
																			 : EarthTile(Depths, x, y);
	});
}

CTiles TileClouds(const CLayout &Layout)
{
	const auto IsCloud = [&](int x, int y) { return Layout.At(x, y) == CELL_CLOUD; };
	const CGrid<int> Depths = MeasureDepths(Layout, [&](int x, int y) { return Layout.IsSolid(x, y); });
	return Depths.Map([&](int x, int y) {
		// Solid cells next to a cloud get a tile too, which carries the cloud on under the ground.
		// Since all solid cells count as neighbours, the cloud has no outline where they meet.
		return Depths.At(x, y) > 0 && AnyAround(x, y, IsCloud) ? CloudTile(Depths, x, y) : CTile();
	});
}

CTiles TileCaveWalls(const CLayout &Layout)
{
	const auto IsCave = [&](int x, int y) { return Layout.IsCave(x, y); };
	const auto IsClosed = [&](int x, int y) {
		return IsCave(x, y) || Layout.IsSolid(x, y) || Layout.At(x, y) == CELL_INK;
	};
	const auto IsCovered = [&](int x, int y) {
		// One open cell at a corner uncovers it, so the wall fades out towards the mouth of a cave
		// but runs on under solid cells and ink.
		return IsClosed(x - 1, y - 1) && IsClosed(x, y - 1) && IsClosed(x - 1, y) && IsClosed(x, y);
	};
	const CGrid<int> Depths = MeasureDepths(Layout, IsCave);
	return Depths.Map([&](int x, int y) {
		const int Wall = AnyAround(x, y, IsCave) ? CornerMask(x, y, IsCovered) : 0;
		const int Recess = CornersBelow(Depths, x, y, CORE_DEPTH, CORE_SPREAD, EDie::CORE);
		if(Wall != ALL_CORNERS)
			return Wall ? MakeTile(SHEET_WALL + Wall) : CTile();
		// Cells outside the cave have depth 0, so no corner is in the recess and they get plain
		// wall.
		if(Recess != ALL_CORNERS)
			return MakeTile(SHEET_WALL_TO_RECESS + Recess, TILEFLAG_OPAQUE);
		return PlainOrFind(x, y, SHEET_WALL_TO_RECESS + ALL_CORNERS, SHEET_RECESS_FINDS);
	});
}

CTiles TileShadows(const CLayout &Layout, const CTiles &Ground)
{
	return Ground.Map([&](int x, int y) {
		// Only a cell with something open to its right, below it or diagonally between keeps its
		// tile.
		if(Layout.IsSolid(x + 1, y) && Layout.IsSolid(x, y + 1) && Layout.IsSolid(x + 1, y + 1))
			return CTile();
		const CTile Caster = Ground.At(x, y);
		// Keeping the index and flips gives the shadow the outline of its caster.
		return MakeTile(Caster.m_Index, Caster.m_Flags & ~TILEFLAG_OPAQUE);
	});
}
