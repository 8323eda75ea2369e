/*
 * Tests the editor's map model through its data, without opening the editor's screen: groups and
 * layers, images, envelopes and the selection. Layers and quads refer to images and envelopes by
 * index, so deleting or sorting must rewrite these references, and the map's pointers to its
 * special layers must not outlive the layers. Many tests clear m_Modified first, so that the flag
 * shows whether just the calls under test changed the map. Indexes outside a list are expected to
 * be ignored.
 */
#include "model_fixture.h"

#include "base/mem.h"
#include "base/str.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace
{
struct CCornerCase
{
	// An index into the points and colours of a quad. The coordinates beside it are raw
	// fixed-point numbers, 1024 to a unit.
	int m_Corner;
	int32_t m_X, m_Y;
	CColor m_Color;
};

// The image's name and nothing else.
std::unique_ptr<CEditorImage> NamedImage(CEditor *pEditor, const char *pName)
{
	auto pImage = std::make_unique<CEditorImage>(pEditor);
	str_copy(pImage->m_aName, pName);
	return pImage;
}

std::vector<std::string> ImageNames(const CEditorMap &Map)
{
	std::vector<std::string> Names;
	for(const auto &pImage : Map.m_Images)
		Names.push_back(pImage->m_aName);
	return Names;
}
} // namespace

TEST_F(CModelTest, DefaultMapIsASkyBehindAnEmptyGameLayer)
{
	// The 7 is a texture id, which is expected again on the game layer.
	m_Map.CreateDefault(7);
	ASSERT_EQ(m_Map.m_Groups.size(), 2);
	EXPECT_TRUE(m_Map.m_Modified);

	const CLayerGroup &Sky = *m_Map.m_Groups[0];
	EXPECT_EQ(Sky.m_ParallaxX, 0);
	EXPECT_EQ(Sky.m_ParallaxY, 0);
	EXPECT_FALSE(Sky.m_GameGroup);
	ASSERT_EQ(Sky.m_Layers.size(), 1);
	ASSERT_EQ(Sky.m_Layers[0]->m_Type, LAYERTYPE_QUADS);
	const auto &Quads = static_cast<const CLayerQuads &>(*Sky.m_Layers[0]);
	EXPECT_EQ(Quads.m_Image, -1);
	ASSERT_EQ(Quads.m_Quads.size(), 1);
	const CQuad &Quad = Quads.m_Quads[0];
	const CColor Top = {94, 132, 174, 255};
	const CColor Bottom = {204, 232, 255, 255};
	for(const CCornerCase &Case :
		{CCornerCase{CQuad::TOP_LEFT, -800000, -600000, Top}, CCornerCase{CQuad::TOP_RIGHT, 800000, -600000, Top},
			CCornerCase{CQuad::BOTTOM_LEFT, -800000, 600000, Bottom},
			CCornerCase{CQuad::BOTTOM_RIGHT, 800000, 600000, Bottom}})
	{
		SCOPED_TRACE(Case.m_Corner);
		EXPECT_EQ(Quad.m_aPoints[Case.m_Corner].x, Case.m_X);
		EXPECT_EQ(Quad.m_aPoints[Case.m_Corner].y, Case.m_Y);
		EXPECT_EQ(PackColor(Quad.m_aColors[Case.m_Corner]), PackColor(Case.m_Color));
	}
	// The pivot is at 32 units, one tile, in both directions and not at the middle of the quad,
	// which is 0.
	EXPECT_EQ(Quad.m_aPoints[CQuad::PIVOT].x, 32768);
	EXPECT_EQ(Quad.m_aPoints[CQuad::PIVOT].y, 32768);

	const CLayerGroup &Game = *m_Map.m_Groups[1];
	EXPECT_EQ(m_Map.m_pGameGroup, &Game);
	EXPECT_TRUE(Game.m_GameGroup);
	EXPECT_STREQ(Game.m_pName, "Game");
	ASSERT_EQ(Game.m_Layers.size(), 1);
	EXPECT_EQ(m_Map.m_pGameLayer, Game.m_Layers[0].get());
	EXPECT_EQ(m_Map.m_pGameLayer->m_Width, 50);
	EXPECT_EQ(m_Map.m_pGameLayer->m_Height, 50);
	EXPECT_EQ(m_Map.m_pGameLayer->m_TexID, 7);
	EXPECT_EQ(Indexes(*m_Map.m_pGameLayer), CRows(50, std::vector<int>(50, 0)));
	EXPECT_EQ(m_Map.m_pTeleLayer, nullptr);
	EXPECT_EQ(m_Map.m_pSpeedupLayer, nullptr);

	// The game group and layer are destroyed along with the list, so the map's pointers to them
	// have to be cleared too. An emptied map also counts as unmodified.
	m_Map.Clean();
	EXPECT_TRUE(m_Map.m_Groups.empty());
	EXPECT_EQ(m_Map.m_pGameLayer, nullptr);
	EXPECT_EQ(m_Map.m_pGameGroup, nullptr);
	EXPECT_FALSE(m_Map.m_Modified);
}

