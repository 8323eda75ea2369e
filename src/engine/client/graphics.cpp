/*
 * Turns lines and quads into vertices in one fixed array and passes it to the subclass's
 * DrawVertices when the next item would not fit or when the begin/end pair closes. Colours,
 * texture coordinates and rotation are read at the moment an item is added, so they have to be set
 * after begin and before the draw call they are meant for. One batch is drawn with one texture,
 * which is why TextureSet belongs outside a pair.
 */
#include "engine/client/graphics.h"

#include "base/log.h"

#include <cmath>

CGraphicsBase::CGraphicsBase()
{
	// Chains the slots into a free list, 0 to 1 to 2 and so on; the last slot keeps NO_SLOT and
	// ends it. The list starts at slot 0, so the first texture loaded becomes NULL_TEXTURE.
	for(int Slot = 0; Slot < MAX_TEXTURES - 1; Slot++)
		m_aTextures[Slot].m_NextFree = Slot + 1;
}

void CGraphicsBase::MapScreen(float TopLeftX, float TopLeftY, float BottomRightX, float BottomRightY)
{
	m_ScreenX0 = TopLeftX;
	m_ScreenY0 = TopLeftY;
	m_ScreenX1 = BottomRightX;
	m_ScreenY1 = BottomRightY;
}

void CGraphicsBase::GetScreen(float *pTopLeftX, float *pTopLeftY, float *pBottomRightX, float *pBottomRightY)
{
	*pTopLeftX = m_ScreenX0;
	*pTopLeftY = m_ScreenY0;
	*pBottomRightX = m_ScreenX1;
	*pBottomRightY = m_ScreenY1;
}

void CGraphicsBase::TextureSet(int TextureID)
{
	dbg_assert(m_Drawing == DRAWING_NOTHING, "called Graphics()->TextureSet within begin");
	// A stale or out-of-range ID shows the null texture instead of reaching the subclass.
	BindTexture(TextureID == NO_TEXTURE || IsLoaded(TextureID) ? TextureID : NULL_TEXTURE);
}

// Room is made item by item, so a drawing call may be larger than the batch.
CGraphicsBase::CVertex *CGraphicsBase::AddVertices(int Count)
{
	// 8192 quads fill the array exactly, and the next one flushes them first. Count must not
	// exceed MAX_VERTICES. The caller has to fill the returned vertices before it asks for more,
	// since they still hold old data and the next call may draw them.
	if(m_NumVertices + Count > MAX_VERTICES)
		Flush();
	CVertex *pFirst = &m_aVertices[m_NumVertices];
	m_NumVertices += Count;
	return pFirst;
}

// Corner selects the colour and texture coordinates only; the place in the batch is up to the
// caller, and the two differ in QuadsDrawFreeform.
void CGraphicsBase::SetVertex(CVertex *pVertex, int Corner, float x, float y) const
{
	*pVertex = {x, y, VERTEX_DEPTH, m_aTexCoords[Corner], m_aColors[Corner]};
}

void CGraphicsBase::Rotate4(CVertex *pVertices, float CenterX, float CenterY) const
{
	const float Cos = std::cos(m_Rotation);
	const float Sin = std::sin(m_Rotation);
	for(CVertex &Vertex : std::span(pVertices, NUM_CORNERS))
	{
		// Both offsets are taken before either coordinate is written, or the new x would spoil y.
		// The angle is in radians: a quarter turn moves the offset (1, 0) to (0, 1), which is
		// clockwise where y grows downwards.
		const float OffsetX = Vertex.m_X - CenterX;
		const float OffsetY = Vertex.m_Y - CenterY;
		Vertex.m_X = CenterX + OffsetX * Cos - OffsetY * Sin;
		Vertex.m_Y = CenterY + OffsetY * Cos + OffsetX * Sin;
	}
}

void CGraphicsBase::Flush()
{
	// Keeps empty spans away from DrawVertices, which may take the address of the first vertex.
	if(m_NumVertices == 0)
		return;
	DrawVertices(m_Drawing, std::span(m_aVertices, m_NumVertices));
	m_NumVertices = 0;
}

void CGraphicsBase::SetColorVertex(const CColorVertex *pArray, int Num)
{
	dbg_assert(m_Drawing != DRAWING_NOTHING, "called gfx_quads_setcolorvertex without begin");
	for(const CColorVertex &Item : std::span(pArray, Num))
		m_aColors[Item.m_Index] = {Item.m_R, Item.m_G, Item.m_B, Item.m_A};
}

void CGraphicsBase::SetColor(float r, float g, float b, float a)
{
	dbg_assert(m_Drawing != DRAWING_NOTHING, "called gfx_quads_setcolor without begin");
	for(CColor &Color : m_aColors)
		Color = {r, g, b, a};
}

void CGraphicsBase::LinesBegin()
{
	dbg_assert(m_Drawing == DRAWING_NOTHING, "called begin twice");
	m_Drawing = DRAWING_LINES;
	SetColor(1.0f, 1.0f, 1.0f, 1.0f);
}

void CGraphicsBase::LinesEnd()
{
	dbg_assert(m_Drawing == DRAWING_LINES, "called end without begin");
	// Must come before m_Drawing is reset, because Flush passes it on as the kind of primitive.
	Flush();
	m_Drawing = DRAWING_NOTHING;
}

void CGraphicsBase::LinesDraw(const CLineItem *pArray, int Num)
{
	dbg_assert(m_Drawing == DRAWING_LINES, "called draw without begin");
	for(const CLineItem &Item : std::span(pArray, Num))
	{
		// The ends use corners 0 and 1, so SetColorVertex can give a line a gradient.
		CVertex *pVertices = AddVertices(2);
		SetVertex(&pVertices[0], 0, Item.m_X0, Item.m_Y0);
		SetVertex(&pVertices[1], 1, Item.m_X1, Item.m_Y1);
	}
}

