// Map files in the running program, which has graphics to read pictures with and a server to play on.
#include "editor_fixture.h"

#include "base/str.h"
#include "engine/server_browser.h"
#include "engine/shared/data_file.h"
#include "game/picture_file.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace
{
// Gives an item's payload as 32-bit words for comparison. A null item gives an empty vector, so
// the caller's check fails rather than reading through null.
std::vector<int32_t> ImageItem(IStorage *pStorage, const char *pFilename, int ID)
{
	CDataFileReader File;
	EXPECT_TRUE(File.Open(pStorage, pFilename, IStorage::TYPE_SAVE));
	const int Index = File.FindItemIndex(MAPITEMTYPE_IMAGE, ID);
	const auto *pWords = static_cast<const int32_t *>(File.GetItem(Index, nullptr, nullptr));
	return pWords ? std::vector<int32_t>(pWords, pWords + File.ItemPayloadSize(Index) / 4) : std::vector<int32_t>();
}
} // namespace

TEST_F(CEditorTest, ExternalPicturesAreReadAsRgbaAndMissingOnesKeepTheirSize)
{
	WritePicture("mapres/rgb.png", 32, 32, {10, 20, 30});
	// There is no file for "gone". Both images claim 64x16, so a width of 32 after loading must
	// come from the picture.
	for(const char *pName : {"gone", "rgb"})
	{
		auto pImage = std::make_unique<CEditorImage>(&Editor());
		str_copy(pImage->m_aName, pName);
		pImage->m_External = true;
		pImage->m_Width = 64;
		pImage->m_Height = 16;
		Map().AddImage(std::move(pImage));
	}
	ASSERT_EQ(Editor().Save("maps/pictures.map"), 1);
	// Counted before loading: the picture that is found adds one texture, the missing one none.
	const int NumTextures = Graphics().NumTextures();

	ASSERT_EQ(Editor().Load("maps/pictures.map", IStorage::TYPE_ALL), 1);
	ASSERT_EQ(Map().m_Images.size(), 2);
	const CEditorImage &Gone = *Map().m_Images[0];
	EXPECT_FALSE(Gone.HasPixels());
	EXPECT_EQ(Gone.m_TexID, IGraphics::NO_TEXTURE);
	const CEditorImage &Rgb = *Map().m_Images[1];
	EXPECT_EQ(Rgb.m_Width, 32);
	EXPECT_EQ(Rgb.m_Format, CImageInfo::FORMAT_RGBA);
	ASSERT_TRUE(Rgb.HasPixels());
	// The last pixel starts at byte 1023 x 4 = 4092. The picture has no alpha, so the 255 is
	// filled in.
	const int Last = (32 * 32 - 1) * 4;
	EXPECT_THAT(std::vector<int>(Rgb.m_pData + Last, Rgb.m_pData + Last + 4), ElementsAre(10, 20, 30, 255));
	ASSERT_TRUE(Graphics().Textures().contains(Rgb.m_TexID));
	EXPECT_EQ(Graphics().Textures().at(Rgb.m_TexID).m_Width, 32);
	EXPECT_EQ(Graphics().NumTextures(), NumTextures + 1);

	// Every tile of a picture without alpha is opaque; the missing one is written back as it was read.
	ASSERT_EQ(Editor().Save("maps/pictures.map"), 1);
	EXPECT_EQ(std::count(std::begin(Rgb.m_aTileFlags), std::end(Rgb.m_aTileFlags), TILEFLAG_OPAQUE), 256);
	// The words are version, width, height, external, the name's block and the pixels' block,
	// where -1 is none. The missing picture keeps 64x16, the other one takes its real size.
	EXPECT_THAT(ImageItem(Storage(), "maps/pictures.map", 0), ElementsAre(1, 64, 16, 1, 0, -1));
	EXPECT_THAT(ImageItem(Storage(), "maps/pictures.map", 1), ElementsAre(1, 32, 32, 1, 1, -1));

	// The textures go with the images.
	Map().Clean();
	EXPECT_EQ(Graphics().NumTextures(), NumTextures);
}

namespace
{
class CEditorOnServerTest : public CEditorTest
{
protected:
	// A fatal failure in SetUp makes GoogleTest skip the test's body.
	void SetUp() override { ASSERT_TRUE(Start()); }
};
} // namespace

TEST_F(CEditorOnServerTest, SavingTheServersOwnMapAsksItToReload)
{
	constexpr const char *RCON_PASSWORD = "sesame";
	Server().m_Options.m_RconPassword = RCON_PASSWORD;
	ASSERT_TRUE(WriteMapLayout(Storage(), "maps/Forest.map", ROOM) && JoinMap("maps/Forest.map"));
	ASSERT_TRUE(RunUntil([&] {
		CServerInfo Info;
		Client()->GetServerInfo(&Info);
		return str_comp(Info.m_aMap, "Forest") == 0;
	}));
	// Not before the remote console is open.
	ASSERT_EQ(Editor().Save("maps/Forest.map"), 1);
	Client()->RconAuth("", RCON_PASSWORD);
	ASSERT_TRUE(RunUntil([&] { return Client()->RconAuthed(); }));

	// The names are compared by case, so forest.map is not the server's map. Of the three saves
	// one asks for a reload: the last, which has the right name and an open console.
	ASSERT_EQ(Editor().Save("maps/forest.map"), 1);
	ASSERT_EQ(Editor().Save("maps/Forest.map"), 1);
	// Time for the command to arrive, and for an unwanted second one to show up.
	RunFor(200);
	EXPECT_THAT(Server().RconCommands(), ElementsAre("reload"));
}

// Such a map can come from anywhere. Its clipping group is clipped in the plain world.
TEST_F(CEditorTest, AMapWithoutAGameGroupIsShown)
{
	Map().Clean();
	CLayerGroup *pGroup = Map().NewGroup();
	pGroup->m_UseClipping = 1;
	pGroup->m_ClipW = 100;
	pGroup->m_ClipH = 100;
	auto pLayer = std::make_unique<CLayerQuads>(&Editor());
	// One red corner is enough to find this quad among those drawn; its 255 becomes 1.0 there.
	pLayer->NewQuad()->m_aColors[0] = {255, 0, 0, 255};
	pGroup->AddLayer(std::move(pLayer));
	ASSERT_EQ(Editor().Save("maps/gameless.map"), 1);
	ASSERT_EQ(Editor().Load("maps/gameless.map", IStorage::TYPE_ALL), 1);
	// Loading must not make up a game group, or the frames below would prove nothing about a map
	// without one.
	ASSERT_EQ(Map().m_pGameGroup, nullptr);

	RunFrames(2);
	const auto IsTheQuad = [](const CDrawnQuad &Quad) { return Quad.m_aColors[0] == vec4(1, 0, 0, 1); };
	const auto Found = std::ranges::find_if(Graphics().Quads(), IsTheQuad);
	ASSERT_NE(Found, Graphics().Quads().end());
	ASSERT_TRUE(Found->m_Clip.has_value());
	EXPECT_GT(Found->m_Clip->Size().x, 0.0f);
}
