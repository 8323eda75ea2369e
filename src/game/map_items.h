// The records of a map file, exactly as they are stored: the items of the data-file container and
// the tiles and quads in its data blocks. Writers fill them in directly. Readers go through
// CMapReader, because nothing in a file can be trusted.
//
// Items are found by type and position. A data index names a block of the container, an image or
// envelope index counts within the items of that type, and -1 always means none.
#pragma once

#include "base/vector.h"

#include <cstdint>

enum
{
	MAPITEMTYPE_VERSION = 0,
	MAPITEMTYPE_INFO, // neither written nor read
	MAPITEMTYPE_IMAGE,
	MAPITEMTYPE_ENVELOPE,
	MAPITEMTYPE_GROUP,
	MAPITEMTYPE_LAYER,
	MAPITEMTYPE_ENVPOINTS, // one item with the points of all envelopes, back to back
};

enum
{
	LAYERTYPE_NONE = 0,
	LAYERTYPE_TILES = 2,
	LAYERTYPE_QUADS = 3,
};

enum
{
	LAYERFLAG_DETAIL = 1, // drawn only in high detail
};

enum
{
	TILEMAPFLAG_GAME = 1,
	TILEMAPFLAG_TELE = 2,
	TILEMAPFLAG_SPEEDUP = 4,
};

// The flips are named for their axis.
enum
{
	TILEFLAG_VFLIP = 1, // exchanges left and right
	TILEFLAG_HFLIP = 2, // exchanges top and bottom
	TILEFLAG_OPAQUE = 4,
	TILEFLAG_ROTATE = 8, // a quarter turn clockwise, after the flips
};

// How an envelope gets from one point to the next.
enum
{
	CURVETYPE_STEP = 0,
	CURVETYPE_LINEAR,
	CURVETYPE_SLOW,
	CURVETYPE_FAST,
	CURVETYPE_SMOOTH,
	NUM_CURVETYPES,
};

// What the tiles of the game layer mean. The race tiles and the entities are the server's business,
// except for the start line, where the client begins a ghost.
enum
{
	TILE_AIR = 0,
	TILE_SOLID,
	TILE_DEATH,
	TILE_NOHOOK,

	TILE_TELE_IN = 26, // these two are the types of a CTeleTile
	TILE_TELE_OUT = 27,
	TILE_SPEEDUP = 28,

	TILE_RACE_FIRST = 28,
	TILE_START = 33,
	TILE_FINISH = 34,
	TILE_CHECKPOINT_FIRST = 35,
	TILE_CHECKPOINT_LAST = 59,
	TILE_RACE_LAST = 59,

	TILE_ENTITY_FIRST = 129,

	ENTITY_OFFSET = 191, // old maps numbered their entities from 1
	ENTITY_SPAWN,
	ENTITY_SPAWN_RED,
	ENTITY_SPAWN_BLUE,
	ENTITY_FLAGSTAND_RED,
	ENTITY_FLAGSTAND_BLUE,
	ENTITY_ARMOR,
	ENTITY_HEALTH,
	ENTITY_SHOTGUN,
	ENTITY_GRENADE,
	ENTITY_NINJA,
	ENTITY_RIFLE,
};

constexpr int NUM_CHECKPOINTS = TILE_CHECKPOINT_LAST - TILE_CHECKPOINT_FIRST + 1;
constexpr int TILE_SIZE = 32; // in world units
constexpr int TILESET_SIDE = 16; // a layer's image is a grid of this many cells each way
constexpr int FIXED_ONE = 1024; // quad coordinates and envelope values have 10 fraction bits

constexpr float FromFixed(int32_t Value)
{
	return static_cast<float>(Value) / FIXED_ONE;
}

struct CTile
{
	uint8_t m_Index = TILE_AIR;
	uint8_t m_Flags = 0;
	uint8_t m_Skip = 0; // how many empty tiles follow; worked out when the game loads the map
	uint8_t m_Reserved = 0;
};

struct CTeleTile
{
	uint8_t m_Number = 0; // pairs entrances with exits; 0 for none
	uint8_t m_Type = 0;
};

struct CSpeedupTile
{
	uint8_t m_Force = 0; // 0 for none
	uint8_t m_Reserved = 0;
	int16_t m_Angle = 0; // in degrees
};

// Fixed point.
struct CPoint
{
	int32_t x = 0;
	int32_t y = 0;

	vec2 ToVec2() const { return {FromFixed(x), FromFixed(y)}; }
};

// Each channel runs from 0 to MAX.
struct CColor
{
	static constexpr int32_t MAX = 255;

	int32_t r = MAX;
	int32_t g = MAX;
	int32_t b = MAX;
	int32_t a = MAX;

	vec4 ToVec4() const { return vec4(r, g, b, a) / static_cast<float>(MAX); }
};

struct CQuad
{
	enum
	{
		TOP_LEFT = 0,
		TOP_RIGHT,
		BOTTOM_LEFT,
		BOTTOM_RIGHT,
		NUM_CORNERS,
		PIVOT = NUM_CORNERS,
		NUM_POINTS,
	};

