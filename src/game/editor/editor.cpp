// The shell: the editor's frame, the layout of its screen, the menu, mode and status bars, the debug keys, the key
// display and the cursor.
#include "game/editor/editor.h"

#include "base/clock.h"
#include "base/str.h"
#include "engine/client.h"
#include "engine/console.h"
#include "engine/graphics.h"
#include "engine/input.h"
#include "engine/keys.h"
#include "engine/shared/config.h"
#include "engine/text_render.h"

// The four textures are shared by all editors and hold NO_TEXTURE until Init loads them.
int CEditor::ms_CheckerTexture = IGraphics::NO_TEXTURE;
int CEditor::ms_BackgroundTexture = IGraphics::NO_TEXTURE;
int CEditor::ms_CursorTexture = IGraphics::NO_TEXTURE;
int CEditor::ms_EntitiesTexture = IGraphics::NO_TEXTURE;
// Holds the widget that offered a context menu in this frame. UpdateAndRender clears it before
// anything is drawn, and the cursor and the status bar compare it with the hot item.
const void *CEditor::ms_pUiGotContext = nullptr;

static constexpr int TILESET_PICKER_SIDE = TILESET_SIDE;
static constexpr int DEFAULT_ZOOM_LEVEL = 200;

// The screen, from the top: the menu bar, the toolbar with the mode bar at its left, then the toolbox at the left of
// the view, and the status bar and the envelope editor below it.
static constexpr float MENUBAR_HEIGHT = 16.0f;
static constexpr float TOOLBAR_HEIGHT = 53.0f;
static constexpr float TOOLBOX_WIDTH = 100.0f;
static constexpr float STATUSBAR_HEIGHT = 16.0f;
static constexpr float ENVELOPE_EDITOR_STEP = 125.0f; // of its height, for each step of m_ShowEnvelopeEditor
static constexpr float MODEBAR_WIDTH = 100.0f;
static constexpr float AREA_MARGIN = 2.0f;

static constexpr float CHECKER_SIZE = 32.0f;
static constexpr float BACKGROUND_SIZE = 128.0f;
static constexpr float PANEL_BRIGHTNESS = 0.25f;
static constexpr float LABEL_SIZE = 10.0f;
static constexpr float CURSOR_SIZE = 16.0f;
static constexpr float KEYS_TEXT_SIZE = 24.0f;

static constexpr float QUESTION_WIDTH = 400.0f;
static constexpr float QUESTION_HEIGHT = 200.0f;

// The debug keys' maps.
static constexpr const char *DEBUG_MAP = "maps/debug_test2.map";
static constexpr const char *QUICKSAVE_MAP = "maps/quicksave.map";
static constexpr const char *DEBUG_LOAD_MAP = "maps/debug_test.map";

CEditor::CEditor() : m_Map(this), m_Brush(&m_Map), m_TilesetPicker(this, TILESET_PICKER_SIDE, TILESET_PICKER_SIDE) {}

CEditor::~CEditor() = default;

// Must run before the first frame, since the interface pointers are null until then. The order
// inside matters too: loading textures needs the graphics, and Reset hands the entities texture to
// the default map.
void CEditor::Init()
{
	m_pInput = Kernel()->RequestInterface<IInput>();
	m_pClient = Kernel()->RequestInterface<IClient>();
	m_pConsole = Kernel()->RequestInterface<IConsole>();
	m_pGraphics = Kernel()->RequestInterface<IGraphics>();
	m_pTextRender = Kernel()->RequestInterface<ITextRender>();
	m_pStorage = Kernel()->RequestInterface<IStorage>();
	m_RenderTools.Init(m_pGraphics, &m_UI);
	m_UI.SetGraphics(m_pGraphics, m_pTextRender);

	const auto LoadTexture = [this](const char *pFilename) {
		return m_pGraphics->LoadTexture(pFilename, IStorage::TYPE_ALL, CImageInfo::FORMAT_AUTO, 0);
	};
	ms_CheckerTexture = LoadTexture("editor/checker.png");
	ms_BackgroundTexture = LoadTexture("editor/background.png");
	ms_CursorTexture = LoadTexture("editor/cursor.png");
	ms_EntitiesTexture = LoadTexture("editor/entities.png");

	m_TilesetPicker.m_pEditor = this;
	m_TilesetPicker.MakePalette();
	m_TilesetPicker.m_Readonly = true;
	m_Brush.m_pMap = &m_Map;

	Reset(true);
	m_Map.m_Modified = false;
}

