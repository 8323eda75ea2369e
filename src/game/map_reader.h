// The one way into a map, for the game and the editor alike. A map can come from any server, so the reader checks all
// of it at once and then hands out records that can be trusted:
//
//  - every span has the size that its record announces, and every group's layers exist;
//  - a layer's image exists or is -1, and names are terminated;
//  - no data block is used as two kinds of thing, so rewriting tiles or releasing pixels harms nothing else.
//
// The records are copies, but their spans point into the file, which must stay open. Quads are handed out as stored:
// look their envelopes up with EnvelopePoints() or FindEnvelope(), which accept any index.
#pragma once

#include "base/tl/array.h"
#include "game/map_items.h"

#include <span>

class IDataFile;

struct CMapImage
{
	static constexpr int MAX_SIDE = 16384;

	char m_aName[128] = ""; // a plain file name if the image is external
	bool m_External = false;
	int m_Width = 0; // may be 0 only if the image is external
	int m_Height = 0;
	int m_PixelData = -1;

	int PixelDataSize() const { return m_Width * m_Height * CMapItemImage::BYTES_PER_PIXEL; }
};

struct CMapEnvelope
{
	char m_aName[CMapItemEnvelope::NAME_SIZE] = "";
	int m_Channels = 0; // 1 to CEnvPoint::MAX_CHANNELS
	std::span<const CEnvPoint> m_Points; // times and curve types as stored
};

struct CMapLayer
{
	int m_Type = LAYERTYPE_NONE; // which also stands for an unknown type and for a tile layer without tiles
	int m_Flags = 0;
	int m_Image = -1;

	int m_TilemapVersion = 0;
	int m_TilemapFlags = 0;
	int m_Width = 0;
	int m_Height = 0;
	CColor m_Color;
	std::span<CTile> m_Tiles;
	std::span<const CTeleTile> m_TeleTiles; // empty unless the layer has the flag and names a block for them
	std::span<const CSpeedupTile> m_SpeedupTiles; // likewise

	std::span<const CQuad> m_Quads;
};

class CMapReader
{
public:
	// What a map may take once it is unpacked. A small file can claim far more than there is memory.
	static constexpr int64_t MAX_CONTENT_SIZE = 512 * 1024 * 1024;

	// A map that can't be used safely leaves the reader empty, with the reason in Error().
	bool Read(IDataFile *pFile);
	void Clear();
	const char *Error() const { return m_aError; }

	// 0 without a version item. Only the editor cares.
	int Version() const { return m_Version; }

	std::span<const CMapImage> Images() const { return m_aImages; }
	std::span<const CMapEnvelope> Envelopes() const { return m_aEnvelopes; }
	std::span<const CMapLayer> Layers() const { return m_aLayers; }
	// Groups from before clipping have none. The editor leaves out those of an unknown version.
	std::span<const CMapItemGroup> Groups() const { return m_aGroups; }
	std::span<const CMapLayer> LayersOf(const CMapItemGroup &Group) const;

	// Null, and no points, for an envelope that does not exist.
	const CMapEnvelope *FindEnvelope(int Index) const;
	std::span<const CEnvPoint> EnvelopePoints(int Index) const;

	// RGBA, valid until it is released. Empty for an external image.
	std::span<const unsigned char> Pixels(const CMapImage &Image) const;
	void ReleasePixels(const CMapImage &Image) const;

private:
	friend class CLayers; // pins the game group to the world
	class CParser;

	IDataFile *m_pFile = nullptr;
	int m_Version = 0;
	array<CMapImage> m_aImages;
	array<CMapEnvelope> m_aEnvelopes;
	array<CMapLayer> m_aLayers;
	array<CMapItemGroup> m_aGroups;
	char m_aError[128] = "";
};
