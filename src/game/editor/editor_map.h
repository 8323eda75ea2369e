// The map being edited, as a tree of plain objects: the map owns its groups, images and envelopes, and each group owns
// its layers. The same classes serve the brush, a group whose layers hold what was grabbed, and the tileset picker, a
// read-only tile layer.
//
// Invariants that every operation keeps:
//  - a special-layer pointer is null or points at a layer of the matching class inside one of the map's groups;
//  - the game, tele and speed-up layers have one size;
//  - image and envelope indexes held by layers and quads are -1 or valid, and are rewritten whenever images or
//    envelopes are removed or reordered.
//
// Coordinates are world units, 32 to a tile. Quad points, texture coordinates and envelope values are fixed point.
#pragma once

#include "base/tl/array.h"
#include "engine/graphics.h"
#include "game/client/ui.h"
#include "game/map_items.h"

#include <memory>

class CEditor;
class CEditorMap;
class CLayerGame;
class CLayerGroup;
class CLayerSpeedup;
class CLayerTele;
class IStorage;

// Rewrites one image or envelope index in place; see the remapping functions below.
using FIndexModifyFunction = void (*)(int *pIndex);

// An index equal to gs_ModifyIndexDeletedIndex becomes -1, a larger one moves down by one.
extern int gs_ModifyIndexDeletedIndex;
void ModifyIndexDeleted(int *pIndex);
// An index of 0 or more becomes gs_pSortedIndex[index]: old position to new.
extern const int *gs_pSortedIndex;
void ModifySortedIndex(int *pIndex);
// An index of 0 or more grows by gs_ModifyAddAmount, for appending a map.
extern int gs_ModifyAddAmount;
void ModifyAdd(int *pIndex);

class CEditorImage : public CImageInfo
{
public:
	static constexpr int NAME_SIZE = 128;

	explicit CEditorImage(CEditor *pEditor) : m_pEditor(pEditor) {}
	// Unloads the texture and frees the pixels.
	~CEditorImage();
	CEditorImage(const CEditorImage &) = delete;
	CEditorImage &operator=(const CEditorImage &) = delete;

	// Marks each cell of the image, seen as a 16 x 16 sheet, that is opaque throughout.
	void AnalyseTileFlags();
	// Takes the pixels of a picture from IGraphics::LoadPNG, widened to RGBA, in place of its own and makes their
	// texture. The picture is left empty. False, changing nothing, when the widened pixels can't be had.
	bool TakePicture(CImageInfo *pPicture);
	bool HasPixels() const { return m_pData != nullptr; }

	CEditor *m_pEditor;
	int m_TexID = IGraphics::NO_TEXTURE;
	bool m_External = false;
	char m_aName[NAME_SIZE] = "";
	unsigned char m_aTileFlags[TILESET_SIDE * TILESET_SIDE] = {};
};

class CEnvelope
{
public:
	static constexpr int NAME_SIZE = CMapItemEnvelope::NAME_SIZE;
	static constexpr int ALL_CHANNELS = 15;

	explicit CEnvelope(int Channels) : m_Channels(Channels) {}

	// Appends a linear point and keeps the points in order of time.
	void AddPoint(int Time, int v0, int v1, int v2, int v3);
	// A stable sort by time.
	void Resort();
	// The lowest and highest value, as floats, of the channels in the mask.
	void FindTopBottom(int ChannelMask);
	// Seconds; writes the four channels.
	void Eval(float Time, float *pResult) const;

	int m_Channels;
	array<CEnvPoint> m_Points;
	char m_aName[NAME_SIZE] = "";
	float m_Bottom = 0.0f;
	float m_Top = 0.0f;
};

// The base of every layer. The base itself does nothing and reports a size of 0 x 0.
class CLayer
{
public:
	explicit CLayer(CEditor *pEditor) : m_pEditor(pEditor) {}
	virtual ~CLayer() = default;
	CLayer(const CLayer &) = delete;
	CLayer &operator=(const CLayer &) = delete;

	// Feedback for a selection rectangle being dragged, in world units.
	virtual void BrushSelecting(CUIRect /*Rect*/) {}
	// Appends a new layer with what lies inside the rectangle to the brush; non-zero when something was grabbed.
	virtual int BrushGrab(CLayerGroup * /*pBrush*/, CUIRect /*Rect*/) { return 0; }
	virtual void FillSelection(bool /*Empty*/, CLayer * /*pBrush*/, CUIRect /*Rect*/) {}
	// Stamps the brush layer with its top-left corner at a world position.
	virtual void BrushDraw(CLayer * /*pBrush*/, float /*x*/, float /*y*/) {}
	// Adds the brush's objects at a world position.
	virtual void BrushPlace(CLayer * /*pBrush*/, float /*x*/, float /*y*/) {}
	virtual void BrushFlipX() {}
	virtual void BrushFlipY() {}
	// Radians.
	virtual void BrushRotate(float /*Amount*/) {}
	// In the current mapping.
	virtual void Render() {}
	// Draws and applies the layer's own rows in its popup; non-zero closes the popup.
	virtual int RenderProperties(CUIRect * /*pToolbox*/) { return 0; }
	virtual void ModifyImageIndex(FIndexModifyFunction /*pfnFunc*/) {}
	virtual void ModifyEnvelopeIndex(FIndexModifyFunction /*pfnFunc*/) {}
	// The extent of the content in world units.
	virtual void GetSize(float *pWidth, float *pHeight) const
	{
		*pWidth = 0.0f;
		*pHeight = 0.0f;
	}

