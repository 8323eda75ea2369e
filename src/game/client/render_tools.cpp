/*
 * Puts sprites, rounded rectangles and screen mappings on top of the graphics interface.
 * SelectSprite sets the part of the texture and leaves the sprite's proportions in two variables
 * that all instances share, and DrawSprite reads them; so select first, and select again after
 * anything else may have done so. BeginImage and BeginSolid leave their batch open for the caller
 * to end. The mapping functions work out a view of the world and hand it to the graphics, from
 * which CurrentView reads it back.
 */
#include "game/client/render_tools.h"

#include "game/client/ui.h"
#include "game/tables/content.h"

#include <array>

// The sides of the selected sprite when its diagonal is 1.
static float gs_SpriteWScale;
static float gs_SpriteHScale;

void CRenderTools::Init(IGraphics *pGraphics, CUI *pUI)
{
	m_pGraphics = pGraphics;
	m_pUI = pUI;
}

void CRenderTools::BeginImage(int Image)
{
	m_pGraphics->TextureSet(ImageTexture(Image));
	m_pGraphics->QuadsBegin();
}

void CRenderTools::BeginSolid(const vec4 &Color)
{
	m_pGraphics->TextureSet(IGraphics::NO_TEXTURE);
	m_pGraphics->QuadsBegin();
	SetColor(Color);
}

void CRenderTools::SelectSprite(const SPRITE *pSprite, int Flags, int ShiftX, int ShiftY)
{
	const vec2 Grid(pSprite->m_pSet->m_GridWidth, pSprite->m_pSet->m_GridHeight);
	const vec2 Cell(pSprite->m_X + ShiftX, pSprite->m_Y + ShiftY);
	const vec2 Size(pSprite->m_W, pSprite->m_H);

	// Cells become fractions of the image: on a grid 32 wide, a sprite at 4 with a width of 2
	// spans 0.125 to 0.1875.
	float Left = Cell.x / Grid.x;
	float Right = (Cell.x + Size.x) / Grid.x;
	float Top = Cell.y / Grid.y;
	float Bottom = (Cell.y + Size.y) / Grid.y;
	if(Flags & SPRITE_FLAG_FLIP_X)
		std::swap(Left, Right);
	if(Flags & SPRITE_FLAG_FLIP_Y)
		std::swap(Top, Bottom);
	m_pGraphics->QuadsSetSubset(Left, Top, Right, Bottom);

	// Two of the projectile sprites have no size.
	const vec2 Shape = normalize_or(Size, vec2());
	// A sprite of 4 by 3 cells gives 0.8 and 0.6, so DrawSprite with a Size of 100 draws it 80 by
	// 60.
	gs_SpriteWScale = Shape.x;
	gs_SpriteHScale = Shape.y;
}

void CRenderTools::SelectSprite(int Id, int Flags, int ShiftX, int ShiftY)
{
	// For an id out of range the previous selection stays in force, proportions included.
	if(Id >= 0 && Id < NUM_SPRITES)
		SelectSprite(&g_pData->m_aSprites[Id], Flags, ShiftX, ShiftY);
}

void CRenderTools::DrawSprite(float x, float y, float Size)
{
	m_pGraphics->DrawQuad(x, y, Size * gs_SpriteWScale, Size * gs_SpriteHScale);
}

// Each corner is a fan of quads, and each quad covers two steps of the arc.
void CRenderTools::DrawCorners(float x, float y, float w, float h, float Radius, int Corners)
{
	constexpr int ARC_STEPS = 8;
	// One quarter of a circle, worked out on the first call and mirrored for each corner by the
	// signs of Reach.
	static const auto s_aArc = [] {
		std::array<vec2, ARC_STEPS + 1> aArc;
		for(int i = 0; i <= ARC_STEPS; i++)
			aArc[i] = {std::cos(PI / 2 * i / ARC_STEPS), std::sin(PI / 2 * i / ARC_STEPS)};
		return aArc;
	}();

	// Room for four corners of four quads each.
	IGraphics::CFreeformItem aFans[4 * ARC_STEPS / 2];
	int NumQuads = 0;
	for(int Step = 0; Step < ARC_STEPS; Step += 2)
	{
		for(const int Corner : {CORNER_TL, CORNER_TR, CORNER_BL, CORNER_BR})
		{
			if(!(Corners & Corner))
				continue;
			// CORNER_R and CORNER_B are masks of two corners, so each test tells the side that
			// this corner is on. Reach points from the arc's centre towards the corner.
			const vec2 Reach(Corner & CORNER_R ? Radius : -Radius, Corner & CORNER_B ? Radius : -Radius);
			const vec2 Center = vec2(Corner & CORNER_R ? x + w : x, Corner & CORNER_B ? y + h : y) - Reach;
			const auto OnArc = [&](int i) { return Center + vec2(s_aArc[i].x * Reach.x, s_aArc[i].y * Reach.y); };
			const vec2 First = OnArc(Step);
			const vec2 Middle = OnArc(Step + 1);
			const vec2 Last = OnArc(Step + 2);
			aFans[NumQuads++] = {Center.x, Center.y, First.x, First.y, Last.x, Last.y, Middle.x, Middle.y};
		}
	}
	if(NumQuads > 0)
		m_pGraphics->QuadsDrawFreeform(aFans, NumQuads);
}

