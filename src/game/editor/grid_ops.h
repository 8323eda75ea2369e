// Operations on a row-major grid of cells, whatever a cell holds. The tile layers use them for their tiles, and the
// tele and speed-up layers for their records as well, so that the records always move with the tiles.
//
// New grids come from new (std::nothrow) and are null when they can't be had: the caller changes nothing then.
#pragma once

#include "base/math.h"
#include "game/editor/layer_tiles.h"
#include "game/map_reader.h"

#include <cstdint>
#include <memory>
#include <new>
#include <tuple>
#include <utility>

// No grid is larger than a map may hold, or it could not be loaded again.
constexpr int64_t MAX_GRID_BYTES = CMapReader::MAX_CONTENT_SIZE;

template<class T>
bool IsPossibleGridSize(int Width, int Height)
{
	return Width >= 0 && Height >= 0 &&
		static_cast<int64_t>(Width) * Height <= MAX_GRID_BYTES / static_cast<int64_t>(sizeof(T));
}

// Cells with their default value, which is zero for every cell type of a map.
template<class T>
std::unique_ptr<T[]> NewGrid(int Width, int Height)
{
	if(!IsPossibleGridSize<T>(Width, Height))
		return nullptr;
	return std::unique_ptr<T[]>(new(std::nothrow) T[static_cast<size_t>(Width) * Height]);
}

// The overlapping part of the old cells, at the top left of a grid of the new size.
template<class T>
std::unique_ptr<T[]> ResizedGrid(const T *pCells, int Width, int Height, int NewWidth, int NewHeight)
{
	std::unique_ptr<T[]> pNew = NewGrid<T>(NewWidth, NewHeight);
	if(!pNew)
		return nullptr;
	const int CopyWidth = std::min(Width, NewWidth);
	for(int y = 0; y < std::min(Height, NewHeight); y++)
		std::copy_n(pCells + static_cast<size_t>(y) * Width, CopyWidth, pNew.get() + static_cast<size_t>(y) * NewWidth);
	return pNew;
}

// A quarter turn clockwise: the grid becomes Height cells wide and Width cells high, and cell (x, y) moves to
// (Height - 1 - y, x).
template<class T>
std::unique_ptr<T[]> TurnedGrid(const T *pCells, int Width, int Height)
{
	std::unique_ptr<T[]> pNew = NewGrid<T>(Height, Width);
	if(!pNew)
		return nullptr;
	for(int y = 0; y < Height; y++)
	{
		for(int x = 0; x < Width; x++)
			pNew[static_cast<size_t>(x) * Height + (Height - 1 - y)] = pCells[static_cast<size_t>(y) * Width + x];
	}
	return pNew;
}

// Turns several grids of one size together, or, when one of them can't be had, none.
template<class... T>
bool TurnGrids(int *pWidth, int *pHeight, std::unique_ptr<T[]> &...pGrids)
{
	auto Turned = std::make_tuple(TurnedGrid(pGrids.get(), *pWidth, *pHeight)...);
	if(!std::apply([](const auto &...pTurned) { return (... && (pTurned != nullptr)); }, Turned))
		return false;
	std::tie(pGrids...) = std::move(Turned);
	std::swap(*pWidth, *pHeight);
	return true;
}

// Reverses every row.
template<class T>
void FlipGridX(T *pCells, int Width, int Height)
{
	for(int y = 0; y < Height; y++)
		std::reverse(pCells + static_cast<size_t>(y) * Width, pCells + static_cast<size_t>(y + 1) * Width);
}

// Reverses the order of the rows.
template<class T>
void FlipGridY(T *pCells, int Width, int Height)
{
	for(int y = 0; y < Height / 2; y++)
	{
		std::swap_ranges(pCells + static_cast<size_t>(y) * Width, pCells + static_cast<size_t>(y + 1) * Width,
			pCells + static_cast<size_t>(Height - 1 - y) * Width);
	}
}

