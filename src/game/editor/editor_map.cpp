/*
 * Keeps the edited map's ownership tree and the indexes and raw pointers that cross it consistent
 * through every change of structure. Groups hold their layers, and layers refer to images and
 * envelopes by list position, so removing or appending one sends a rewriting function through map,
 * group and layer. Those functions take their argument from the gs_ globals, which must be set
 * before the walk starts. The special layers and the game group are also known by plain pointers,
 * cleared before their target is destroyed. The same code computes which part of the world a group
 * shows, draws its layers, and turns the editor's selection indexes into objects or null.
 */
#include "game/editor/editor.h"

#include "base/log.h"
#include "base/str.h"

int gs_ModifyIndexDeletedIndex = -1;
const int *gs_pSortedIndex = nullptr;
int gs_ModifyAddAmount = 0;

// With 2 deleted, 2 becomes -1, 5 becomes 4, and 1 and -1 stay. The global must hold a real index
// by then: at its initial -1, every index of 0 or more would move down by one.
void ModifyIndexDeleted(int *pIndex)
{
	if(*pIndex == gs_ModifyIndexDeletedIndex)
		*pIndex = -1;
	else if(*pIndex > gs_ModifyIndexDeletedIndex)
		*pIndex = *pIndex - 1;
}

void ModifySortedIndex(int *pIndex)
{
	// -1 means no reference and must not be used as a subscript. The table needs an entry for each
	// index in use.
	if(*pIndex >= 0)
		*pIndex = gs_pSortedIndex[*pIndex];
}

void ModifyAdd(int *pIndex)
{
	if(*pIndex >= 0)
		*pIndex = *pIndex + gs_ModifyAddAmount;
}

// Red takes the highest byte: {1, 2, 3, 4} gives 0x01020304. Channels keep their low 8 bits, so
// 256 packs as 0 and -1 as 255.
int PackColor(const CColor &Color)
{
	// Unsigned, so that a red of 128 or more can be shifted into the top bit without signed
	// overflow.
	const auto Byte = [](int Channel) { return static_cast<uint32_t>(Channel) & 0xff; };
	return static_cast<int>(Byte(Color.r) << 24 | Byte(Color.g) << 16 | Byte(Color.b) << 8 | Byte(Color.a));
}

CColor UnpackColor(int Packed)
{
	// Shifting the unsigned value fills with zeros, so a negative Packed, which is any red of 128
	// or more, unpacks correctly.
	const auto Bits = static_cast<uint32_t>(Packed);
	return {static_cast<int32_t>(Bits >> 24 & 0xff), static_cast<int32_t>(Bits >> 16 & 0xff),
		static_cast<int32_t>(Bits >> 8 & 0xff), static_cast<int32_t>(Bits & 0xff)};
}

// A layer that is about to be destroyed stops being one of the map's special layers.
static void ForgetSpecialLayer(CEditorMap *pMap, const CLayer *pLayer)
{
	if(pLayer == pMap->m_pGameLayer)
		pMap->m_pGameLayer = nullptr;
	if(pLayer == pMap->m_pTeleLayer)
		pMap->m_pTeleLayer = nullptr;
	if(pLayer == pMap->m_pSpeedupLayer)
		pMap->m_pSpeedupLayer = nullptr;
}

// Takes ownership without registering the layer as special; the Make...Layer methods do that. The
// layer object does not move, so a plain pointer taken before the call stays valid.
void CLayerGroup::AddLayer(std::unique_ptr<CLayer> pLayer)
{
	m_pMap->m_Modified = true;
	m_Layers.add(std::move(pLayer));
}

void CLayerGroup::DeleteLayer(int Index)
{
	if(!m_Layers.has_index(Index))
		return;
	// Must come before the removal, which destroys the layer and would leave the map's pointer
	// dangling.
	ForgetSpecialLayer(m_pMap, m_Layers[Index].get());
	m_Layers.remove_index(Index);
	m_pMap->m_Modified = true;
}

// The result is the position where the layer from a ends up, so a caller can let its selection
// follow. Only the owning pointers change places, so special-layer pointers stay correct.
int CLayerGroup::SwapLayers(int a, int b)
{
	if(!m_Layers.has_index(a) || !m_Layers.has_index(b) || a == b)
		return a;
	std::swap(m_Layers[a], m_Layers[b]);
	m_pMap->m_Modified = true;
	return b;
}

