// Writes the edited map as the data-file container's items and blocks:
//
//   type 0  version      id 0: CMapItemVersion::VERSION
//   type 2  images       id = the image's index; the name in a block, and the pixels in another unless external
//   type 5  layers       id = the count of saved layers; a group's layers come right before it
//   type 4  groups       id = the count of saved groups; their layers are m_NumLayers from m_StartLayer
//   type 3  envelopes    id = the envelope's index; its points are m_NumPoints from m_StartPoint in the table
//   type 6  points       id 0: the points of all envelopes back to back, there even when it is empty
//
// Groups and layers that are not to be saved, and quad layers without quads, leave no gaps in the ids. The tele and
// speed-up layers store zero tiles: loading rebuilds their tiles from the records.
#include "game/editor/editor.h"

#include "engine/shared/file_name.h"
#include "game/editor/map_files.h"

#include "base/str.h"
#include "engine/client.h"
#include "engine/console.h"
#include "engine/server_browser.h"
#include "engine/shared/data_file.h"
#include "game/packed_text.h"

namespace
{
// The version word of every layer head. No reader looks at it.
constexpr int32_t LAYER_HEAD_VERSION = 0;

class CMapWriter
{
public:
	explicit CMapWriter(CEditorMap *pMap) : m_pMap(pMap) {}

	bool Open(IStorage *pStorage, const char *pFilename) { return m_Writer.Open(pStorage, pFilename); }
	// False when the container refused something or the file could not be written; the old file is then kept.
	bool Write();

private:
	void WriteImage(int Index, CEditorImage *pImage);
	void WriteGroup(const CLayerGroup &Group);
	bool WriteTilemap(CLayerTiles *pLayer);
	bool WriteQuads(const CLayerQuads &Layer);
	void WriteEnvelopes();
	template<class T>
	int AddGrid(const CLayerTiles &Layer, const T *pCells)
	{
		return m_Writer.AddData(Layer.m_Width * Layer.m_Height * static_cast<int>(sizeof(T)), pCells);
	}

