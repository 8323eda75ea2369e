/*
 * Checks how pictures become images of the map: adding, replacing, naming, listing and previewing
 * them. Some tests go through the file dialog with clicks, others hand a file straight to the
 * callback that the dialog would call. The images are kept in the order of their names, so adding
 * or replacing one can move the others, and the indexes held by the selection and by the layers
 * have to move with them.
 */
#include "panel_fixture.h"

#include "game/picture_file.h"

#include <algorithm>

class CImagesPanelTest : public CPanelTest
{
protected:
	void SetUp() override
	{
		CPanelTest::SetUp();
		ClickOn("Layers"); // to the images
	}

	// As the file dialog does when a file is chosen.
	void Choose(CEditor::FFileDialogFunc pfnCallback, const std::string &Filename)
	{
		// The dialog is opened first because the callbacks close it only on success: the tests
		// tell an accepted file from a refused one by whether it is still open.
		Editor().InvokeFileDialog(
			IStorage::TYPE_ALL, CEditor::FILETYPE_IMG, "Add Image", "Add", "mapres", "", pfnCallback, &Editor());
		pfnCallback(Filename.c_str(), IStorage::TYPE_SAVE, &Editor());
		// One more frame is drawn so that the recorded quads show the new state.
		Frame();
	}

	std::vector<std::string> Names() const
	{
		std::vector<std::string> Names;
		for(const auto &pImage : Map().m_Images)
			Names.emplace_back(pImage->m_aName);
		return Names;
	}

	// The quad that previews an image: the view less 10 units each side, made square.
	bool Previews(int Texture) const
	{
		return std::ranges::any_of(QuadsWith(Texture), [](const CDrawnQuad &Quad) {
			// The area is a square of 495 by 495 units whatever the shape of the picture, so a 32
			// by 16 image is found here too.
			return Quad.Bounds().m_Min == vec2(110.0f, 79.0f) && Quad.Bounds().m_Max == vec2(605.0f, 574.0f);
		});
	}
};

TEST_F(CImagesPanelTest, AddingTheSamePictureTwiceAddsOneImage)
{
	ClickOn("Add");
	DoubleClickOn("meadow");
	EXPECT_EQ(Editor().m_Dialog, CEditor::DIALOG_NONE);
	ASSERT_EQ(Names(), std::vector<std::string>{"meadow"});
	const CEditorImage &Meadow = *Map().m_Images[0];
	EXPECT_TRUE(Meadow.m_External);
	EXPECT_NE(Meadow.m_TexID, IGraphics::NO_TEXTURE);
	EXPECT_TRUE(Editor().HasUnsavedData());
	EXPECT_TRUE(Previews(Meadow.m_TexID));

	// The name is taken already, so the second choice is refused.
	ClickOn("Add");
	DoubleClickOn("meadow");
	EXPECT_EQ(Names(), std::vector<std::string>{"meadow"});
	EXPECT_EQ(Editor().m_Dialog, CEditor::DIALOG_FILE) << "the dialog waits for another choice";
}

TEST_F(CImagesPanelTest, TheSelectionKeepsItsImageWhenOneIsAddedBeforeIt)
{
	AddImage("a");
	AddImage("c");
	Editor().m_SelectedImage = 1;
	// "b" sorts between the two images and pushes "c" from index 1 to 2. An unchanged selection
	// would then point at "b".
	WritePicture("mapres/b.png", 16, 16, {0, 0, 0, 255});
	Settle();

	ClickOn("Add");
	DoubleClickOn("b");
	EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "c"}));
	EXPECT_EQ(Editor().m_SelectedImage, 2);
}

TEST_F(CImagesPanelTest, PicturesAreWidenedToFourBytesAPixel)
{
	WritePicture("mapres/plain.png", 4, 2, {10, 20, 30});
	Choose(CEditor::AddImage, "mapres/plain.png");
	ASSERT_EQ(Names(), std::vector<std::string>{"plain"});
	const CEditorImage &Plain = *Map().m_Images[0];
	EXPECT_EQ(Plain.m_Format, CImageInfo::FORMAT_RGBA);
	// Bytes 28 to 31 are the last of the 4 * 2 pixels, so the whole picture must have been
	// widened. The alpha that the file lacks is filled in as 255.
	EXPECT_EQ(std::vector<unsigned char>(Plain.m_pData + 7 * 4, Plain.m_pData + 8 * 4),
		(std::vector<unsigned char>{10, 20, 30, 255}));
}