void CLayerGroup::Clear()
{
	for(const std::unique_ptr<CLayer> &pLayer : m_Layers)
		ForgetSpecialLayer(m_pMap, pLayer.get());
	m_Layers.clear();
}

// Width and height are maximised separately: layers of 100 x 20 and 50 x 80 give 100 x 80. An
// empty group gives 0 x 0.
void CLayerGroup::GetSize(float *pWidth, float *pHeight) const
{
	*pWidth = 0.0f;
	*pHeight = 0.0f;
	for(const std::unique_ptr<CLayer> &pLayer : m_Layers)
	{
		float Width, Height;
		pLayer->GetSize(&Width, &Height);
		*pWidth = std::max(*pWidth, Width);
		*pHeight = std::max(*pHeight, Height);
	}
}

void CLayerGroup::Convert(CUIRect *pRect) const
{
	pRect->x += static_cast<float>(m_OffsetX);
	pRect->y += static_cast<float>(m_OffsetY);
}

// The render tools' view of the group around the editor's world offset, moved by the editor offset.
static void EditorMapping(const CEditor *pEditor, vec2 Parallax, vec2 Offset, float *pPoints)
{
	const CView View = CRenderTools::MapscreenToWorld(vec2(pEditor->m_WorldOffsetX, pEditor->m_WorldOffsetY), Parallax,
		Offset, pEditor->Graphics()->ScreenAspect(), pEditor->m_WorldZoom);
	// Added after the projection, so neither parallax nor zoom scales the editor offset: it shifts
	// every group by the same world distance.
	pPoints[0] = View.m_Left + pEditor->m_EditorOffsetX;
	pPoints[1] = View.m_Top + pEditor->m_EditorOffsetY;
	pPoints[2] = View.m_Right + pEditor->m_EditorOffsetX;
	pPoints[3] = View.m_Bottom + pEditor->m_EditorOffsetY;
}

void CLayerGroup::Mapping(float *pPoints) const
{
	// Turns the stored integers into factors: PARALLAX_WORLD becomes 1.0, and 0 stays 0.
	const vec2 Parallax = vec2(m_ParallaxX, m_ParallaxY) / static_cast<float>(CMapItemGroup::PARALLAX_WORLD);
	EditorMapping(m_pMap->m_pEditor, Parallax, vec2(m_OffsetX, m_OffsetY), pPoints);
}

void CLayerGroup::MapScreen() const
{
	float aPoints[4];
	Mapping(aPoints);
	m_pMap->m_pEditor->Graphics()->MapScreen(aPoints[0], aPoints[1], aPoints[2], aPoints[3]);
}

void CLayerGroup::Render()
{
	CEditor *pEditor = m_pMap->m_pEditor;
	IGraphics *pGraphics = pEditor->Graphics();
	MapScreen();

	if(m_UseClipping)
	{
		// The clip rectangle lies in the game group's world; a map without one clips in the plain world.
		float aWorld[4];
		if(m_pMap->m_pGameGroup)
			m_pMap->m_pGameGroup->Mapping(aWorld);
		else
			EditorMapping(pEditor, vec2(1.0f, 1.0f), vec2(0.0f, 0.0f), aWorld);
		// Clip values go from world units to pixels. With a view from x = 1000 to 2600 on a screen
		// 800 wide, a clip at 1400 of width 400 starts at pixel (1400 - 1000) / 1600 * 800 = 200
		// and is 200 wide.
		const float ScreenWidth = static_cast<float>(pGraphics->m_ScreenWidth);
		const float ScreenHeight = static_cast<float>(pGraphics->m_ScreenHeight);
		const float WorldWidth = aWorld[2] - aWorld[0];
		const float WorldHeight = aWorld[3] - aWorld[1];
		pGraphics->ClipEnable(truncate_to_int((m_ClipX - aWorld[0]) / WorldWidth * ScreenWidth),
			truncate_to_int((m_ClipY - aWorld[1]) / WorldHeight * ScreenHeight),
			truncate_to_int(m_ClipW / WorldWidth * ScreenWidth), truncate_to_int(m_ClipH / WorldHeight * ScreenHeight));
	}

	// The view draws the game layer itself.
	for(const std::unique_ptr<CLayer> &pLayer : m_Layers)
	{
		const bool Shown = !(pLayer->m_Flags & LAYERFLAG_DETAIL) || pEditor->m_ShowDetail;
		if(pLayer->m_Visible && Shown && pLayer.get() != m_pMap->m_pGameLayer)
			pLayer->Render();
	}

	// Runs for unclipped groups too, so no clip rectangle carries over into what is drawn next.
	pGraphics->ClipDisable();
}

