#include "panel_fixture.h"

class CImagePopupTest : public CPanelTest
{
protected:
	// The meadow from the data, and an image whose picture is missing.
	void SetUp() override
	{
		CPanelTest::SetUp();
		CEditor::AddImage("mapres/meadow.png", IStorage::TYPE_ALL, &Editor());
		AddImage("missing");
		Settle();
	}

	CEditorImage &Image(int Index) const { return *Map().m_Images[Index]; }
};

TEST_F(CImagePopupTest, ImagesAreEmbeddedAndMadeExternalButNotWithoutTheirPicture)
{
	ClickOn("Layers");
	RightClickOn("meadow");
	ClickOn("Embed");
	EXPECT_FALSE(Image(0).m_External);
	EXPECT_EQ(CEditor::NumPopups(), 0);
	EXPECT_TRUE(Editor().HasUnsavedData());

	RightClickOn("meadow");
	ClickOn("Make external");
	EXPECT_TRUE(Image(0).m_External);

	Settle();
	RightClickOn("missing");
	ClickOn("Embed");
	EXPECT_TRUE(Image(1).m_External) << "it would be saved empty";
	EXPECT_FALSE(Editor().HasUnsavedData());
}

TEST_F(CImagePopupTest, RemovingAnImageKeepsTheSelectionInTheList)
{
	CLayerTiles *pTiles = Add<CLayerTiles>(Map().m_pGameGroup, 2, 2);
	pTiles->m_Image = 1;
	ClickOn("Layers");
	RightClickOn("missing");
	ClickOn("Remove");
	EXPECT_EQ(Map().m_Images.size(), 1);
	EXPECT_EQ(Editor().m_SelectedImage, 0);
	EXPECT_EQ(pTiles->m_Image, -1);
	EXPECT_EQ(CEditor::NumPopups(), 0);

	RightClickOn("meadow");
	ClickOn("Remove");
	EXPECT_TRUE(Map().m_Images.empty());
	EXPECT_EQ(Editor().m_SelectedImage, 0);
	EXPECT_FALSE(Shows("meadow"));
}

TEST_F(CImagePopupTest, ReplaceOpensTheDialogInMapres)
{
	ClickOn("Layers");
	RightClickOn("meadow");
	ClickOn("Replace");
	EXPECT_EQ(Editor().m_Dialog, CEditor::DIALOG_FILE);
	EXPECT_TRUE(Shows("Replace Image"));
	EXPECT_TRUE(Shows("canyon"));
	EXPECT_EQ(CEditor::NumPopups(), 0);
}

TEST_F(CImagePopupTest, ALayersImageIsChosenFromTheListAndPreviewedUnderTheMouse)
{
	CLayerTiles *pTiles = Add<CLayerTiles>(Map().m_pGameGroup, 2, 2);
	Settle();
	RightClickOn("#1 Tiles ");
	ClickAt(InRowOf("Image", "None"));
	ASSERT_EQ(CEditor::NumPopups(), 2);

	MoveTo(WhereIs("meadow"));
	EXPECT_FALSE(QuadsWith(Image(0).m_TexID).empty());
	// The whole list fits, so the wheel is the map's as everywhere else.
	const int ZoomLevel = Editor().m_ZoomLevel;
	Input().TurnWheel(1);
	PlayInput();
	EXPECT_EQ(Editor().m_ZoomLevel, ZoomLevel - 20);
	Input().Tap(KEY_MOUSE1);
	PlayInput();
	EXPECT_EQ(pTiles->m_Image, 0);
	EXPECT_TRUE(Editor().HasUnsavedData());
	EXPECT_EQ(CEditor::NumPopups(), 2) << "the list stays open";

	ClickOn("None");
	EXPECT_EQ(pTiles->m_Image, -1);
}

TEST_F(CImagePopupTest, TheWheelScrollsTheListToEveryImage)
{
	// With the fixture's two, 25 images: 300 units hold the frame and the rows "None", "meadow", "missing" and 17 more.
	for(int i = 0; i < 23; i++)
		AddImage(("picture" + std::to_string(i)).c_str());
	CLayerTiles *pTiles = Add<CLayerTiles>(Map().m_pGameGroup, 2, 2);
	Settle();
	RightClickOn("#1 Tiles ");
	ClickAt(InRowOf("Image", "None"));
	EXPECT_TRUE(Shows("picture16"));
	EXPECT_FALSE(Shows("picture17"));

	// Three rows a notch, and no further than the last row.
	const int ZoomLevel = Editor().m_ZoomLevel;
	MoveTo(WhereIs("picture16"));
	Input().TurnWheel(-3);
	PlayInput();
	EXPECT_EQ(Editor().m_ZoomLevel, ZoomLevel) << "the wheel scrolls the list, not the map";
	EXPECT_FALSE(Shows("picture2"));
	EXPECT_TRUE(Shows("picture3"));

	ClickOn("picture22");
	EXPECT_EQ(pTiles->m_Image, 24);
	EXPECT_EQ(CEditor::NumPopups(), 2);

	// The preview beside the list is part of the choice, and it scrolls the list too. The list is 80 units wide and
	// the popup 400.
	constexpr float INTO_THE_PREVIEW = 200.0f;
	MoveTo(WhereIs("picture22") + vec2(INTO_THE_PREVIEW, 0.0f));
	Input().TurnWheel(1);
	PlayInput();
	EXPECT_EQ(Editor().m_ZoomLevel, ZoomLevel);
	EXPECT_TRUE(Shows("picture0"));
	EXPECT_FALSE(Shows("missing"));
}
