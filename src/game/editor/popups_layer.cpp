// The popup of the selected layer: "Delete layer" at the bottom, the layer's place in the map at the top, and below
// that the layer's own rows. The game layer can't be deleted, and the special layers stay in their group.
#include "game/editor/editor.h"

#include <memory>
#include <utility>

namespace
{
constexpr float BUTTON_HEIGHT = 12.0f;
constexpr float BUTTON_GAP = 10.0f;

// Moves the selected layer to the end of another group, or of its own, and selects it there.
void MoveSelectedLayer(CEditor *pEditor, CLayerGroup *pFrom, int ToGroup)
{
	CLayerGroup *pTo = pEditor->m_Map.m_Groups[ToGroup].get();
	std::unique_ptr<CLayer> pLayer = std::move(pFrom->m_Layers[pEditor->m_SelectedLayer]);
	pFrom->m_Layers.remove_index(pEditor->m_SelectedLayer);
	pTo->AddLayer(std::move(pLayer));
	pEditor->m_SelectedGroup = ToGroup;
	pEditor->m_SelectedLayer = pTo->m_Layers.size() - 1;
}

void DoLayerPlacement(CEditor *pEditor, CLayerGroup *pGroup, CLayer *pLayer, CUIRect *pView)
{
	enum
	{
		PROP_GROUP,
		PROP_ORDER,
		PROP_DETAIL,
		NUM_PROPS,
	};
	CEditorMap &Map = pEditor->m_Map;
	CProperty aProps[] = {
		{"Group", pEditor->m_SelectedGroup, PROPTYPE_INT_STEP, 0, Map.m_Groups.size() - 1},
		{"Order", pEditor->m_SelectedLayer, PROPTYPE_INT_STEP, 0, pGroup->m_Layers.size()},
		{"Detail", pLayer->m_Flags & LAYERFLAG_DETAIL, PROPTYPE_BOOL, 0, 1},
		{},
	};
	// The game, tele and speed-up layers are always drawn, and belong where the game layer is.
	if(pLayer == Map.m_pGameLayer || pLayer == Map.m_pTeleLayer || pLayer == Map.m_pSpeedupLayer)
	{
		aProps[PROP_GROUP].m_Type = PROPTYPE_NULL;
		aProps[PROP_DETAIL].m_Type = PROPTYPE_NULL;
	}

	static int s_aIDs[NUM_PROPS] = {};
	int Value = 0;
	switch(pEditor->DoProperties(pView, aProps, s_aIDs, &Value))
	{
	case PROP_GROUP:
		if(Map.m_Groups.has_index(Value))
			MoveSelectedLayer(pEditor, pGroup, Value);
		break;
	case PROP_ORDER: pEditor->m_SelectedLayer = pGroup->SwapLayers(pEditor->m_SelectedLayer, Value); break;
	case PROP_DETAIL:
	{
		const int Flags = Value ? pLayer->m_Flags | LAYERFLAG_DETAIL : pLayer->m_Flags & ~LAYERFLAG_DETAIL;
		if(Flags != pLayer->m_Flags)
		{
			pLayer->m_Flags = Flags;
			Map.m_Modified = true;
		}
		break;
	}
	}
}
} // namespace

int CEditor::PopupLayer(CEditor *pEditor, CUIRect View)
{
	CLayerGroup *pGroup = pEditor->GetSelectedGroup();
	CLayer *pLayer = pEditor->GetSelectedLayer(0);
	if(!pGroup || !pLayer)
		return 1;

	const CUIRect Button = View.CutBottom(BUTTON_HEIGHT);
	static int s_DeleteButton = 0;
	if(pLayer != pEditor->m_Map.m_pGameLayer &&
		pEditor->DoButton_Editor(&s_DeleteButton, "Delete layer", 0, &Button, 0, "Deletes the layer"))
	{
		// The map forgets it if it was its tele or speed-up layer.
		pGroup->DeleteLayer(pEditor->m_SelectedLayer);
		return 1;
	}
	View.CutBottom(BUTTON_GAP);

	// The layer may move, but stays the selected one.
	DoLayerPlacement(pEditor, pGroup, pLayer, &View);
	return pLayer->RenderProperties(&View);
}
