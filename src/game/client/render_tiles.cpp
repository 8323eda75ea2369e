#include "game/client/render_tools.h"

#include "base/str.h"
#include "engine/text_render.h"
#include "game/client/ui.h"
#include "game/layers.h"
#include "game/tables/content.h"

namespace
{
// The cells of a tile grid that a view touches, with one to spare at the top and the left.
struct CCellRange
{
	int m_FirstX, m_FirstY, m_LastX, m_LastY;

	CCellRange(const CView &View, float Scale) :
		m_FirstX(Cell(View.m_Left / Scale) - 1), m_FirstY(Cell(View.m_Top / Scale) - 1),
		m_LastX(Cell(View.m_Right / Scale)), m_LastY(Cell(View.m_Bottom / Scale))
	{
	}

	void ClipTo(int Width, int Height)
	{
		m_FirstX = std::max(m_FirstX, 0);
		m_FirstY = std::max(m_FirstY, 0);
		m_LastX = std::min(m_LastX, Width - 1);
		m_LastY = std::min(m_LastY, Height - 1);
	}

	// A map's offsets and a server's positions can put the view anywhere; this leaves room to step past the end.
	static int Cell(float Value)
	{
		constexpr int FARTHEST = INT_MAX / 2;
		return std::clamp(truncate_to_int(Value), -FARTHEST, FARTHEST);
	}
};

// Finds a tile in its image. The cell is shrunk by about a screen pixel, so that filtering does not reach into its
// neighbours at whatever mipmap level is in use.
class CTileAtlas
{
public:
	explicit CTileAtlas(float PixelsPerTile) :
		m_Inset(1.25f * TILE_SIZE / PixelsPerTile), m_Nudge(0.5f * TILE_SIZE / PixelsPerTile)
	{
	}

	void Select(IGraphics *pGraphics, const CTile &Tile) const
	{
		auto [Left, Right] = Edges(Tile.m_Index % TILESET_SIDE);
		auto [Top, Bottom] = Edges(Tile.m_Index / TILESET_SIDE);
		if(Tile.m_Flags & TILEFLAG_VFLIP)
			std::swap(Left, Right);
		if(Tile.m_Flags & TILEFLAG_HFLIP)
			std::swap(Top, Bottom);
		if(Tile.m_Flags & TILEFLAG_ROTATE)
			pGraphics->QuadsSetSubsetFree(Left, Bottom, Left, Top, Right, Top, Right, Bottom);
		else
			pGraphics->QuadsSetSubsetFree(Left, Top, Right, Top, Right, Bottom, Left, Bottom);
	}

private:
	static constexpr float CELL_TEXELS = 64.0f;
	static constexpr float TEXELS = CELL_TEXELS * TILESET_SIDE;

	std::pair<float, float> Edges(int Cell) const
	{
		const float First = static_cast<float>(Cell) * CELL_TEXELS + m_Nudge;
		return {(First + m_Inset) / TEXELS, (First + CELL_TEXELS - 1 - m_Inset) / TEXELS};
	}

	float m_Inset; // in texels
	float m_Nudge;
};
} // namespace

// The first tile of a row keeps the value that the file gave it.
static void GenerateRowSkips(std::span<CTile> Row)
{
	constexpr int MAX_SKIP = 254;
	int NumEmpty = 0;
	for(size_t x = Row.size() - 1; x > 0; x--)
	{
		Row[x].m_Skip = NumEmpty;
		NumEmpty = Row[x].m_Index == TILE_AIR ? std::min(NumEmpty + 1, MAX_SKIP) : 0;
	}
}

void CRenderTools::RenderTilemapGenerateSkip(const CLayers *pLayers)
{
	for(const CMapLayer &Layer : pLayers->Reader().Layers())
	{
		if(Layer.m_Type != LAYERTYPE_TILES)
			continue;
		for(size_t RowStart = 0; RowStart < Layer.m_Tiles.size(); RowStart += Layer.m_Width)
			GenerateRowSkips(Layer.m_Tiles.subspan(RowStart, Layer.m_Width));
	}
}

