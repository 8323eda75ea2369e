/*
 * Provides what the tile layers share: conversion between world units and tiles, resizing, image
 * and opacity upkeep, and drawing, including the overlays of the tele and speed-up layers. Cells
 * lie row by row in m_pTiles, and loops trust m_Width and m_Height to match that buffer, so grid
 * and size are replaced together. Resize works in two passes over the affected layers, first
 * allocating through MakeResizedGrids and then installing through TakeResizedGrids.
 */
#include "game/editor/editor.h"
#include "game/editor/grid_ops.h"

#include "base/str.h"
#include "engine/client.h"
#include "engine/text_render.h"

static constexpr float TILE = static_cast<float>(TILE_SIZE);

CLayerTiles::CLayerTiles(CEditor *pEditor, int Width, int Height) : CLayer(pEditor)
{
	m_pTypeName = "Tiles";
	m_Type = LAYERTYPE_TILES;
	m_pTiles = NewGrid<CTile>(Width, Height);
	// Without a grid the size keeps its default of 0 x 0, which is how derived constructors and
	// BrushGrab notice the failure.
	if(m_pTiles)
	{
		m_Width = Width;
		m_Height = Height;
	}
}

CLayerGame::CLayerGame(CEditor *pEditor, int Width, int Height) : CLayerTiles(pEditor, Width, Height)
{
	m_pTypeName = "Game";
	m_Game = 1;
}

int CLayerTiles::ConvertX(float x)
{
	// Truncation goes towards zero, so half a tile left of the origin still gives 0, not -1.
	return truncate_to_int(x / TILE);
}

int CLayerTiles::ConvertY(float y)
{
	return truncate_to_int(y / TILE);
}

void CLayerTiles::Convert(CUIRect Rect, RECTi *pOut)
{
	pOut->x = ConvertX(Rect.x);
	pOut->y = ConvertY(Rect.y);
	// Adding just under a tile rounds the far edge up, while an edge exactly on a boundary adds
	// nothing. From 0.5 to 1.5 tiles gives x 0 and w 2.
	pOut->w = ConvertX(Rect.x + Rect.w + (TILE - 1.0f)) - pOut->x;
	pOut->h = ConvertY(Rect.y + Rect.h + (TILE - 1.0f)) - pOut->y;
}

void CLayerTiles::Snap(CUIRect *pRect)
{
	RECTi Tiles;
	Convert(*pRect, &Tiles);
	pRect->x = static_cast<float>(Tiles.x) * TILE;
	pRect->y = static_cast<float>(Tiles.y) * TILE;
	pRect->w = static_cast<float>(Tiles.w) * TILE;
	pRect->h = static_cast<float>(Tiles.h) * TILE;
}

void CLayerTiles::Clamp(RECTi *pRect) const
{
	if(pRect->x < 0)
	{
		// Moving the start to 0 must shorten the width by as much: x -2, w 5 becomes x 0, w 3.
		pRect->w += pRect->x;
		pRect->x = 0;
	}
	if(pRect->y < 0)
	{
		pRect->h += pRect->y;
		pRect->y = 0;
	}
	if(pRect->x + pRect->w > m_Width)
		pRect->w = m_Width - pRect->x;
	if(pRect->y + pRect->h > m_Height)
		pRect->h = m_Height - pRect->y;
	// A rectangle wholly outside has a negative size by now: x 12, w 3 in a layer 10 wide gives
	// -2. Zero tells callers that nothing is left.
	pRect->w = std::max(pRect->w, 0);
	pRect->h = std::max(pRect->h, 0);
}

void CLayerTiles::GetSize(float *pWidth, float *pHeight) const
{
	*pWidth = static_cast<float>(m_Width) * TILE;
	*pHeight = static_cast<float>(m_Height) * TILE;
}

// A layer that loses its image loses its texture too, which was unloaded with the image.
void CLayerTiles::ModifyImageIndex(FIndexModifyFunction pfnFunc)
{
	// Remembered first because pfnFunc rewrites the index in place. A layer that had no image
	// keeps its m_TexID.
	const bool HadImage = m_Image >= 0;
	pfnFunc(&m_Image);
	if(HadImage && m_Image < 0)
		m_TexID = IGraphics::NO_TEXTURE;
}