// Builds the rectangle from a centre, four edge strips and four corners, each corner being a fan
// if it is rounded and a square if not. With 100 by 40 and a radius of 5 the centre is 90 by 30. A
// radius above half the shorter side would make sizes negative.
void CRenderTools::DrawRoundRectExt(float x, float y, float w, float h, float Radius, int Corners)
{
	DrawCorners(x, y, w, h, Radius, Corners);

	const float r = Radius;
	IGraphics::CQuadItem aQuads[9] = {
		{x + r, y + r, w - 2 * r, h - 2 * r}, // centre
		{x + r, y, w - 2 * r, r}, // top
		{x + r, y + h - r, w - 2 * r, r}, // bottom
		{x, y + r, r, h - 2 * r}, // left
		{x + w - r, y + r, r, h - 2 * r}, // right
	};
	int NumQuads = 5;
	if(!(Corners & CORNER_TL))
		aQuads[NumQuads++] = {x, y, r, r};
	// Negative sizes let the square grow inwards from its own corner.
	if(!(Corners & CORNER_TR))
		aQuads[NumQuads++] = {x + w, y, -r, r};
	if(!(Corners & CORNER_BL))
		aQuads[NumQuads++] = {x, y + h, r, -r};
	if(!(Corners & CORNER_BR))
		aQuads[NumQuads++] = {x + w, y + h, -r, -r};
	m_pGraphics->QuadsDrawTL(aQuads, NumQuads);
}

void CRenderTools::DrawRoundRect(float x, float y, float w, float h, float Radius)
{
	DrawRoundRectExt(x, y, w, h, Radius, CORNER_ALL);
}

void CRenderTools::DrawUIRect(const CUIRect &Rect, const vec4 &Color, int Corners, float Rounding)
{
	BeginSolid(Color);
	DrawRoundRectExt(Rect.x, Rect.y, Rect.w, Rect.h, Rounding * CUI::Scale(), Corners);
	m_pGraphics->QuadsEnd();
}

CView CRenderTools::MapscreenToWorld(vec2 Center, vec2 Parallax, vec2 Offset, float Aspect, float Zoom)
{
	// Every window shape sees the same area of the world, up to limits that keep an extreme shape from seeing further.
	constexpr float AREA = 1150000.0f;
	constexpr float MAX_WIDTH = 1500.0f;
	constexpr float MAX_HEIGHT = 1050.0f;
	// The smallest height wins. An aspect of 1.6 gives about 848 by the area; at 4 the width limit
	// gives 375, and at 1 the height limit gives 1050. Zoom is applied after the limits, so it can
	// go beyond them.
	const float Height = std::min({std::sqrt(AREA / Aspect), MAX_WIDTH / Aspect, MAX_HEIGHT}) * Zoom;
	const float Width = Height * Aspect;

	// With a parallax of 0 the view ignores the centre and the group stands still on the screen;
	// with 1 it follows the centre fully.
	const float Left = Center.x * Parallax.x + Offset.x - Width / 2;
	const float Top = Center.y * Parallax.y + Offset.y - Height / 2;
	return {Left, Top, Left + Width, Top + Height};
}

void CRenderTools::MapScreenToGroup(vec2 Center, const CMapItemGroup &Group)
{
	// A stored parallax equal to PARALLAX_WORLD becomes the factor 1.
	const vec2 Parallax = vec2(Group.m_ParallaxX, Group.m_ParallaxY) / CMapItemGroup::PARALLAX_WORLD;
	const vec2 Offset(Group.m_OffsetX, Group.m_OffsetY);
	MapScreen(MapscreenToWorld(Center, Parallax, Offset, m_pGraphics->ScreenAspect(), 1.0f));
}

CView CRenderTools::CurrentView() const
{
	CView View;
	m_pGraphics->GetScreen(&View.m_Left, &View.m_Top, &View.m_Right, &View.m_Bottom);
	return View;
}

void CRenderTools::MapScreen(const CView &View)
{
	m_pGraphics->MapScreen(View.m_Left, View.m_Top, View.m_Right, View.m_Bottom);
}