// Empties the map and puts the selection, view and mouse movement back to their starting values.
// The file name and the mode are left alone, so a caller that starts a nameless map clears the
// name itself, as NewMap does.
void CEditor::Reset(bool CreateDefault)
{
	m_Map.Clean();
	if(CreateDefault)
		m_Map.CreateDefault(ms_EntitiesTexture);

	// The old indices would refer to things that Clean has removed. For the quad, -1 means none is
	// selected.
	m_SelectedLayer = 0;
	m_SelectedGroup = 0;
	m_SelectedQuad = -1;
	m_SelectedPoints = 0;
	m_SelectedEnvelope = 0;
	m_SelectedImage = 0;

	m_WorldOffsetX = 0.0f;
	m_WorldOffsetY = 0.0f;
	m_EditorOffsetX = 0.0f;
	m_EditorOffsetY = 0.0f;
	m_WorldZoom = 1.0f;
	m_ZoomLevel = DEFAULT_ZOOM_LEVEL;

	m_MouseDeltaX = 0.0f;
	m_MouseDeltaY = 0.0f;
	m_MouseDeltaWx = 0.0f;
	m_MouseDeltaWy = 0.0f;

	// Cleared last, so that nothing done above counts as unsaved work.
	m_Map.m_Modified = false;
}

bool CEditor::ControlHeld() const
{
	return Input()->KeyHeld(KEY_LCTRL) || Input()->KeyHeld(KEY_RCTRL);
}

bool CEditor::ShiftHeld() const
{
	return Input()->KeyHeld(KEY_LSHIFT) || Input()->KeyHeld(KEY_RSHIFT);
}

// Sets the animation time in seconds since m_AnimateStart: with 1000 ticks a second, 1500 ticks
// give 1.5. A stopped animation stands at 0.
static void UpdateAnimationClock(CEditor *pEditor)
{
	if(pEditor->m_Animate)
		pEditor->m_AnimateTime =
			static_cast<float>(time_get() - pEditor->m_AnimateStart) / static_cast<float>(time_freq());
	else
		pEditor->m_AnimateTime = 0.0f;
}

