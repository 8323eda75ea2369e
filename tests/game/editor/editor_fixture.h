// The real program with its real editor open, on fake devices. The fake window is 800 x 600, so the editor's screen
// is 800 x 600 units and its units are the window's pixels. The mouse is moved to places on that screen and clicked
// there; what the latest frame drew is in Graphics() and TextRender().
//
//   TEST_F(CEditorTest, ShowsTheFileName)
//   {
//       ClickOn("File");
//       ClickOn("New");
//       EXPECT_TRUE(Shows("File: "));
//   }
#pragma once

#include "engine/keys.h"
#include "engine/shared/config.h"
#include "game/editor/editor.h"
#include "support/game/game_test.h"
#include "support/sandbox.h"

#include <gtest/gtest.h>

#include <string>

class CEditorTest : public testing::Test, public CGameHarness
{
protected:
	CEditorTest() : CGameHarness(CreateEditor()) {}

	void SetUp() override
	{
		ASSERT_TRUE(Start());
		OpenEditor();
	}

	void OpenEditor()
	{
		Execute("cl_editor 1");
		RunFrames(2);
	}

	CEditor &Editor() const { return *static_cast<CEditor *>(CClientHarness::Editor()); }
	CEditorMap &Map() const { return Editor().m_Map; }

	vec2 Mouse() const { return {Editor().m_UI.MouseX(), Editor().m_UI.MouseY()}; }

	// The mouse arrives, and a frame is drawn with it there. Nothing moves while a value selector holds the mouse.
	void MoveTo(vec2 Pos)
	{
		const vec2 Movement = Pos - Mouse();
		Input().MoveMouse(Movement.x, Movement.y);
		PlayInput();
	}

	// Moves by so much, in as many frames, with whatever buttons are held.
	void MoveBy(vec2 Movement, int Frames = 1)
	{
		for(int i = 0; i < Frames; i++)
		{
			Input().MoveMouse(Movement.x / Frames, Movement.y / Frames);
			Input().NextFrame();
		}
		PlayInput();
	}

	void Press(int Key = KEY_MOUSE1)
	{
		Input().Press(Key);
		Input().NextFrame();
		PlayInput();
	}

	void Release(int Key = KEY_MOUSE1)
	{
		Input().Release(Key);
		Input().NextFrame();
		PlayInput();
	}

	void ClickAt(vec2 Pos, int Button = KEY_MOUSE1)
	{
		MoveTo(Pos);
		Input().Tap(Button);
		PlayInput();
	}

	void DoubleClickAt(vec2 Pos)
	{
		MoveTo(Pos);
		Input().Tap(KEY_MOUSE1);
		Input().Tap(KEY_MOUSE1);
		PlayInput();
	}

	// Presses at one place and lets go at another.
	void DragFromTo(vec2 From, vec2 To)
	{
		MoveTo(From);
		Press();
		MoveTo(To);
		Release();
	}

	void Tap(int Key)
	{
		Input().Tap(Key);
		PlayInput();
	}

	// The key, with a modifier held around it.
	void TapWith(int Modifier, int Key)
	{
		Input().Press(Modifier);
		Input().NextFrame();
		Input().Tap(Key);
		Input().Release(Modifier);
		PlayInput();
	}

	void Type(const std::string &Text)
	{
		Input().Type(Text);
		PlayInput();
	}

	bool Shows(const std::string &Text) const { return TextRender().Shows(Text); }
	bool ShowsContaining(const std::string &Part) const { return TextRender().ShowsContaining(Part); }

	// The middle of a text as the latest frame drew it; a button's label stands in the button's middle.
	vec2 WhereIs(const std::string &Text) const
	{
		const CDrawnText *pText = TextRender().Find(Text);
		EXPECT_NE(pText, nullptr) << "\"" << Text << "\" is not shown";
		return pText ? pText->m_Bounds.Center() : vec2(-1.0f, -1.0f);
	}

	void ClickOn(const std::string &Text) { ClickAt(WhereIs(Text)); }
	void RightClickOn(const std::string &Text) { ClickAt(WhereIs(Text), KEY_MOUSE2); }
	void DoubleClickOn(const std::string &Text) { DoubleClickAt(WhereIs(Text)); }

	// The quads of the latest frame that were drawn with this texture.
	std::vector<CDrawnQuad> QuadsWith(int Texture) const { return Graphics().QuadsWith(Texture); }

	// A file of the save path, relative to it, with something in it.
	static void WriteSaveFile(const std::string &Name, const std::string &Contents = "x")
	{
		WriteFile(SavePath(Name), Contents);
	}
	static bool SaveFileExists(const std::string &Name) { return FileExists(SavePath(Name)); }
};
