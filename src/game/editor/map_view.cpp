// The map view, the middle of the editor screen in layers mode: the map drawn through its groups' mappings, or the
// tileset picker while space is held; the brush, grabbed from the layer being edited by dragging, stamped, placed or
// filled with and shown under the mouse; panning; the handles of the quads being edited; the selected group's clip
// rectangle and the proof borders.
#include "game/editor/editor.h"

#include "base/color.h"
#include "base/math.h"
#include "engine/console.h"
#include "engine/input.h"
#include "engine/keys.h"

#include <iterator>

namespace
{
// What a press in the view began. It lasts until the left button is up.
enum
{
	OP_NONE = 0,
	OP_BRUSH_GRAB,
	OP_BRUSH_DRAW,
	OP_BRUSH_FILL,
	OP_PAN_WORLD,
	OP_PAN_EDITOR,
};

constexpr float TILE_SIZE = 32.0f;
constexpr float PICKER_SIZE = TILESET_SIDE * TILE_SIZE; // the picker's world units, shown across the whole view
constexpr int MAX_TILE_INFO_ZOOM = 300; // further out the tile numbers would cover the tiles
constexpr int BORDER_TILE = 1;
constexpr int BORDER_WIDTH = 2;

// The proof borders: what a player sees at every aspect ratio from 1:1 to 16:9, and two common ones.
constexpr int PROOF_STEPS = 20;
constexpr float PROOF_ASPECT_RANGE = 0.7777778f;
constexpr float ASPECT_4_3 = 1.3333334f;
constexpr float ASPECT_16_10 = 1.6f;

constexpr vec4 RED = {1.0f, 0.0f, 0.0f, 1.0f};
constexpr vec4 GREEN = {0.0f, 1.0f, 0.0f, 1.0f};

int s_Operation = OP_NONE;
vec2 s_DragStart; // world units
// The view's widget id.
const void *const s_pEditorID = &s_pEditorID;

// Four lines around the box, inside an open batch of lines.
void DrawBoxLines(IGraphics *pGraphics, const CView &Box)
{
	const IGraphics::CLineItem aLines[] = {
		{Box.m_Left, Box.m_Top, Box.m_Right, Box.m_Top},
		{Box.m_Right, Box.m_Top, Box.m_Right, Box.m_Bottom},
		{Box.m_Right, Box.m_Bottom, Box.m_Left, Box.m_Bottom},
		{Box.m_Left, Box.m_Bottom, Box.m_Left, Box.m_Top},
	};
	pGraphics->LinesDraw(aLines, std::size(aLines));
}

void DrawBox(IGraphics *pGraphics, const CView &Box, const vec4 &Color)
{
	pGraphics->TextureSet(IGraphics::NO_TEXTURE);
	pGraphics->LinesBegin();
	pGraphics->SetColor(Color.r, Color.g, Color.b, Color.a);
	DrawBoxLines(pGraphics, Box);
	pGraphics->LinesEnd();
}

// One frame of the view.
class CMapView
{
public:
	CMapView(CEditor *pEditor, const CUIRect &View) : m_pEditor(pEditor), m_View(View) {}

	void Run();

private:
	IGraphics *Graphics() const { return m_pEditor->Graphics(); }
	IInput *Input() const { return m_pEditor->Input(); }
	CUI *UI() const { return m_pEditor->UI(); }
	CLayerGroup &Brush() const { return m_pEditor->m_Brush; }

	void DrawMap();
	void DrawTilesetPicker();
	void StartPanning();
	void DoBrush();
	void StartBrushOperation();
	void ContinueBrushOperation();
	void FinishGrab(const CUIRect &Rect);
	void FinishFill(const CUIRect &Rect);
	void DrawBrushPreview();
	void DoQuads();
	void DoPanning();
	void MapGameGroup();
	void DrawClipRect();
	void DrawProofBorders();

	// The brush's first layer when it can go onto the layer: only a layer of its own type takes it.
	CLayer *BrushLayerFor(const CLayer *pLayer) const;
	// From where the drag began to the mouse, with a positive size.
	CUIRect SelectionRect() const;

