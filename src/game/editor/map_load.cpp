// Reads a map file into the editor's model. CMapReader checks the whole file first; what is left here is to turn its
// records into groups, layers, images and envelopes, and to make the model's own rules hold where a file breaks them:
// quads refer to envelopes that exist or to none, and the tele and speed-up layers have the game layer's size.
//
// The map is built aside and replaces the edited one only when all of it could be read.
#include "game/editor/editor.h"
#include "game/editor/map_files.h"

#include "base/mem.h"
#include "base/str.h"
#include "engine/console.h"
#include "engine/shared/data_file.h"
#include "game/map_reader.h"

#include <algorithm>

namespace
{
class CMapLoader
{
public:
	CMapLoader(CEditorMap *pMap, const CMapReader &Reader) : m_pMap(pMap), m_Reader(Reader) {}

	// False when the map is too large to be held.
	bool Load();

private:
	CEditor *Editor() const { return m_pMap->m_pEditor; }

	bool LoadImage(const CMapImage &Stored);
	bool LoadEmbeddedPicture(const CMapImage &Stored, CEditorImage *pImage);
	void LoadExternalPicture(CEditorImage *pImage);
	bool LoadGroup(const CMapItemGroup &Stored);
	bool LoadTileLayer(const CMapLayer &Stored, CLayerGroup *pGroup);
	void LoadQuadLayer(const CMapLayer &Stored, CLayerGroup *pGroup);
	void LoadEnvelope(const CMapEnvelope &Stored);
	void ForgetMissingEnvelopes();
	void ForgetOtherGameGroups();
	bool MatchSpecialLayerSizes();