void CLayerGroup::ModifyImageIndex(FIndexModifyFunction pfnFunc)
{
	for(const std::unique_ptr<CLayer> &pLayer : m_Layers)
		pLayer->ModifyImageIndex(pfnFunc);
}

void CLayerGroup::ModifyEnvelopeIndex(FIndexModifyFunction pfnFunc)
{
	for(const std::unique_ptr<CLayer> &pLayer : m_Layers)
		pLayer->ModifyEnvelopeIndex(pfnFunc);
}

// The plain pointers are reset along with the lists because their targets have just been
// destroyed.
void CEditorMap::Clean()
{
	m_Groups.clear();
	m_Envelopes.clear();
	m_Images.clear();
	m_pGameLayer = nullptr;
	m_pTeleLayer = nullptr;
	m_pSpeedupLayer = nullptr;
	m_pGameGroup = nullptr;
	m_Modified = false;
}

// Adds to whatever the map holds, without cleaning it first, and leaves the map marked as
// modified.
void CEditorMap::CreateDefault(int EntitiesTexture)
{
	// The sky: a vertical gradient that does not move with the view.
	constexpr CColor SKY_TOP = {94, 132, 174, 255};
	constexpr CColor SKY_BOTTOM = {204, 232, 255, 255};
	constexpr int32_t SKY_HALF_WIDTH = 800000;
	constexpr int32_t SKY_HALF_HEIGHT = 600000;
	constexpr int GAME_LAYER_SIDE = 50;

	m_Modified = true;

	CLayerGroup *pBackground = NewGroup();
	pBackground->m_ParallaxX = 0;
	pBackground->m_ParallaxY = 0;
	auto pSky = std::make_unique<CLayerQuads>(m_pEditor);
	CQuad *pQuad = pSky->NewQuad();
	pQuad->m_aPoints[CQuad::TOP_LEFT] = {-SKY_HALF_WIDTH, -SKY_HALF_HEIGHT};
	pQuad->m_aPoints[CQuad::TOP_RIGHT] = {SKY_HALF_WIDTH, -SKY_HALF_HEIGHT};
	pQuad->m_aPoints[CQuad::BOTTOM_LEFT] = {-SKY_HALF_WIDTH, SKY_HALF_HEIGHT};
	pQuad->m_aPoints[CQuad::BOTTOM_RIGHT] = {SKY_HALF_WIDTH, SKY_HALF_HEIGHT};
	pQuad->m_aColors[CQuad::TOP_LEFT] = pQuad->m_aColors[CQuad::TOP_RIGHT] = SKY_TOP;
	pQuad->m_aColors[CQuad::BOTTOM_LEFT] = pQuad->m_aColors[CQuad::BOTTOM_RIGHT] = SKY_BOTTOM;
	pBackground->AddLayer(std::move(pSky));

	CLayerGroup *pGameGroup = NewGroup();
	MakeGameGroup(pGameGroup);
	auto pGameLayer = std::make_unique<CLayerGame>(m_pEditor, GAME_LAYER_SIDE, GAME_LAYER_SIDE);
	// The pointer is registered before the move below, after which pGameLayer is null. The texture
	// is set afterwards because MakeGameLayer assigns the shared entities texture, which the
	// argument replaces.
	MakeGameLayer(pGameLayer.get());
	pGameLayer->m_TexID = EntitiesTexture;
	pGameGroup->AddLayer(std::move(pGameLayer));
}

// Each of the special layers is drawn with the entities.
static void MakeSpecial(CEditor *pEditor, CLayer *pLayer)
{
	// Checked first, since the cast below is valid only for a tile layer.
	dbg_assert(pLayer->m_Type == LAYERTYPE_TILES, "a special layer must be a tile layer");
	pLayer->m_pEditor = pEditor;
	static_cast<CLayerTiles *>(pLayer)->m_TexID = CEditor::ms_EntitiesTexture;
}