// Tile layers hold no envelope in the editor.
void CLayerTiles::ModifyEnvelopeIndex(FIndexModifyFunction /*pfnFunc*/) {}

void CLayerTiles::MarkModified() const
{
	m_pEditor->m_Map.m_Modified = true;
}

bool CLayerTiles::MakeResizedGrids(int NewWidth, int NewHeight, CResizedGrids *pGrids) const
{
	pGrids->m_pTiles = ResizedGrid(m_pTiles.get(), m_Width, m_Height, NewWidth, NewHeight);
	return pGrids->m_pTiles != nullptr;
}

void CLayerTiles::TakeResizedGrids(int NewWidth, int NewHeight, CResizedGrids *pGrids)
{
	m_pTiles = std::move(pGrids->m_pTiles);
	m_Width = NewWidth;
	m_Height = NewHeight;
}

bool CLayerTiles::Resize(int NewWidth, int NewHeight)
{
	if(NewWidth <= 0 || NewHeight <= 0)
		return false;

	// The map's special layers change together, and a layer elsewhere (in the brush, say) alone.
	const CEditorMap &Map = m_pEditor->m_Map;
	CLayerTiles *apSpecial[] = {Map.m_pGameLayer, Map.m_pTeleLayer, Map.m_pSpeedupLayer};
	// Starts as this layer alone; the list is rebuilt below when this is one of the special
	// layers, leaving out those the map lacks.
	CLayerTiles *apLayers[std::size(apSpecial)] = {this};
	int NumLayers = 1;
	if(std::ranges::find(apSpecial, this) != std::end(apSpecial))
	{
		NumLayers = 0;
		for(CLayerTiles *pLayer : apSpecial)
		{
			if(pLayer)
				apLayers[NumLayers++] = pLayer;
		}
	}

	CResizedGrids aGrids[std::size(apLayers)];
	for(int i = 0; i < NumLayers; i++)
	{
		// Returning here leaves every layer as it was, and the grids made so far are freed with
		// aGrids.
		if(!apLayers[i]->MakeResizedGrids(NewWidth, NewHeight, &aGrids[i]))
			return false;
	}
	for(int i = 0; i < NumLayers; i++)
		apLayers[i]->TakeResizedGrids(NewWidth, NewHeight, &aGrids[i]);
	return true;
}

void CLayerTiles::Shift(int Direction)
{
	ShiftGrid(m_pTiles.get(), m_Width, m_Height, Direction);
}

void CLayerTiles::PrepareForSave()
{
	// Old opaque bits go first, so that none survive a change of image or colour when the function
	// returns early below.
	for(int i = 0; i < m_Width * m_Height; i++)
		m_pTiles[i].m_Flags &= ~TILEFLAG_OPAQUE;

	const CEditorMap &Map = m_pEditor->m_Map;
	if(!Map.m_Images.has_index(m_Image) || m_Color.a != CColor::MAX)
		return;
	const CEditorImage &Image = *Map.m_Images[m_Image];
	// The image's flags are looked up by tile index and added, which keeps the flip and rotate
	// bits.
	for(int i = 0; i < m_Width * m_Height; i++)
		m_pTiles[i].m_Flags |= Image.m_aTileFlags[m_pTiles[i].m_Index];
}

void CLayerTiles::MakePalette()
{
	// Tile (3, 2) gets 2 * 16 + 3 = 35. The cast to a byte wraps from row 16 on, so 16 x 16 tiles
	// show each index once.
	for(int y = 0; y < m_Height; y++)
	{
		for(int x = 0; x < m_Width; x++)
			TileAt(x, y)->m_Index = static_cast<uint8_t>(y * TILESET_SIDE + x);
	}
}

void CLayerTiles::Render()
{
	const CEditorMap &Map = m_pEditor->m_Map;
	// With no valid image the last m_TexID stays in use, so a layer that was given a texture
	// directly, as a grabbed brush is, still draws with it.
	if(Map.m_Images.has_index(m_Image))
		m_TexID = Map.m_Images[m_Image]->m_TexID;
	m_pEditor->Graphics()->TextureSet(m_TexID);
	m_pEditor->RenderTools()->RenderTilemap(
		m_pTiles.get(), m_Width, m_Height, TILE, m_Color.ToVec4(), LAYERRENDER_OPAQUE | LAYERRENDER_TRANSPARENT);
}

