/*
 * Drives the editor's toolbar as a user would, with clicks on labels and key taps, and reads the
 * outcome from the editor's own fields. Fields are written directly only to set a scene, such as a
 * moved view or a brush that is already filled. Expected values build on the state the editor
 * starts in, for example a zoom level of 200. The last two tests check when keys must not act as
 * shortcuts: while the file dialog is open and while an edit box takes text.
 */
#include "editor_fixture.h"

#include "game/editor/layer_quads.h"
#include "game/editor/layer_tiles.h"

class CToolbarTest : public CEditorTest
{
protected:
	void SelectGameLayer()
	{
		Editor().m_SelectedGroup = 1;
		Editor().m_SelectedLayer = 0;
	}

	// Straight into the brush, as a grab would leave it.
	CLayerTiles *GiveTileBrush(int Width, int Height)
	{
		// The brush takes ownership, so the returned pointer holds only as long as the brush keeps
		// this layer.
		auto pLayer = std::make_unique<CLayerTiles>(&Editor(), Width, Height);
		CLayerTiles *pTiles = pLayer.get();
		Editor().m_Brush.m_Layers.add(std::move(pLayer));
		return pTiles;
	}
};

TEST_F(CToolbarTest, KeypadZoomsInStepsAndStopsAtFifty)
{
	// Each tap takes 50 off the starting level of 200, and the last one finds it already at the
	// lowest value.
	for(const int Expected : {150, 100, 50, 50})
	{
		Tap(KEY_KP_PLUS);
		EXPECT_EQ(Editor().m_ZoomLevel, Expected);
	}
	EXPECT_FLOAT_EQ(Editor().m_WorldZoom, 0.5f);

	// Two notches of the wheel are worth 20 each: 50 + 40 = 90.
	Input().TurnWheel(-2);
	PlayInput();
	EXPECT_EQ(Editor().m_ZoomLevel, 90);
	Tap(KEY_KP_MINUS);
	EXPECT_EQ(Editor().m_ZoomLevel, 140);

	Editor().m_EditorOffsetX = 40.0f;
	ClickOn("1:1");
	EXPECT_EQ(Editor().m_ZoomLevel, 100);
	EXPECT_EQ(Editor().m_EditorOffsetX, 0.0f);
}

TEST_F(CToolbarTest, SwitchesToggleByButtonAndByControlKey)
{
	struct CCase
	{
		const char *m_pButton;
		int m_Key;
		// A pointer to member, so that one loop can check each switch on the same editor.
		bool CEditor::*m_pSwitch;
	};
	const CCase aCases[] = {
		{"HD", KEY_H, &CEditor::m_ShowDetail},
		{"Anim", KEY_M, &CEditor::m_Animate},
		{"Proof", KEY_P, &CEditor::m_ProofBorders},
		{"Info", KEY_I, &CEditor::m_ShowTileInfo},
	};
	for(const CCase &Case : aCases)
	{
		SCOPED_TRACE(Case.m_pButton);
		const bool Before = Editor().*Case.m_pSwitch;
		ClickOn(Case.m_pButton);
		EXPECT_NE(Editor().*Case.m_pSwitch, Before);
		TapWith(KEY_RCTRL, Case.m_Key);
		EXPECT_EQ(Editor().*Case.m_pSwitch, Before);
		Tap(Case.m_Key);
		EXPECT_EQ(Editor().*Case.m_pSwitch, Before) << "without control";
	}
}

TEST_F(CToolbarTest, AnimationSpeedDoesNotDropToZero)
{
	ClickOn("A+");
	EXPECT_FLOAT_EQ(Editor().m_AnimateSpeed, 1.5f);
	// The speed falls from 1.5 to 1.0 and 0.5, then the last two clicks change nothing.
	for(int i = 0; i < 4; i++)
		ClickOn("A-");
	EXPECT_FLOAT_EQ(Editor().m_AnimateSpeed, 0.5f);
	ClickOn("1");
	EXPECT_FLOAT_EQ(Editor().m_AnimateSpeed, 1.0f);
}

TEST_F(CToolbarTest, TileBrushTurnsByQuarterTurnsAndFlipsByKey)
{
	CLayerTiles *pBrush = GiveTileBrush(3, 2);
	// One marked corner, since the size alone would not tell a turned brush from a mirrored one.
	pBrush->TileAt(0, 0)->m_Index = 7;
	Frame();
	ASSERT_TRUE(Shows(" 90"));

	// The selector steps by 90 for each 10 units.
	MoveTo(WhereIs(" 90"));
	const vec2 Start = Mouse();
	Press();
	// Two full steps of 10, and the 5 left over don't count: 90 + 2 * 90 = 270.
	MoveBy({25.0f, 0.0f});
	Release();
	EXPECT_TRUE(Shows(" 270"));
	EXPECT_EQ(Mouse(), Start) << "the mouse stays put while it drags";

	Tap(KEY_T);
	ASSERT_EQ(Editor().m_Brush.m_Layers.size(), 1);
	// Taken from the brush again, so that the checks don't depend on the old layer having survived
	// the turn.
	pBrush = static_cast<CLayerTiles *>(Editor().m_Brush.m_Layers[0].get());
	EXPECT_EQ(pBrush->m_Width, 2);
	EXPECT_EQ(pBrush->m_Height, 3);

	Tap(KEY_R);
	Tap(KEY_N);
	// The second turn swaps the sides back, and the marked tile ends at the right of the top row.
	EXPECT_EQ(pBrush->m_Width, 3);
	EXPECT_EQ(pBrush->TileAt(2, 0)->m_Index, 7);
}

