// The editor open on its default map, with helpers to point at places of the map: a world position of the selected
// group is turned into the place on the screen where it is shown.
#pragma once

#include "editor_fixture.h"

#include "game/editor/layer_quads.h"
#include "game/editor/layer_tiles.h"

class CMapViewTest : public CEditorTest
{
protected:
	// The default map: a background group with one quad layer, then the game group with the game layer.
	static constexpr int BACKGROUND_GROUP = 0;
	static constexpr int GAME_GROUP = 1;
	// The view between the toolbox, the toolbar and the status bar of the 800 x 600 screen.
	static constexpr CUIRect VIEW = {100.0f, 69.0f, 700.0f, 515.0f};

	void Select(int Group, int Layer)
	{
		Editor().m_SelectedGroup = Group;
		Editor().m_SelectedLayer = Layer;
		RunFrames(1);
	}

	CLayerTiles &GameLayer() const { return *Map().m_pGameLayer; }
	CLayerQuads &BackgroundQuads() const
	{
		return static_cast<CLayerQuads &>(*Map().m_Groups[BACKGROUND_GROUP]->m_Layers[0]);
	}

	// Where a world position of the selected group is on the screen.
	vec2 OnScreen(vec2 World) const
	{
		float aPoints[4];
		Editor().GetSelectedGroup()->Mapping(aPoints);
		const CUIRect &Screen = Editor().m_UI.Screen();
		return {(World.x - aPoints[0]) / (aPoints[2] - aPoints[0]) * Screen.w,
			(World.y - aPoints[1]) / (aPoints[3] - aPoints[1]) * Screen.h};
	}

	vec2 OnScreen(CPoint Point) const { return OnScreen(Point.ToVec2()); }
	// The middle of a tile of a layer in the selected group.
	vec2 OnScreenTile(int x, int y) const { return OnScreen(vec2((x + 0.5f) * 32.0f, (y + 0.5f) * 32.0f)); }

	// A click with a key held around it.
	void ClickWith(int Modifier, vec2 Pos, int Button = KEY_MOUSE1)
	{
		MoveTo(Pos);
		Press(Modifier);
		Input().Tap(Button);
		PlayInput();
		Release(Modifier);
	}

	// A drag with a key held around it, the mouse moving in as many frames.
	void DragWith(int Modifier, vec2 From, vec2 To, int Frames = 1)
	{
		MoveTo(From);
		Press(Modifier);
		Press();
		MoveBy(To - From, Frames);
		Release();
		Release(Modifier);
	}
};
