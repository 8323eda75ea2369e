// The toolbar of the layers mode, with its keyboard shortcuts: the view's switches and zoom, the animation speed, the
// brush's flips and rotations, and the tools of the selected layer.
#include "game/editor/editor.h"

#include "base/clock.h"
#include "base/math.h"
#include "engine/input.h"
#include "engine/keys.h"

static constexpr float ROW_GAP = 2.5f; // on the side of each row that faces the other
static constexpr float SMALL_GAP = 5.0f;
static constexpr float GAP = 10.0f;
static constexpr float WIDE_GAP = 15.0f;

// Zoom levels are percentages that ZoomWithWheel divides by 100 to get the world zoom: 100 gives
// 1.0 and 50 gives 0.5. A higher level shows more of the world, so zooming out adds and zooming in
// subtracts.
static constexpr int ZOOM_STEP = 50;
static constexpr int WHEEL_ZOOM_STEP = 20;
static constexpr int MIN_ZOOM_LEVEL = 50;
static constexpr int NORMAL_ZOOM_LEVEL = 100;
static constexpr float ANIMATION_SPEED_STEP = 0.5f;

static constexpr int QUARTER_TURN = 90;
// One degree short of a full turn, which would leave the brush as it was. In quarter turns the
// largest amount that fits is 270.
static constexpr int MAX_ROTATION = 359;

// Popup sizes are given unscaled, since UiInvokePopupMenu multiplies them by the interface scale.
static constexpr float TELE_POPUP_WIDTH = 120.0f;
static constexpr float TELE_POPUP_HEIGHT = 23.0f;
static constexpr float SPEEDUP_POPUP_WIDTH = 120.0f;
static constexpr float SPEEDUP_POPUP_HEIGHT = 43.0f;

// The look of a button that has nothing to act on.
static int EnabledLook(bool Enabled)
{
	// This changes the look alone. A click on such a button can still be reported, so the action
	// behind it has to cope with having no target.
	return Enabled ? 0 : -1;
}

// Uses up the row from its left end, gap first and then button. The order of calls is therefore
// the order on screen, and the helpers that share a row continue where the previous one stopped.
static CUIRect NextButton(CUIRect *pRow, float Gap, float Width)
{
	pRow->CutLeft(Gap);
	return pRow->CutLeft(Width);
}

static void ForEachBrushLayer(CEditor *pEditor, void (CLayer::*pfnOperation)())
{
	// The call through the member pointer is virtual, so each layer runs its own override. An
	// empty brush makes it do nothing.
	for(auto &pLayer : pEditor->m_Brush.m_Layers)
		(pLayer.get()->*pfnOperation)();
}

static void RotateBrush(CEditor *pEditor, int Degrees)
{
	// Degrees to radians: 90 / 360 * 2 PI is a quarter turn, PI / 2. Negative amounts turn the
	// other way.
	for(auto &pLayer : pEditor->m_Brush.m_Layers)
		pLayer->BrushRotate(Degrees / 360.0f * PI * 2);
}

// One tile layer is enough to hold the whole brush to quarter turns, even when it also contains
// quads.
static bool BrushHasTileLayer(const CEditor *pEditor)
{
	for(const auto &pLayer : pEditor->m_Brush.m_Layers)
	{
		if(pLayer->m_Type == LAYERTYPE_TILES)
			return true;
	}
	return false;
}

// A new quad whose top left corner lies at the middle of what the selected group shows.
static void AddQuad(CEditor *pEditor)
{
	auto *pLayer = static_cast<CLayerQuads *>(pEditor->GetSelectedLayerType(0, LAYERTYPE_QUADS));
	const CLayerGroup *pGroup = pEditor->GetSelectedGroup();
	if(!pLayer || !pGroup)
		return;

	float aMapping[4];
	// The group's own mapping is used, so its parallax and offset are accounted for and the quad
	// appears in the middle of the view.
	pGroup->Mapping(aMapping);
	// Scaled to fixed point before truncating, which keeps the fraction. A view from x = 100 to
	// 500 has its middle at 300, so each point moves by 300 * FIXED_ONE.
	const int AddX = truncate_to_int((aMapping[0] + (aMapping[2] - aMapping[0]) / 2) * FIXED_ONE);
	const int AddY = truncate_to_int((aMapping[1] + (aMapping[3] - aMapping[1]) / 2) * FIXED_ONE);
	CQuad *pQuad = pLayer->NewQuad();
	for(CPoint &Point : pQuad->m_aPoints)
	{
		Point.x += AddX;
		Point.y += AddY;
	}
}

