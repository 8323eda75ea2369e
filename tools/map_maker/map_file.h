// Writes a map from back to front: a group, its layers, the next group.
#pragma once

#include "engine/shared/data_file.h"
#include "game/map_items.h"
#include "map_maker/grid.h"

#include <string>

using CTiles = CGrid<CTile>;

// A picture in "mapres".
struct CImage
{
	std::string m_Name;
	int m_Width = 1024;
	int m_Height = 1024;
};

constexpr CColor Rgb(uint32_t Color, int Alpha = 255)
{
	return {static_cast<uint8_t>(Color >> 16), static_cast<uint8_t>(Color >> 8), static_cast<uint8_t>(Color), Alpha};
}

class CMapFile
{
public:
	bool Open(IStorage *pStorage, const std::string &Filename);

	// Returns the envelope's index.
	int AddEnvelope(const char *pName, int Channels, const std::vector<CEnvPoint> &Points);

	void BeginGroup(const CMapItemGroup &Group = {});
	void AddGameLayer(const CTiles &Tiles);
	// Layers that would show nothing are left out. Quads without an image are plain colour.
	void AddTiles(const CTiles &Tiles, const CImage &Image, CColor Color, int LayerFlags = 0);
	void AddQuads(const std::vector<CQuad> &Quads, const CImage *pImage, int LayerFlags = 0);

	bool Finish();

private:
	int ImageIndex(const CImage &Image);
	void AddTilemap(CMapItemLayerTilemap Item, const CTiles &Tiles);
	template<class T>
	void AddLayer(const T &Item);
	template<class T>
	int AddBlock(const std::vector<T> &Records);

	CDataFileWriter m_Writer;
	std::vector<std::string> m_ImageNames;
	std::vector<CMapItemGroup> m_Groups;
	std::vector<CEnvPoint> m_EnvelopePoints;
	int m_NumEnvelopes = 0;
	int m_NumLayers = 0;
};
