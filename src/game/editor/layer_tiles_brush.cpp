#include "game/editor/editor.h"
#include "game/editor/grid_ops.h"

const CLayerTiles *CLayerTiles::TileBrushOf(const CLayer *pBrush)
{
	return pBrush && pBrush->m_Type == LAYERTYPE_TILES ? static_cast<const CLayerTiles *>(pBrush) : nullptr;
}

// Filling counts both ends of the rectangle: a fill always covers the tile under the mouse.
RECTi CLayerTiles::FillArea(CUIRect Rect)
{
	return {ConvertX(Rect.x), ConvertY(Rect.y), ConvertX(Rect.w), ConvertY(Rect.h)};
}

int CLayerTiles::BrushGrab(CLayerGroup *pBrush, CUIRect Rect)
{
	RECTi Area;
	Convert(Rect, &Area);
	Clamp(&Area);
	if(Area.w == 0 || Area.h == 0)
		return 0;

	// What is grabbed for the tele or speed-up layer keeps its records, or has none when it comes from elsewhere,
	// such as the tileset picker.
	const CEditorMap &Map = m_pEditor->m_Map;
	const CLayer *pSelected = m_pEditor->GetSelectedLayer(0);
	std::unique_ptr<CLayerTiles> pGrabbed;
	if(pSelected && pSelected == Map.m_pTeleLayer)
	{
		auto pTele = std::make_unique<CLayerTele>(m_pEditor, Area.w, Area.h);
		if(m_Tele && pTele->m_Width == Area.w)
			CopyGridArea(
				static_cast<const CLayerTele *>(this)->m_pTeleTiles.get(), m_Width, Area, pTele->m_pTeleTiles.get());
		pGrabbed = std::move(pTele);
	}
	else if(pSelected && pSelected == Map.m_pSpeedupLayer)
	{
		auto pSpeedup = std::make_unique<CLayerSpeedup>(m_pEditor, Area.w, Area.h);
		if(m_Speedup && pSpeedup->m_Width == Area.w)
		{
			CopyGridArea(static_cast<const CLayerSpeedup *>(this)->m_pSpeedupTiles.get(), m_Width, Area,
				pSpeedup->m_pSpeedupTiles.get());
		}
		pGrabbed = std::move(pSpeedup);
	}
	else
	{
		pGrabbed = std::make_unique<CLayerTiles>(m_pEditor, Area.w, Area.h);
		pGrabbed->m_Game = m_Game;
	}
	if(pGrabbed->m_Width != Area.w)
		return 0;

	pGrabbed->m_TexID = m_TexID;
	pGrabbed->m_Image = m_Image;
	CopyGridArea(m_pTiles.get(), m_Width, Area, pGrabbed->m_pTiles.get());
	// The brush is no part of the map: grabbing changes nothing that would be saved.
	pBrush->m_Layers.add(std::move(pGrabbed));
	return 1;
}

void CLayerTiles::FillSelection(bool Empty, CLayer *pBrush, CUIRect Rect)
{
	const CLayerTiles *pTiles = TileBrushOf(pBrush);
	if(m_Readonly || (!Empty && !pTiles))
		return;

	const int PatternWidth = Empty ? 1 : pTiles->m_Width;
	const int PatternHeight = Empty ? 1 : pTiles->m_Height;
	VisitFillCells(m_Width, m_Height, FillArea(Rect), PatternWidth, PatternHeight, [&](size_t Cell, size_t Pattern) {
		if(Empty)
			m_pTiles[Cell].m_Index = TILE_SOLID;
		else
			m_pTiles[Cell] = pTiles->m_pTiles[Pattern];
	});
	MarkModified();
}

static bool IsRaceLayerTile(int Index)
{
	return Index == TILE_TELE_IN || Index == TILE_TELE_OUT || Index == TILE_SPEEDUP;
}

void CLayerTiles::BrushDraw(CLayer *pBrush, float x, float y)
{
	const CLayerTiles *pTiles = TileBrushOf(pBrush);
	if(m_Readonly || !pTiles)
		return;

	// The tele and speed-up tiles belong in their own layers.
	const CLayer *pGameLayer = m_pEditor->m_Map.m_pGameLayer;
	const bool IntoGameLayer = pGameLayer && m_pEditor->GetSelectedLayer(0) == pGameLayer;
	VisitStampCells(m_Width, m_Height, ConvertX(x), ConvertY(y), pTiles->m_Width, pTiles->m_Height,
		[&](size_t Cell, size_t Pattern) {
			const CTile &Tile = pTiles->m_pTiles[Pattern];
			if(!(IntoGameLayer && IsRaceLayerTile(Tile.m_Index)))
				m_pTiles[Cell] = Tile;
		});
	MarkModified();
}

// A plain layer's tiles are mirrored in place too. A turned tile has its axes exchanged, so it flips the other way.
void CLayerTiles::BrushFlipX()
{
	FlipGridX(m_pTiles.get(), m_Width, m_Height);
	if(IsSpecial())
		return;
	for(int i = 0; i < m_Width * m_Height; i++)
		m_pTiles[i].m_Flags ^= m_pTiles[i].m_Flags & TILEFLAG_ROTATE ? TILEFLAG_HFLIP : TILEFLAG_VFLIP;
}

void CLayerTiles::BrushFlipY()
{
	FlipGridY(m_pTiles.get(), m_Width, m_Height);
	if(IsSpecial())
		return;
	for(int i = 0; i < m_Width * m_Height; i++)
		m_pTiles[i].m_Flags ^= m_pTiles[i].m_Flags & TILEFLAG_ROTATE ? TILEFLAG_VFLIP : TILEFLAG_HFLIP;
}

// Half a turn is both flips; a tile turned once more than it was is flipped both ways and turned back.
void CLayerTiles::BrushRotate(float Amount)
{
	const int Turns = QuarterTurnsOf(Amount);
	if(Turns % 2 == 1)
	{
		if(!TurnGrids(&m_Width, &m_Height, m_pTiles))
			return;
		if(!IsSpecial())
		{
			for(int i = 0; i < m_Width * m_Height; i++)
			{
				CTile &Tile = m_pTiles[i];
				if(Tile.m_Flags & TILEFLAG_ROTATE)
					Tile.m_Flags ^= TILEFLAG_VFLIP | TILEFLAG_HFLIP;
				Tile.m_Flags ^= TILEFLAG_ROTATE;
			}
		}
	}
	if(Turns >= 2)
	{
		BrushFlipX();
		BrushFlipY();
	}
}
