// The editor's grids of tiles: plain layers drawn with a map image, the game layer, the tele layer with its
// teleporter numbers and the speed-up layer with its forces and angles. The tele and speed-up layers keep a second
// grid of records beside their tiles and move it with the tiles; grid_ops.h does both alike.
#pragma once

#include "game/editor/editor_map.h"

// A rectangle in tiles.
struct RECTi
{
	int x = 0;
	int y = 0;
	int w = 0;
	int h = 0;
};

class CLayerTiles : public CLayer
{
public:
	enum
	{
		SHIFT_LEFT = 1,
		SHIFT_RIGHT = 2,
		SHIFT_UP = 4,
		SHIFT_DOWN = 8,
	};

	// The tiles are zero. A size that can't be had leaves the layer 0 x 0.
	CLayerTiles(CEditor *pEditor, int Width, int Height);

	// World units to tiles; every conversion truncates.
	static int ConvertX(float x);
	static int ConvertY(float y);
	// The tiles that the rectangle touches.
	static void Convert(CUIRect Rect, RECTi *pOut);
	static void Snap(CUIRect *pRect);
	void Clamp(RECTi *pRect) const;

	void BrushSelecting(CUIRect Rect) override;
	int BrushGrab(CLayerGroup *pBrush, CUIRect Rect) override;
	void FillSelection(bool Empty, CLayer *pBrush, CUIRect Rect) override;
	void BrushDraw(CLayer *pBrush, float x, float y) override;
	void BrushFlipX() override;
	void BrushFlipY() override;
	void BrushRotate(float Amount) override;
	void Render() override;
	int RenderProperties(CUIRect *pToolbox) override;
	void ModifyImageIndex(FIndexModifyFunction pfnFunc) override;
	void ModifyEnvelopeIndex(FIndexModifyFunction pfnFunc) override;
	void GetSize(float *pWidth, float *pHeight) const override;

	// False, changing nothing, when the new size overflows or can't be allocated. The special layers keep one size.
	bool Resize(int NewWidth, int NewHeight);
	// One cell in a SHIFT_ direction; the edge that is left keeps its old cells.
	virtual void Shift(int Direction);
	// The index and flags of every visible tile, in the debug font.
	void ShowInfo();

	// Sets the opaque flag of the cells that are opaque in a fully opaque layer's image.
	void PrepareForSave();
	// Tile (x, y) gets index y * 16 + x.
	void MakePalette();

	CTile *TileAt(int x, int y) { return &m_pTiles[y * m_Width + x]; }
	bool IsSpecial() const { return m_Game || m_Tele || m_Speedup; }

	int m_TexID = IGraphics::NO_TEXTURE;
	int m_Game = 0;
	int m_Tele = 0;
	int m_Speedup = 0;
	int m_Image = -1;
	int m_Width = 0;
	int m_Height = 0;
	CColor m_Color;
	std::unique_ptr<CTile[]> m_pTiles;

protected:
	// The grids of a layer at another size. They are all made before any layer changes, so that a failure changes none.
	struct CResizedGrids
	{
		std::unique_ptr<CTile[]> m_pTiles;
		std::unique_ptr<CTeleTile[]> m_pTeleTiles;
		std::unique_ptr<CSpeedupTile[]> m_pSpeedupTiles;
	};
	virtual bool MakeResizedGrids(int NewWidth, int NewHeight, CResizedGrids *pGrids) const;
	virtual void TakeResizedGrids(int NewWidth, int NewHeight, CResizedGrids *pGrids);

	// The brush of a fill or a stamp as a tile layer, or null for any other kind of brush.
	static const CLayerTiles *TileBrushOf(const CLayer *pBrush);
	// The tiles that a fill of a world rectangle covers, as the fill loops count them.
	static RECTi FillArea(CUIRect Rect);
	void MarkModified() const;
};

class CLayerGame : public CLayerTiles
{
public:
	CLayerGame(CEditor *pEditor, int Width, int Height);

	int RenderProperties(CUIRect *pToolbox) override;
};

class CLayerTele : public CLayerTiles
{
public:
	CLayerTele(CEditor *pEditor, int Width, int Height);

	void FillSelection(bool Empty, CLayer *pBrush, CUIRect Rect) override;
	void BrushDraw(CLayer *pBrush, float x, float y) override;
	void BrushFlipX() override;
	void BrushFlipY() override;
	void BrushRotate(float Amount) override;
	void Render() override;
	void Shift(int Direction) override;

	std::unique_ptr<CTeleTile[]> m_pTeleTiles;

protected:
	bool MakeResizedGrids(int NewWidth, int NewHeight, CResizedGrids *pGrids) const override;
	void TakeResizedGrids(int NewWidth, int NewHeight, CResizedGrids *pGrids) override;
};

class CLayerSpeedup : public CLayerTiles
{
public:
	CLayerSpeedup(CEditor *pEditor, int Width, int Height);

	void FillSelection(bool Empty, CLayer *pBrush, CUIRect Rect) override;
	void BrushDraw(CLayer *pBrush, float x, float y) override;
	void BrushFlipX() override;
	void BrushFlipY() override;
	void BrushRotate(float Amount) override;
	void Render() override;
	void Shift(int Direction) override;

	std::unique_ptr<CSpeedupTile[]> m_pSpeedupTiles;

protected:
	bool MakeResizedGrids(int NewWidth, int NewHeight, CResizedGrids *pGrids) const override;
	void TakeResizedGrids(int NewWidth, int NewHeight, CResizedGrids *pGrids) override;
};