// The editor keeps a mouse of its own on the interface's screen, which stays put while it is locked.
static void UpdateMouse(CEditor *pEditor)
{
	// The position outlives the frame because the input reports only movement, which is added up
	// here and kept within the screen.
	static float s_MouseX = 0.0f;
	static float s_MouseY = 0.0f;

	float DeltaX, DeltaY;
	pEditor->Input()->MouseRelative(&DeltaX, &DeltaY);
	pEditor->m_MouseDeltaX = DeltaX;
	pEditor->m_MouseDeltaY = DeltaY;
	const CUIRect &Screen = pEditor->UI()->Screen();
	// A locked mouse still reports its movement in the deltas set above; only the position is
	// held.
	if(!pEditor->m_LockMouse)
	{
		s_MouseX = std::clamp(s_MouseX + DeltaX, 0.0f, Screen.w);
		s_MouseY = std::clamp(s_MouseY + DeltaY, 0.0f, Screen.h);
	}

	float WorldX = 0.0f;
	float WorldY = 0.0f;
	pEditor->m_MouseDeltaWx = 0.0f;
	pEditor->m_MouseDeltaWy = 0.0f;
	// The selected group's mapping gives the left, top, right and bottom of what it shows of the
	// world. If x runs from 100 to 500 on a screen 800 wide, a mouse at 200 is at 100 + 200 / 800
	// * 400 = 200 in the world, and a movement of 8 becomes 4. Without a selected group, the world
	// position and movement stay 0.
	if(const CLayerGroup *pGroup = pEditor->GetSelectedGroup())
	{
		float aPoints[4];
		pGroup->Mapping(aPoints);
		const float WorldWidth = aPoints[2] - aPoints[0];
		const float WorldHeight = aPoints[3] - aPoints[1];
		pEditor->m_MouseDeltaWx = pEditor->m_MouseDeltaX * WorldWidth / Screen.w;
		pEditor->m_MouseDeltaWy = pEditor->m_MouseDeltaY * WorldHeight / Screen.h;
		WorldX = aPoints[0] + s_MouseX / Screen.w * WorldWidth;
		WorldY = aPoints[1] + s_MouseY / Screen.h * WorldHeight;
	}

	// Each held button sets the bit whose number is its CUI constant, so several can be down at
	// once.
	int Buttons = 0;
	if(pEditor->Input()->KeyHeld(KEY_MOUSE1))
		Buttons |= 1 << CUI::BUTTON_LEFT;
	if(pEditor->Input()->KeyHeld(KEY_MOUSE2))
		Buttons |= 1 << CUI::BUTTON_RIGHT;
	if(pEditor->Input()->KeyHeld(KEY_MOUSE3))
		Buttons |= 1 << CUI::BUTTON_MIDDLE;
	pEditor->UI()->Update(s_MouseX, s_MouseY, WorldX, WorldY, Buttons);
}

// These work in every mode, with or without the interface shown. The debug maps are saved and loaded without a
// question, and the name of the map being edited stays as it is.
static void HandleDebugKeys(CEditor *pEditor)
{
	if(pEditor->Input()->KeyWentDown(KEY_TAB))
		pEditor->m_GuiActive = !pEditor->m_GuiActive;
	if(pEditor->Input()->KeyWentDown(KEY_F5))
		pEditor->Save(DEBUG_MAP);
	if(pEditor->Input()->KeyWentDown(KEY_F6))
		pEditor->Load(DEBUG_MAP, IStorage::TYPE_ALL);
	if(pEditor->Input()->KeyWentDown(KEY_F8))
		pEditor->Load(DEBUG_LOAD_MAP, IStorage::TYPE_ALL);
	if(pEditor->Input()->KeyWentDown(KEY_F7))
		pEditor->Save(QUICKSAVE_MAP);
	// The screenshot is taken at the end of the frame, without the cursor.
	if(pEditor->Input()->KeyWentDown(KEY_F10))
		pEditor->m_ShowMousePointer = false;
}

// Runs one frame. The mouse and the debug keys come before Render, so the widgets see this frame's
// state, and the input events are cleared only at the end because code all through the frame asks
// for keys that went down.
void CEditor::UpdateAndRender()
{
	UpdateAnimationClock(this);
	ms_pUiGotContext = nullptr;
	// Whether an edit box drawn in the last frame kept the keyboard.
	m_KeyboardTaken = m_pEditBoxWithKeyboard && m_UI.LastActiveItem() == m_pEditBoxWithKeyboard;
	// Cleared only after the line above has read last frame's value; the other way round,
	// m_KeyboardTaken would never be true. An edit box drawn with the focus sets it again.
	m_pEditBoxWithKeyboard = nullptr;

	UpdateMouse(this);
	HandleDebugKeys(this);

	Render();

	// The same key press already hid the pointer in HandleDebugKeys, before Render. It is still
	// reported here because the events have not been cleared yet, and the pointer comes back for
	// the next frame.
	if(Input()->KeyWentDown(KEY_F10))
	{
		Graphics()->TakeScreenshot(nullptr);
		m_ShowMousePointer = true;
	}
	Input()->ClearEvents();
}

