#include "game/editor/editor.h"
#include "game/editor/grid_ops.h"

CLayerSpeedup::CLayerSpeedup(CEditor *pEditor, int Width, int Height) : CLayerTiles(pEditor, Width, Height)
{
	m_pTypeName = "Speedup";
	m_Speedup = 1;
	m_pSpeedupTiles = NewGrid<CSpeedupTile>(m_Width, m_Height);
	if(!m_pSpeedupTiles)
	{
		m_pTiles = NewGrid<CTile>(0, 0);
		m_Width = m_Height = 0;
	}
}

// A brush without records, such as one picked from the tileset, has no forces and no angles.
static const CSpeedupTile *SpeedupRecordsOf(const CLayerTiles *pLayer)
{
	return pLayer->m_Speedup ? static_cast<const CLayerSpeedup *>(pLayer)->m_pSpeedupTiles.get() : nullptr;
}

static CSpeedupTile SpeedupRecordAt(const CSpeedupTile *pRecords, size_t Cell)
{
	return pRecords ? pRecords[Cell] : CSpeedupTile();
}

// Clears the force and the angle; the second byte is not the editor's.
static void ClearSpeedup(CTile *pTile, CSpeedupTile *pRecord)
{
	pTile->m_Index = TILE_AIR;
	pRecord->m_Force = 0;
	pRecord->m_Angle = 0;
}

static void SetSpeedup(CTile *pTile, CSpeedupTile *pRecord, uint8_t Force, int16_t Angle)
{
	pTile->m_Index = TILE_SPEEDUP;
	pRecord->m_Force = Force;
	pRecord->m_Angle = Angle;
}

// A speed-up cell takes the brush's own force and angle when it has them, else those chosen in the toolbar when a
// force is chosen there; without either it is cleared, as is a cell that gets no speed-up at all.
static void PaintSpeedup(
	const CEditor &Editor, CTile *pTile, CSpeedupTile *pRecord, bool Speedup, bool OwnValues, const CSpeedupTile &From)
{
	if(Speedup && OwnValues)
		SetSpeedup(pTile, pRecord, From.m_Force, From.m_Angle);
	else if(Speedup && Editor.m_SpeedupForce != 0)
		SetSpeedup(pTile, pRecord, Editor.m_SpeedupForce, Editor.m_SpeedupAngle);
	else
		ClearSpeedup(pTile, pRecord);
}

// A filled speed-up cell without a force takes the one chosen in the toolbar, even when it has an angle.
void CLayerSpeedup::FillSelection(bool Empty, CLayer *pBrush, CUIRect Rect)
{
	const CLayerTiles *pTiles = TileBrushOf(pBrush);
	if(m_Readonly || (!Empty && !pTiles))
		return;

	const CSpeedupTile *pBrushRecords = pTiles ? SpeedupRecordsOf(pTiles) : nullptr;
	const int PatternWidth = Empty ? 1 : pTiles->m_Width;
	const int PatternHeight = Empty ? 1 : pTiles->m_Height;
	VisitFillCells(m_Width, m_Height, FillArea(Rect), PatternWidth, PatternHeight, [&](size_t Cell, size_t Pattern) {
		CTile &Tile = m_pTiles[Cell];
		CSpeedupTile &Record = m_pSpeedupTiles[Cell];
		if(!Empty)
			Tile = pTiles->m_pTiles[Pattern];
		const CSpeedupTile From = SpeedupRecordAt(pBrushRecords, Pattern);
		PaintSpeedup(*m_pEditor, &Tile, &Record, !Empty && Tile.m_Index == TILE_SPEEDUP, From.m_Force != 0, From);
	});
	MarkModified();
}

// A stamped speed-up cell keeps what it has, even an angle without a force; only a bare one takes the toolbar's.
void CLayerSpeedup::BrushDraw(CLayer *pBrush, float x, float y)
{
	const CLayerTiles *pTiles = TileBrushOf(pBrush);
	if(m_Readonly || !pTiles)
		return;

	const CSpeedupTile *pBrushRecords = SpeedupRecordsOf(pTiles);
	VisitStampCells(m_Width, m_Height, ConvertX(x), ConvertY(y), pTiles->m_Width, pTiles->m_Height,
		[&](size_t Cell, size_t Pattern) {
			const CSpeedupTile From = SpeedupRecordAt(pBrushRecords, Pattern);
			PaintSpeedup(*m_pEditor, &m_pTiles[Cell], &m_pSpeedupTiles[Cell],
				pTiles->m_pTiles[Pattern].m_Index == TILE_SPEEDUP, From.m_Force != 0 || From.m_Angle != 0, From);
		});
	MarkModified();
}

// Mirroring and turning leave the angles as they are.
void CLayerSpeedup::BrushFlipX()
{
	CLayerTiles::BrushFlipX();
	FlipGridX(m_pSpeedupTiles.get(), m_Width, m_Height);
}

void CLayerSpeedup::BrushFlipY()
{
	CLayerTiles::BrushFlipY();
	FlipGridY(m_pSpeedupTiles.get(), m_Width, m_Height);
}

void CLayerSpeedup::BrushRotate(float Amount)
{
	const int Turns = QuarterTurnsOf(Amount);
	if(Turns % 2 == 1 && !TurnGrids(&m_Width, &m_Height, m_pTiles, m_pSpeedupTiles))
		return;
	if(Turns >= 2)
	{
		BrushFlipX();
		BrushFlipY();
	}
}

bool CLayerSpeedup::MakeResizedGrids(int NewWidth, int NewHeight, CResizedGrids *pGrids) const
{
	pGrids->m_pSpeedupTiles = ResizedGrid(m_pSpeedupTiles.get(), m_Width, m_Height, NewWidth, NewHeight);
	return pGrids->m_pSpeedupTiles && CLayerTiles::MakeResizedGrids(NewWidth, NewHeight, pGrids);
}

void CLayerSpeedup::TakeResizedGrids(int NewWidth, int NewHeight, CResizedGrids *pGrids)
{
	m_pSpeedupTiles = std::move(pGrids->m_pSpeedupTiles);
	CLayerTiles::TakeResizedGrids(NewWidth, NewHeight, pGrids);
}

void CLayerSpeedup::Shift(int Direction)
{
	CLayerTiles::Shift(Direction);
	ShiftGrid(m_pSpeedupTiles.get(), m_Width, m_Height, Direction);
}