TEST_F(CImagesPanelTest, ImagesAreNamedAfterThePlainNameOfTheirFile)
{
	// Only the last extension is cut off, and a long name is shortened to 127 characters. A file
	// with nothing before its extension, or with a control character in its name, is refused.
	const struct
	{
		std::string m_File;
		std::string m_Name; // empty when the name can't be had
	} aCases[] = {
		{"mapres/sky.night.png", "sky.night"},
		{"mapres/" + std::string(130, 'x') + ".png", std::string(127, 'x')},
		{"mapres/.png", ""},
		{"mapres/tab\tname.png", ""},
	};
	for(const auto &Case : aCases)
	{
		// The images of the earlier cases must go, since the whole list of names is compared.
		Map().m_Images.clear();
		WritePicture(Case.m_File, 16, 16, {0, 0, 0, 255});
		Choose(CEditor::AddImage, Case.m_File);
		EXPECT_EQ(Names(), Case.m_Name.empty() ? std::vector<std::string>{} : std::vector<std::string>{Case.m_Name})
			<< Case.m_File;
		EXPECT_EQ(Editor().m_Dialog, Case.m_Name.empty() ? CEditor::DIALOG_FILE : CEditor::DIALOG_NONE);
	}
}

TEST_F(CImagesPanelTest, AFileThatIsNoPictureChangesNothing)
{
	WriteSaveFile("mapres/broken.png", "no picture");
	Choose(CEditor::AddImage, "mapres/broken.png");
	EXPECT_TRUE(Map().m_Images.empty());
	EXPECT_EQ(Editor().m_Dialog, CEditor::DIALOG_FILE);

	WritePicture("mapres/old.png", 32, 32, {0, 0, 0, 255});
	Choose(CEditor::AddImage, "mapres/old.png");
	const CEditorImage &Old = *Map().m_Images[0];
	const int Texture = Old.m_TexID;
	// Adding the picture has left the map changed. Settling first means that the last check sees
	// only what the failed replacement did.
	Settle();
	Choose(CEditor::ReplaceImage, "mapres/broken.png");
	EXPECT_STREQ(Old.m_aName, "old");
	// The same width and texture show that the old picture was neither dropped nor loaded again.
	EXPECT_EQ(std::pair(Old.m_Width, Old.m_TexID), std::pair(32, Texture));
	EXPECT_EQ(Editor().m_Dialog, CEditor::DIALOG_FILE);
	EXPECT_FALSE(Editor().HasUnsavedData());
}

TEST_F(CImagesPanelTest, ReplacingKeepsTheImageInItsLayersAndTheSelectionFollowsItsName)
{
	AddImage("a");
	AddImage("m", 0, 0, false);
	CLayerTiles *pTiles = Add<CLayerTiles>(Map().m_pGameGroup, 2, 2);
	pTiles->m_Image = 0;
	Editor().m_SelectedImage = 0;
	WritePicture("mapres/z.png", 32, 16, {0, 0, 0, 255});
	Settle();

	Choose(CEditor::ReplaceImage, "mapres/z.png");
	// The image "a" at index 0 becomes "z" and sorts behind "m", so the selection and the layer
	// that used index 0 must both point to 1.
	EXPECT_EQ(Names(), (std::vector<std::string>{"m", "z"}));
	EXPECT_EQ(Editor().m_SelectedImage, 1);
	EXPECT_EQ(pTiles->m_Image, 1);
	const CEditorImage &Z = *Map().m_Images[1];
	EXPECT_TRUE(Z.m_External);
	EXPECT_EQ(std::pair(Z.m_Width, Z.m_Height), std::pair(32, 16));
	EXPECT_TRUE(Previews(Z.m_TexID));
	EXPECT_EQ(Editor().m_Dialog, CEditor::DIALOG_NONE);
	EXPECT_TRUE(Editor().HasUnsavedData());
}

TEST_F(CImagesPanelTest, ListsTheEmbeddedImagesFirstAndPreviewsAMissingPictureEmpty)
{
	WritePicture("mapres/inside.png", 16, 16, {0, 0, 0, 255});
	Choose(CEditor::AddImage, "mapres/inside.png");
	// An added picture is external, so the embedded one is made by hand.
	Map().m_Images[0]->m_External = false;
	AddImage("outside");
	Editor().m_SelectedImage = 1;
	Frame();

	// The heights are listed in the expected order from the top, each heading before its image.
	const float aRows[] = {WhereIs("Embedded").y, WhereIs("inside").y, WhereIs("External").y, WhereIs("outside").y};
	EXPECT_TRUE(std::ranges::is_sorted(aRows));
	// The image "outside" has no picture loaded, yet its preview is still drawn, without a
	// texture.
	EXPECT_TRUE(Previews(IGraphics::NO_TEXTURE));

	ClickOn("inside");
	EXPECT_EQ(Editor().m_SelectedImage, 0);
	EXPECT_TRUE(Previews(Map().m_Images[0]->m_TexID));
}
