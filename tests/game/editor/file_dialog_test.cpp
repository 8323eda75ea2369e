/*
 * Drives the map editor's file dialog with simulated keys, clicks and typing, then checks what is
 * drawn, the dialog's state in the editor and the files in the save folder. A test writes its
 * files first and then opens the dialog by its shortcut. The list is read back from the drawn text
 * and not from the editor's own data, so a row counts only if a user could see it.
 */
#include "editor_fixture.h"

#include <algorithm>

class CFileDialogTest : public CEditorTest
{
protected:
	void OpenSaveDialog()
	{
		TapWith(KEY_LCTRL, KEY_S);
		ASSERT_EQ(Editor().m_Dialog, CEditor::DIALOG_FILE);
	}

	void OpenLoadDialog()
	{
		TapWith(KEY_LCTRL, KEY_O);
		ASSERT_EQ(Editor().m_Dialog, CEditor::DIALOG_FILE);
	}

	void TypeFileName(const std::string &Name)
	{
		// The click lands 100 units right of the label, inside the edit box, so that the box has
		// the focus before the text is typed.
		ClickAt(WhereIs("Filename:") + vec2(100.0f, 0.0f));
		Type(Name);
	}

	// The rows of the list as they are shown, from the top.
	std::vector<std::string> Rows() const
	{
		std::vector<std::string> Names;
		std::vector<const CDrawnText *> Texts;
		for(const CDrawnText &Text : TextRender().Texts())
		{
			// A row of the list is told by its look: visible, clipped and starting left of x =
			// 300.
			if(Text.IsVisible() && Text.m_Clip && Text.m_Bounds.m_Min.x < 300.0f)
				Texts.push_back(&Text);
		}
		// Sorting by the top edge keeps the result free of the order in which the texts were
		// drawn.
		std::ranges::sort(Texts, {}, [](const CDrawnText *pText) { return pText->m_Bounds.m_Min.y; });
		for(const CDrawnText *pText : Texts)
			Names.push_back(pText->m_Text);
		return Names;
	}

	// Exactly one match is wanted, so a row listed twice fails as well.
	bool Lists(const std::string &Name) const { return std::ranges::count(Rows(), Name) == 1; }
};

TEST_F(CFileDialogTest, ListsFoldersFirstThenFilesInNaturalOrder)
{
	for(const char *pName : {"maps/map10.map", "maps/map9.map", "maps/Map.map", "maps/notes.txt", "maps/b/x.map"})
		WriteSaveFile(pName);
	WriteSaveFile("maps/A/inside.map");
	OpenSaveDialog();
	// The text file and the map inside b/ are left out, and the extension is not shown. Digits
	// compare as numbers, so 9 comes before 10.
	EXPECT_EQ(Rows(), (std::vector<std::string>{"A/", "b/", "Map", "map9", "map10"}));

	DoubleClickOn("A/");
	EXPECT_EQ(Rows(), (std::vector<std::string>{"../", "inside"}));
	DoubleClickOn("../");
	EXPECT_TRUE(Lists("map10"));
}

TEST_F(CFileDialogTest, OnlyTheLoadDialogLinksToTheDownloadedMaps)
{
	WriteSaveFile("downloadedmaps/fetched.map");
	OpenSaveDialog();
	EXPECT_FALSE(Lists("downloadedmaps/"));
	ClickOn("Cancel");

	OpenLoadDialog();
	ASSERT_TRUE(Lists("downloadedmaps/"));
	DoubleClickOn("downloadedmaps/");
	EXPECT_TRUE(Lists("fetched"));
	EXPECT_TRUE(Lists("../"));
	DoubleClickOn("../");
	EXPECT_TRUE(Lists("downloadedmaps/"));
	// Leaving the linked folder leads back to maps, although on disk downloadedmaps lies beside
	// maps and not in it.
	EXPECT_STREQ(Editor().m_pFileDialogPath, "maps");
}

TEST_F(CFileDialogTest, KeysMoveTheSelectionAndEnterConfirms)
{
	WriteSaveFile("maps/a.map");
	WriteSaveFile("maps/sub/b.map");
	OpenSaveDialog();
	ASSERT_EQ(Rows(), (std::vector<std::string>{"sub/", "a"}));
	// The folder in the first row is selected from the start, and the button reads "Open" for a
	// folder but "Save" for a file.
	EXPECT_TRUE(Shows("Open"));
	Tap(KEY_DOWN);
	EXPECT_STREQ(Editor().m_aFileDialogFileName, "a.map");
	EXPECT_TRUE(Shows("Save"));
	Tap(KEY_UP);
	// The second press is at the top already: the selection stays on sub/, which has no file name,
	// and enter then opens it.
	Tap(KEY_UP);
	EXPECT_STREQ(Editor().m_aFileDialogFileName, "");
	Tap(KEY_RETURN);
	EXPECT_TRUE(Lists("b"));
}