// Records the layer without owning it: a group must hold it. The flag is asserted before the
// downcast that relies on it.
void CEditorMap::MakeGameLayer(CLayer *pLayer)
{
	MakeSpecial(m_pEditor, pLayer);
	dbg_assert(static_cast<CLayerTiles *>(pLayer)->m_Game, "not a game layer");
	m_pGameLayer = static_cast<CLayerGame *>(pLayer);
}

void CEditorMap::MakeTeleLayer(CLayer *pLayer)
{
	MakeSpecial(m_pEditor, pLayer);
	dbg_assert(static_cast<CLayerTiles *>(pLayer)->m_Tele, "not a tele layer");
	m_pTeleLayer = static_cast<CLayerTele *>(pLayer);
}

void CEditorMap::MakeSpeedupLayer(CLayer *pLayer)
{
	MakeSpecial(m_pEditor, pLayer);
	dbg_assert(static_cast<CLayerTiles *>(pLayer)->m_Speedup, "not a speed-up layer");
	m_pSpeedupLayer = static_cast<CLayerSpeedup *>(pLayer);
}

void CEditorMap::MakeGameGroup(CLayerGroup *pGroup)
{
	pGroup->m_GameGroup = true;
	pGroup->m_pName = "Game";
	m_pGameGroup = pGroup;
}

CLayerGroup *CEditorMap::NewGroup()
{
	m_Modified = true;
	// Groups are held by pointer, so the returned address survives later additions and lasts until
	// the group is deleted.
	return m_Groups[m_Groups.add(std::make_unique<CLayerGroup>(this))].get();
}

void CEditorMap::DeleteGroup(int Index)
{
	if(!m_Groups.has_index(Index))
		return;
	// Emptying the group first lets each layer drop out of the map's special pointers; destroying
	// the group directly would skip that.
	m_Groups[Index]->Clear();
	if(m_Groups[Index].get() == m_pGameGroup)
		m_pGameGroup = nullptr;
	m_Groups.remove_index(Index);
	m_Modified = true;
}

CEnvelope *CEditorMap::NewEnvelope(int Channels)
{
	m_Modified = true;
	return m_Envelopes[m_Envelopes.add(std::make_unique<CEnvelope>(Channels))].get();
}

void CEditorMap::DeleteEnvelope(int Index)
{
	if(!m_Envelopes.has_index(Index))
		return;
	m_Modified = true;
	// Set before the walk, which reads it for each index. Deleting envelope 1 turns references to
	// 1 into -1 and references to 3 into 2.
	gs_ModifyIndexDeletedIndex = Index;
	ModifyEnvelopeIndex(ModifyIndexDeleted);
	m_Envelopes.remove_index(Index);
}

int CEditorMap::AddImage(std::unique_ptr<CEditorImage> pImage)
{
	m_Modified = true;
	return m_Images.add(std::move(pImage));
}

// The image keeps its position, so layers that use it show the new picture without any index being
// rewritten. The name changes only once the picture has been taken.
bool CEditorMap::ReplaceImage(int Index, CImageInfo *pPicture, const char *pName)
{
	if(!m_Images.has_index(Index) || !m_Images[Index]->TakePicture(pPicture))
		return false;
	str_copy(m_Images[Index]->m_aName, pName);
	m_Modified = true;
	return true;
}

bool CEditorMap::SetImageExternal(int Index, bool External)
{
	if(!m_Images.has_index(Index) || (!External && !m_Images[Index]->HasPixels()))
		return false;
	m_Images[Index]->m_External = External;
	m_Modified = true;
	return true;
}

void CEditorMap::DeleteImage(int Index)
{
	if(!m_Images.has_index(Index))
		return;
	m_Images.remove_index(Index);
	// The list has already closed the gap, so layer indexes are out of step with it until the walk
	// below has finished.
	gs_ModifyIndexDeletedIndex = Index;
	m_Modified = true;
	ModifyImageIndex(ModifyIndexDeleted);
}

void CEditorMap::ModifyImageIndex(FIndexModifyFunction pfnFunc)
{
	for(const std::unique_ptr<CLayerGroup> &pGroup : m_Groups)
		pGroup->ModifyImageIndex(pfnFunc);
}

void CEditorMap::ModifyEnvelopeIndex(FIndexModifyFunction pfnFunc)
{
	for(const std::unique_ptr<CLayerGroup> &pGroup : m_Groups)
		pGroup->ModifyEnvelopeIndex(pfnFunc);
}

