/*
 * Paints and transforms a tile grid together with a parallel grid of teleporter records, both
 * addressed by the same cell number and sized by m_Width and m_Height. Fills and stamps choose a
 * number for each cell, then PaintTele sets or clears tile and record as a pair. Flips, shifts and
 * resizes run the base class's step on the tiles and repeat it on the records, so that each number
 * stays with its tile.
 */
#include "game/editor/editor.h"
#include "game/editor/grid_ops.h"

CLayerTele::CLayerTele(CEditor *pEditor, int Width, int Height) : CLayerTiles(pEditor, Width, Height)
{
	m_pTypeName = "Tele";
	m_Tele = 1;
	// Uses the size the base constructor settled on, which is 0 x 0 if its tiles could not be had.
	// If the records fail, the tiles are given up too, so the two grids never differ in size.
	m_pTeleTiles = NewGrid<CTeleTile>(m_Width, m_Height);
	if(!m_pTeleTiles)
	{
		m_pTiles = NewGrid<CTile>(0, 0);
		m_Width = m_Height = 0;
	}
}

static bool IsTeleTile(int Index)
{
	return Index == TILE_TELE_IN || Index == TILE_TELE_OUT;
}

// A brush without records, such as one picked from the tileset, has no numbers.
static const CTeleTile *TeleRecordsOf(const CLayerTiles *pLayer)
{
	// The cast is valid because m_Tele is set by the CLayerTele constructor; a plain layer must
	// not carry it.
	return pLayer->m_Tele ? static_cast<const CLayerTele *>(pLayer)->m_pTeleTiles.get() : nullptr;
}

// An entrance or exit takes the brush's number, or the one chosen in the toolbar when the brush has none. Without
// either the cell is cleared.
static uint8_t TeleNumberOf(const CTeleTile *pBrushRecords, size_t Cell, uint8_t CurrentNumber)
{
	// Brush number 5 with 2 in the toolbar gives 5; brush number 0 gives 2.
	const uint8_t Number = pBrushRecords ? pBrushRecords[Cell].m_Number : 0;
	return Number != 0 ? Number : CurrentNumber;
}

// A cell holds an entrance or exit only with a number; anything else is cleared.
static void PaintTele(CTile *pTile, CTeleTile *pRecord, uint8_t Index, uint8_t Number)
{
	if(IsTeleTile(Index) && Number != 0)
	{
		pTile->m_Index = Index;
		pRecord->m_Type = Index;
		pRecord->m_Number = Number;
	}
	else
	{
		// Only the index is reset; the tile's flags stay as they were.
		pTile->m_Index = TILE_AIR;
		*pRecord = {};
	}
}

void CLayerTele::FillSelection(bool Empty, CLayer *pBrush, CUIRect Rect)
{
	const CLayerTiles *pTiles = TileBrushOf(pBrush);
	if(m_Readonly || (!Empty && !pTiles))
		return;

	const CTeleTile *pBrushRecords = pTiles ? TeleRecordsOf(pTiles) : nullptr;
	// Emptying needs no brush, so pTiles may be null here and a 1 x 1 pattern stands in for it.
	const int PatternWidth = Empty ? 1 : pTiles->m_Width;
	const int PatternHeight = Empty ? 1 : pTiles->m_Height;
	VisitFillCells(m_Width, m_Height, FillArea(Rect), PatternWidth, PatternHeight, [&](size_t Cell, size_t Pattern) {
		CTile &Tile = m_pTiles[Cell];
		CTeleTile &Record = m_pTeleTiles[Cell];
		if(!Empty)
			Tile = pTiles->m_pTiles[Pattern];
		// Number 0 makes PaintTele clear the cell whatever index it still holds.
		const uint8_t Number = Empty ? 0 : TeleNumberOf(pBrushRecords, Pattern, m_pEditor->m_TeleNumber);
		PaintTele(&Tile, &Record, Tile.m_Index, Number);
	});
	MarkModified();
}

void CLayerTele::BrushDraw(CLayer *pBrush, float x, float y)
{
	const CLayerTiles *pTiles = TileBrushOf(pBrush);
	if(m_Readonly || !pTiles)
		return;

	const CTeleTile *pBrushRecords = TeleRecordsOf(pTiles);
	VisitStampCells(m_Width, m_Height, ConvertX(x), ConvertY(y), pTiles->m_Width, pTiles->m_Height,
		[&](size_t Cell, size_t Pattern) {
			const uint8_t Number = TeleNumberOf(pBrushRecords, Pattern, m_pEditor->m_TeleNumber);
			// Only the index comes from the brush, so the target keeps its flags, whereas a fill
			// copies the whole tile first.
			PaintTele(&m_pTiles[Cell], &m_pTeleTiles[Cell], pTiles->m_pTiles[Pattern].m_Index, Number);
		});
	MarkModified();
}

void CLayerTele::BrushFlipX()
{
	CLayerTiles::BrushFlipX();
	FlipGridX(m_pTeleTiles.get(), m_Width, m_Height);
}

void CLayerTele::BrushFlipY()
{
	CLayerTiles::BrushFlipY();
	FlipGridY(m_pTeleTiles.get(), m_Width, m_Height);
}

void CLayerTele::BrushRotate(float Amount)
{
	const int Turns = QuarterTurnsOf(Amount);
	// Both grids turn in one call because the size changes with them; the base BrushRotate would
	// turn the tiles alone. Three quarter turns are one turn here plus both flips below, and those
	// flips are this class's own, covering the records.
	if(Turns % 2 == 1 && !TurnGrids(&m_Width, &m_Height, m_pTiles, m_pTeleTiles))
		return;
	if(Turns >= 2)
	{
		BrushFlipX();
		BrushFlipY();
	}
}

bool CLayerTele::MakeResizedGrids(int NewWidth, int NewHeight, CResizedGrids *pGrids) const
{
	pGrids->m_pTeleTiles = ResizedGrid(m_pTeleTiles.get(), m_Width, m_Height, NewWidth, NewHeight);
	// If either allocation fails the result is false, and the layer itself is still untouched.
	return pGrids->m_pTeleTiles && CLayerTiles::MakeResizedGrids(NewWidth, NewHeight, pGrids);
}

void CLayerTele::TakeResizedGrids(int NewWidth, int NewHeight, CResizedGrids *pGrids)
{
	m_pTeleTiles = std::move(pGrids->m_pTeleTiles);
	// The base call also stores the new size, which then holds for both grids.
	CLayerTiles::TakeResizedGrids(NewWidth, NewHeight, pGrids);
}

void CLayerTele::Shift(int Direction)
{
	CLayerTiles::Shift(Direction);
	ShiftGrid(m_pTeleTiles.get(), m_Width, m_Height, Direction);
}