static void RenderPressedKeys(CEditor *pEditor, const CUIRect &View)
{
	char aKeys[512] = "";
	for(int Key = 0; Key < NUM_KEYS; Key++)
	{
		if(!pEditor->Input()->KeyHeld(Key))
			continue;
		// The separator goes before every name but the first, so two held keys read as "a + b".
		if(aKeys[0])
			str_append(aKeys, " + ");
		str_append(aKeys, g_aaKeyStrings[Key]);
	}
	constexpr float LEFT = 10.0f;
	constexpr float FROM_BOTTOM = 34.0f;
	pEditor->TextRender()->TextLeft(View.x + LEFT, View.y + View.h - FROM_BOTTOM, KEYS_TEXT_SIZE, aKeys);
}

static void RenderCursor(CEditor *pEditor)
{
	// The null test matters: without it, no context widget and no hot item would compare equal and
	// turn the cursor red.
	const bool OffersContextMenu = CEditor::ms_pUiGotContext && CEditor::ms_pUiGotContext == pEditor->UI()->HotItem();
	pEditor->Graphics()->TextureSet(CEditor::ms_CursorTexture);
	pEditor->Graphics()->QuadsBegin();
	if(OffersContextMenu)
		pEditor->Graphics()->SetColor(1.0f, 0.0f, 0.0f, 1.0f);
	pEditor->Graphics()->DrawQuadTL(pEditor->UI()->MouseX(), pEditor->UI()->MouseY(), CURSOR_SIZE, CURSOR_SIZE);
	pEditor->Graphics()->QuadsEnd();
}

namespace
{
// The areas around the map view, from the top: empty while the interface is hidden.
struct CScreenAreas
{
	CUIRect m_MenuBar;
	CUIRect m_ToolBar;
	CUIRect m_ToolBox;
	CUIRect m_StatusBar;
	CUIRect m_EnvelopeEditor;
	CUIRect m_ModeBar;
};
} // namespace

// Cuts the areas off the screen, which leaves the map view.
static CScreenAreas CutScreenAreas(const CEditor *pEditor, CUIRect *pView)
{
	CScreenAreas Areas;
	if(!pEditor->m_GuiActive)
		return Areas;
	// The order of the cuts shapes the layout. The menu bar and toolbar take the full width, the
	// toolbox then runs down to the bottom of the screen, and the status bar gets only the width
	// to its right. The envelope editor, cut last from the bottom, ends up above the status bar.
	Areas.m_MenuBar = pView->CutTop(MENUBAR_HEIGHT);
	Areas.m_ToolBar = pView->CutTop(TOOLBAR_HEIGHT);
	Areas.m_ToolBox = pView->CutLeft(TOOLBOX_WIDTH);
	Areas.m_StatusBar = pView->CutBottom(STATUSBAR_HEIGHT);
	// The steps 1, 2 and 3 ask for heights of 125, 250 and 375.
	if(pEditor->m_ShowEnvelopeEditor)
		Areas.m_EnvelopeEditor = pView->CutBottom(ENVELOPE_EDITOR_STEP * pEditor->m_ShowEnvelopeEditor);
	return Areas;
}

// The backgrounds of the areas, whose contents then stand within their margins. The mode bar is the toolbar's left.
static void DrawPanels(CEditor *pEditor, CScreenAreas *pAreas)
{
	// Draws the background over the whole area, then shrinks the caller's rectangle, so whatever
	// is laid out in it later keeps off the edge.
	const auto Panel = [pEditor](CUIRect *pArea, float Brightness) {
		pEditor->RenderBackground(*pArea, CEditor::ms_BackgroundTexture, BACKGROUND_SIZE, Brightness);
		pArea->Margin(AREA_MARGIN, pArea);
	};
	Panel(&pAreas->m_MenuBar, 0.0f);
	Panel(&pAreas->m_ToolBox, PANEL_BRIGHTNESS);
	Panel(&pAreas->m_ToolBar, PANEL_BRIGHTNESS);
	Panel(&pAreas->m_StatusBar, PANEL_BRIGHTNESS);
	if(pEditor->m_ShowEnvelopeEditor)
		Panel(&pAreas->m_EnvelopeEditor, PANEL_BRIGHTNESS);
	// Cut after the margin was applied, and taken out of the toolbar's rectangle, so the toolbar's
	// own buttons start to the right of the mode bar.
	pAreas->m_ModeBar = pAreas->m_ToolBar.CutLeft(MODEBAR_WIDTH);
}

