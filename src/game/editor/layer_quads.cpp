/*
 * Stores textured quads in fixed-point coordinates, with FIXED_ONE as one world unit, and edits
 * them through a brush that is itself a quad layer. BrushGrab copies quads so that the selection's
 * top left corner becomes their origin, BrushRotate turns such a layer in place, and BrushPlace
 * adds copies moved to the target position. NewQuad, BrushPlace and a new image choice mark the
 * map as modified; grabbing, turning and index changes do not.
 */
#include "game/editor/editor.h"

#include <cmath>

CLayerQuads::CLayerQuads(CEditor *pEditor) : CLayer(pEditor)
{
	m_pTypeName = "Quads";
	m_Type = LAYERTYPE_QUADS;
}

// The result points at the element inside m_Quads, not at the local Quad, so it is good only while
// that element stays where it is.
CQuad *CLayerQuads::NewQuad()
{
	constexpr int32_t SIDE = 64 * FIXED_ONE;
	constexpr int32_t HALF = SIDE / 2;

	m_pEditor->m_Map.m_Modified = true;
	CQuad Quad;
	Quad.m_aPoints[CQuad::TOP_LEFT] = {0, 0};
	Quad.m_aPoints[CQuad::TOP_RIGHT] = {SIDE, 0};
	Quad.m_aPoints[CQuad::BOTTOM_LEFT] = {0, SIDE};
	Quad.m_aPoints[CQuad::BOTTOM_RIGHT] = {SIDE, SIDE};
	Quad.m_aPoints[CQuad::PIVOT] = {HALF, HALF};
	// Texture coordinates are fixed-point as well: 0 to FIXED_ONE spans the image once each way.
	Quad.m_aTexCoords[CQuad::TOP_LEFT] = {0, 0};
	Quad.m_aTexCoords[CQuad::TOP_RIGHT] = {FIXED_ONE, 0};
	Quad.m_aTexCoords[CQuad::BOTTOM_LEFT] = {0, FIXED_ONE};
	Quad.m_aTexCoords[CQuad::BOTTOM_RIGHT] = {FIXED_ONE, FIXED_ONE};
	return &m_Quads[m_Quads.add(Quad)];
}

void CLayerQuads::BrushSelecting(CUIRect Rect)
{
	IGraphics *pGraphics = m_pEditor->Graphics();
	const float Right = Rect.x + Rect.w;
	const float Bottom = Rect.y + Rect.h;
	const IGraphics::CLineItem aLines[] = {
		{Rect.x, Rect.y, Right, Rect.y},
		{Right, Rect.y, Right, Bottom},
		{Right, Bottom, Rect.x, Bottom},
		{Rect.x, Bottom, Rect.x, Rect.y},
	};
	pGraphics->TextureSet(IGraphics::NO_TEXTURE);
	pGraphics->LinesBegin();
	pGraphics->LinesDraw(aLines, std::size(aLines));
	pGraphics->LinesEnd();
}

static void MoveQuad(CQuad *pQuad, int32_t dx, int32_t dy)
{
	// The pivot is one of m_aPoints, so it travels with the corners. Each coordinate saturates by
	// itself: at the integer limit a quad is squashed instead of wrapping round.
	for(CPoint &Point : pQuad->m_aPoints)
	{
		Point.x = saturating_add(Point.x, dx);
		Point.y = saturating_add(Point.y, dy);
	}
}

// A quad is grabbed by its pivot, which must lie inside the rectangle, not on its edge.
int CLayerQuads::BrushGrab(CLayerGroup *pBrush, CUIRect Rect)
{
	auto pGrabbed = std::make_unique<CLayerQuads>(m_pEditor);
	pGrabbed->m_Image = m_Image;
	const int32_t Left = truncate_to_int(Rect.x * FIXED_ONE);
	const int32_t Top = truncate_to_int(Rect.y * FIXED_ONE);
	for(const CQuad &Quad : m_Quads)
	{
		const vec2 Pivot = Quad.m_aPoints[CQuad::PIVOT].ToVec2();
		// The strict comparisons also mean that a rectangle of zero or negative size grabs
		// nothing.
		if(Pivot.x > Rect.x && Pivot.x < Rect.x + Rect.w && Pivot.y > Rect.y && Pivot.y < Rect.y + Rect.h)
		{
			CQuad Copy = Quad;
			// A pivot at x 100 grabbed from a rectangle at x 80 is kept at 20; placed at x 200 it
			// lands at 220.
			MoveQuad(&Copy, -Left, -Top);
			pGrabbed->m_Quads.add(Copy);
		}
	}
	// Read before the move below, which leaves pGrabbed null. The layer joins the brush even when
	// it is empty.
	const bool Grabbed = !pGrabbed->m_Quads.empty();
	// The brush is no part of the map: grabbing changes nothing that would be saved.
	pBrush->m_Layers.add(std::move(pGrabbed));
	return Grabbed;
}