void CGraphicsBase::QuadsBegin()
{
	dbg_assert(m_Drawing == DRAWING_NOTHING, "called quads_begin twice");
	// Set first, because the three setters below assert that quads have begun. They undo whatever
	// the previous pair left behind.
	m_Drawing = DRAWING_QUADS;
	QuadsSetSubset(0.0f, 0.0f, 1.0f, 1.0f);
	QuadsSetRotation(0.0f);
	SetColor(1.0f, 1.0f, 1.0f, 1.0f);
}

void CGraphicsBase::QuadsEnd()
{
	dbg_assert(m_Drawing == DRAWING_QUADS, "called quads_end without begin");
	Flush();
	m_Drawing = DRAWING_NOTHING;
}

void CGraphicsBase::QuadsSetRotation(float Angle)
{
	dbg_assert(m_Drawing == DRAWING_QUADS, "called Graphics()->QuadsSetRotation without begin");
	m_Rotation = Angle;
}

void CGraphicsBase::QuadsSetSubset(float TopLeftU, float TopLeftV, float BottomRightU, float BottomRightV)
{
	dbg_assert(m_Drawing == DRAWING_QUADS, "called Graphics()->QuadsSetSubset without begin");
	// Corners run clockwise from the top left, the same order in which QuadsDrawTL emits them.
	m_aTexCoords[0] = {TopLeftU, TopLeftV};
	m_aTexCoords[1] = {BottomRightU, TopLeftV};
	m_aTexCoords[2] = {BottomRightU, BottomRightV};
	m_aTexCoords[3] = {TopLeftU, BottomRightV};
}

void CGraphicsBase::QuadsSetSubsetFree(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3)
{
	m_aTexCoords[0] = {x0, y0};
	m_aTexCoords[1] = {x1, y1};
	m_aTexCoords[2] = {x2, y2};
	m_aTexCoords[3] = {x3, y3};
}

void CGraphicsBase::QuadsDraw(CQuadItem *pArray, int Num)
{
	for(CQuadItem &Item : std::span(pArray, Num))
	{
		// Converts centres to top left corners in the caller's own array: a 20 x 10 item at (100,
		// 50) becomes (90, 45). The items have to be set again before another call.
		Item.m_X -= Item.m_Width / 2.0f;
		Item.m_Y -= Item.m_Height / 2.0f;
	}
	QuadsDrawTL(pArray, Num);
}

void CGraphicsBase::QuadsDrawTL(const CQuadItem *pArray, int Num)
{
	dbg_assert(m_Drawing == DRAWING_QUADS, "called quads_draw without begin");
	for(const CQuadItem &Item : std::span(pArray, Num))
	{
		const float Right = Item.m_X + Item.m_Width;
		const float Bottom = Item.m_Y + Item.m_Height;
		CVertex *pVertices = AddVertices(NUM_CORNERS);
		SetVertex(&pVertices[0], 0, Item.m_X, Item.m_Y);
		SetVertex(&pVertices[1], 1, Right, Item.m_Y);
		SetVertex(&pVertices[2], 2, Right, Bottom);
		SetVertex(&pVertices[3], 3, Item.m_X, Bottom);
		if(m_Rotation != 0.0f)
			Rotate4(pVertices, Item.m_X + Item.m_Width / 2.0f, Item.m_Y + Item.m_Height / 2.0f);
	}
}

void CGraphicsBase::QuadsDrawFreeform(const CFreeformItem *pArray, int Num)
{
	dbg_assert(m_Drawing == DRAWING_QUADS, "called quads_draw_freeform without begin");
	for(const CFreeformItem &Item : std::span(pArray, Num))
	{
		CVertex *pVertices = AddVertices(NUM_CORNERS);
		SetVertex(&pVertices[0], 0, Item.m_X0, Item.m_Y0);
		SetVertex(&pVertices[1], 1, Item.m_X1, Item.m_Y1);
		// Points 2 and 3 are swapped because the batch needs vertices around the edge, while the
		// item's points zigzag. Each point keeps the colour and texture coordinates of its own
		// index, as QuadsSetSubsetFree numbers them. Rotation is not applied.
		SetVertex(&pVertices[2], 3, Item.m_X3, Item.m_Y3);
		SetVertex(&pVertices[3], 2, Item.m_X2, Item.m_Y2);
	}
}

void CGraphicsBase::QuadsText(float x, float y, float Size, float r, float g, float b, float a, const char *pText)
{
	constexpr int GRID_SIZE = 16;
	constexpr float CELL = 1.0f / GRID_SIZE;
	const float StartX = x;

	// Opens its own pair, so the caller must be outside one and must have set the font texture
	// already.
	QuadsBegin();
	SetColor(r, g, b, a);
	for(; *pText; pText++)
	{
		// Where char is signed, bytes above 127 would otherwise give negative cells.
		const int Chr = static_cast<unsigned char>(*pText);
		if(Chr == '\n')
		{
			x = StartX;
			y += Size;
			continue;
		}
		const int Column = Chr % GRID_SIZE;
		const int Row = Chr / GRID_SIZE;
		// 'A' is 65, so column 1 and row 4: u from 1/16 to 2/16, v from 4/16 to 5/16.
		QuadsSetSubset(Column * CELL, Row * CELL, (Column + 1) * CELL, (Row + 1) * CELL);
		DrawQuadTL(x, y, Size, Size);
		// Characters advance by half their quad's width, so neighbouring quads overlap.
		x += Size / 2.0f;
	}
	QuadsEnd();
}
