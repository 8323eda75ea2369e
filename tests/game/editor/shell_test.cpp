/*
 * Runs the editor's frame around the map: bars, status line, cursor, file menu and the questions
 * asked before unsaved work is lost. The tests act through clicks and keys and read the result
 * from the drawn texts, the editor's state and the files saved. ChangeTheMap adds a second quad to
 * the background, so later a count of 2 means the changed map is still there and 1 means a new
 * one.
 */
#include "editor_fixture.h"

#include "game/editor/layer_quads.h"

class CEditorShellTest : public CEditorTest
{
protected:
	// The default map's background group holds a quad layer, which is selected at first.
	CLayerQuads &Background() const { return *static_cast<CLayerQuads *>(Map().m_Groups[0]->m_Layers[0].get()); }

	// Needs the quad layer selected and the layers shown, as "Add Quad" is drawn only then. The
	// assertion makes sure that the tests which expect a question start from unsaved data.
	void ChangeTheMap()
	{
		ClickOn("Add Quad");
		ASSERT_TRUE(Editor().HasUnsavedData());
	}

	void ChooseFromFileMenu(const std::string &Item)
	{
		ClickOn("File");
		ClickOn(Item);
	}
};

TEST_F(CEditorShellTest, ShowsItsBarsAndHidesThemWithTab)
{
	EXPECT_TRUE(Shows("File"));
	EXPECT_TRUE(Shows("File: "));
	EXPECT_TRUE(Shows("Layers"));
	EXPECT_TRUE(Shows("Envelopes"));
	EXPECT_EQ(Graphics().ClearColor(), vec4(1.0f, 0.0f, 1.0f, 0.0f));

	Tap(KEY_TAB);
	EXPECT_FALSE(Shows("File"));
	EXPECT_FALSE(Shows("Envelopes"));
	// With the bars hidden the save shortcut opens no dialog; the same keys work again once they
	// are back.
	TapWith(KEY_LCTRL, KEY_S);
	EXPECT_EQ(Editor().m_Dialog, CEditor::DIALOG_NONE);

	Tap(KEY_TAB);
	EXPECT_TRUE(Shows("File"));
	TapWith(KEY_LCTRL, KEY_S);
	EXPECT_TRUE(Shows("Save map"));
}

TEST_F(CEditorShellTest, StatusBarExplainsWhatIsUnderTheMouse)
{
	MoveTo(WhereIs("HD"));
	EXPECT_TRUE(Shows("[ctrl+h] Toggle High Detail"));
	MoveTo(WhereIs("Layers"));
	EXPECT_TRUE(Shows("Switch between images and layers managment."));
}

TEST_F(CEditorShellTest, CursorIsLeftOutOfTheScreenshot)
{
	MoveTo({300.0f, 300.0f});
	ASSERT_EQ(QuadsWith(CEditor::ms_CursorTexture).size(), 1u);
	// The cursor's top left corner lies at the mouse position.
	EXPECT_EQ(QuadsWith(CEditor::ms_CursorTexture)[0].Bounds().m_Min, vec2(300.0f, 300.0f));

	Input().Press(KEY_F10);
	// The key is held for just one frame, so the quads looked at are those of the frame that took
	// the screenshot.
	Frame();
	EXPECT_EQ(Graphics().m_Screenshots.size(), 1u);
	EXPECT_TRUE(QuadsWith(CEditor::ms_CursorTexture).empty());
	Input().Release(KEY_F10);
	Frame();
	EXPECT_EQ(QuadsWith(CEditor::ms_CursorTexture).size(), 1u);
}

TEST_F(CEditorShellTest, ShowsTheKeysThatAreDown)
{
	Execute("ed_showkeys 1");
	Input().Press(KEY_LCTRL);
	Input().Press(KEY_A);
	Frame();
	// Control went down first but is named last, so the text does not follow the order of
	// pressing.
	EXPECT_TRUE(Shows("a + lctrl"));
}

TEST_F(CEditorShellTest, EnvelopesButtonStepsThroughThreeHeights)
{
	// The editor starts at 0, closed, and the fourth click brings it back there.
	for(const int Expected : {1, 2, 3, 0})
	{
		ClickOn("Envelopes");
		EXPECT_EQ(Editor().m_ShowEnvelopeEditor, Expected);
	}
}

TEST_F(CEditorShellTest, ModeTabSwitchesBetweenLayersAndImages)
{
	ClickOn("Layers");
	EXPECT_EQ(Editor().m_Mode, CEditor::MODE_IMAGES);
	EXPECT_FALSE(Shows("Add Quad"));
	// The button is labelled with the current mode, so the way back is a click on "Images".
	ClickOn("Images");
	EXPECT_EQ(Editor().m_Mode, CEditor::MODE_LAYERS);
}