static void DoViewButtons(CEditor *pEditor, CUIRect *pRow, bool CtrlKeys, bool Keys)
{
	IInput *pInput = pEditor->Input();
	// The button is drawn and tested before the key is looked at, so it appears whatever the
	// keyboard does. A click and the shortcut in the same frame count as one toggle. The address
	// of the setting serves as the button's id.
	const auto Switch = [&](float Gap, float Width, const char *pText, bool *pValue, int Key, const char *pToolTip) {
		const CUIRect Button = NextButton(pRow, Gap, Width);
		const bool Clicked = pEditor->DoButton_Editor(pValue, pText, *pValue, &Button, 0, pToolTip);
		const bool Toggled = Clicked || (CtrlKeys && pInput->KeyWentDown(Key));
		if(Toggled)
			*pValue = !*pValue;
		return Toggled;
	};

	Switch(0.0f, 30.0f, "HD", &pEditor->m_ShowDetail, KEY_H, "[ctrl+h] Toggle High Detail");
	// The start time is taken anew on each toggle, so animation switched on again counts from that
	// moment.
	if(Switch(SMALL_GAP, 40.0f, "Anim", &pEditor->m_Animate, KEY_M, "[ctrl+m] Toggle animation"))
		pEditor->m_AnimateStart = time_get();
	Switch(SMALL_GAP, 40.0f, "Proof", &pEditor->m_ProofBorders, KEY_P,
		"[ctrl+p] Toggles proof borders. These borders represent what a player maximum can see.");
	Switch(SMALL_GAP, 40.0f, "Info", &pEditor->m_ShowTileInfo, KEY_I, "[ctrl+i] Show tile informations");

	static int s_ZoomOutButton, s_ZoomNormalButton, s_ZoomInButton;
	CUIRect Button = NextButton(pRow, WIDE_GAP, 30.0f);
	// In these conditions the button call stands first because it also draws: with the key test in
	// front, a key press would make the button vanish for a frame. The level may drop too low
	// here; ZoomWithWheel, called later, limits it.
	if(pEditor->DoButton_Ex(&s_ZoomOutButton, "ZO", 0, &Button, 0, "[NumPad-] Zoom out", CORNER_L) ||
		(Keys && pInput->KeyWentDown(KEY_KP_MINUS)))
		pEditor->m_ZoomLevel += ZOOM_STEP;
	Button = NextButton(pRow, 0.0f, 30.0f);
	if(pEditor->DoButton_Ex(&s_ZoomNormalButton, "1:1", 0, &Button, 0,
		   "[NumPad*] Zoom to normal and remove editor offset", CORNER_NONE) ||
		(Keys && pInput->KeyWentDown(KEY_KP_MULTIPLY)))
	{
		// Resets the editor offset but leaves the world offset alone, which is what Refocus
		// resets.
		pEditor->m_EditorOffsetX = 0.0f;
		pEditor->m_EditorOffsetY = 0.0f;
		pEditor->m_ZoomLevel = NORMAL_ZOOM_LEVEL;
	}
	Button = NextButton(pRow, 0.0f, 30.0f);
	if(pEditor->DoButton_Ex(&s_ZoomInButton, "ZI", 0, &Button, 0, "[NumPad+] Zoom in", CORNER_R) ||
		(Keys && pInput->KeyWentDown(KEY_KP_PLUS)))
		pEditor->m_ZoomLevel -= ZOOM_STEP;
}

static void DoAnimationSpeedButtons(CEditor *pEditor, CUIRect *pRow)
{
	static int s_FasterButton, s_NormalButton, s_SlowerButton;
	CUIRect Button = NextButton(pRow, GAP, 30.0f);
	if(pEditor->DoButton_Ex(&s_FasterButton, "A+", 0, &Button, 0, "Increase animation speed", CORNER_L))
		pEditor->m_AnimateSpeed += ANIMATION_SPEED_STEP;
	Button = NextButton(pRow, 0.0f, 30.0f);
	if(pEditor->DoButton_Ex(&s_NormalButton, "1", 0, &Button, 0, "Normal animation speed", CORNER_NONE))
		pEditor->m_AnimateSpeed = 1.0f;
	Button = NextButton(pRow, 0.0f, 30.0f);
	// The button call precedes the speed test so that the button is drawn at any speed. The speed
	// must exceed one step before one is taken off, so it stays above zero: 1.0 drops to 0.5 and
	// stops there.
	if(pEditor->DoButton_Ex(&s_SlowerButton, "A-", 0, &Button, 0, "Decrease animation speed", CORNER_R) &&
		pEditor->m_AnimateSpeed > ANIMATION_SPEED_STEP)
		pEditor->m_AnimateSpeed -= ANIMATION_SPEED_STEP;
}