	CEditorMap *m_pMap;
	const CMapReader &m_Reader;
};

bool CMapLoader::Load()
{
	for(const CMapImage &Image : m_Reader.Images())
	{
		if(!LoadImage(Image))
			return false;
	}
	for(const CMapItemGroup &Group : m_Reader.Groups())
	{
		if(!LoadGroup(Group))
			return false;
	}
	for(const CMapEnvelope &Envelope : m_Reader.Envelopes())
		LoadEnvelope(Envelope);
	ForgetMissingEnvelopes();
	ForgetOtherGameGroups();
	if(!MatchSpecialLayerSizes())
		return false;
	m_pMap->m_Modified = !m_pMap->m_Groups.empty();
	return true;
}

bool CMapLoader::LoadImage(const CMapImage &Stored)
{
	auto pImage = std::make_unique<CEditorImage>(Editor());
	pImage->m_External = Stored.m_External;
	str_copy(pImage->m_aName, Stored.m_aName);
	// Without its picture an image keeps its size, so that the map is written back as it was.
	pImage->m_Width = Stored.m_Width;
	pImage->m_Height = Stored.m_Height;
	pImage->m_Format = CImageInfo::FORMAT_RGBA;
	if(Stored.m_External)
		LoadExternalPicture(pImage.get());
	else if(!LoadEmbeddedPicture(Stored, pImage.get()))
		return false;
	m_pMap->AddImage(std::move(pImage));
	return true;
}

bool CMapLoader::LoadEmbeddedPicture(const CMapImage &Stored, CEditorImage *pImage)
{
	const std::span<const unsigned char> Pixels = m_Reader.Pixels(Stored);
	if(Pixels.empty())
		return true;
	CImageInfo Picture;
	Picture.m_Width = Stored.m_Width;
	Picture.m_Height = Stored.m_Height;
	Picture.m_Format = CImageInfo::FORMAT_RGBA;
	Picture.m_pData = static_cast<unsigned char *>(mem_alloc(Pixels.size()));
	if(!Picture.m_pData)
		return false;
	mem_copy(Picture.m_pData, Pixels.data(), Pixels.size());
	m_Reader.ReleasePixels(Stored);
	const bool Taken = pImage->TakePicture(&Picture);
	mem_free(Picture.m_pData);
	return Taken;
}

void CMapLoader::LoadExternalPicture(CEditorImage *pImage)
{
	IGraphics *pGraphics = Editor()->Graphics();
	char aPath[IStorage::MAX_PATH_LENGTH];
	str_format(aPath, sizeof(aPath), "mapres/%s.png", pImage->m_aName);
	CImageInfo Picture;
	if(pGraphics && pGraphics->LoadPNG(&Picture, aPath, IStorage::TYPE_ALL))
		pImage->TakePicture(&Picture);
	mem_free(Picture.m_pData);
}

// The editor leaves out groups of a version it does not know, with their layers.
bool CMapLoader::LoadGroup(const CMapItemGroup &Stored)
{
	if(!Stored.HasKnownVersion())
		return true;

	CLayerGroup *pGroup = m_pMap->NewGroup();
	pGroup->m_OffsetX = Stored.m_OffsetX;
	pGroup->m_OffsetY = Stored.m_OffsetY;
	pGroup->m_ParallaxX = Stored.m_ParallaxX;
	pGroup->m_ParallaxY = Stored.m_ParallaxY;
	// Groups from before clipping read as not clipping.
	pGroup->m_UseClipping = Stored.m_UseClipping;
	pGroup->m_ClipX = Stored.m_ClipX;
	pGroup->m_ClipY = Stored.m_ClipY;
	pGroup->m_ClipW = Stored.m_ClipW;
	pGroup->m_ClipH = Stored.m_ClipH;

	for(const CMapLayer &Layer : m_Reader.LayersOf(Stored))
	{
		if(Layer.m_Type == LAYERTYPE_TILES && !LoadTileLayer(Layer, pGroup))
			return false;
		if(Layer.m_Type == LAYERTYPE_QUADS)
			LoadQuadLayer(Layer, pGroup);
	}
	return true;
}

// Old maps numbered the entities of their game layer from 1.
static void RenumberOldEntities(CLayerTiles *pLayer)
{
	for(int i = 0; i < pLayer->m_Width * pLayer->m_Height; i++)
	{
		uint8_t &Index = pLayer->m_pTiles[i].m_Index;
		if(Index != TILE_AIR)
			Index = static_cast<uint8_t>(Index + ENTITY_OFFSET);
	}
}

// The tiles of the tele and speed-up layers are stored as zeros; their records tell what they are.
static void RebuildTeleTiles(CLayerTele *pLayer, std::span<const CTeleTile> Records)
{
	std::ranges::copy(Records, pLayer->m_pTeleTiles.get());
	for(int i = 0; i < pLayer->m_Width * pLayer->m_Height; i++)
	{
		const uint8_t Type = pLayer->m_pTeleTiles[i].m_Type;
		pLayer->m_pTiles[i].m_Index = Type == TILE_TELE_IN || Type == TILE_TELE_OUT ? Type : uint8_t{TILE_AIR};
	}
}

static void RebuildSpeedupTiles(CLayerSpeedup *pLayer, std::span<const CSpeedupTile> Records)
{
	std::ranges::copy(Records, pLayer->m_pSpeedupTiles.get());
	for(int i = 0; i < pLayer->m_Width * pLayer->m_Height; i++)
		pLayer->m_pTiles[i].m_Index = pLayer->m_pSpeedupTiles[i].m_Force != 0 ? TILE_SPEEDUP : TILE_AIR;
}

bool CMapLoader::LoadTileLayer(const CMapLayer &Stored, CLayerGroup *pGroup)
{
	std::unique_ptr<CLayerTiles> pLayer;
	if(Stored.m_TilemapFlags & TILEMAPFLAG_GAME)
		pLayer = std::make_unique<CLayerGame>(Editor(), Stored.m_Width, Stored.m_Height);
	else if(Stored.m_TilemapFlags & TILEMAPFLAG_TELE)
		pLayer = std::make_unique<CLayerTele>(Editor(), Stored.m_Width, Stored.m_Height);
	else if(Stored.m_TilemapFlags & TILEMAPFLAG_SPEEDUP)
		pLayer = std::make_unique<CLayerSpeedup>(Editor(), Stored.m_Width, Stored.m_Height);
	else
	{
		pLayer = std::make_unique<CLayerTiles>(Editor(), Stored.m_Width, Stored.m_Height);
		pLayer->m_Color = Stored.m_Color;
	}
	if(pLayer->m_Width != Stored.m_Width || pLayer->m_Height != Stored.m_Height)
		return false;

	pLayer->m_Flags = Stored.m_Flags;
	pLayer->m_Image = Stored.m_Image;
	pLayer->m_Game = (Stored.m_TilemapFlags & TILEMAPFLAG_GAME) != 0;
	std::ranges::copy(Stored.m_Tiles, pLayer->m_pTiles.get());

	if(pLayer->m_Game)
	{
		m_pMap->MakeGameLayer(pLayer.get());
		m_pMap->MakeGameGroup(pGroup);
		if(Stored.m_TilemapVersion == CMapItemLayerTilemap::VERSION_OLD_ENTITIES)
			RenumberOldEntities(pLayer.get());
	}
	else if(pLayer->m_Tele)
	{
		RebuildTeleTiles(static_cast<CLayerTele *>(pLayer.get()), Stored.m_TeleTiles);
		m_pMap->MakeTeleLayer(pLayer.get());
	}
	else if(pLayer->m_Speedup)
	{
		RebuildSpeedupTiles(static_cast<CLayerSpeedup *>(pLayer.get()), Stored.m_SpeedupTiles);
		m_pMap->MakeSpeedupLayer(pLayer.get());
	}
	pGroup->AddLayer(std::move(pLayer));
	return true;
}

void CMapLoader::LoadQuadLayer(const CMapLayer &Stored, CLayerGroup *pGroup)
{
	auto pLayer = std::make_unique<CLayerQuads>(Editor());
	pLayer->m_Flags = Stored.m_Flags;
	pLayer->m_Image = Stored.m_Image;
	for(const CQuad &Quad : Stored.m_Quads)
		pLayer->m_Quads.add(Quad);
	pGroup->AddLayer(std::move(pLayer));
}

void CMapLoader::LoadEnvelope(const CMapEnvelope &Stored)
{
	CEnvelope *pEnvelope = m_pMap->NewEnvelope(Stored.m_Channels);
	str_copy(pEnvelope->m_aName, Stored.m_aName);
	for(const CEnvPoint &Point : Stored.m_Points)
		pEnvelope->m_Points.add(Point);
}

void CMapLoader::ForgetMissingEnvelopes()
{
	for(const std::unique_ptr<CLayerGroup> &pGroup : m_pMap->m_Groups)
	{
		for(const std::unique_ptr<CLayer> &pLayer : pGroup->m_Layers)
		{
			if(pLayer->m_Type != LAYERTYPE_QUADS)
				continue;
			for(CQuad &Quad : static_cast<CLayerQuads *>(pLayer.get())->m_Quads)
			{
				for(int32_t *pEnvelope : {&Quad.m_PosEnvelope, &Quad.m_ColorEnvelope})
				{
					if(!m_pMap->m_Envelopes.has_index(*pEnvelope))
						*pEnvelope = -1;
				}
			}
		}
	}
}

// A map with more than one game layer has its last as the game layer, as the game does; the groups of the others are
// ordinary ones.
void CMapLoader::ForgetOtherGameGroups()
{
	for(const std::unique_ptr<CLayerGroup> &pGroup : m_pMap->m_Groups)
		pGroup->m_GameGroup = pGroup.get() == m_pMap->m_pGameGroup;
}

// A map whose race layers differ from its game layer in size gets them resized, keeping their top-left part.
bool CMapLoader::MatchSpecialLayerSizes()
{
	const CLayerTiles *pModel = m_pMap->m_pGameLayer;
	if(!pModel)
		pModel = m_pMap->m_pTeleLayer;
	CLayerTiles *apPartners[] = {m_pMap->m_pTeleLayer, m_pMap->m_pSpeedupLayer};
	for(CLayerTiles *pLayer : apPartners)
	{
		if(!pLayer || !pModel || (pLayer->m_Width == pModel->m_Width && pLayer->m_Height == pModel->m_Height))
			continue;
		PrintMapFileMessage(Editor(), IConsole::LEVEL_STANDARD, "resizing the %s layer from %dx%d to %dx%d",
			pLayer->m_pTypeName, pLayer->m_Width, pLayer->m_Height, pModel->m_Width, pModel->m_Height);
		if(!pLayer->Resize(pModel->m_Width, pModel->m_Height))
			return false;
	}
	return true;
}
} // namespace

int CEditorMap::Load(IStorage *pStorage, const char *pFilename, int StorageType)
{
	CDataFileReader File;
	if(!File.Open(pStorage, pFilename, StorageType))
	{
		PrintMapFileMessage(m_pEditor, IConsole::LEVEL_STANDARD, "failed to open file '%s'...", pFilename);
		return 0;
	}
	CMapReader Reader;
	if(!Reader.Read(&File))
	{
		PrintMapFileMessage(
			m_pEditor, IConsole::LEVEL_STANDARD, "'%s' is no usable map: %s", pFilename, Reader.Error());
		return 0;
	}
	if(Reader.Version() != CMapItemVersion::VERSION)
	{
		PrintMapFileMessage(m_pEditor, IConsole::LEVEL_STANDARD, "'%s' is no map of a known version", pFilename);
		return 0;
	}

	CEditorMap Loaded(m_pEditor);
	if(!CMapLoader(&Loaded, Reader).Load())
	{
		PrintMapFileMessage(m_pEditor, IConsole::LEVEL_STANDARD, "'%s' is too large to edit", pFilename);
		return 0;
	}
	TakeOver(&Loaded);
	return 1;
}