void CLayerQuads::BrushPlace(CLayer *pBrush, float x, float y)
{
	// The static_cast below relies on this type check.
	if(!pBrush || pBrush->m_Type != LAYERTYPE_QUADS)
		return;
	const int32_t dx = truncate_to_int(x * FIXED_ONE);
	const int32_t dy = truncate_to_int(y * FIXED_ONE);
	for(const CQuad &Quad : static_cast<const CLayerQuads *>(pBrush)->m_Quads)
	{
		CQuad Copy = Quad;
		MoveQuad(&Copy, dx, dy);
		m_Quads.add(Copy);
	}
	m_pEditor->m_Map.m_Modified = true;
}

void Rotate(const vec2 *pCenter, vec2 *pPoint, float Rotation)
{
	const float x = pPoint->x - pCenter->x;
	const float y = pPoint->y - pCenter->y;
	pPoint->x = pCenter->x + std::cos(Rotation) * x - std::sin(Rotation) * y;
	pPoint->y = pCenter->y + std::sin(Rotation) * x + std::cos(Rotation) * y;
}

// About the middle of the box from the origin to the largest coordinates.
void CLayerQuads::BrushRotate(float Amount)
{
	// Taken once, before any point moves, since turning changes the size. For a 64 x 64 quad at
	// the origin the centre is (32, 32), and a quarter turn takes (0, 0) to about (64, 0),
	// clockwise on screen because y grows downwards. Converting back truncates, so repeated turns
	// add up small errors.
	vec2 Center;
	GetSize(&Center.x, &Center.y);
	Center = Center * 0.5f;
	for(CQuad &Quad : m_Quads)
	{
		for(CPoint &Point : Quad.m_aPoints)
		{
			vec2 Turned = Point.ToVec2();
			Rotate(&Center, &Turned, Amount);
			Point = {truncate_to_int(Turned.x * FIXED_ONE), truncate_to_int(Turned.y * FIXED_ONE)};
		}
	}
}

void CLayerQuads::Render()
{
	const CEditorMap &Map = m_pEditor->m_Map;
	// An index outside the image list, such as -1, draws the quads untextured.
	m_pEditor->Graphics()->TextureSet(
		Map.m_Images.has_index(m_Image) ? Map.m_Images[m_Image]->m_TexID : IGraphics::NO_TEXTURE);
	m_pEditor->RenderTools()->RenderQuads({m_Quads.begin(), m_Quads.end()},
		LAYERRENDER_OPAQUE | LAYERRENDER_TRANSPARENT, CEditor::EnvelopeEval, m_pEditor);
}

int CLayerQuads::RenderProperties(CUIRect *pToolBox)
{
	enum
	{
		PROP_IMAGE = 0,
		NUM_PROPS,
	};
	CProperty aProps[] = {
		{"Image", m_Image, PROPTYPE_IMAGE, -1, 0},
		{nullptr, 0, 0, 0, 0},
	};
	static int s_aIds[NUM_PROPS] = {0};
	int NewValue = 0;
	const int Prop = m_pEditor->DoProperties(pToolBox, aProps, s_aIds, &NewValue);
	if(Prop == PROP_IMAGE)
	{
		const int NumImages = m_pEditor->m_Map.m_Images.size();
		// Values past the end wrap round: with 3 images, 3 selects image 0. The check for an empty
		// list also keeps the modulo from dividing by zero.
		m_Image = NewValue < 0 || NumImages == 0 ? -1 : NewValue % NumImages;
		m_pEditor->m_Map.m_Modified = true;
	}
	return 0;
}

void CLayerQuads::ModifyImageIndex(FIndexModifyFunction pfnFunc)
{
	pfnFunc(&m_Image);
}

void CLayerQuads::ModifyEnvelopeIndex(FIndexModifyFunction pfnFunc)
{
	// Envelopes belong to each quad, unlike the image, which the whole layer shares.
	for(CQuad &Quad : m_Quads)
	{
		pfnFunc(&Quad.m_PosEnvelope);
		pfnFunc(&Quad.m_ColorEnvelope);
	}
}

void CLayerQuads::GetSize(float *pWidth, float *pHeight) const
{
	*pWidth = 0.0f;
	*pHeight = 0.0f;
	// The maximum starts at zero, so only the part right of and below the origin counts: a quad
	// from x -10 to 54 has width 54. Pivots count too.
	for(const CQuad &Quad : m_Quads)
	{
		for(const CPoint &Point : Quad.m_aPoints)
		{
			*pWidth = std::max(*pWidth, Point.ToVec2().x);
			*pHeight = std::max(*pHeight, Point.ToVec2().y);
		}
	}
}
