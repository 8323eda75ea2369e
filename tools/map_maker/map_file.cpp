/*
 * Turns groups, layers, images and envelopes into the items and data blocks of a map file. Layers,
 * images and envelopes go to the writer as they are added, while groups and envelope points are
 * held in memory until Finish. Open comes first, and a group must be begun before a layer is
 * added.
 */
#include "map_maker/map_file.h"

#include "game/packed_text.h"

template<class T>
void CMapFile::AddLayer(const T &Item)
{
	// Layers are numbered through the whole map, while each group counts its own.
	m_Writer.AddItem(MAPITEMTYPE_LAYER, m_NumLayers++, sizeof(Item), &Item);
	m_Groups.back().m_NumLayers++;
}

template<class T>
int CMapFile::AddBlock(const std::vector<T> &Records)
{
	return m_Writer.AddData(static_cast<int>(Records.size() * sizeof(T)), Records.data());
}

bool CMapFile::Open(IStorage *pStorage, const std::string &Filename)
{
	if(!m_Writer.Open(pStorage, Filename.c_str()))
		return false;
	const CMapItemVersion Version;
	m_Writer.AddItem(MAPITEMTYPE_VERSION, 0, sizeof(Version), &Version);
	return true;
}

int CMapFile::AddEnvelope(const char *pName, int Channels, const std::vector<CEnvPoint> &Points)
{
	CMapItemEnvelope Item;
	Item.m_Channels = Channels;
	// All envelopes share one list of points: after one with 3 points, the next starts at 3.
	Item.m_StartPoint = static_cast<int>(m_EnvelopePoints.size());
	Item.m_NumPoints = static_cast<int>(Points.size());
	PackText(Item.m_aName, pName);
	m_EnvelopePoints.insert(m_EnvelopePoints.end(), Points.begin(), Points.end());
	m_Writer.AddItem(MAPITEMTYPE_ENVELOPE, m_NumEnvelopes, sizeof(Item), &Item);
	return m_NumEnvelopes++;
}

void CMapFile::BeginGroup(const CMapItemGroup &Group)
{
	m_Groups.push_back(Group);
	// The group's first layer is the next one to be added, whatever its number turns out to be.
	m_Groups.back().m_StartLayer = m_NumLayers;
}

void CMapFile::AddGameLayer(const CTiles &Tiles)
{
	// Skips the check for all-air tiles in AddTiles, so even an empty game layer is written.
	AddTilemap({.m_Flags = TILEMAPFLAG_GAME}, Tiles);
}

void CMapFile::AddTiles(const CTiles &Tiles, const CImage &Image, CColor Color, int LayerFlags)
{
	if(std::ranges::all_of(Tiles.Cells(), [](CTile Tile) { return Tile.m_Index == TILE_AIR; }))
		return;
	CMapItemLayerTilemap Item;
	Item.m_Layer.m_Flags = LayerFlags;
	Item.m_Color = Color;
	Item.m_Image = ImageIndex(Image);
	AddTilemap(Item, Tiles);
}

void CMapFile::AddQuads(const std::vector<CQuad> &Quads, const CImage *pImage, int LayerFlags)
{
	if(Quads.empty())
		return;
	CMapItemLayerQuads Item;
	Item.m_Layer.m_Flags = LayerFlags;
	// -1 stands for no image.
	Item.m_Image = pImage ? ImageIndex(*pImage) : -1;
	Item.m_NumQuads = static_cast<int>(Quads.size());
	Item.m_QuadData = AddBlock(Quads);
	AddLayer(Item);
}

bool CMapFile::Finish()
{
	// Groups wait until now because their layer counts keep growing until the last layer is in.
	for(size_t i = 0; i < m_Groups.size(); i++)
		m_Writer.AddItem(MAPITEMTYPE_GROUP, static_cast<int>(i), sizeof(CMapItemGroup), &m_Groups[i]);
	const int PointsSize = static_cast<int>(m_EnvelopePoints.size() * sizeof(CEnvPoint));
	m_Writer.AddItem(MAPITEMTYPE_ENVPOINTS, 0, PointsSize, m_EnvelopePoints.data());
	return m_Writer.Finish() == 0;
}

int CMapFile::ImageIndex(const CImage &Image)
{
	// A name that isn't found gives the list's size, which is the index it gets when appended.
	// Only names are compared, so the size given at first use is the one written.
	const int Index = static_cast<int>(std::ranges::find(m_ImageNames, Image.m_Name) - m_ImageNames.begin());
	if(Index == std::ssize(m_ImageNames))
	{
		m_ImageNames.push_back(Image.m_Name);
		CMapItemImage Item = {.m_Width = Image.m_Width, .m_Height = Image.m_Height, .m_External = 1};
		// One more byte for the terminating zero.
		Item.m_NameData = m_Writer.AddData(static_cast<int>(Image.m_Name.size()) + 1, Image.m_Name.c_str());
		m_Writer.AddItem(MAPITEMTYPE_IMAGE, Index, sizeof(Item), &Item);
	}
	return Index;
}

void CMapFile::AddTilemap(CMapItemLayerTilemap Item, const CTiles &Tiles)
{
	Item.m_Width = Tiles.Width();
	Item.m_Height = Tiles.Height();
	Item.m_TileData = AddBlock(Tiles.Cells());
	AddLayer(Item);
}