TEST_F(CModelTest, GroupsChangeTheirLayersOnlyForValidIndexes)
{
	CLayerGroup *pGroup = Group();
	const CLayer *pFirst = AddTiles(pGroup, 1, 1);
	const CLayer *pSecond = Add<CLayerQuads>(pGroup);
	m_Map.m_Modified = false;

	// SwapLayers returns the index at which the first layer ends up. Swapping a layer with itself
	// gives 1 and changes nothing; with two layers, 2 is out of range and the layer stays at 0.
	EXPECT_EQ(pGroup->SwapLayers(1, 1), 1);
	EXPECT_EQ(pGroup->SwapLayers(0, 2), 0);
	pGroup->DeleteLayer(2);
	pGroup->DeleteLayer(-1);
	EXPECT_FALSE(m_Map.m_Modified);

	EXPECT_EQ(pGroup->SwapLayers(0, 1), 1);
	EXPECT_TRUE(m_Map.m_Modified);
	EXPECT_EQ(pGroup->m_Layers[0].get(), pSecond);
	m_Map.m_Modified = false;
	// After the swap this destroys pSecond, which must not be used from here on.
	pGroup->DeleteLayer(0);
	EXPECT_TRUE(m_Map.m_Modified);
	ASSERT_EQ(pGroup->m_Layers.size(), 1);
	EXPECT_EQ(pGroup->m_Layers[0].get(), pFirst);

	// The brush is emptied with the map left alone.
	m_Map.m_Modified = false;
	pGroup->Clear();
	EXPECT_TRUE(pGroup->IsEmpty());
	EXPECT_FALSE(m_Map.m_Modified);
}

TEST_F(CModelTest, GroupSizeIsTheLargestOfItsLayers)
{
	CLayerGroup *pGroup = Group();
	float Width, Height;
	// The variables are not initialised, so an empty group has to write zeros itself.
	pGroup->GetSize(&Width, &Height);
	EXPECT_EQ(Width, 0.0f);
	EXPECT_EQ(Height, 0.0f);

	// The width comes from one layer and the height from the other, so the two maxima are
	// independent.
	AddTiles(pGroup, 3, 1);
	AddTiles(pGroup, 1, 2);
	pGroup->GetSize(&Width, &Height);
	EXPECT_EQ(Width, 3.0f * TILE_SIZE);
	EXPECT_EQ(Height, 2.0f * TILE_SIZE);
}

TEST_F(CModelTest, DestroyedSpecialLayersAreNoLongerTheMapsOwn)
{
	AddGameLayers(4, 4, true);
	CLayerGroup *pGroup = m_Map.m_pGameGroup;
	// Layer 1 is the teleport layer here. Its pointer in the map must become null while the
	// speedup layer's stays.
	pGroup->DeleteLayer(1);
	EXPECT_EQ(m_Map.m_pTeleLayer, nullptr);
	EXPECT_NE(m_Map.m_pSpeedupLayer, nullptr);

	// There is no group 5, so nothing is deleted.
	m_Map.DeleteGroup(5);
	EXPECT_EQ(m_Map.m_Groups.size(), 1);
	m_Map.DeleteGroup(0);
	EXPECT_TRUE(m_Map.m_Groups.empty());
	EXPECT_EQ(m_Map.m_pGameGroup, nullptr);
	EXPECT_EQ(m_Map.m_pGameLayer, nullptr);
	EXPECT_EQ(m_Map.m_pSpeedupLayer, nullptr);
}