TEST_F(CToolbarTest, LayerToolsOnlyActOnAFittingLayer)
{
	// The background's quad layer is selected at first.
	auto *pQuads = static_cast<CLayerQuads *>(Map().m_Groups[0]->m_Layers[0].get());
	const CLayerTiles &Game = *Map().m_pGameLayer;
	ClickOn("Border");
	EXPECT_EQ(Game.m_pTiles[0].m_Index, 0);

	// At the middle of what the group shows.
	Map().m_Groups[0]->m_ParallaxX = 100;
	Editor().m_WorldOffsetX = 320.0f;
	ClickOn("Add Quad");
	ASSERT_EQ(pQuads->m_Quads.size(), 2);
	// The corner lies at the offset, not the pivot, which is 32 units further right. Points are
	// stored in fixed point.
	EXPECT_EQ(pQuads->m_Quads[1].m_aPoints[CQuad::TOP_LEFT].x, 320 * FIXED_ONE);
	EXPECT_EQ(pQuads->m_Quads[1].m_aPoints[CQuad::PIVOT].x, (320 + 32) * FIXED_ONE);

	SelectGameLayer();
	ClickOn("Add Quad");
	EXPECT_EQ(pQuads->m_Quads.size(), 2);
	ClickOn("Border");
	EXPECT_EQ(Game.m_pTiles[0].m_Index, 1);
	// Tile (2, 2) is already inside the border, which is at most two tiles wide.
	EXPECT_EQ(Game.m_pTiles[2 * Game.m_Width + 2].m_Index, 0);

	// The values for painting teleporters are set whatever layer is selected.
	ClickOn("Teleporter");
	EXPECT_EQ(CEditor::NumPopups(), 1);
	EXPECT_TRUE(Shows("Number"));
}

TEST_F(CToolbarTest, RefocusesByButtonAndHome)
{
	Editor().m_WorldOffsetX = 300.0f;
	Frame();
	ClickOn("Refocus");
	EXPECT_EQ(Editor().m_WorldOffsetX, 0.0f);
	Editor().m_WorldOffsetY = 300.0f;
	Tap(KEY_HOME);
	EXPECT_EQ(Editor().m_WorldOffsetY, 0.0f);
}

TEST_F(CToolbarTest, KeysTypedIntoTheFileDialogAreNoShortcuts)
{
	Editor().m_WorldOffsetX = 300.0f;
	TapWith(KEY_LCTRL, KEY_S);
	ASSERT_EQ(Editor().m_Dialog, CEditor::DIALOG_FILE);
	for(const int Key : {KEY_HOME, KEY_KP_PLUS})
		Tap(Key);
	Input().TurnWheel(3);
	PlayInput();
	// Both values are as they were before the dialog opened, so neither the keys nor the wheel got
	// through.
	EXPECT_EQ(Editor().m_WorldOffsetX, 300.0f);
	EXPECT_EQ(Editor().m_ZoomLevel, 200);

	ClickOn("Cancel");
	ASSERT_EQ(Editor().m_Dialog, CEditor::DIALOG_NONE);
	// The same key works once the dialog is closed, so it was the dialog that held it back.
	Tap(KEY_HOME);
	EXPECT_EQ(Editor().m_WorldOffsetX, 0.0f);
}

TEST_F(CToolbarTest, KeysTypedIntoAnEditBoxAreNoShortcutsUnlessWithControl)
{
	ClickOn("Envelopes");
	ClickOn("Color+");
	// The box lies to the right of its caption, and the click gives it the keyboard.
	ClickAt(WhereIs("Name:") + vec2(50.0f, 0.0f));
	Editor().m_WorldOffsetX = 300.0f;
	Type("sky");
	Tap(KEY_HOME);
	Tap(KEY_KP_PLUS);
	EXPECT_STREQ(Map().m_Envelopes[0]->m_aName, "sky");
	EXPECT_EQ(Editor().m_WorldOffsetX, 300.0f);
	EXPECT_EQ(Editor().m_ZoomLevel, 200);

	TapWith(KEY_LCTRL, KEY_H);
	EXPECT_FALSE(Editor().m_ShowDetail);
}