// The file dialog, the question before work is lost, and whichever popups are open, over everything else.
static void RenderDialogs(CEditor *pEditor)
{
	if(pEditor->m_Dialog == CEditor::DIALOG_FILE)
	{
		// Nothing behind the dialog becomes hot.
		static int s_NullUiTarget = 0;
		pEditor->UI()->SetHotItem(&s_NullUiTarget);
		pEditor->RenderFileDialog();
	}

	if(pEditor->m_PopupEventActivated)
	{
		// Only the address of this variable counts, as the popup's identity; the value is not
		// used.
		static int s_PopupEventID = 0;
		const CUIRect &Screen = pEditor->UI()->Screen();
		// The corner is worked out in scaled units while the size is passed unscaled. On a screen
		// 800 by 600 at scale 1 it is 400 - 200 = 200 across and 300 - 100 = 200 down, which
		// centres the question.
		const float Scale = CUI::Scale();
		pEditor->UiInvokePopupMenu(&s_PopupEventID, 0, Screen.w / 2 - QUESTION_WIDTH / 2 * Scale,
			Screen.h / 2 - QUESTION_HEIGHT / 2 * Scale, QUESTION_WIDTH, QUESTION_HEIGHT, CEditor::PopupEvent);
		// The request is used up here, so the question is put on the popup stack once and not
		// again in each frame.
		pEditor->m_PopupEventActivated = false;
	}
	pEditor->UiDoPopupMenu();
}

// Draws from back to front: the checkered background, the map, the panels and their contents, the
// dialogs, the status bar and the cursor. Widgets also act on input while they are drawn, so
// moving a call changes behaviour as well as what covers what.
void CEditor::Render()
{
	Graphics()->Clear(1.0f, 0.0f, 1.0f);
	CUIRect View = UI()->MapScreen();
	// Forgotten here so that the status bar shows only a tooltip set by a widget drawn in this
	// frame.
	m_pTooltip = nullptr;
	RenderBackground(View, ms_CheckerTexture, CHECKER_SIZE, 1.0f);

	CScreenAreas Areas = CutScreenAreas(this, &View);
	if(m_Mode == MODE_LAYERS)
		DoMapEditor(View, Areas.m_ToolBar);

	// DrawPanels has to come before the toolbar and the panels below, because it shrinks the areas
	// to their margins and splits off the mode bar.
	if(m_GuiActive)
	{
		DrawPanels(this, &Areas);
		if(m_Mode == MODE_LAYERS)
			DoToolbar(Areas.m_ToolBar);
	}

	// RenderImages is called even while the interface is hidden, and then gets empty areas for the
	// toolbox and the toolbar.
	if(m_Mode == MODE_LAYERS)
	{
		if(m_GuiActive)
			RenderLayers(Areas.m_ToolBox, Areas.m_ToolBar, View);
	}
	else
		RenderImages(Areas.m_ToolBox, Areas.m_ToolBar, View);

	// Puts drawing back on the interface's screen before the bars are drawn over the map view.
	UI()->MapScreen();
	if(m_GuiActive)
	{
		RenderMenubar(Areas.m_MenuBar);
		// A click here may change m_Mode, after the mode's contents have been drawn, so the other
		// mode appears in the next frame.
		RenderModebar(Areas.m_ModeBar);
		if(m_ShowEnvelopeEditor)
			RenderEnvelopeEditor(Areas.m_EnvelopeEditor);
	}

	RenderDialogs(this);

	// Comes after the dialogs, so that a tooltip set by one of their widgets can still be shown.
	if(m_GuiActive)
		RenderStatusbar(Areas.m_StatusBar);

	UI()->MapScreen();
	if(g_Config.m_EdShowkeys)
		RenderPressedKeys(this, View);
	if(m_ShowMousePointer)
		RenderCursor(this);
}