void CRenderTools::RenderTilemap(
	const CTile *pTiles, int Width, int Height, float Scale, const vec4 &Color, int RenderFlags)
{
	const CView View = CurrentView();
	// So far from the origin that floats can't tell the screen's edges apart, there is nothing to see.
	if(Width <= 0 || Height <= 0 || !(View.Width() > 0.0f))
		return;
	const CTileAtlas Atlas(Scale / View.Width() * static_cast<float>(m_pGraphics->m_ScreenWidth));
	CCellRange Cells(View, Scale);
	if(!(RenderFlags & LAYERRENDER_EXTEND))
		Cells.ClipTo(Width, Height);

	m_pGraphics->QuadsBegin();
	SetColor(Color);
	for(int y = Cells.m_FirstY; y <= Cells.m_LastY; y++)
	{
		const int MapY = std::clamp(y, 0, Height - 1);
		for(int x = Cells.m_FirstX; x <= Cells.m_LastX; x++)
		{
			const int MapX = std::clamp(x, 0, Width - 1);
			const CTile &Tile = pTiles[MapY * Width + MapX];
			const int Pass = Tile.m_Flags & TILEFLAG_OPAQUE ? LAYERRENDER_OPAQUE : LAYERRENDER_TRANSPARENT;
			if(Tile.m_Index != TILE_AIR && (RenderFlags & Pass))
			{
				Atlas.Select(m_pGraphics, Tile);
				m_pGraphics->DrawQuadTL(static_cast<float>(x) * Scale, static_cast<float>(y) * Scale, Scale, Scale);
			}
			if(x == MapX && y == MapY)
				x += Tile.m_Skip;
		}
	}
	m_pGraphics->QuadsEnd();
}

// Calls Visit(tile, its top-left corner) for the tiles of a grid that are in view.
template<typename TTile, typename FVisit>
static void VisitTilesInView(const CView &View, const TTile *pTiles, int Width, int Height, float Scale, FVisit Visit)
{
	CCellRange Cells(View, Scale);
	Cells.ClipTo(Width, Height);
	for(int y = Cells.m_FirstY; y <= Cells.m_LastY; y++)
	{
		for(int x = Cells.m_FirstX; x <= Cells.m_LastX; x++)
			Visit(pTiles[y * Width + x], vec2(x, y) * Scale);
	}
}

void CRenderTools::DrawNumber(int Number, float x, float y, float Size)
{
	char aText[16];
	str_format(aText, sizeof(aText), "%d", Number);
	m_pUI->TextRender()->Text(nullptr, x, y, Size, aText, -1);
}

void CRenderTools::RenderTelemap(const CTeleTile *pTiles, int Width, int Height, float Scale)
{
	VisitTilesInView(CurrentView(), pTiles, Width, Height, Scale, [&](const CTeleTile &Tile, vec2 Corner) {
		if(Tile.m_Number != 0)
			DrawNumber(Tile.m_Number, Corner.x - 2, Corner.y - 4, Scale - 5);
	});
}

void CRenderTools::RenderSpeedupmap(const CSpeedupTile *pTiles, int Width, int Height, float Scale)
{
	constexpr float ARROW_SIZE = 35.0f;
	constexpr float HALF_TILE = TILE_SIZE / 2.0f;
	VisitTilesInView(CurrentView(), pTiles, Width, Height, Scale, [&](const CSpeedupTile &Tile, vec2 Corner) {
		if(Tile.m_Force == 0)
			return;
		BeginImage(IMAGE_SPEEDUP_ARROW);
		SelectSprite(SPRITE_SPEEDUP_ARROW);
		m_pGraphics->QuadsSetRotation(static_cast<float>(Tile.m_Angle) * RADIANS_PER_DEGREE);
		DrawSprite(Corner.x + HALF_TILE, Corner.y + HALF_TILE, ARROW_SIZE);
		m_pGraphics->QuadsEnd();
		DrawNumber(Tile.m_Force, Corner.x, Corner.y + HALF_TILE, Scale - 20);
	});
}