void CEditorMap::TakeOver(CEditorMap *pOther)
{
	// Comes first because it also resets the flag and pointers that are filled in next. The other
	// map must be a different object, or its content would be lost here.
	Clean();
	m_Modified = pOther->m_Modified;
	m_Groups = std::move(pOther->m_Groups);
	m_Images = std::move(pOther->m_Images);
	m_Envelopes = std::move(pOther->m_Envelopes);
	m_pGameLayer = std::exchange(pOther->m_pGameLayer, nullptr);
	m_pTeleLayer = std::exchange(pOther->m_pTeleLayer, nullptr);
	m_pSpeedupLayer = std::exchange(pOther->m_pSpeedupLayer, nullptr);
	m_pGameGroup = std::exchange(pOther->m_pGameGroup, nullptr);
	// Groups still point back at their former map, and would mark that one as modified and forget
	// special layers there.
	for(const std::unique_ptr<CLayerGroup> &pGroup : m_Groups)
		pGroup->m_pMap = this;
	pOther->Clean();
}

void CEditorMap::TakeOverContent(CEditorMap *pOther)
{
	// The sizes must be read before anything is appended. With 3 images here, an incoming index 0
	// becomes 3, 2 becomes 5 and -1 stays. Images and envelopes share one global, so each walk has
	// to finish before the next amount is set.
	gs_ModifyAddAmount = m_Images.size();
	pOther->ModifyImageIndex(ModifyAdd);
	gs_ModifyAddAmount = m_Envelopes.size();
	pOther->ModifyEnvelopeIndex(ModifyAdd);

	for(std::unique_ptr<CEditorImage> &pImage : pOther->m_Images)
		m_Images.add(std::move(pImage));
	for(std::unique_ptr<CEnvelope> &pEnvelope : pOther->m_Envelopes)
		m_Envelopes.add(std::move(pEnvelope));

	// The race layers belong with the game layer, which stays behind. A map may hold more than one of each, of which
	// the game takes the last: none of them comes along, or it would take the place of this map's own.
	for(std::unique_ptr<CLayerGroup> &pGroup : pOther->m_Groups)
	{
		// Runs backwards because a deletion moves the later layers down, and a forward loop would
		// skip one.
		for(int i = pGroup->m_Layers.size() - 1; i >= 0; i--)
		{
			const CLayer *pLayer = pGroup->m_Layers[i].get();
			if(pLayer->m_Type == LAYERTYPE_TILES && static_cast<const CLayerTiles *>(pLayer)->IsSpecial())
				pGroup->DeleteLayer(i);
		}
		// The game group stays with the other map, and its remaining ordinary layers are destroyed
		// with it by the final Clean.
		if(pGroup.get() == pOther->m_pGameGroup)
			continue;
		// Changed only after the deletions above, which have to clear the special pointers of the
		// other map, not of this one. Moved groups leave null entries there until Clean.
		pGroup->m_pMap = this;
		m_Groups.add(std::move(pGroup));
	}
	m_Modified = true;
	pOther->Clean();
}

CLayerGroup *CEditor::GetSelectedGroup()
{
	return m_Map.m_Groups.has_index(m_SelectedGroup) ? m_Map.m_Groups[m_SelectedGroup].get() : nullptr;
}

// One layer is selected at a time, so the index has no meaning yet.
CLayer *CEditor::GetSelectedLayer(int /*Index*/)
{
	// A selection index can outlive what it named, so both levels are checked on each call and
	// callers must expect null.
	const CLayerGroup *pGroup = GetSelectedGroup();
	if(!pGroup || !pGroup->m_Layers.has_index(m_SelectedLayer))
		return nullptr;
	return pGroup->m_Layers[m_SelectedLayer].get();
}

CLayer *CEditor::GetSelectedLayerType(int Index, int Type)
{
	CLayer *pLayer = GetSelectedLayer(Index);
	return pLayer && pLayer->m_Type == Type ? pLayer : nullptr;
}

CQuad *CEditor::GetSelectedQuad()
{
	// The type check is what makes the cast valid; it also accepts null.
	auto *pLayer = static_cast<CLayerQuads *>(GetSelectedLayerType(0, LAYERTYPE_QUADS));
	if(!pLayer || !pLayer->m_Quads.has_index(m_SelectedQuad))
		return nullptr;
	// Points into the layer's own list, so it should not be kept while quads are added or removed.
	return &pLayer->m_Quads[m_SelectedQuad];
}