TEST_F(CEditorShellTest, FileMenuHangsBelowItsButton)
{
	const CDrawnText *pFile = TextRender().Find("File");
	ASSERT_NE(pFile, nullptr);
	// The bounds are copied before the click, as the menu is drawn in a later frame.
	const CBox Button = pFile->m_Bounds;
	ClickOn("File");
	for(const char *pItem : {"New", "Load", "Append", "Save", "Save As", "Exit"})
		EXPECT_TRUE(Shows(pItem)) << pItem;
	const vec2 New = WhereIs("New");
	EXPECT_GT(New.y, Button.m_Max.y);
	// The first item has to begin close under the button, not merely somewhere below it.
	EXPECT_LT(New.y, Button.m_Max.y + 20.0f);
	EXPECT_NEAR(TextRender().Find("New")->m_Bounds.m_Min.x, Button.m_Min.x, 10.0f);

	ClickOn("Append");
	EXPECT_EQ(CEditor::NumPopups(), 0);
	EXPECT_TRUE(Shows("Append map"));
}

TEST_F(CEditorShellTest, ExitClosesAtOnceOnlyWithoutUnsavedData)
{
	// Nothing has been changed yet, so the editor closes without a question.
	ChooseFromFileMenu("Exit");
	EXPECT_EQ(g_Config.m_ClEditor, 0);

	OpenEditor();
	ChangeTheMap();
	ChooseFromFileMenu("Exit");
	EXPECT_EQ(g_Config.m_ClEditor, 1);
	EXPECT_TRUE(Shows("Exit the editor"));
	EXPECT_TRUE(ShowsContaining("before you exit the editor."));
	ClickOn("Abort");
	EXPECT_EQ(g_Config.m_ClEditor, 1);
	EXPECT_FALSE(Shows("Exit the editor"));

	ChooseFromFileMenu("Exit");
	ClickOn("Ok");
	EXPECT_EQ(g_Config.m_ClEditor, 0);
	// The map stays for the next time.
	OpenEditor();
	EXPECT_EQ(Background().m_Quads.size(), 2);
}

TEST_F(CEditorShellTest, NewAsksBeforeDroppingTheMapAndForgetsItsName)
{
	str_copy(Editor().m_aFileName, "maps/castle.map");
	// Makes the map look like one that was saved under this name, so there is something for "New"
	// to forget.
	Editor().m_ValidSaveFilename = true;
	ChangeTheMap();

	ChooseFromFileMenu("New");
	EXPECT_TRUE(Shows("New map"));
	ClickOn("Abort");
	EXPECT_EQ(Background().m_Quads.size(), 2);

	ChooseFromFileMenu("New");
	ClickOn("Ok");
	EXPECT_EQ(Background().m_Quads.size(), 1);
	EXPECT_FALSE(Editor().HasUnsavedData());
	EXPECT_TRUE(Shows("File: "));

	ChooseFromFileMenu("Save");
	// With the old name still in place, saving would ask about overwriting instead of opening the
	// dialog.
	EXPECT_EQ(Editor().m_Dialog, CEditor::DIALOG_FILE);
	EXPECT_TRUE(Shows("Save map"));
}

TEST_F(CEditorShellTest, LoadAsksFirstAndThenOpensTheDialog)
{
	ChangeTheMap();
	TapWith(KEY_LCTRL, KEY_O);
	EXPECT_EQ(Editor().m_Dialog, CEditor::DIALOG_NONE);
	EXPECT_TRUE(ShowsContaining("before you load a new map."));
	ClickOn("Ok");
	EXPECT_EQ(Editor().m_Dialog, CEditor::DIALOG_FILE);
	EXPECT_TRUE(Shows("Load map"));
	// Agreeing only leads to the dialog; the changed map stays until a file is chosen.
	EXPECT_TRUE(Editor().HasUnsavedData());
}

TEST_F(CEditorShellTest, SavingUnderItsOwnNameAsksBeforeOverwriting)
{
	ChangeTheMap();
	TapWith(KEY_LCTRL, KEY_S);
	ASSERT_TRUE(Shows("Save map"));
	// The text field lies to the right of its label, and the click gives it the focus for typing.
	ClickAt(WhereIs("Filename:") + vec2(100.0f, 0.0f));
	Type("castle");
	ClickOn("Save");
	ASSERT_TRUE(SaveFileExists("maps/castle.map"));
	EXPECT_TRUE(Shows("File: maps/castle.map"));
	EXPECT_FALSE(Editor().HasUnsavedData());

	// Other content is put on the disk, so that reading the file back tells whether a save has
	// written to it.
	WriteSaveFile("maps/castle.map", "older");
	TapWith(KEY_LCTRL, KEY_S);
	// The name is known by now, so the question comes straight away without the file dialog.
	EXPECT_EQ(Editor().m_Dialog, CEditor::DIALOG_NONE);
	EXPECT_TRUE(ShowsContaining("The file already exists."));
	ClickOn("Abort");
	EXPECT_EQ(ReadFile(SavePath("maps/castle.map")), "older");

	TapWith(KEY_LCTRL, KEY_S);
	ClickOn("Ok");
	EXPECT_NE(ReadFile(SavePath("maps/castle.map")), "older");
}