void CLayerTele::Render()
{
	// The tiles come first so that the numbers are drawn over them.
	CLayerTiles::Render();
	m_pEditor->RenderTools()->RenderTelemap(m_pTeleTiles.get(), m_Width, m_Height, TILE);
}

void CLayerSpeedup::Render()
{
	CLayerTiles::Render();
	m_pEditor->RenderTools()->RenderSpeedupmap(m_pSpeedupTiles.get(), m_Width, m_Height, TILE);
}

void CLayerTiles::BrushSelecting(CUIRect Rect)
{
	constexpr float TEXT_SIZE = 15.0f;
	constexpr float TEXT_INSET = 3.0f;

	IGraphics *pGraphics = m_pEditor->Graphics();
	// Snapping first makes the frame cover whole tiles and the sizes exact multiples of TILE, so
	// the text below shows the true tile count.
	Snap(&Rect);
	pGraphics->TextureSet(IGraphics::NO_TEXTURE);
	pGraphics->QuadsBegin();
	pGraphics->SetColor(1.0f, 1.0f, 1.0f, 0.4f);
	pGraphics->DrawQuadTL(Rect.x, Rect.y, Rect.w, Rect.h);
	pGraphics->QuadsEnd();

	char aSize[32];
	str_format(aSize, sizeof(aSize), "%d,%d", ConvertX(Rect.w), ConvertY(Rect.h));
	// Scaling the text by the zoom offsets the change in world scale, so its size on screen holds
	// steady.
	m_pEditor->TextRender()->Text(
		nullptr, Rect.x + TEXT_INSET, Rect.y + TEXT_INSET, TEXT_SIZE * m_pEditor->m_WorldZoom, aSize, -1);
}

void CLayerTiles::ShowInfo()
{
	constexpr float TEXT_SIZE = 16.0f;

	IGraphics *pGraphics = m_pEditor->Graphics();
	float ScreenX0, ScreenY0, ScreenX1, ScreenY1;
	pGraphics->GetScreen(&ScreenX0, &ScreenY0, &ScreenX1, &ScreenY1);
	// One extra tile on each side covers those cut by the screen edge; the limits then keep TileAt
	// inside the grid.
	const int StartX = std::max(ConvertX(ScreenX0) - 1, 0);
	const int StartY = std::max(ConvertY(ScreenY0) - 1, 0);
	const int EndX = std::min(ConvertX(ScreenX1) + 1, m_Width);
	const int EndY = std::min(ConvertY(ScreenY1) + 1, m_Height);

	pGraphics->TextureSet(m_pEditor->Client()->GetDebugFont());
	for(int y = StartY; y < EndY; y++)
	{
		for(int x = StartX; x < EndX; x++)
		{
			const CTile &Tile = *TileAt(x, y);
			if(Tile.m_Index == TILE_AIR)
				continue;
			char aText[16];
			str_format(aText, sizeof(aText), "%i", Tile.m_Index);
			const float Left = static_cast<float>(x) * TILE;
			const float Top = static_cast<float>(y) * TILE;
			pGraphics->QuadsText(Left, Top, TEXT_SIZE, 1.0f, 1.0f, 1.0f, 1.0f, aText);
			// Each flag has a fixed column, with a space when unset, so a tile flipped by V and
			// rotated reads "V R".
			const char aFlags[] = {Tile.m_Flags & TILEFLAG_VFLIP ? 'V' : ' ', Tile.m_Flags & TILEFLAG_HFLIP ? 'H' : ' ',
				Tile.m_Flags & TILEFLAG_ROTATE ? 'R' : ' ', '\0'};
			pGraphics->QuadsText(Left, Top + TEXT_SIZE, TEXT_SIZE, 1.0f, 1.0f, 1.0f, 1.0f, aFlags);
			// Skips the cells that m_Skip counts after this one, on top of the loop's own step: at
			// x 4 with a skip of 2, the next cell is 7.
			x += Tile.m_Skip;
		}
	}
}