TEST_F(CModelTest, DeletingAnEnvelopeRewritesTheQuadsThatFollowIt)
{
	for(int i = 0; i < 3; i++)
		m_Map.NewEnvelope(CMapItemEnvelope::COLOR_CHANNELS);
	CLayerQuads *pLayer = Add<CLayerQuads>(Group());
	for(int Envelope : {0, 1, 2, -1})
	{
		CQuad *pQuad = pLayer->NewQuad();
		pQuad->m_PosEnvelope = Envelope;
		pQuad->m_ColorEnvelope = Envelope;
	}
	// Kept so that the check can tell that the envelope itself moved down to index 1.
	const CEnvelope *pLast = m_Map.m_Envelopes[2].get();

	m_Map.m_Modified = false;
	// Index 3 is one past the last envelope.
	m_Map.DeleteEnvelope(3);
	EXPECT_FALSE(m_Map.m_Modified);
	m_Map.DeleteEnvelope(1);
	EXPECT_TRUE(m_Map.m_Modified);
	ASSERT_EQ(m_Map.m_Envelopes.size(), 2);
	EXPECT_EQ(m_Map.m_Envelopes[1].get(), pLast);
	std::vector<int> Positions, Colors;
	for(const CQuad &Quad : pLayer->m_Quads)
	{
		Positions.push_back(Quad.m_PosEnvelope);
		Colors.push_back(Quad.m_ColorEnvelope);
	}
	// The quads held 0, 1, 2 and -1. The one that followed the deleted envelope now follows none,
	// 2 moves down to 1, and the others stay as they were.
	EXPECT_THAT(Positions, ElementsAre(0, -1, 1, -1));
	EXPECT_THAT(Colors, ElementsAre(0, -1, 1, -1));
}

TEST_F(CModelTest, RemovingAnImageRewritesTheLayersThatUseThem)
{
	m_Map.AddImage(NamedImage(&m_Editor, "a"));
	m_Map.AddImage(NamedImage(&m_Editor, "b"));
	CLayerTiles *pTiles = AddTiles(Group(), 1, 1);
	pTiles->m_Image = 0;
	// Any id will do, as long as it differs from NO_TEXTURE.
	pTiles->m_TexID = 12;
	CLayerQuads *pQuads = Add<CLayerQuads>(Group());
	pQuads->m_Image = 1;
	m_Map.m_Modified = false;

	m_Map.DeleteImage(2);
	EXPECT_FALSE(m_Map.m_Modified);
	m_Map.DeleteImage(0);
	EXPECT_TRUE(m_Map.m_Modified);
	EXPECT_THAT(ImageNames(m_Map), ElementsAre("b"));
	EXPECT_EQ(pTiles->m_Image, -1);
	// Its texture went with the image.
	EXPECT_EQ(pTiles->m_TexID, IGraphics::NO_TEXTURE);
	// This layer used image 1, which moved to index 0 when the first image went.
	EXPECT_EQ(pQuads->m_Image, 0);
}

TEST_F(CModelTest, ImagesAreSortedByNameAndTheLayersFollowThem)
{
	for(const char *pName : {"b", "a", "B"})
		m_Map.AddImage(NamedImage(&m_Editor, pName));
	CLayerTiles *pTiles = AddTiles(Group(), 1, 1);
	pTiles->m_Image = 0;
	CLayerQuads *pQuads = Add<CLayerQuads>(Group());
	pQuads->m_Image = 2;
	CLayerTiles *pNone = AddTiles(Group(), 1, 1);
	m_Map.m_Modified = false;

	m_Editor.SortImages();
	// Names are compared byte by byte, so the capital comes before the small letters. The old
	// indexes 0, 1 and 2 become 2, 1 and 0, and a layer without an image keeps its -1.
	EXPECT_THAT(ImageNames(m_Map), ElementsAre("B", "a", "b"));
	EXPECT_EQ(pTiles->m_Image, 2);
	EXPECT_EQ(pQuads->m_Image, 0);
	EXPECT_EQ(pNone->m_Image, -1);
	EXPECT_TRUE(m_Map.m_Modified);

	m_Map.m_Modified = false;
	// The list is already in order, so the map must not be marked as modified.
	m_Editor.SortImages();
	EXPECT_FALSE(m_Map.m_Modified);
}

TEST_F(CModelTest, OnlyImagesWithPixelsCanBeEmbedded)
{
	// Only the name is set, so there are no pixels that could be stored in the map, and the image
	// has to remain external.
	m_Map.AddImage(NamedImage(&m_Editor, "missing"));
	m_Map.m_Images[0]->m_External = true;
	m_Map.m_Modified = false;
	EXPECT_FALSE(m_Map.SetImageExternal(0, false));
	EXPECT_TRUE(m_Map.m_Images[0]->m_External);
	EXPECT_FALSE(m_Map.m_Modified);

	// The pixels are allocated with mem_alloc because the image takes them over.
	CImageInfo Picture = {1, 1, CImageInfo::FORMAT_RGBA, static_cast<unsigned char *>(mem_alloc(4))};
	EXPECT_TRUE(m_Map.ReplaceImage(0, &Picture, "found"));
	EXPECT_TRUE(m_Map.SetImageExternal(0, false));
	EXPECT_FALSE(m_Map.m_Images[0]->m_External);
	EXPECT_STREQ(m_Map.m_Images[0]->m_aName, "found");
	EXPECT_TRUE(m_Map.m_Modified);
}