	CEditorMap *m_pMap;
	CDataFileWriter m_Writer;
	int m_NumLayers = 0;
	int m_NumGroups = 0;
	bool m_Failed = false;
};

bool CMapWriter::Write()
{
	const CMapItemVersion Version;
	m_Writer.AddItem(MAPITEMTYPE_VERSION, 0, sizeof(Version), &Version);
	for(int i = 0; i < m_pMap->m_Images.size(); i++)
		WriteImage(i, m_pMap->m_Images[i].get());
	for(const std::unique_ptr<CLayerGroup> &pGroup : m_pMap->m_Groups)
	{
		if(pGroup->m_SaveToMap)
			WriteGroup(*pGroup);
	}
	WriteEnvelopes();
	return !m_Failed && m_Writer.Finish() == 0;
}

// An image whose picture was missing when the map was loaded has no pixels to embed, so it stays external.
void CMapWriter::WriteImage(int Index, CEditorImage *pImage)
{
	pImage->AnalyseTileFlags();
	const bool External = pImage->m_External || !pImage->HasPixels();
	CMapItemImage Item;
	Item.m_Width = pImage->m_Width;
	Item.m_Height = pImage->m_Height;
	Item.m_External = External;
	Item.m_NameData = m_Writer.AddData(str_length(pImage->m_aName) + 1, pImage->m_aName);
	if(!External)
		Item.m_PixelData =
			m_Writer.AddData(pImage->m_Width * pImage->m_Height * CMapItemImage::BYTES_PER_PIXEL, pImage->m_pData);
	m_Writer.AddItem(MAPITEMTYPE_IMAGE, Index, sizeof(Item), &Item);
}

void CMapWriter::WriteGroup(const CLayerGroup &Group)
{
	CMapItemGroup Item;
	Item.m_OffsetX = Group.m_OffsetX;
	Item.m_OffsetY = Group.m_OffsetY;
	Item.m_ParallaxX = Group.m_ParallaxX;
	Item.m_ParallaxY = Group.m_ParallaxY;
	Item.m_StartLayer = m_NumLayers;
	Item.m_UseClipping = Group.m_UseClipping;
	Item.m_ClipX = Group.m_ClipX;
	Item.m_ClipY = Group.m_ClipY;
	Item.m_ClipW = Group.m_ClipW;
	Item.m_ClipH = Group.m_ClipH;

	for(const std::unique_ptr<CLayer> &pLayer : Group.m_Layers)
	{
		if(!pLayer->m_SaveToMap)
			continue;
		bool Written = false;
		if(pLayer->m_Type == LAYERTYPE_TILES)
			Written = WriteTilemap(static_cast<CLayerTiles *>(pLayer.get()));
		else if(pLayer->m_Type == LAYERTYPE_QUADS)
			Written = WriteQuads(*static_cast<const CLayerQuads *>(pLayer.get()));
		if(Written)
			m_NumLayers++;
	}

	Item.m_NumLayers = m_NumLayers - Item.m_StartLayer;
	m_Writer.AddItem(MAPITEMTYPE_GROUP, m_NumGroups++, sizeof(Item), &Item);
}

bool CMapWriter::WriteTilemap(CLayerTiles *pLayer)
{
	PrintMapFileMessage(m_pMap->m_pEditor, IConsole::LEVEL_INFO, "saving tiles layer");
	pLayer->PrepareForSave();

	CMapItemLayerTilemap Item;
	Item.m_Layer = {LAYER_HEAD_VERSION, LAYERTYPE_TILES, pLayer->m_Flags};
	Item.m_Width = pLayer->m_Width;
	Item.m_Height = pLayer->m_Height;
	Item.m_Color = pLayer->m_Color;
	Item.m_Image = pLayer->m_Image;
	if(pLayer->m_Tele)
	{
		Item.m_Flags = TILEMAPFLAG_TELE;
		Item.m_TeleData = AddGrid(*pLayer, static_cast<const CLayerTele *>(pLayer)->m_pTeleTiles.get());
	}
	else if(pLayer->m_Speedup)
	{
		Item.m_Flags = TILEMAPFLAG_SPEEDUP;
		Item.m_SpeedupData = AddGrid(*pLayer, static_cast<const CLayerSpeedup *>(pLayer)->m_pSpeedupTiles.get());
	}
	else
		Item.m_Flags = pLayer->m_Game ? TILEMAPFLAG_GAME : 0;

	if(pLayer->m_Tele || pLayer->m_Speedup)
	{
		const std::unique_ptr<CTile[]> pZeroTiles(new(std::nothrow) CTile[pLayer->m_Width * pLayer->m_Height]);
		if(!pZeroTiles)
			m_Failed = true;
		else
			Item.m_TileData = AddGrid(*pLayer, pZeroTiles.get());
	}
	else
		Item.m_TileData = AddGrid(*pLayer, pLayer->m_pTiles.get());

	m_Writer.AddItem(MAPITEMTYPE_LAYER, m_NumLayers, sizeof(Item), &Item);
	return true;
}

bool CMapWriter::WriteQuads(const CLayerQuads &Layer)
{
	PrintMapFileMessage(m_pMap->m_pEditor, IConsole::LEVEL_INFO, "saving quads layer");
	if(Layer.m_Quads.empty())
		return false;

	CMapItemLayerQuads Item;
	Item.m_Layer = {LAYER_HEAD_VERSION, LAYERTYPE_QUADS, Layer.m_Flags};
	Item.m_NumQuads = Layer.m_Quads.size();
	Item.m_QuadData =
		m_Writer.AddDataSwapped(Layer.m_Quads.size() * static_cast<int>(sizeof(CQuad)), Layer.m_Quads.begin());
	Item.m_Image = Layer.m_Image;
	m_Writer.AddItem(MAPITEMTYPE_LAYER, m_NumLayers, sizeof(Item), &Item);
	return true;
}

void CMapWriter::WriteEnvelopes()
{
	array<CEnvPoint> Points;
	for(int i = 0; i < m_pMap->m_Envelopes.size(); i++)
	{
		const CEnvelope &Envelope = *m_pMap->m_Envelopes[i];
		CMapItemEnvelope Item;
		Item.m_Channels = Envelope.m_Channels;
		Item.m_StartPoint = Points.size();
		Item.m_NumPoints = Envelope.m_Points.size();
		PackText(Item.m_aName, Envelope.m_aName);
		m_Writer.AddItem(MAPITEMTYPE_ENVELOPE, i, sizeof(Item), &Item);
		for(const CEnvPoint &Point : Envelope.m_Points)
			Points.add(Point);
	}
	m_Writer.AddItem(MAPITEMTYPE_ENVPOINTS, 0, Points.size() * static_cast<int>(sizeof(CEnvPoint)), Points.begin());
}

// A server that plays the map just saved is told to load it again.
void AskServerToReload(IClient *pClient, const char *pFilename)
{
	if(!pClient || !pClient->RconAuthed())
		return;
	CServerInfo Info;
	pClient->GetServerInfo(&Info);
	char aName[CEditorImage::NAME_SIZE];
	BaseNameOf(pFilename, aName, sizeof(aName));
	if(str_comp(aName, Info.m_aMap) == 0)
		pClient->Rcon("reload");
}
} // namespace

int CEditorMap::Save(IStorage *pStorage, const char *pFilename)
{
	PrintMapFileMessage(m_pEditor, IConsole::LEVEL_STANDARD, "saving to '%s'...", pFilename);
	CMapWriter Writer(this);
	if(!Writer.Open(pStorage, pFilename))
	{
		PrintMapFileMessage(m_pEditor, IConsole::LEVEL_STANDARD, "failed to open file '%s'...", pFilename);
		return 0;
	}
	if(!Writer.Write())
	{
		PrintMapFileMessage(m_pEditor, IConsole::LEVEL_STANDARD, "failed to write file '%s'...", pFilename);
		return 0;
	}
	PrintMapFileMessage(m_pEditor, IConsole::LEVEL_INFO, "saving done");
	AskServerToReload(m_pEditor->Client(), pFilename);
	return 1;
}