// While the dialog is open the wheel belongs to its list, and over the choice of an image whose list scrolls, list and
// preview alike, to that list.
static void ZoomWithWheel(CEditor *pEditor)
{
	if(pEditor->m_Dialog == CEditor::DIALOG_NONE && !PopupSelectImageTakesWheel(pEditor))
	{
		if(pEditor->Input()->KeyPresses(KEY_MOUSEWHEELUP))
			pEditor->m_ZoomLevel -= WHEEL_ZOOM_STEP;
		if(pEditor->Input()->KeyPresses(KEY_MOUSEWHEELDOWN))
			pEditor->m_ZoomLevel += WHEEL_ZOOM_STEP;
	}
	// Applied even when the wheel is not ours, because the zoom buttons and keys changed the level
	// earlier in the frame. Zooming in by 50 from 50 gives 0, which becomes 50 again, so the world
	// zoom cannot reach zero.
	pEditor->m_ZoomLevel = std::max(pEditor->m_ZoomLevel, MIN_ZOOM_LEVEL);
	pEditor->m_WorldZoom = pEditor->m_ZoomLevel / 100.0f;
}

static void DoBrushButtons(CEditor *pEditor, CUIRect *pRow, bool Keys)
{
	static constexpr const char *ROTATION_TOOLTIP = "Rotation of the brush in degrees. Use left mouse button to drag "
													"and change the value. Hold shift to be more precise.";
	static int s_FlipXButton, s_FlipYButton, s_CcwButton, s_CwButton;
	// Kept between frames and shared by both kinds of brush: an amount of 45 chosen for quads
	// becomes 90 once the brush has a tile layer, and stays 90 afterwards.
	static int s_RotationAmount = QUARTER_TURN;
	IInput *pInput = pEditor->Input();
	// Flips and rotations need no further check, since they loop over the brush's layers and an
	// empty brush has none.
	const int BrushLook = EnabledLook(!pEditor->m_Brush.IsEmpty());

	CUIRect Button = NextButton(pRow, GAP, 30.0f);
	if(pEditor->DoButton_Ex(&s_FlipXButton, "X/X", BrushLook, &Button, 0, "[N] Flip brush horizontal", CORNER_L) ||
		(Keys && pInput->KeyWentDown(KEY_N)))
		ForEachBrushLayer(pEditor, &CLayer::BrushFlipX);
	Button = NextButton(pRow, 0.0f, 30.0f);
	if(pEditor->DoButton_Ex(&s_FlipYButton, "Y/Y", BrushLook, &Button, 0, "[M] Flip brush vertical", CORNER_R) ||
		(Keys && pInput->KeyWentDown(KEY_M)))
		ForEachBrushLayer(pEditor, &CLayer::BrushFlipY);

	// Tiles turn by quarter turns only.
	Button = NextButton(pRow, WIDE_GAP, 30.0f);
	if(BrushHasTileLayer(pEditor))
	{
		// Integer division rounds down to whole quarter turns, and the maximum lifts 0 to one: 200
		// becomes 180, and 45 becomes 0 and then 90.
		s_RotationAmount = std::max(QUARTER_TURN, s_RotationAmount / QUARTER_TURN * QUARTER_TURN);
		s_RotationAmount = pEditor->UiDoValueSelector(&s_RotationAmount, &Button, "", s_RotationAmount, QUARTER_TURN,
			MAX_ROTATION, QUARTER_TURN, 10.0f, ROTATION_TOOLTIP);
	}
	else
		s_RotationAmount = pEditor->UiDoValueSelector(
			&s_RotationAmount, &Button, "", s_RotationAmount, 1, MAX_ROTATION, 1, 2.0f, ROTATION_TOOLTIP);

	Button = NextButton(pRow, SMALL_GAP, 30.0f);
	// Both directions use the amount chosen just above, so a change to it takes effect in the same
	// frame.
	if(pEditor->DoButton_Ex(
		   &s_CcwButton, "CCW", BrushLook, &Button, 0, "[R] Rotates the brush counter clockwise", CORNER_L) ||
		(Keys && pInput->KeyWentDown(KEY_R)))
		RotateBrush(pEditor, -s_RotationAmount);
	Button = NextButton(pRow, 0.0f, 30.0f);
	if(pEditor->DoButton_Ex(&s_CwButton, "CW", BrushLook, &Button, 0, "[T] Rotates the brush clockwise", CORNER_R) ||
		(Keys && pInput->KeyWentDown(KEY_T)))
		RotateBrush(pEditor, s_RotationAmount);
}

static void DoAddQuadButton(CEditor *pEditor, CUIRect *pRow)
{
	static int s_AddQuadButton;
	const CUIRect Button = NextButton(pRow, GAP, 60.0f);
	const bool QuadLayer = pEditor->GetSelectedLayerType(0, LAYERTYPE_QUADS) != nullptr;
	// AddQuad looks up the layer again and returns without one, so a click on the greyed button
	// adds nothing.
	if(pEditor->DoButton_Editor(&s_AddQuadButton, "Add Quad", EnabledLook(QuadLayer), &Button, 0, "Adds a new quad"))
		AddQuad(pEditor);
}

