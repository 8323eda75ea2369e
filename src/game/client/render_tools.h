// Drawing that the game, the menus and the editor have in common: sprites of the content tables, a character,
// rounded rectangles, and the layers of a map.
#pragma once

#include "base/vector.h"
#include "engine/graphics.h"
#include "game/map_items.h"

#include <span>

class CAnimState;
class CLayers;
class CUI;
class CUIRect;
struct ANIM_KEYFRAME;
struct SPRITE;

// How a character looks.
struct CBixRenderInfo
{
	static constexpr float GAME_SIZE = 64.0f; // in the world

	int m_Texture = IGraphics::NO_TEXTURE;
	vec4 m_ColorBody = {1, 1, 1, 1};
	vec4 m_ColorFeet = {1, 1, 1, 1};
	float m_Size = 1.0f;
	bool m_GotAirJump = true;
};

// What the screen is mapped to.
struct CView
{
	float m_Left = 0.0f;
	float m_Top = 0.0f;
	float m_Right = 0.0f;
	float m_Bottom = 0.0f;

	float Width() const { return m_Right - m_Left; }
	float Height() const { return m_Bottom - m_Top; }
};

enum
{
	SPRITE_FLAG_FLIP_Y = 1,
	SPRITE_FLAG_FLIP_X = 2,
};

enum
{
	CORNER_NONE = 0,
	CORNER_TL = 1,
	CORNER_TR = 2,
	CORNER_BL = 4,
	CORNER_BR = 8,
	CORNER_T = CORNER_TL | CORNER_TR,
	CORNER_B = CORNER_BL | CORNER_BR,
	CORNER_L = CORNER_TL | CORNER_BL,
	CORNER_R = CORNER_TR | CORNER_BR,
	CORNER_ALL = CORNER_T | CORNER_B,
};

// A layer is drawn in two passes, so that what is opaque can be drawn without blending.
enum
{
	LAYERRENDER_OPAQUE = 1,
	LAYERRENDER_TRANSPARENT = 2,
	LAYERRENDER_EXTEND = 4, // a tile layer's border goes on for ever
};

class CRenderTools
{
public:
	// Gives an envelope's four channels at the present time plus an offset in seconds. The index may be anything.
	using FEnvelopeEval = void (*)(float TimeOffset, int Envelope, float *pResult, void *pUser);

	void Init(IGraphics *pGraphics, CUI *pUI);
	IGraphics *Graphics() const { return m_pGraphics; }
	CUI *UI() const { return m_pUI; }

	// Sets a content image as the texture and opens a batch of quads.
	void BeginImage(int Image);
	// Opens a batch of untextured quads in one colour.
	void BeginSolid(const vec4 &Color);
	void SetColor(const vec4 &Color) { m_pGraphics->SetColor(Color.x, Color.y, Color.z, Color.w); }

	// These four work inside the caller's batch. A sprite can be shifted by whole cells; an unknown id is ignored.
	void SelectSprite(const SPRITE *pSprite, int Flags = 0, int ShiftX = 0, int ShiftY = 0);
	void SelectSprite(int Id, int Flags = 0, int ShiftX = 0, int ShiftY = 0);
	// The selected sprite, centred, with a diagonal of Size.
	void DrawSprite(float x, float y, float Size);
	void DrawRoundRectExt(float x, float y, float w, float h, float Radius, int Corners);
	void DrawRoundRect(float x, float y, float w, float h, float Radius);

	// The rest open batches of their own.
	void DrawUIRect(const CUIRect &Rect, const vec4 &Color, int Corners, float Rounding);

	// Without UseAlpha the character is opaque whatever its colours say.
	void RenderBix(
		const CAnimState &Pose, const CBixRenderInfo &Info, int Emote, vec2 Direction, vec2 Pos, bool UseAlpha = false);

	// The part of a map group that is seen around a centre. Parallax is a factor.
	static CView MapscreenToWorld(vec2 Center, vec2 Parallax, vec2 Offset, float Aspect, float Zoom);
	void MapScreenToGroup(vec2 Center, const CMapItemGroup &Group);
	CView CurrentView() const;
	void MapScreen(const CView &View);

	// Stores in each tile of the loaded map how many empty ones follow it.
	static void RenderTilemapGenerateSkip(const CLayers *pLayers);
	// Layers are drawn with the current texture. Scale is the size of a tile.
	void RenderTilemap(const CTile *pTiles, int Width, int Height, float Scale, const vec4 &Color, int RenderFlags);
	void RenderQuads(std::span<const CQuad> Quads, int RenderFlags, FEnvelopeEval pfnEval, void *pUser);
	// The editor's teleporter numbers, and its arrows with their forces.
	void RenderTelemap(const CTeleTile *pTiles, int Width, int Height, float Scale);
	void RenderSpeedupmap(const CSpeedupTile *pTiles, int Width, int Height, float Scale);

	// Time is in seconds and wraps at the last point. Between two points only the first Channels results are written.
	static void RenderEvalEnvelope(std::span<const CEnvPoint> Points, int Channels, float Time, float *pResult);

private:
	void DrawCorners(float x, float y, float w, float h, float Radius, int Corners);
	void DrawBixPart(int Sprite, const ANIM_KEYFRAME &Frame, const vec4 &Color, vec2 Pos, vec2 Size);
	void DrawBixEyes(int Emote, vec2 Direction, vec2 BodyPos, float Size);
	void DrawNumber(int Number, float x, float y, float Size);

	IGraphics *m_pGraphics = nullptr;
	CUI *m_pUI = nullptr;
};
