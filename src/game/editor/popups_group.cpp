// The popup of the selected group: its commands at the bottom, from the bottom up, and its properties at the top. The
// game group can't be deleted or moved about the world; it offers the special layers and a clean-up instead.
#include "game/editor/editor.h"
#include "game/editor/popup_buttons.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace
{
constexpr float BUTTON_GAP = 10.0f;
constexpr float SMALL_GAP = 5.0f;
constexpr int NEW_TILE_LAYER_SIDE = 50;
constexpr int POSITION_RANGE = 1000000;

// Whether a tile layer of the group other than the game layer has a tile at the cell.
bool HasTileBeside(const CLayerGroup &Group, const CLayer *pGameLayer, int x, int y)
{
	for(const auto &pLayer : Group.m_Layers)
	{
		if(pLayer.get() == pGameLayer || pLayer->m_Type != LAYERTYPE_TILES)
			continue;
		const auto *pTiles = static_cast<const CLayerTiles *>(pLayer.get());
		if(x < pTiles->m_Width && y < pTiles->m_Height && pTiles->m_pTiles[y * pTiles->m_Width + x].m_Index != TILE_AIR)
			return true;
	}
	return false;
}

// Empties the collision, death and unhookable cells of the game layer that no other layer of the group explains.
void CleanUpGameTiles(CEditorMap *pMap, const CLayerGroup &Group)
{
	CLayerGame *pGame = pMap->m_pGameLayer;
	if(!pGame)
		return;
	for(int y = 0; y < pGame->m_Height; y++)
	{
		for(int x = 0; x < pGame->m_Width; x++)
		{
			CTile *pTile = pGame->TileAt(x, y);
			if(pTile->m_Index == TILE_AIR || pTile->m_Index > TILE_NOHOOK || HasTileBeside(Group, pGame, x, y))
				continue;
			pTile->m_Index = TILE_AIR;
			pMap->m_Modified = true;
		}
	}
}

// Appends the layer to the selected group and selects it.
void AddSelectedLayer(CEditor *pEditor, CLayerGroup *pGroup, std::unique_ptr<CLayer> pLayer)
{
	pGroup->AddLayer(std::move(pLayer));
	pEditor->m_SelectedLayer = pGroup->m_Layers.size() - 1;
}

// The game group can't be deleted; it is cleaned up instead.
bool DoDeleteOrCleanUp(CEditor *pEditor, CLayerGroup *pGroup, CUIRect *pView)
{
	CEditorMap &Map = pEditor->m_Map;
	static int s_DeleteButton = 0;
	static int s_CleanUpButton = 0;
	if(!pGroup->m_GameGroup)
	{
		if(!DoBottomButton(pEditor, pView, 0.0f, &s_DeleteButton, "Delete group", "Delete group"))
			return false;
		Map.DeleteGroup(pEditor->m_SelectedGroup);
		pEditor->m_SelectedGroup = std::max(0, pEditor->m_SelectedGroup - 1);
		return true;
	}
	if(!DoBottomButton(pEditor, pView, 0.0f, &s_CleanUpButton, "Clean-up game tiles",
		   "Removes game tiles that aren't based on a layer"))
		return false;
	CleanUpGameTiles(&Map, *pGroup);
	return true;
}

// The tele or speed-up layer takes the game layer's size and becomes the map's own.
template<class TLayer>
void AddSpecialLayer(CEditor *pEditor, CLayerGroup *pGroup, void (CEditorMap::*pfnMake)(CLayer *))
{
	const CLayerGame *pGame = pEditor->m_Map.m_pGameLayer;
	auto pLayer = std::make_unique<TLayer>(pEditor, pGame->m_Width, pGame->m_Height);
	(pEditor->m_Map.*pfnMake)(pLayer.get());
	AddSelectedLayer(pEditor, pGroup, std::move(pLayer));
	pEditor->m_Brush.Clear();
}

// Offered in the game group while the map lacks them, and only with a game layer to take the size of.
bool DoSpecialLayerCommands(CEditor *pEditor, CLayerGroup *pGroup, CUIRect *pView)
{
	const CEditorMap &Map = pEditor->m_Map;
	if(!pGroup->m_GameGroup || !Map.m_pGameLayer)
		return false;
	static int s_TeleButton = 0;
	if(!Map.m_pTeleLayer &&
		DoBottomButton(pEditor, pView, BUTTON_GAP, &s_TeleButton, "Add Tele Layer", "Creates a new tele layer"))
	{
		AddSpecialLayer<CLayerTele>(pEditor, pGroup, &CEditorMap::MakeTeleLayer);
		return true;
	}
	static int s_SpeedupButton = 0;
	if(!Map.m_pSpeedupLayer &&
		DoBottomButton(
			pEditor, pView, BUTTON_GAP, &s_SpeedupButton, "Add Speedup Layer", "Creates a new speedup layer"))
	{
		AddSpecialLayer<CLayerSpeedup>(pEditor, pGroup, &CEditorMap::MakeSpeedupLayer);
		return true;
	}
	return false;
}

bool DoNewLayerCommands(CEditor *pEditor, CLayerGroup *pGroup, CUIRect *pView)
{
	static int s_QuadsButton = 0;
	if(DoBottomButton(pEditor, pView, BUTTON_GAP, &s_QuadsButton, "Add quads layer", "Creates a new quad layer"))
	{
		AddSelectedLayer(pEditor, pGroup, std::make_unique<CLayerQuads>(pEditor));
		return true;
	}
	static int s_TilesButton = 0;
	if(DoBottomButton(pEditor, pView, SMALL_GAP, &s_TilesButton, "Add tile layer", "Creates a new tile layer"))
	{
		AddSelectedLayer(
			pEditor, pGroup, std::make_unique<CLayerTiles>(pEditor, NEW_TILE_LAYER_SIDE, NEW_TILE_LAYER_SIDE));
		return true;
	}
	return false;
}

void DoGroupProperties(CEditor *pEditor, CLayerGroup *pGroup, CUIRect *pView)
{
	enum
	{
		PROP_ORDER,
		PROP_POS_X,
		PROP_POS_Y,
		PROP_PARA_X,
		PROP_PARA_Y,
		PROP_USE_CLIPPING,
		PROP_CLIP_X,
		PROP_CLIP_Y,
		PROP_CLIP_W,
		PROP_CLIP_H,
		NUM_PROPS,
	};
	CEditorMap &Map = pEditor->m_Map;
	CProperty aProps[] = {
		{"Order", pEditor->m_SelectedGroup, PROPTYPE_INT_STEP, 0, Map.m_Groups.size() - 1},
		{"Pos X", -pGroup->m_OffsetX, PROPTYPE_INT_SCROLL, -POSITION_RANGE, POSITION_RANGE},
		{"Pos Y", -pGroup->m_OffsetY, PROPTYPE_INT_SCROLL, -POSITION_RANGE, POSITION_RANGE},
		{"Para X", pGroup->m_ParallaxX, PROPTYPE_INT_SCROLL, -POSITION_RANGE, POSITION_RANGE},
		{"Para Y", pGroup->m_ParallaxY, PROPTYPE_INT_SCROLL, -POSITION_RANGE, POSITION_RANGE},
		{"Use Clipping", pGroup->m_UseClipping, PROPTYPE_BOOL, 0, 1},
		{"Clip X", pGroup->m_ClipX, PROPTYPE_INT_SCROLL, -POSITION_RANGE, POSITION_RANGE},
		{"Clip Y", pGroup->m_ClipY, PROPTYPE_INT_SCROLL, -POSITION_RANGE, POSITION_RANGE},
		{"Clip W", pGroup->m_ClipW, PROPTYPE_INT_SCROLL, -POSITION_RANGE, POSITION_RANGE},
		{"Clip H", pGroup->m_ClipH, PROPTYPE_INT_SCROLL, -POSITION_RANGE, POSITION_RANGE},
		{},
	};
	// The game group's place in the world is fixed: its list ends after the order.
	if(pGroup->m_GameGroup)
		aProps[PROP_POS_X] = {};

	static int s_aIDs[NUM_PROPS] = {};
	int Value = 0;
	switch(pEditor->DoProperties(pView, aProps, s_aIDs, &Value))
	{
	case PROP_ORDER:
		if(Map.m_Groups.has_index(Value) && Value != pEditor->m_SelectedGroup)
		{
			std::swap(Map.m_Groups[Value], Map.m_Groups[pEditor->m_SelectedGroup]);
			pEditor->m_SelectedGroup = Value;
			Map.m_Modified = true;
		}
		break;
	case PROP_POS_X: Map.Assign(&pGroup->m_OffsetX, -Value); break;
	case PROP_POS_Y: Map.Assign(&pGroup->m_OffsetY, -Value); break;
	case PROP_PARA_X: Map.Assign(&pGroup->m_ParallaxX, Value); break;
	case PROP_PARA_Y: Map.Assign(&pGroup->m_ParallaxY, Value); break;
	case PROP_USE_CLIPPING: Map.Assign(&pGroup->m_UseClipping, Value); break;
	case PROP_CLIP_X: Map.Assign(&pGroup->m_ClipX, Value); break;
	case PROP_CLIP_Y: Map.Assign(&pGroup->m_ClipY, Value); break;
	case PROP_CLIP_W: Map.Assign(&pGroup->m_ClipW, Value); break;
	case PROP_CLIP_H: Map.Assign(&pGroup->m_ClipH, Value); break;
	}
}
} // namespace

int CEditor::PopupGroup(CEditor *pEditor, CUIRect View)
{
	CLayerGroup *pGroup = pEditor->GetSelectedGroup();
	if(!pGroup)
		return 1;
	// The commands from the bottom up; the first that acts closes the popup.
	if(DoDeleteOrCleanUp(pEditor, pGroup, &View) || DoSpecialLayerCommands(pEditor, pGroup, &View) ||
		DoNewLayerCommands(pEditor, pGroup, &View))
		return 1;
	DoGroupProperties(pEditor, pGroup, &View);
	return 0;
}