// The file keeps four bytes a pixel.
TEST_F(CModelTest, PicturesAreWidenedToFourBytesAPixel)
{
	const unsigned char aRgb[] = {1, 2, 3, 4, 5, 6};
	CImageInfo Picture = {2, 1, CImageInfo::FORMAT_RGB, static_cast<unsigned char *>(mem_alloc(sizeof(aRgb)))};
	mem_copy(Picture.m_pData, aRgb, sizeof(aRgb));

	CEditorImage Image(&m_Editor);
	ASSERT_TRUE(Image.TakePicture(&Picture));
	// The pointer is cleared because the image now owns the picture, so the caller has nothing
	// left to free.
	EXPECT_EQ(Picture.m_pData, nullptr);
	EXPECT_EQ(Image.m_Format, CImageInfo::FORMAT_RGBA);
	EXPECT_EQ(Image.m_Width, 2);
	EXPECT_EQ(Image.m_Height, 1);
	// Each pixel gains a fourth byte of 255, which makes it opaque.
	EXPECT_THAT(std::vector<unsigned char>(Image.m_pData, Image.m_pData + 8), ElementsAre(1, 2, 3, 255, 4, 5, 6, 255));
}

namespace
{
// One picture size with the flags expected for its first two tiles. The last tile must match the
// first.
struct CTileFlagCase
{
	const char *m_pWhat;
	int m_Width;
	int m_Height;
	bool m_HasPixels;
	int m_FirstFlag;
	int m_SecondFlag;
};
} // namespace

TEST_F(CModelTest, TileAnalysisMarksCellsThatAreOpaqueThroughout)
{
	// A picture is 16 by 16 tiles. At 256 by 128 a tile would be 16 by 8 pixels, and none is
	// marked. With less than a pixel a tile, or no pixels at all, every tile checked counts as
	// opaque.
	const CTileFlagCase aCases[] = {
		{"one pixel a tile: the second tile's alpha is 249", 16, 16, true, TILEFLAG_OPAQUE, 0},
		{"tiles that are not square", 256, 128, true, 0, 0},
		{"less than a pixel a tile", 8, 8, true, TILEFLAG_OPAQUE, TILEFLAG_OPAQUE},
		{"a picture that is missing", 32, 32, false, TILEFLAG_OPAQUE, TILEFLAG_OPAQUE},
	};
	for(const CTileFlagCase &Case : aCases)
	{
		SCOPED_TRACE(Case.m_pWhat);
		CEditorImage Image(&m_Editor);
		Image.m_Width = Case.m_Width;
		Image.m_Height = Case.m_Height;
		Image.m_Format = CImageInfo::FORMAT_RGBA;
		if(Case.m_HasPixels)
		{
			const size_t Size = static_cast<size_t>(Case.m_Width) * Case.m_Height * 4;
			Image.m_pData = static_cast<unsigned char *>(mem_alloc(Size));
			std::fill_n(Image.m_pData, Size, 255);
			// The alpha byte of the second pixel, which is the second tile when a tile is one
			// pixel wide.
			Image.m_pData[4 + 3] = 249;
		}
		// The 99 shows that the flags are written even when there is nothing to analyse.
		std::fill(std::begin(Image.m_aTileFlags), std::end(Image.m_aTileFlags), 99);
		Image.AnalyseTileFlags();
		EXPECT_EQ(Image.m_aTileFlags[0], Case.m_FirstFlag);
		EXPECT_EQ(Image.m_aTileFlags[1], Case.m_SecondFlag);
		EXPECT_EQ(Image.m_aTileFlags[255], Case.m_FirstFlag);
	}
}

TEST_F(CModelTest, ColoursArePackedRedFirst)
{
	EXPECT_EQ(PackColor({1, 2, 3, 4}), 0x01020304);
	// With the top bit set the packed colour is a negative int. Unpacking must still give 254 for
	// the top byte and not a sign-extended value.
	EXPECT_EQ(PackColor({255, 0, 128, 255}), static_cast<int>(0xff0080ff));
	const CColor Color = UnpackColor(static_cast<int>(0xfe01807f));
	EXPECT_EQ(Color.r, 254);
	EXPECT_EQ(Color.g, 1);
	EXPECT_EQ(Color.b, 128);
	EXPECT_EQ(Color.a, 127);
}