	CEditor *m_pEditor;
	CUIRect m_View;
	bool m_ShowPicker = false;
	// Where the brush goes: the selected layer, or the picker while it is shown. Null when there is none.
	CLayer *m_pEditLayer = nullptr;
	// In the edited layer's world units, which are the picker's while it is shown.
	vec2 m_MouseWorld;
};

void CMapView::Run()
{
	if(UI()->ActiveItem() != s_pEditorID)
		s_Operation = OP_NONE;
	m_MouseWorld = {UI()->MouseWorldX(), UI()->MouseWorldY()};
	// A space typed into an edit box does not bring the picker up.
	m_ShowPicker =
		Input()->KeyHeld(KEY_SPACE) && m_pEditor->m_Dialog == CEditor::DIALOG_NONE && !m_pEditor->m_KeyboardTaken;
	if(m_ShowPicker)
		DrawTilesetPicker();
	else
		DrawMap();

	StartPanning();
	DoBrush();
	DoQuads();
	DoPanning();
	DrawClipRect();
	if(m_pEditor->m_ProofBorders)
		DrawProofBorders();
	UI()->MapScreen();
}

void CMapView::DrawMap()
{
	CEditorMap &Map = m_pEditor->m_Map;
	for(auto &pGroup : Map.m_Groups)
	{
		if(pGroup->m_Visible)
			pGroup->Render();
	}

	// The groups leave the game layer out: it comes over all of them, with the tele and speed-up layers on top.
	if(Map.m_pGameGroup && Map.m_pGameGroup->m_Visible)
	{
		Map.m_pGameGroup->MapScreen();
		CLayer *apSpecialLayers[] = {Map.m_pGameLayer, Map.m_pTeleLayer, Map.m_pSpeedupLayer};
		for(CLayer *pLayer : apSpecialLayers)
		{
			if(pLayer && pLayer->m_Visible)
				pLayer->Render();
		}
	}

	CLayerGroup *pGroup = m_pEditor->GetSelectedGroup();
	m_pEditLayer = m_pEditor->GetSelectedLayer(0);
	if(pGroup)
		pGroup->MapScreen();
	auto *pTiles = static_cast<CLayerTiles *>(m_pEditor->GetSelectedLayerType(0, LAYERTYPE_TILES));
	if(!pTiles)
		return;
	// The numbers are drawn in the layer's own mapping, so that they stand on their tiles.
	if(m_pEditor->m_ShowTileInfo && pTiles->m_Visible && m_pEditor->m_ZoomLevel <= MAX_TILE_INFO_ZOOM)
		pTiles->ShowInfo();
	DrawBox(Graphics(), {0.0f, 0.0f, pTiles->m_Width * TILE_SIZE, pTiles->m_Height * TILE_SIZE}, COLOR_WHITE);
}

void CMapView::DrawTilesetPicker()
{
	// With no room to show it in, there is nothing to pick from either.
	if(m_View.w <= 0.0f || m_View.h <= 0.0f)
		return;

	// The picker's 512 x 512 world units exactly cover the view.
	const CUIRect &Screen = UI()->Screen();
	const float Width = Screen.w / m_View.w * PICKER_SIZE;
	const float Height = Screen.h / m_View.h * PICKER_SIZE;
	const float Left = -(m_View.x / Screen.w) * Width;
	const float Top = -(m_View.y / Screen.h) * Height;
	Graphics()->MapScreen(Left, Top, Left + Width, Top + Height);

	CLayerTiles &Picker = m_pEditor->m_TilesetPicker;
	if(auto *pTiles = static_cast<CLayerTiles *>(m_pEditor->GetSelectedLayerType(0, LAYERTYPE_TILES)))
	{
		Picker.m_Image = pTiles->m_Image;
		Picker.m_TexID = pTiles->m_TexID;
		Picker.Render();
		if(m_pEditor->m_ShowTileInfo)
			Picker.ShowInfo();
	}
	m_pEditLayer = &Picker;
	m_MouseWorld = {Left + UI()->MouseX() / Screen.w * Width, Top + UI()->MouseY() / Screen.h * Height};
}

void CMapView::StartPanning()
{
	if(UI()->MouseInside(m_View))
		UI()->SetHotItem(s_pEditorID);
	// Only a press on the view itself: one on a quad's handle belongs to the handle, whatever keys are held.
	if(UI()->HotItem() != s_pEditorID || UI()->ActiveItem())
		return;
	const bool Middle = UI()->MouseButton(CUI::BUTTON_MIDDLE);
	if(!UI()->MouseButton(CUI::BUTTON_LEFT) && !Middle)
		return;

	s_DragStart = m_MouseWorld;
	if(Middle || m_pEditor->ControlHeld())
	{
		s_Operation = Input()->KeyHeld(KEY_LSHIFT) ? OP_PAN_EDITOR : OP_PAN_WORLD;
		UI()->SetActiveItem(s_pEditorID);
	}
}

void CMapView::DoBrush()
{
	if(UI()->HotItem() != s_pEditorID)
		return;

	if(Brush().IsEmpty())
		m_pEditor->m_pTooltip = "Use left mouse button to drag and create a brush.";
	else
		m_pEditor->m_pTooltip = "Use left mouse button to paint with the brush. Right button clears the brush.";

	if(UI()->ActiveItem() == s_pEditorID)
		ContinueBrushOperation();
	else
		StartBrushOperation();

	// Over the picker the brush would be drawn in the map's mapping, far from the mouse.
	if(!Brush().IsEmpty() && !m_ShowPicker)
		DrawBrushPreview();
}

void CMapView::StartBrushOperation()
{
	if(UI()->MouseButton(CUI::BUTTON_RIGHT))
		Brush().Clear();
	if(!UI()->MouseButton(CUI::BUTTON_LEFT) || s_Operation != OP_NONE)
		return;

	UI()->SetActiveItem(s_pEditorID);
	if(m_pEditor->ShiftHeld() && m_pEditor->GetSelectedLayerType(0, LAYERTYPE_TILES))
		s_Operation = OP_BRUSH_FILL;
	else if(Brush().IsEmpty())
		s_Operation = OP_BRUSH_GRAB;
	else
	{
		// Objects are placed once per click; tiles are stamped for as long as the button is held.
		s_Operation = OP_BRUSH_DRAW;
		if(CLayer *pBrushLayer = BrushLayerFor(m_pEditLayer))
			m_pEditLayer->BrushPlace(pBrushLayer, m_MouseWorld.x, m_MouseWorld.y);
	}
}

void CMapView::ContinueBrushOperation()
{
	const CUIRect Rect = SelectionRect();
	const bool Held = UI()->MouseButton(CUI::BUTTON_LEFT);
	if(s_Operation == OP_BRUSH_DRAW)
	{
		if(CLayer *pBrushLayer = BrushLayerFor(m_pEditLayer))
			m_pEditLayer->BrushDraw(pBrushLayer, m_MouseWorld.x, m_MouseWorld.y);
	}
	else if(s_Operation == OP_BRUSH_GRAB || s_Operation == OP_BRUSH_FILL)
	{
		if(!Held)
		{
			if(s_Operation == OP_BRUSH_GRAB)
				FinishGrab(Rect);
			else
				FinishFill(Rect);
		}
		else if(m_pEditLayer)
			m_pEditLayer->BrushSelecting(Rect);
		UI()->MapScreen();
	}
}

void CMapView::FinishGrab(const CUIRect &Rect)
{
	m_pEditor->Console()->Printf(
		IConsole::LEVEL_DEBUG, "editor", "grabbing %f %f %f %f", Rect.x, Rect.y, Rect.w, Rect.h);
	Brush().Clear();
	if(!m_pEditLayer || !m_pEditLayer->BrushGrab(&Brush(), Rect))
		Brush().Clear();
}

void CMapView::FinishFill(const CUIRect &Rect)
{
	if(!m_pEditLayer)
		return;
	if(Brush().IsEmpty())
		m_pEditLayer->FillSelection(true, nullptr, Rect);
	else if(CLayer *pBrushLayer = BrushLayerFor(m_pEditLayer))
		m_pEditLayer->FillSelection(false, pBrushLayer, Rect);
}

void CMapView::DrawBrushPreview()
{
	CLayerGroup &Brush = this->Brush();
	bool HasTiles = false;
	for(const auto &pLayer : Brush.m_Layers)
		HasTiles |= pLayer->m_Type == LAYERTYPE_TILES;

	// The preview stands where a stamp or a placement would go: tiles snap to the tile under the mouse.
	if(HasTiles)
	{
		Brush.m_OffsetX = -truncate_to_int(m_MouseWorld.x / TILE_SIZE) * static_cast<int>(TILE_SIZE);
		Brush.m_OffsetY = -truncate_to_int(m_MouseWorld.y / TILE_SIZE) * static_cast<int>(TILE_SIZE);
	}
	else
	{
		Brush.m_OffsetX = -truncate_to_int(m_MouseWorld.x);
		Brush.m_OffsetY = -truncate_to_int(m_MouseWorld.y);
	}
	if(const CLayerGroup *pGroup = m_pEditor->GetSelectedGroup())
	{
		Brush.m_OffsetX = saturating_add(Brush.m_OffsetX, pGroup->m_OffsetX);
		Brush.m_OffsetY = saturating_add(Brush.m_OffsetY, pGroup->m_OffsetY);
		Brush.m_ParallaxX = pGroup->m_ParallaxX;
		Brush.m_ParallaxY = pGroup->m_ParallaxY;
	}
	Brush.Render();

	float Width, Height;
	Brush.GetSize(&Width, &Height);
	DrawBox(Graphics(), {0.0f, 0.0f, Width, Height}, COLOR_WHITE);
}

void CMapView::DoQuads()
{
	// The handles are shown only while they can be used: not over the picker, and not while a brush is held.
	CLayerQuads *pQuads = nullptr;
	if(!m_ShowPicker && Brush().IsEmpty())
	{
		if(CLayerGroup *pGroup = m_pEditor->GetSelectedGroup())
			pGroup->MapScreen();
		if(m_pEditLayer && m_pEditLayer->m_Type == LAYERTYPE_QUADS)
			pQuads = static_cast<CLayerQuads *>(m_pEditLayer);
	}
	m_pEditor->DoQuadHandles(pQuads);
	UI()->MapScreen();
}

void CMapView::DoPanning()
{
	if(UI()->ActiveItem() != s_pEditorID)
		return;

	const float MoveX = -m_pEditor->m_MouseDeltaX * m_pEditor->m_WorldZoom;
	const float MoveY = -m_pEditor->m_MouseDeltaY * m_pEditor->m_WorldZoom;
	if(s_Operation == OP_PAN_WORLD)
	{
		m_pEditor->m_WorldOffsetX += MoveX;
		m_pEditor->m_WorldOffsetY += MoveY;
	}
	else if(s_Operation == OP_PAN_EDITOR)
	{
		m_pEditor->m_EditorOffsetX += MoveX;
		m_pEditor->m_EditorOffsetY += MoveY;
	}

	// Panning with the middle button begins anew in each frame in which it is still held.
	if(!UI()->MouseButton(CUI::BUTTON_LEFT))
	{
		s_Operation = OP_NONE;
		UI()->SetActiveItem(nullptr);
	}
}

void CMapView::MapGameGroup()
{
	// A loaded map may have no game group; a group with the defaults shows the world as the game group would.
	if(const CLayerGroup *pGameGroup = m_pEditor->m_Map.m_pGameGroup)
		pGameGroup->MapScreen();
	else
		CLayerGroup(&m_pEditor->m_Map).MapScreen();
}

void CMapView::DrawClipRect()
{
	const CLayerGroup *pGroup = m_pEditor->GetSelectedGroup();
	if(!pGroup || !pGroup->m_UseClipping)
		return;
	MapGameGroup();
	const float Left = static_cast<float>(pGroup->m_ClipX);
	const float Top = static_cast<float>(pGroup->m_ClipY);
	DrawBox(Graphics(), {Left, Top, Left + pGroup->m_ClipW, Top + pGroup->m_ClipH}, RED);
}

void CMapView::DrawProofBorders()
{
	MapGameGroup();
	const vec2 Center(m_pEditor->m_WorldOffsetX, m_pEditor->m_WorldOffsetY);
	const auto SeenAt = [&](float Aspect) {
		return CRenderTools::MapscreenToWorld(Center, vec2(1.0f, 1.0f), vec2(0.0f, 0.0f), Aspect, 1.0f);
	};

	Graphics()->TextureSet(IGraphics::NO_TEXTURE);
	Graphics()->LinesBegin();
	// The outline of all the views from square to wide: the narrowest one's top and bottom, the widest one's sides,
	// and between them lines from each corner to the same corner of the next view.
	CView Last = SeenAt(1.0f);
	Graphics()->DrawLine(Last.m_Left, Last.m_Top, Last.m_Right, Last.m_Top);
	Graphics()->DrawLine(Last.m_Left, Last.m_Bottom, Last.m_Right, Last.m_Bottom);
	for(int i = 1; i <= PROOF_STEPS; i++)
	{
		const CView Next = SeenAt(1.0f + static_cast<float>(i) / PROOF_STEPS * PROOF_ASPECT_RANGE);
		Graphics()->DrawLine(Last.m_Left, Last.m_Top, Next.m_Left, Next.m_Top);
		Graphics()->DrawLine(Last.m_Right, Last.m_Top, Next.m_Right, Next.m_Top);
		Graphics()->DrawLine(Last.m_Left, Last.m_Bottom, Next.m_Left, Next.m_Bottom);
		Graphics()->DrawLine(Last.m_Right, Last.m_Bottom, Next.m_Right, Next.m_Bottom);
		Last = Next;
	}
	Graphics()->DrawLine(Last.m_Left, Last.m_Top, Last.m_Left, Last.m_Bottom);
	Graphics()->DrawLine(Last.m_Right, Last.m_Top, Last.m_Right, Last.m_Bottom);

	Graphics()->SetColor(RED.r, RED.g, RED.b, RED.a);
	DrawBoxLines(Graphics(), SeenAt(ASPECT_4_3));
	Graphics()->SetColor(GREEN.r, GREEN.g, GREEN.b, GREEN.a);
	DrawBoxLines(Graphics(), SeenAt(ASPECT_16_10));
	Graphics()->LinesEnd();
}

CLayer *CMapView::BrushLayerFor(const CLayer *pLayer) const
{
	if(!pLayer || Brush().IsEmpty())
		return nullptr;
	CLayer *pBrushLayer = Brush().m_Layers[0].get();
	return pBrushLayer->m_Type == pLayer->m_Type ? pBrushLayer : nullptr;
}

CUIRect CMapView::SelectionRect() const
{
	return {std::min(s_DragStart.x, m_MouseWorld.x), std::min(s_DragStart.y, m_MouseWorld.y),
		std::abs(m_MouseWorld.x - s_DragStart.x), std::abs(m_MouseWorld.y - s_DragStart.y)};
}
} // namespace

void CEditor::DoMapEditor(CUIRect View, CUIRect /*Toolbar*/)
{
	CMapView(this, View).Run();
}

void CEditor::DoMapBorder()
{
	auto *pTiles = static_cast<CLayerTiles *>(GetSelectedLayerType(0, LAYERTYPE_TILES));
	if(!pTiles || pTiles->m_Tele || pTiles->m_Speedup)
		return;

	bool Changed = false;
	for(int y = 0; y < pTiles->m_Height; y++)
	{
		for(int x = 0; x < pTiles->m_Width; x++)
		{
			const bool OnBorder = x < BORDER_WIDTH || y < BORDER_WIDTH || x >= pTiles->m_Width - BORDER_WIDTH ||
				y >= pTiles->m_Height - BORDER_WIDTH;
			CTile *pTile = pTiles->TileAt(x, y);
			if(OnBorder && pTile->m_Index != BORDER_TILE)
			{
				pTile->m_Index = BORDER_TILE;
				Changed = true;
			}
		}
	}
	if(Changed)
		m_Map.m_Modified = true;
}
