// The layers panel: the groups with their layers, where the layer to edit is chosen, visibility and saving are toggled,
// and the group and layer popups are opened.
#include "base/str.h"
#include "game/editor/editor.h"
#include "game/editor/panel_rows.h"

namespace
{
constexpr float ROW_HEIGHT = 12.0f;
constexpr float ROW_GAP = 2.0f; // below every group and layer row
constexpr float GROUP_GAP = 5.0f; // below the last layer of a group
constexpr float TOGGLE_WIDTH = 12.0f;
constexpr float LAYER_INDENT = 12.0f;
constexpr float LAYER_TOGGLE_WIDTH = 15.0f;

constexpr int BUTTON_CONTEXT = 1; // the button offers a context menu

constexpr float GROUP_POPUP_WIDTH = 120.0f;
constexpr float GROUP_POPUP_HEIGHT = 200.0f;
constexpr float LAYER_POPUP_WIDTH = 120.0f;
constexpr float LAYER_POPUP_HEIGHT = 220.0f;

int s_GroupPopupID = 0;
int s_LayerPopupID = 0;

float ContentHeight(const CEditorMap &Map)
{
	float Height = ROW_HEIGHT; // "Add group"
	for(const auto &pGroup : Map.m_Groups)
		Height += ROW_HEIGHT + ROW_GAP + pGroup->m_Layers.size() * (ROW_HEIGHT + ROW_GAP) + GROUP_GAP;
	return Height;
}

// The tooltips of a row's two toggles: its visibility, and whether it is saved.
struct CToggleTips
{
	const char *m_pVisible;
	const char *m_pSave;
};
constexpr CToggleTips GROUP_TIPS = {"Toggle group visibility", "Enable/disable group for saving"};
constexpr CToggleTips LAYER_TIPS = {"Toggle layer visibility", "Enable/disable layer for saving"};

// The toggles at the two ends of a group's or a layer's row. What is always saved stays so.
template<class T>
void DoToggles(
	CEditor *pEditor, T *pItem, const CUIRect &Visible, const CUIRect &Save, bool AlwaysSaved, const CToggleTips &Tips)
{
	if(pEditor->DoButton_Ex(&pItem->m_Visible, pItem->m_Visible ? "V" : "H", 0, &Visible, 0, Tips.m_pVisible, CORNER_L))
		pItem->m_Visible = !pItem->m_Visible;
	if(pEditor->DoButton_Ex(&pItem->m_SaveToMap, "S", pItem->m_SaveToMap, &Save, 0, Tips.m_pSave, CORNER_R) &&
		!AlwaysSaved)
	{
		pItem->m_SaveToMap = !pItem->m_SaveToMap;
		pEditor->m_Map.m_Modified = true;
	}
}

void DoGroupRow(CEditor *pEditor, CPanelRows *pRows, int GroupIndex)
{
	CLayerGroup *pGroup = pEditor->m_Map.m_Groups[GroupIndex].get();
	CUIRect Row;
	const bool Shown = pRows->Next(ROW_HEIGHT, &Row);
	pRows->Gap(ROW_GAP);
	if(!Shown)
		return;

	const CUIRect Visible = Row.CutLeft(TOGGLE_WIDTH);
	const CUIRect Save = Row.CutRight(TOGGLE_WIDTH);
	// The game group is always saved.
	DoToggles(pEditor, pGroup, Visible, Save, pGroup->m_GameGroup, GROUP_TIPS);

	char aLabel[64];
	str_format(aLabel, sizeof(aLabel), "#%d %s", GroupIndex, pGroup->m_pName);
	// This look cuts a label that is too long for the row, as a narrow toolbox makes them.
	const int Click = pEditor->DoButton_Editor(pGroup, aLabel, GroupIndex == pEditor->m_SelectedGroup, &Row,
		BUTTON_CONTEXT, "Select group. Right click for properties.");
	if(!Click)
		return;
	pEditor->m_SelectedGroup = GroupIndex;
	pEditor->m_SelectedLayer = 0;
	if(Click == CUI::CLICK_RIGHT)
		pEditor->UiInvokePopupMenu(&s_GroupPopupID, 0, pEditor->UI()->MouseX(), pEditor->UI()->MouseY(),
			GROUP_POPUP_WIDTH, GROUP_POPUP_HEIGHT, CEditor::PopupGroup);
}

void DoLayerRow(CEditor *pEditor, CPanelRows *pRows, int GroupIndex, int LayerIndex)
{
	CEditorMap &Map = pEditor->m_Map;
	CLayer *pLayer = Map.m_Groups[GroupIndex]->m_Layers[LayerIndex].get();
	CUIRect Row;
	const bool Shown = pRows->Next(ROW_HEIGHT, &Row);
	pRows->Gap(ROW_GAP);
	if(!Shown)
		return;

	Row.CutLeft(LAYER_INDENT);
	const CUIRect Visible = Row.CutLeft(LAYER_TOGGLE_WIDTH);
	const CUIRect Save = Row.CutRight(TOGGLE_WIDTH);
	// The game layer is always saved.
	DoToggles(pEditor, pLayer, Visible, Save, pLayer == Map.m_pGameLayer, LAYER_TIPS);

	char aLabel[64];
	str_format(aLabel, sizeof(aLabel), "#%d %s ", LayerIndex, pLayer->m_pTypeName);
	const bool Selected = GroupIndex == pEditor->m_SelectedGroup && LayerIndex == pEditor->m_SelectedLayer;
	const int Click = pEditor->DoButton_Editor(
		pLayer, aLabel, Selected, &Row, BUTTON_CONTEXT, "Select layer. Right click for properties.");
	if(!Click)
		return;
	// A brush of plain tiles would paint nothing sensible into these.
	if(pLayer == Map.m_pTeleLayer || pLayer == Map.m_pSpeedupLayer)
		pEditor->m_Brush.Clear();
	pEditor->m_SelectedGroup = GroupIndex;
	pEditor->m_SelectedLayer = LayerIndex;
	if(Click == CUI::CLICK_RIGHT)
		pEditor->UiInvokePopupMenu(&s_LayerPopupID, 0, pEditor->UI()->MouseX(), pEditor->UI()->MouseY(),
			LAYER_POPUP_WIDTH, LAYER_POPUP_HEIGHT, CEditor::PopupLayer);
}
} // namespace

void CEditor::RenderLayers(CUIRect ToolBox, CUIRect /*ToolBar*/, CUIRect /*View*/)
{
	if(!m_GuiActive)
		return;

	static int s_ScrollBar = 0;
	static float s_ScrollValue = 0.0f;
	CPanelRows Rows(this, &s_ScrollBar, &s_ScrollValue, ToolBox, ContentHeight(m_Map));
	for(int g = 0; g < m_Map.m_Groups.size(); g++)
	{
		DoGroupRow(this, &Rows, g);
		for(int l = 0; l < m_Map.m_Groups[g]->m_Layers.size(); l++)
			DoLayerRow(this, &Rows, g, l);
		Rows.Gap(GROUP_GAP);
	}

	static int s_AddGroupButton = 0;
	CUIRect Button;
	if(Rows.Next(ROW_HEIGHT, &Button) &&
		DoButton_Editor(&s_AddGroupButton, "Add group", 0, &Button, 0, "Adds a new group"))
	{
		m_Map.NewGroup();
		m_Map.m_Modified = true;
		m_SelectedGroup = m_Map.m_Groups.size() - 1;
	}
}