	CPoint m_aPoints[NUM_POINTS];
	CColor m_aColors[NUM_CORNERS];
	CPoint m_aTexCoords[NUM_CORNERS]; // FIXED_ONE spans the image
	int32_t m_PosEnvelope = -1;
	int32_t m_PosEnvelopeOffset = 0; // in milliseconds
	int32_t m_ColorEnvelope = -1;
	int32_t m_ColorEnvelopeOffset = 0;
};

struct CEnvPoint
{
	static constexpr int MAX_CHANNELS = 4;

	int32_t m_Time = 0; // in milliseconds from the envelope's start
	int32_t m_CurveType = CURVETYPE_LINEAR;
	int32_t m_aValues[MAX_CHANNELS] = {}; // fixed point

	bool operator<(const CEnvPoint &Other) const { return m_Time < Other.m_Time; }
};

struct CMapItemVersion
{
	static constexpr int VERSION = 1;

	int32_t m_Version = VERSION;
};

struct CMapItemImage
{
	static constexpr int VERSION = 1;
	static constexpr int BYTES_PER_PIXEL = 4;

	int32_t m_Version = VERSION;
	int32_t m_Width = 0;
	int32_t m_Height = 0;
	int32_t m_External = 0; // the pixels are in "mapres/<name>.png"
	int32_t m_NameData = -1; // a terminated text, without extension
	int32_t m_PixelData = -1; // RGBA, top row first
};

struct CMapItemEnvelope
{
	static constexpr int VERSION = 1;
	static constexpr int POSITION_CHANNELS = 3; // x, y and the rotation in degrees
	static constexpr int COLOR_CHANNELS = 4;
	static constexpr int NAME_SIZE = 32;

	int32_t m_Version = VERSION;
	int32_t m_Channels = 0;
	int32_t m_StartPoint = 0;
	int32_t m_NumPoints = 0;
	int32_t m_aName[NAME_SIZE / 4] = {}; // see PackText()
};

struct CMapItemGroup
{
	static constexpr int VERSION_WITHOUT_CLIPPING = 1; // ends after m_NumLayers
	static constexpr int VERSION = 2;
	static constexpr int PARALLAX_WORLD = 100; // moves with the world

	int32_t m_Version = VERSION;
	int32_t m_OffsetX = 0;
	int32_t m_OffsetY = 0;
	int32_t m_ParallaxX = PARALLAX_WORLD;
	int32_t m_ParallaxY = PARALLAX_WORLD;
	int32_t m_StartLayer = 0;
	int32_t m_NumLayers = 0;
	int32_t m_UseClipping = 0;
	int32_t m_ClipX = 0;
	int32_t m_ClipY = 0;
	int32_t m_ClipW = 0;
	int32_t m_ClipH = 0;

	bool HasKnownVersion() const { return m_Version == VERSION_WITHOUT_CLIPPING || m_Version == VERSION; }
};

// The head of every layer item.
struct CMapItemLayer
{
	int32_t m_Version = 0; // no reader looks at it
	int32_t m_Type = LAYERTYPE_NONE;
	int32_t m_Flags = 0;
};

struct CMapItemLayerTilemap
{
	static constexpr int VERSION = 2;
	static constexpr int VERSION_OLD_ENTITIES = 0x10044; // a game layer whose indexes lack ENTITY_OFFSET

	CMapItemLayer m_Layer = {.m_Type = LAYERTYPE_TILES};
	int32_t m_Version = VERSION;
	int32_t m_Width = 0;
	int32_t m_Height = 0;
	int32_t m_Flags = 0; // TILEMAPFLAG_*
	CColor m_Color = {};
	int32_t m_ColorEnvelope = -1; // unused, like its offset
	int32_t m_ColorEnvelopeOffset = 0;
	int32_t m_Image = -1;
	int32_t m_TileData = -1; // row by row; all zero in a tele or speed-up layer
	int32_t m_TeleData = -1;
	int32_t m_SpeedupData = -1;
};

struct CMapItemLayerQuads
{
	static constexpr int VERSION = 1;

	CMapItemLayer m_Layer = {.m_Type = LAYERTYPE_QUADS};
	int32_t m_Version = VERSION;
	int32_t m_NumQuads = 0;
	int32_t m_QuadData = -1;
	int32_t m_Image = -1;
};

static_assert(sizeof(CTile) == 4);
static_assert(sizeof(CTeleTile) == 2);
static_assert(sizeof(CSpeedupTile) == 4);
static_assert(sizeof(CQuad) == 152);
static_assert(sizeof(CEnvPoint) == 24);
static_assert(sizeof(CMapItemVersion) == 4);
static_assert(sizeof(CMapItemImage) == 24);
static_assert(sizeof(CMapItemEnvelope) == 48);
static_assert(sizeof(CMapItemGroup) == 48);
static_assert(sizeof(CMapItemLayerTilemap) == 68);
static_assert(sizeof(CMapItemLayerQuads) == 28);