TEST_F(CFileDialogTest, TypedNamesLoseTheirSeparators)
{
	OpenSaveDialog();
	TypeFileName("a/b\\c");
	EXPECT_STREQ(Editor().m_aFileDialogFileName, "abc");
	EXPECT_TRUE(Shows("abc"));
	// No row has the typed name, so none is selected.
	EXPECT_EQ(Editor().m_FilesSelectedIndex, -1);
}

TEST_F(CFileDialogTest, AsksBeforeOverwritingTheFileThatSavingWrites)
{
	WriteSaveFile("maps/castle.map", "older");
	OpenSaveDialog();
	TypeFileName("castle");
	ClickOn("Save");
	EXPECT_TRUE(ShowsContaining("The file already exists.\nDo you want to overwrite the map?"));
	EXPECT_EQ(ReadFile(SavePath("maps/castle.map")), "older");
	// The name was typed without an extension: it is added once, for the check as well as for the
	// writing.
	EXPECT_FALSE(SaveFileExists("maps/castle.map.map"));

	ClickOn("Ok");
	EXPECT_NE(ReadFile(SavePath("maps/castle.map")), "older");
	EXPECT_EQ(Editor().m_Dialog, CEditor::DIALOG_NONE);
	EXPECT_STREQ(Editor().m_aFileName, "maps/castle.map");
	EXPECT_TRUE(Editor().m_ValidSaveFilename);
}

TEST_F(CFileDialogTest, ANameThatLeavesTheFolderIsNotSaved)
{
	for(const char *pName : {"..", "."})
	{
		SCOPED_TRACE(pName);
		OpenSaveDialog();
		TypeFileName(pName);
		ClickOn("Save");
		// The dialog stays open when it refuses a name. It has to be cancelled before the next
		// round can open it anew.
		EXPECT_EQ(Editor().m_Dialog, CEditor::DIALOG_FILE);
		EXPECT_FALSE(ShowsContaining("The file already exists."));
		ClickOn("Cancel");
	}
	EXPECT_EQ(ListFolder(SavePath("maps")), std::vector<std::string>{});
	EXPECT_FALSE(SaveFileExists("...map"));
	EXPECT_FALSE(SaveFileExists(".map"));
}

TEST_F(CFileDialogTest, EscapeClosesWithoutOpening)
{
	// The quicksave provides a file to choose, and it does not become the map's current file name,
	// which is still empty at the end.
	Tap(KEY_F7);
	ASSERT_TRUE(SaveFileExists("maps/quicksave.map"));
	OpenLoadDialog();
	ClickOn("quicksave");
	EXPECT_STREQ(Editor().m_aFileDialogFileName, "quicksave.map");
	Tap(KEY_ESCAPE);
	EXPECT_EQ(Editor().m_Dialog, CEditor::DIALOG_NONE);
	EXPECT_STREQ(Editor().m_aFileName, "");
}

TEST_F(CFileDialogTest, NewFolderIsMadeInTheSavePath)
{
	OpenSaveDialog();
	ClickOn("New folder");
	ASSERT_TRUE(Shows("Create new folder"));
	ClickOn("Create");
	EXPECT_EQ(CEditor::NumPopups(), 1) << "an empty name makes nothing";

	// The edit box of the form lies 22 units below its label.
	ClickAt(WhereIs("Name:") + vec2(0.0f, 22.0f));
	Type("levels");
	ClickOn("Create");
	EXPECT_EQ(CEditor::NumPopups(), 0);
	EXPECT_TRUE(Lists("levels/"));
	EXPECT_EQ(ListFolder(SavePath("maps")), std::vector<std::string>{"levels"});

	// Escape closes the form, not the dialog behind it.
	ClickOn("New folder");
	ClickAt(WhereIs("Name:") + vec2(0.0f, 22.0f));
	Type("../outside");
	ClickOn("Create");
	// A name that climbs out of the current folder is refused, and the form stays open with the
	// message.
	EXPECT_TRUE(Shows("Unable to create the folder"));
	EXPECT_FALSE(FileExists(SavePath("outside")));
	Tap(KEY_ESCAPE);
	EXPECT_EQ(CEditor::NumPopups(), 0);
	EXPECT_EQ(Editor().m_Dialog, CEditor::DIALOG_FILE);
}