static void DoLayerTools(CEditor *pEditor, CUIRect *pRow, bool Keys)
{
	static int s_BorderButton, s_TeleButton, s_SpeedupButton, s_RefocusButton;
	const CLayer *pLayer = pEditor->GetSelectedLayer(0);
	const CEditorMap &Map = pEditor->m_Map;
	// The null test matters: without it, no selection would equal the null pointer of a map that
	// has no tele layer.
	const bool TeleLayer = pLayer && pLayer == Map.m_pTeleLayer;
	const bool SpeedupLayer = pLayer && pLayer == Map.m_pSpeedupLayer;
	// Any other tile layer qualifies, the game layer included.
	const bool BorderLayer = pEditor->GetSelectedLayerType(0, LAYERTYPE_TILES) && !TeleLayer && !SpeedupLayer;

	CUIRect Button = NextButton(pRow, 0.0f, 40.0f);
	// Unlike the brush buttons, this one repeats its condition after the click, so DoMapBorder
	// runs only with a suitable layer selected.
	if(pEditor->DoButton_Editor(&s_BorderButton, "Border", EnabledLook(BorderLayer), &Button, 0, "Adds border tiles") &&
		BorderLayer)
		pEditor->DoMapBorder();

	// These two set the values that painting uses, whatever layer is selected.
	const float MouseX = pEditor->UI()->MouseX();
	const float MouseY = pEditor->UI()->MouseY();
	Button = NextButton(pRow, SMALL_GAP, 60.0f);
	if(pEditor->DoButton_Editor(&s_TeleButton, "Teleporter", EnabledLook(TeleLayer), &Button, 0, "Teleporter"))
		pEditor->UiInvokePopupMenu(
			&s_TeleButton, 0, MouseX, MouseY, TELE_POPUP_WIDTH, TELE_POPUP_HEIGHT, CEditor::PopupTele);
	Button = NextButton(pRow, SMALL_GAP, 60.0f);
	if(pEditor->DoButton_Editor(&s_SpeedupButton, "Speedup", EnabledLook(SpeedupLayer), &Button, 0, "Speedup"))
		pEditor->UiInvokePopupMenu(
			&s_SpeedupButton, 0, MouseX, MouseY, SPEEDUP_POPUP_WIDTH, SPEEDUP_POPUP_HEIGHT, CEditor::PopupSpeedup);

	// Exact comparison is enough, because refocusing stores exactly 0. It affects the look alone;
	// the button and the key work regardless.
	const bool Focused = pEditor->m_WorldOffsetX == 0.0f && pEditor->m_WorldOffsetY == 0.0f;
	Button = NextButton(pRow, SMALL_GAP, 50.0f);
	if(pEditor->DoButton_Editor(
		   &s_RefocusButton, "Refocus", EnabledLook(!Focused), &Button, 0, "[HOME] Restore map focus") ||
		(Keys && pEditor->Input()->KeyWentDown(KEY_HOME)))
	{
		pEditor->m_WorldOffsetX = 0.0f;
		pEditor->m_WorldOffsetY = 0.0f;
	}
}

void CEditor::DoToolbar(CUIRect ToolBar)
{
	// While the file dialog is open no key is a shortcut, and while an edit box has the keyboard only those with
	// Ctrl are: the others type characters.
	const bool DialogClosed = m_Dialog == DIALOG_NONE;
	// Both flags are settled once, before any shortcut acts, and the helpers below receive these
	// values. ZoomWithWheel takes neither and reads m_Dialog itself.
	const bool CtrlKeys = DialogClosed && ControlHeld();
	const bool Keys = DialogClosed && !m_KeyboardTaken;
	if(CtrlKeys && Input()->KeyWentDown(KEY_O))
		OpenLoadDialog();
	if(CtrlKeys && Input()->KeyWentDown(KEY_S))
		SaveMap();

	CUIRect Top, Bottom;
	ToolBar.HSplitMid(&Top, &Bottom);
	// Each row gives up 2.5 on its inner side, which leaves 5 between them.
	Top.CutBottom(ROW_GAP);
	Bottom.CutTop(ROW_GAP);

	// Each call cuts its buttons from what is left of the top row, so changing the order
	// rearranges the toolbar. ZoomWithWheel cuts nothing, but must follow DoViewButtons to limit
	// the level and derive the world zoom in the same frame.
	DoViewButtons(this, &Top, CtrlKeys, Keys);
	DoAnimationSpeedButtons(this, &Top);
	ZoomWithWheel(this);
	DoBrushButtons(this, &Top, Keys);
	DoAddQuadButton(this, &Top);

	DoLayerTools(this, &Bottom, Keys);
}