TEST_F(CModelTest, SelectionIsNullOutsideTheLists)
{
	// The map has no groups yet, so the selection points at nothing.
	EXPECT_EQ(m_Editor.GetSelectedGroup(), nullptr);
	EXPECT_EQ(m_Editor.GetSelectedLayer(0), nullptr);
	EXPECT_EQ(m_Editor.GetSelectedQuad(), nullptr);

	CLayerQuads *pQuads = Add<CLayerQuads>(Group());
	pQuads->NewQuad();
	m_Editor.m_SelectedQuad = 0;
	EXPECT_EQ(m_Editor.GetSelectedGroup(), Group());
	EXPECT_EQ(m_Editor.GetSelectedLayer(0), pQuads);
	// The type has to match as well: the layer exists, but it is not a tile layer.
	EXPECT_EQ(m_Editor.GetSelectedLayerType(0, LAYERTYPE_QUADS), pQuads);
	EXPECT_EQ(m_Editor.GetSelectedLayerType(0, LAYERTYPE_TILES), nullptr);
	EXPECT_EQ(m_Editor.GetSelectedQuad(), &pQuads->m_Quads[0]);

	// Each step moves one index out of its list: one past the only quad, one past the only layer,
	// and a group before the first.
	m_Editor.m_SelectedQuad = 1;
	EXPECT_EQ(m_Editor.GetSelectedQuad(), nullptr);
	m_Editor.m_SelectedLayer = 1;
	EXPECT_EQ(m_Editor.GetSelectedLayer(0), nullptr);
	m_Editor.m_SelectedGroup = -1;
	EXPECT_EQ(m_Editor.GetSelectedGroup(), nullptr);
}

TEST_F(CModelTest, EnvelopePointsStayInOrderOfTime)
{
	CEnvelope *pEnvelope = m_Map.NewEnvelope(CMapItemEnvelope::POSITION_CHANNELS);
	// The later point is added first and must end up second. Times are in milliseconds and values
	// in 1024ths, so 2048 at 1000 means 2.0 after one second.
	pEnvelope->AddPoint(1000, 2048, 0, 0, 0);
	pEnvelope->AddPoint(0, -1024, 512, 0, 99 * 1024);
	ASSERT_EQ(pEnvelope->m_Points.size(), 2);
	EXPECT_EQ(pEnvelope->m_Points[0].m_Time, 0);
	EXPECT_EQ(pEnvelope->m_Points[0].m_CurveType, CURVETYPE_LINEAR);
	// The fourth value is no channel of a position envelope.
	EXPECT_EQ(pEnvelope->m_Bottom, -1.0f);
	// The fourth value would have raised this to 99.
	EXPECT_EQ(pEnvelope->m_Top, 2.0f);

	float aValues[4] = {};
	pEnvelope->Eval(0.5f, aValues);
	// Halfway between the points, -1 and 2 give 0.5, and 0.5 and 0 give 0.25.
	EXPECT_FLOAT_EQ(aValues[0], 0.5f);
	EXPECT_FLOAT_EQ(aValues[1], 0.25f);
}

TEST_F(CModelTest, QuadsSeeTheirEnvelopeAtTheAnimationTime)
{
	CEnvelope *pEnvelope = m_Map.NewEnvelope(CMapItemEnvelope::COLOR_CHANNELS);
	pEnvelope->AddPoint(0, 0, 0, 0, 0);
	pEnvelope->AddPoint(4000, 4096, 4096, 4096, 4096);
	m_Editor.m_AnimateTime = 1.0f;
	m_Editor.m_AnimateSpeed = 2.0f;

	float aValues[4] = {9, 9, 9, 9};
	CEditor::EnvelopeEval(0.5f, 0, aValues, &m_Editor);
	// The offset is added before the speed is applied: (1.0 + 0.5) * 2.0 = 3 s, which is three
	// quarters of the way from 0 to 4.
	EXPECT_THAT(aValues, ElementsAre(3.0f, 3.0f, 3.0f, 3.0f));

	// An index just past the list reads nothing from it.
	CEditor::EnvelopeEval(0.5f, 1, aValues, &m_Editor);
	EXPECT_THAT(aValues, ElementsAre(0.0f, 0.0f, 0.0f, 0.0f));
	// Filled again so that the zeros below must come from the call with -1.
	std::fill(std::begin(aValues), std::end(aValues), 9.0f);
	CEditor::EnvelopeEval(0.5f, -1, aValues, &m_Editor);
	EXPECT_THAT(aValues, ElementsAre(0.0f, 0.0f, 0.0f, 0.0f));
}