void CEditor::RenderMenubar(CUIRect MenuBar)
{
	constexpr float FILE_BUTTON_WIDTH = 60.0f;
	constexpr float GAP = 40.0f;
	constexpr float MENU_WIDTH = 120.0f;
	constexpr float MENU_HEIGHT = 150.0f;
	static int s_FileButton = 0;

	// Cutting the button off moves the left edge of MenuBar, so the file name below is laid out in
	// what remains.
	const CUIRect FileButton = MenuBar.CutLeft(FILE_BUTTON_WIDTH);
	if(DoButton_Menu(&s_FileButton, "File", 0, &FileButton, 0, nullptr))
		UiInvokePopupMenu(
			&s_FileButton, 1, FileButton.x, FileButton.y + FileButton.h - 1.0f, MENU_WIDTH, MENU_HEIGHT, PopupMenuFile);

	MenuBar.CutLeft(GAP);
	// The 16 extra bytes hold the "File: " prefix, so even the longest file name fits with its
	// terminator.
	char aBuf[FILENAME_SIZE + 16];
	str_format(aBuf, sizeof(aBuf), "File: %s", m_aFileName);
	UI()->DoLabelScaled(MenuBar, aBuf, LABEL_SIZE, ALIGN_LEFT);
}

// Asks the question, unless the map has nothing to lose. Returns whether it was asked.
static bool AskBeforeDiscarding(CEditor *pEditor, int Event)
{
	// Only the request is recorded here; RenderDialogs opens the question and PopupEvent deals
	// with the answer. A caller that gets true must therefore do nothing more itself.
	if(!pEditor->HasUnsavedData())
		return false;
	pEditor->m_PopupEventType = Event;
	pEditor->m_PopupEventActivated = true;
	return true;
}

static void NewMap(CEditor *pEditor)
{
	if(AskBeforeDiscarding(pEditor, CEditor::POPEVENT_NEW))
		return;
	pEditor->Reset(true);
	// With an empty name, the next "Save" goes through the file dialog instead of writing over the
	// previous map.
	pEditor->m_aFileName[0] = '\0';
}

static void SaveMapAs(CEditor *pEditor)
{
	pEditor->InvokeFileDialog(
		IStorage::TYPE_SAVE, CEditor::FILETYPE_MAP, "Save map", "Save", "maps", "", CEditor::CallbackSaveMap, pEditor);
}

// Leaving means clearing the setting that makes the client run the editor.
static void ExitEditor(CEditor *pEditor)
{
	if(!AskBeforeDiscarding(pEditor, CEditor::POPEVENT_EXIT))
		g_Config.m_ClEditor = 0;
}

void CEditor::OpenLoadDialog()
{
	if(!AskBeforeDiscarding(this, POPEVENT_LOAD))
		InvokeLoadDialog();
}

void CEditor::InvokeLoadDialog()
{
	InvokeFileDialog(IStorage::TYPE_ALL, FILETYPE_MAP, "Load map", "Load", "maps", "", CallbackOpenMap, this);
}

// A name that came from the save path may be written again at once, once the overwriting is confirmed.
void CEditor::SaveMap()
{
	if(m_aFileName[0] && m_ValidSaveFilename)
	{
		// Nothing is written yet. The name is set aside and the overwrite question requested,
		// whether or not the map has changed.
		str_copy(m_aFileSaveName, m_aFileName);
		m_PopupEventType = POPEVENT_SAVE;
		m_PopupEventActivated = true;
	}
	else
		SaveMapAs(this);
}