// Moves the content one cell in a CLayerTiles::SHIFT_ direction. The edge that the content leaves keeps its old cells,
// so it is doubled. Any other direction changes nothing.
template<class T>
void ShiftGrid(T *pCells, int Width, int Height, int Direction)
{
	if(Width <= 0 || Height <= 0)
		return;
	const size_t Stride = Width;
	switch(Direction)
	{
	case CLayerTiles::SHIFT_LEFT:
		for(int y = 0; y < Height; y++)
			std::copy(pCells + y * Stride + 1, pCells + (y + 1) * Stride, pCells + y * Stride);
		break;
	case CLayerTiles::SHIFT_RIGHT:
		for(int y = 0; y < Height; y++)
			std::copy_backward(pCells + y * Stride, pCells + (y + 1) * Stride - 1, pCells + (y + 1) * Stride);
		break;
	case CLayerTiles::SHIFT_UP: std::copy(pCells + Stride, pCells + Height * Stride, pCells); break;
	case CLayerTiles::SHIFT_DOWN:
		std::copy_backward(pCells, pCells + (Height - 1) * Stride, pCells + Height * Stride);
		break;
	}
}

// How many quarter turns clockwise, 0 to 3, a rotation by an angle in radians makes: the angle is rounded to whole
// degrees, and what is short of a quarter turn counts for nothing.
inline int QuarterTurnsOf(float Radians)
{
	constexpr float FULL_TURN = 2 * PI;
	constexpr float DEGREES_PER_TURN = 360.0f;
	constexpr int DEGREES_PER_QUARTER = 90;
	constexpr int QUARTERS_PER_TURN = 4;
	const int Degrees = round_to_int(Radians * DEGREES_PER_TURN / FULL_TURN);
	return (Degrees / DEGREES_PER_QUARTER % QUARTERS_PER_TURN + QUARTERS_PER_TURN) % QUARTERS_PER_TURN;
}

// Calls Visit(cell, pattern cell) for each cell of a Width x Height grid from (Area.x, Area.y) to
// (Area.x + Area.w, Area.y + Area.h), both ends included, with a pattern of PatternWidth x PatternHeight cells
// repeating across it. Cells outside the grid are skipped. The indexes count row by row.
template<class FVisit>
void VisitFillCells(int Width, int Height, const RECTi &Area, int PatternWidth, int PatternHeight, FVisit Visit)
{
	const int64_t PatternSize = static_cast<int64_t>(PatternWidth) * PatternHeight;
	if(PatternSize <= 0)
		return;
	for(int y = std::max(0, -Area.y); y <= Area.h && Area.y + y < Height; y++)
	{
		for(int x = std::max(0, -Area.x); x <= Area.w && Area.x + x < Width; x++)
		{
			const int64_t Pattern = (static_cast<int64_t>(y) * PatternWidth + x % PatternWidth) % PatternSize;
			Visit(static_cast<size_t>(Area.y + y) * Width + (Area.x + x), static_cast<size_t>(Pattern));
		}
	}
}

// Calls Visit(cell, pattern cell) for each cell of a Width x Height grid that a pattern covers whose top-left cell lies
// at (Left, Top). Cells outside the grid are skipped.
template<class FVisit>
void VisitStampCells(int Width, int Height, int Left, int Top, int PatternWidth, int PatternHeight, FVisit Visit)
{
	for(int y = std::max(0, -Top); y < PatternHeight && Top + y < Height; y++)
	{
		for(int x = std::max(0, -Left); x < PatternWidth && Left + x < Width; x++)
			Visit(static_cast<size_t>(Top + y) * Width + (Left + x), static_cast<size_t>(y) * PatternWidth + x);
	}
}

// Copies the cells of an area of a grid Width cells wide into a grid of the area's size.
template<class T>
void CopyGridArea(const T *pCells, int Width, const RECTi &Area, T *pTo)
{
	for(int y = 0; y < Area.h; y++)
	{
		const T *pRow = pCells + static_cast<size_t>(Area.y + y) * Width + Area.x;
		std::copy_n(pRow, Area.w, pTo + static_cast<size_t>(y) * Area.w);
	}
}
