#include "game/editor/editor.h"

static constexpr float BUTTON_HEIGHT = 12.0f;

static bool GroupHoldsLayer(const CLayerGroup *pGroup, const CLayer *pLayer)
{
	return pGroup && std::ranges::any_of(pGroup->m_Layers, [&](const auto &pOther) { return pOther.get() == pLayer; });
}

// Every game tile under a tile of this layer becomes the chosen kind.
static void ConstructGameTiles(const CLayerTiles *pFrom, CLayerTiles *pGame, int Kind)
{
	for(int y = 0; y < std::min(pFrom->m_Height, pGame->m_Height); y++)
	{
		for(int x = 0; x < std::min(pFrom->m_Width, pGame->m_Width); x++)
		{
			if(pFrom->m_pTiles[y * pFrom->m_Width + x].m_Index != TILE_AIR)
				pGame->TileAt(x, y)->m_Index = static_cast<uint8_t>(Kind);
		}
	}
}

// The button of a plain layer in the game group, which asks for a kind of game tile. True once the game tiles are made.
static bool DoGameTilesButton(CEditor *pEditor, CLayerTiles *pLayer, const CUIRect &Button)
{
	CEditorMap &Map = pEditor->m_Map;
	if(!Map.m_pGameLayer || pLayer->IsSpecial() || !GroupHoldsLayer(Map.m_pGameGroup, pLayer))
		return false;
	static int s_GameTilesButton = 0;
	if(pEditor->DoButton_Editor(
		   &s_GameTilesButton, "Game tiles", 0, &Button, 0, "Constructs game tiles from this layer"))
		PopupSelectGametileOpInvoke(pEditor, pEditor->UI()->MouseX(), pEditor->UI()->MouseY());
	const int Kind = PopupSelectGameTileOpResult();
	if(Kind < 0)
		return false;
	ConstructGameTiles(pLayer, Map.m_pGameLayer, Kind);
	Map.m_Modified = true;
	return true;
}

// A negative index, or a map without images, leaves the layer without one.
static void ChooseImage(CLayerTiles *pLayer, int NumImages, int NewValue)
{
	if(NewValue < 0 || NumImages == 0)
	{
		pLayer->m_Image = -1;
		pLayer->m_TexID = IGraphics::NO_TEXTURE;
	}
	else
		pLayer->m_Image = NewValue % NumImages;
}

int CLayerTiles::RenderProperties(CUIRect *pToolBox)
{
	CEditorMap &Map = m_pEditor->m_Map;
	CUIRect Button;
	pToolBox->HSplitBottom(BUTTON_HEIGHT, pToolBox, &Button);
	if(DoGameTilesButton(m_pEditor, this, Button))
		return 1;

	enum
	{
		PROP_WIDTH = 0,
		PROP_HEIGHT,
		PROP_SHIFT,
		PROP_IMAGE,
		PROP_COLOR,
		NUM_PROPS,
	};
	constexpr int MAX_SIDE = 1000000000;
	CProperty aProps[] = {
		{"Width", m_Width, PROPTYPE_INT_SCROLL, 1, MAX_SIDE},
		{"Height", m_Height, PROPTYPE_INT_SCROLL, 1, MAX_SIDE},
		{"Shift", 0, PROPTYPE_SHIFT, 0, 0},
		{"Image", m_Image, PROPTYPE_IMAGE, 0, 0},
		{"Color", PackColor(m_Color), PROPTYPE_COLOR, 0, 0},
		{nullptr, 0, 0, 0, 0},
	};
	// The special layers are drawn with the entities, in their own colours.
	if(IsSpecial())
		aProps[PROP_IMAGE].m_pName = nullptr;

	static int s_aIds[NUM_PROPS] = {0};
	int NewValue = 0;
	const int Prop = m_pEditor->DoProperties(pToolBox, aProps, s_aIds, &NewValue);
	if(Prop != -1)
		Map.m_Modified = true;

	// Deliberate: the rows go down to 1, but resize only above it.
	if(Prop == PROP_WIDTH && NewValue > 1)
		Resize(NewValue, m_Height);
	else if(Prop == PROP_HEIGHT && NewValue > 1)
		Resize(m_Width, NewValue);
	else if(Prop == PROP_SHIFT)
		Shift(NewValue);
	else if(Prop == PROP_IMAGE)
		ChooseImage(this, Map.m_Images.size(), NewValue);
	else if(Prop == PROP_COLOR)
		m_Color = UnpackColor(NewValue);
	return 0;
}

int CLayerGame::RenderProperties(CUIRect *pToolBox)
{
	const int Result = CLayerTiles::RenderProperties(pToolBox);
	m_Image = -1;
	return Result;
}