// Draws the rows and carries out the one that was clicked. The chain stops at that row, so the
// rows below it are not drawn in that frame, which is also the menu's last.
int CEditor::PopupMenuFile(CEditor *pEditor, CUIRect View)
{
	constexpr float ROW_HEIGHT = 12.0f;
	constexpr float ROW_GAP = 10.0f;
	constexpr float SMALL_GAP = 2.0f;
	static int s_NewButton, s_LoadButton, s_AppendButton, s_SaveButton, s_SaveAsButton, s_ExitButton;

	// View is captured by reference, so each call takes its gap and row off the top and the next
	// continues below. "New" covers 2 to 14 and "Load", after a gap of 10, covers 24 to 36.
	const auto Row = [&](float Gap, int *pID, const char *pText, const char *pToolTip) {
		View.CutTop(Gap);
		const CUIRect Slot = View.CutTop(ROW_HEIGHT);
		return pEditor->DoButton_MenuItem(pID, pText, 0, &Slot, 0, pToolTip) != 0;
	};

	if(Row(SMALL_GAP, &s_NewButton, "New", "Creates a new map"))
		NewMap(pEditor);
	else if(Row(ROW_GAP, &s_LoadButton, "Load", "Opens a map for editing"))
		pEditor->OpenLoadDialog();
	else if(Row(ROW_GAP, &s_AppendButton, "Append", "Opens a map and adds everything from that map to the current one"))
		pEditor->InvokeFileDialog(
			IStorage::TYPE_ALL, FILETYPE_MAP, "Append map", "Append", "maps", "", CallbackAppendMap, pEditor);
	else if(Row(ROW_GAP, &s_SaveButton, "Save", "Saves the current map"))
		pEditor->SaveMap();
	else if(Row(SMALL_GAP, &s_SaveAsButton, "Save As", "Saves the current map under a new name"))
		SaveMapAs(pEditor);
	else if(Row(ROW_GAP, &s_ExitButton, "Exit", "Exits from the editor"))
		ExitEditor(pEditor);
	else
		return 0;
	return 1;
}

void CEditor::RenderModebar(CUIRect View)
{
	constexpr float TAB_WIDTH = 65.0f;
	constexpr float TAB_TOP = 30.0f;
	static int s_ModeButton = 0;

	View.CutTop(TAB_TOP);
	const CUIRect Button = View.CutLeft(TAB_WIDTH);
	// The tab names the current mode, not the one a click leads to.
	const char *pText = m_Mode == MODE_LAYERS ? "Layers" : "Images";
	if(DoButton_Tab(&s_ModeButton, pText, 0, &Button, 0, "Switch between images and layers managment."))
		m_Mode = m_Mode == MODE_LAYERS ? MODE_IMAGES : MODE_LAYERS;
}

void CEditor::RenderStatusbar(CUIRect View)
{
	constexpr float BUTTON_WIDTH = 60.0f;
	constexpr int NUM_ENVELOPE_EDITOR_HEIGHTS = 4; // hidden and three heights
	static int s_EnvelopeButton = 0;

	const CUIRect Button = View.CutRight(BUTTON_WIDTH);
	// Each click moves on a step, 0, 1, 2, 3 and back to 0, where 0 hides the editor. This frame's
	// areas are already cut, so the new height shows in the next one.
	if(DoButton_Editor(
		   &s_EnvelopeButton, "Envelopes", m_ShowEnvelopeEditor, &Button, 0, "Toggles the envelope editor."))
		m_ShowEnvelopeEditor = (m_ShowEnvelopeEditor + 1) % NUM_ENVELOPE_EDITOR_HEIGHTS;

	// Tested only after the button, which has to work without a tooltip and may itself set one.
	if(!m_pTooltip)
		return;
	char aBuf[512];
	if(ms_pUiGotContext && ms_pUiGotContext == UI()->HotItem())
		str_format(aBuf, sizeof(aBuf), "%s Right click for context menu.", m_pTooltip);
	else
		str_copy(aBuf, m_pTooltip);
	UI()->DoLabelScaled(View, aBuf, LABEL_SIZE, ALIGN_LEFT);
}

// The caller owns the editor and must call Init before the first UpdateAndRender.
std::unique_ptr<IEditor> CreateEditor()
{
	return std::make_unique<CEditor>();
}