	CEditor *m_pEditor;
	const char *m_pTypeName = "(invalid)";
	int m_Type = LAYERTYPE_NONE;
	int m_Flags = 0; // LAYERFLAG_DETAIL
	bool m_Readonly = false;
	bool m_Visible = true;
	bool m_SaveToMap = true;
};

class CLayerGroup
{
public:
	explicit CLayerGroup(CEditorMap *pMap) : m_pMap(pMap) {}

	// These three mark the map as modified.
	void AddLayer(std::unique_ptr<CLayer> pLayer);
	// Ignores an index outside the group.
	void DeleteLayer(int Index);
	// Returns b when both are valid and differ, else a.
	int SwapLayers(int a, int b);
	// For the brush: leaves the modified flag alone.
	void Clear();
	bool IsEmpty() const { return m_Layers.empty(); }

	// The largest width and height of the layers.
	void GetSize(float *pWidth, float *pHeight) const;
	// Adds the group's offset.
	void Convert(CUIRect *pRect) const;
	// The world rectangle that the group shows, x0, y0, x1, y1.
	void Mapping(float *pPoints) const;
	void MapScreen() const;
	void Render();

	void ModifyImageIndex(FIndexModifyFunction pfnFunc);
	void ModifyEnvelopeIndex(FIndexModifyFunction pfnFunc);

	CEditorMap *m_pMap;
	array<std::unique_ptr<CLayer>> m_Layers;
	int m_OffsetX = 0;
	int m_OffsetY = 0;
	int m_ParallaxX = CMapItemGroup::PARALLAX_WORLD;
	int m_ParallaxY = CMapItemGroup::PARALLAX_WORLD;
	int m_UseClipping = 0;
	int m_ClipX = 0;
	int m_ClipY = 0;
	int m_ClipW = 0;
	int m_ClipH = 0;
	const char *m_pName = "";
	bool m_GameGroup = false;
	bool m_Visible = true;
	bool m_SaveToMap = true;
};

class CEditorMap
{
public:
	explicit CEditorMap(CEditor *pEditor) : m_pEditor(pEditor) {}
	CEditorMap(const CEditorMap &) = delete;
	CEditorMap &operator=(const CEditorMap &) = delete;

	// Destroys everything and clears the modified flag.
	void Clean();
	// The map that the editor starts with: a sky and an empty 50 x 50 game layer.
	void CreateDefault(int EntitiesTexture);

	void MakeGameLayer(CLayer *pLayer);
	void MakeTeleLayer(CLayer *pLayer);
	void MakeSpeedupLayer(CLayer *pLayer);
	void MakeGameGroup(CLayerGroup *pGroup);

	// Each of these marks the map as modified.
	CLayerGroup *NewGroup();
	// Ignores an index outside the list. A special layer in the group is no longer the map's.
	void DeleteGroup(int Index);
	CEnvelope *NewEnvelope(int Channels);
	// Ignores an index outside the list; quads that used it lose their envelope.
	void DeleteEnvelope(int Index);
	// Appends; SortImages puts the image in its place. Returns its index.
	int AddImage(std::unique_ptr<CEditorImage> pImage);
	// Gives the image another picture and name; see CEditorImage::TakePicture.
	bool ReplaceImage(int Index, CImageInfo *pPicture, const char *pName);
	// An image without pixels stays external: embedding it would store nothing.
	bool SetImageExternal(int Index, bool External);
	void DeleteImage(int Index);

	void ModifyImageIndex(FIndexModifyFunction pfnFunc);
	void ModifyEnvelopeIndex(FIndexModifyFunction pfnFunc);

	// Sets a value of the map, which counts as modified only when the value is new.
	void Assign(int32_t *pValue, int32_t Value)
	{
		if(*pValue == Value)
			return;
		*pValue = Value;
		m_Modified = true;
	}

	// 1 when the file was written. A failure keeps the old file and the modified flag.
	int Save(IStorage *pStorage, const char *pFilename);
	// 1 when the file was read and accepted. Otherwise 0, and the map is as it was.
	int Load(IStorage *pStorage, const char *pFilename, int StorageType);
	// Takes over another map's images, envelopes and groups, its game group excepted, and leaves it empty. The other
	// map's tele and speed-up layers are dropped with its game layer, so the map never gets a second one.
	void TakeOverContent(CEditorMap *pOther);
	// Becomes the other map, special layers and modified flag included, and leaves it empty.
	void TakeOver(CEditorMap *pOther);

	CEditor *m_pEditor;
	bool m_Modified = false;
	array<std::unique_ptr<CLayerGroup>> m_Groups;
	array<std::unique_ptr<CEditorImage>> m_Images;
	array<std::unique_ptr<CEnvelope>> m_Envelopes;
	CLayerGame *m_pGameLayer = nullptr;
	CLayerTele *m_pTeleLayer = nullptr;
	CLayerSpeedup *m_pSpeedupLayer = nullptr;
	CLayerGroup *m_pGameGroup = nullptr;
};
