/*
 * Checks the batching, texture bookkeeping, drawing and window setup of the graphics. GraphicsBase
 * works on a fake that records quads and textures, so its tests need no display. Drawing has an
 * open window, draws through Fill or a batch of its own and compares pixels read back from the
 * frame. Window leaves the call of Init to the test, so that configuration and environment can be
 * set up first. Throughout, a batch has to be open while drawing and closed when the texture
 * changes.
 */
#include "engine/client/graphics.h"

#include "base/log.h"
#include "base/mem.h"
#include "engine/client/window_fixture.h"
#include "support/devices/fake_graphics.h"
#include "support/io_faults.h"
#include "support/sandbox.h"

#include <gmock/gmock.h>

#include <functional>

using namespace std::string_literals;
using testing::ElementsAre;
using testing::MatchesRegex;

namespace
{
constexpr int RGB = CImageInfo::FORMAT_RGB;
constexpr int RGBA = CImageInfo::FORMAT_RGBA;
constexpr int NULL_TEXTURE = CGraphicsBase::NULL_TEXTURE;

// What needs no window is tested through the fake, which runs the same code.
class GraphicsBase : public testing::Test, public CTestEngine
{
protected:
	GraphicsBase() { Kernel()->RegisterInterface<IGraphics>(&m_Graphics); }

	int LoadBlank(int Width, int Height, int Format = RGBA, int Flags = 0)
	{
		const std::vector<unsigned char> Pixels(Width * Height * CImageInfo::BytesPerPixel(Format));
		return m_Graphics.LoadTextureRaw(Width, Height, Format, Pixels.data(), Format, Flags);
	}

	CFakeGraphics m_Graphics;
};

class Drawing : public CWindowTest
{
protected:
	void Fill(int Texture, IGraphics::CQuadItem Quad, vec4 Color = vec4(1, 1, 1, 1))
	{
		// The order matters: choosing a texture inside a batch is fatal, and so is setting a
		// colour outside one.
		m_pGraphics->TextureSet(Texture);
		m_pGraphics->QuadsBegin();
		m_pGraphics->SetColor(Color.r, Color.g, Color.b, Color.a);
		m_pGraphics->QuadsDrawTL(&Quad, 1);
		m_pGraphics->QuadsEnd();
	}

	// The middles of the quarters of the square from (0, 0) to (40, 40), in reading order.
	static std::vector<CRgb> Quarters() { return {Pixel(10, 10), Pixel(30, 10), Pixel(10, 30), Pixel(30, 30)}; }
};

class Window : public CWindowTest
{
	// Replaces the inherited setup, so that each test calls Init itself and can watch it fail.
	void SetUp() override {}
};
} // namespace

TEST_F(GraphicsBase, MisuseOfABatchIsFatal)
{
	IGraphics &G = m_Graphics;
	// Each misuse runs in a child process of its own, so a batch that it leaves open does not
	// disturb the next case.
	const std::pair<std::function<void()>, const char *> aCases[] = {
		{[&] { G.QuadsBegin(), G.QuadsBegin(); }, "called quads_begin twice"},
		{[&] { G.QuadsBegin(), G.LinesBegin(); }, "called begin twice"},
		{[&] { G.LinesBegin(), G.TextureSet(-1); }, "TextureSet within begin"},
		{[&] { G.LinesBegin(), G.DrawQuadTL(0, 0, 1, 1); }, "called quads_draw without begin"},
		{[&] { G.QuadsBegin(), G.DrawLine(0, 0, 1, 1); }, "called draw without begin"},
		{[&] { G.LinesBegin(), G.QuadsEnd(); }, "called quads_end without begin"},
		{[&] { G.SetColor(1, 1, 1, 1); }, "called gfx_quads_setcolor without begin"},
	};
	GTEST_FLAG_SET(death_test_style, "fast");
	for(const auto &[Misuse, pMessage] : aCases)
	{
		const auto LogAndMisuse = [&Misuse = Misuse] {
			// EXPECT_DEATH matches only what the child writes to stderr, so the log has to go
			// there.
			dbg_logger([](const char *pLine) { fputs(pLine, stderr); });
			Misuse();
		};
		EXPECT_DEATH(LogAndMisuse(), "src/engine/client/graphics.*"s + pMessage);
	}
}

TEST_F(GraphicsBase, OneCallMayBeLargerThanTheBatch)
{
	std::vector<IGraphics::CQuadItem> Items;
	for(int i = 0; i < 20000; i++)
		Items.push_back({static_cast<float>(i), 0, 4, 2});
	m_Graphics.QuadsBegin();
	m_Graphics.QuadsDraw(Items.data(), Items.size());
	m_Graphics.QuadsEnd();

	ASSERT_EQ(m_Graphics.Quads().size(), Items.size());
	for(int i = 0; i < 20000; i++)
	{
		// QuadsDraw takes the position of an item as its centre.
		ASSERT_EQ(m_Graphics.Quads()[i].Bounds().Center(), vec2(i, 0));
		// The caller's items are rewritten in place to their top left corners, by half of 4 and
		// half of 2. An item handled twice at a batch border would have moved twice.
		ASSERT_EQ(vec2(Items[i].m_X, Items[i].m_Y), vec2(i - 2, -1));
	}
}

TEST_F(GraphicsBase, DebugTextTakesCellsOfAGrid)
{
	m_Graphics.QuadsText(10, 20, 16, 1, 1, 1, 1, "ab\n\xff");
	const std::vector<CDrawnQuad> &Quads = m_Graphics.Quads();
	ASSERT_EQ(Quads.size(), 3u);
	// The font is a grid of 16 by 16 cells: 'a' is 97 = 6 * 16 + 1, so column 1 of row 6.
	EXPECT_EQ(Quads[0].Subset().m_Min * 16, vec2(1, 6));
	// A character advances by half the size, 10 + 8. The line break draws nothing, returns to x =
	// 10 and goes down by the full size, 20 + 16.
	EXPECT_EQ(Quads[1].Bounds().m_Min, vec2(18, 20));
	EXPECT_EQ(Quads[2].Bounds().m_Min, vec2(10, 36));
	// 0xff has to be read as 255, the last cell, and not as a negative char.
	EXPECT_EQ(Quads[2].Subset().m_Max, vec2(1, 1));
}

TEST_F(GraphicsBase, LowQualityHalvesLargeRgbaTextures)
{
	g_Config.m_GfxTextureQuality = 0;
	const auto StoredWidth = [&](int Texture) { return m_Graphics.Textures().at(Texture).m_Width; };
	EXPECT_EQ(StoredWidth(LoadBlank(64, 64)), 32);
	// One short side is enough to keep the full size: 16 is not halved, whereas the 17 by 19 image
	// below is.
	EXPECT_EQ(StoredWidth(LoadBlank(64, 16)), 64);
	EXPECT_EQ(StoredWidth(LoadBlank(64, 64, RGB)), 64);
	EXPECT_EQ(StoredWidth(LoadBlank(64, 64, RGBA, IGraphics::TEXLOAD_FULL_QUALITY)), 64);

	std::vector<unsigned char> Pixels;
	for(int i = 0; i < 17 * 19; i++)
		Pixels.insert(Pixels.end(), {uint8_t(i % 17 * 11), uint8_t(i / 17 * 10), 0, 255});
	m_Graphics.m_KeepPixels = true;
	const CFakeTexture &Half =
		m_Graphics.Textures().at(m_Graphics.LoadTextureRaw(17, 19, RGBA, Pixels.data(), RGBA, 0));
	ASSERT_EQ(Half.m_Pixels.size(), 8u * 9 * 4);
	// The last pixel averages columns 14 and 15 and rows 16 and 17: 14.5 * 11 = 159.5, cut to 159,
	// and 16.5 * 10 = 165. The odd last column and row are dropped.
	EXPECT_THAT(std::vector(Half.m_Pixels.end() - 4, Half.m_Pixels.end()), ElementsAre(159, 165, 0, 255));
}

TEST_F(GraphicsBase, SlotsAndMemoryComeBackExactlyOnce)
{
	const int Before = m_Graphics.MemoryUsage();
	const int Texture = LoadBlank(16, 16);
	// The smaller mipmap levels are counted too: 1024 + 256 + 64 + 16, ending at 2 by 2 pixels.
	EXPECT_EQ(m_Graphics.MemoryUsage() - Before, 1360);
	// Only the first of these may free anything. The others are a repeat, the null texture, and
	// ids that are negative, unused or past the last slot.
	for(const int Id : {Texture, Texture, NULL_TEXTURE, -1, -7, 99, 4096})
		m_Graphics.UnloadTexture(Id);
	EXPECT_EQ(m_Graphics.MemoryUsage(), Before);

	// Ids are handed out in ascending order. Had the repeated unload released its slot twice, an
	// id could come up twice here.
	for(int Expected = 1; Expected < 4096; Expected++)
		ASSERT_EQ(LoadBlank(1, 1), Expected);
	EXPECT_EQ(LoadBlank(1, 1), NULL_TEXTURE);
	m_Graphics.UnloadTexture(70);
	EXPECT_EQ(LoadBlank(1, 1), 70);
}

TEST_F(GraphicsBase, WhatCannotBeLoadedIsTheNullTexture)
{
	WriteFile(SavePath("text.png"), std::string(100, 'x'));
	EXPECT_EQ(m_Graphics.LoadTexture("text.png", IStorage::TYPE_ALL, CImageInfo::FORMAT_AUTO, 0), NULL_TEXTURE);
	EXPECT_EQ(m_Graphics.LoadTexture("none.png", IStorage::TYPE_ALL, CImageInfo::FORMAT_AUTO, 0), NULL_TEXTURE);
	EXPECT_TRUE(Log().Has("[game/png]: failed to open file. filename='none.png'"));
	// This name gives NO_TEXTURE instead, which draws in plain colour, while NULL_TEXTURE draws
	// four coloured quarters.
	EXPECT_EQ(m_Graphics.LoadTexture("ab", IStorage::TYPE_ALL, CImageInfo::FORMAT_AUTO, 0), IGraphics::NO_TEXTURE);
	EXPECT_EQ(LoadBlank(0, 4), NULL_TEXTURE);
	// With this setting even a valid image is answered with the null texture.
	g_Config.m_DbgStress = 1;
	EXPECT_EQ(LoadBlank(4, 4), NULL_TEXTURE);
}

TEST_F(Drawing, FollowsTheMappingAndTheClipRectangle)
{
	m_pGraphics->Clear(0, 0, 1);
	// Half as many units as pixels are mapped, so a unit covers 2 pixels and (105, 110) lands on
	// pixel (10, 20). The rectangle would reach to (110, 120), but the clip, given in pixels, ends
	// it at (30, 50).
	m_pGraphics->MapScreen(100, 100, 100 + WIDTH / 2.0f, 100 + HEIGHT / 2.0f);
	m_pGraphics->ClipEnable(0, 0, 30, 50);
	Fill(IGraphics::NO_TEXTURE, {105, 110, 50, 50}, vec4(1, 0, 0, 1));
	m_pGraphics->ClipDisable();

	const std::vector<CRgb> Shown = Pixels();
	for(int i = 0; i < WIDTH * HEIGHT; i++)
	{
		const int x = i % WIDTH, y = i / WIDTH;
		ASSERT_EQ(Shown[i], x >= 10 && x < 30 && y >= 20 && y < 50 ? RED : BLUE) << x << ", " << y;
	}
}

TEST_F(Drawing, Blends)
{
	const auto RedOverGrey = [&](float Alpha) {
		m_pGraphics->Clear(0.4f, 0.4f, 0.4f);
		Fill(IGraphics::NO_TEXTURE, {0, 0, 9, 9}, vec4(1, 0, 0, Alpha));
		return Pixel(4, 4);
	};
	const auto Near = [](int Value) { return testing::AllOf(testing::Ge(Value - 1), testing::Le(Value + 1)); };
	// The grey is 0.4 * 255 = 102. Half of it plus half of 255 is 178.5 for red, and 51 remains
	// for the others; the tolerance allows either rounding.
	EXPECT_THAT(RedOverGrey(0.5f), ElementsAre(Near(178), Near(51), Near(51)));
	m_pGraphics->BlendAdditive();
	// The background is kept in full: 102 + 127.5 = 229.5.
	EXPECT_THAT(RedOverGrey(0.5f), ElementsAre(Near(229), 102, 102));
	m_pGraphics->BlendNone();
	EXPECT_EQ(RedOverGrey(0.5f), RED);
	// Even without blending, a fully transparent quad leaves the background as it was.
	EXPECT_THAT(RedOverGrey(0.0f), ElementsAre(102, 102, 102));
}

TEST_F(Drawing, RotatesFlipsAndDistortsTextures)
{
	const auto Draw = [&](const std::function<void()> &Items) {
		m_pGraphics->TextureSet(NULL_TEXTURE);
		m_pGraphics->QuadsBegin();
		Items();
		m_pGraphics->QuadsEnd();
		return Quarters();
	};
	IGraphics &G = *m_pGraphics;
	// A quarter turn clockwise: red moves from the top left to the top right. DrawQuad takes the
	// centre, unlike DrawQuadTL.
	EXPECT_THAT(
		Draw([&] { G.QuadsSetRotation(PI / 2), G.DrawQuad(20, 20, 40, 40); }), ElementsAre(BLUE, RED, YELLOW, GREEN));
	EXPECT_THAT(
		Draw([&] { G.QuadsSetSubset(1, 0, 0, 1), G.DrawQuadTL(0, 0, 40, 40); }), ElementsAre(GREEN, RED, YELLOW, BLUE));
	// Neither the rotation nor the subset of the earlier batches carries over into a new one.
	EXPECT_THAT(Draw([&] { G.DrawQuadTL(0, 0, 40, 40); }), ElementsAre(RED, GREEN, BLUE, YELLOW));

	// The corners go top left, top right, bottom left, bottom right, not around the outline. Here
	// the upper two are placed at the bottom, which mirrors the texture vertically.
	const IGraphics::CFreeformItem UpsideDown = {0, 40, 40, 40, 0, 0, 40, 0};
	EXPECT_THAT(Draw([&] { G.QuadsSetSubsetFree(0, 0, 1, 0, 0, 1, 1, 1), G.QuadsDrawFreeform(&UpsideDown, 1); }),
		ElementsAre(BLUE, YELLOW, RED, GREEN));
}

TEST_F(Drawing, LinesRunFromTheFirstColourToTheSecond)
{
	const IGraphics::CColorVertex aColors[] = {{0, 1, 0, 0, 1}, {1, 0, 1, 0, 1}};
	m_pGraphics->TextureSet(IGraphics::NO_TEXTURE);
	m_pGraphics->LinesBegin();
	m_pGraphics->SetColorVertex(aColors, 2);
	// 5.5 is the middle of pixel row 5, so the line stays in that row and leaves row 6 black.
	m_pGraphics->DrawLine(0, 5.5f, 300, 5.5f);
	m_pGraphics->LinesEnd();
	EXPECT_GT(Pixel(2, 5)[0], 240);
	EXPECT_GT(Pixel(297, 5)[1], 240);
	EXPECT_EQ(Pixel(150, 6), BLACK);
}

TEST_F(Drawing, UploadsRgbRowsOfAnyWidth)
{
	// Rows of these widths take 3, 6, 15 and 21 bytes, none of them a multiple of 4. The upper
	// four rows are red and the lower four yellow.
	for(const int Width : {1, 2, 5, 7})
	{
		// Padded rows would shift the channels of the lower rows.
		std::vector<unsigned char> Rows;
		for(int i = 0; i < Width * 8; i++)
			Rows.insert(Rows.end(), {255, uint8_t(i < Width * 4 ? 0 : 255), 0});
		Fill(m_pGraphics->LoadTextureRaw(Width, 8, RGB, Rows.data(), RGB, 0), {0, 0, 40, 40});
		for(const CRgb &Quarter : Quarters())
			EXPECT_TRUE(Quarter[0] > 250 && Quarter[2] == 0) << Width;
		EXPECT_LT(Pixel(20, 10)[1], 5) << Width;
		EXPECT_GT(Pixel(20, 30)[1], 250) << Width;
	}
}

TEST_F(Drawing, AnIdThatIsNotLoadedShowsTheNullTexture)
{
	g_Config.m_GfxTextureCompression = 1;
	const std::vector<unsigned char> Blank(8 * 8 * 4, 255);
	const int Texture = m_pGraphics->LoadTextureRaw(8, 8, RGBA, Blank.data(), RGBA, 0);
	Fill(Texture, {0, 0, 40, 40});
	EXPECT_THAT(Quarters(), testing::Each(WHITE));

	m_pGraphics->UnloadTexture(Texture);
	for(const int Id : {Texture, -2, 4096, INT_MAX})
	{
		// Without this, the quarters drawn for the previous id could pass for those of the next.
		m_pGraphics->Clear(0, 0, 0);
		Fill(Id, {0, 0, 40, 40});
		EXPECT_THAT(Quarters(), ElementsAre(RED, GREEN, BLUE, YELLOW)) << Id;
	}
}

TEST_F(Drawing, AScreenshotHoldsTheFrame)
{
	m_pGraphics->TakeScreenshot("replaced");
	// Nothing is captured before Swap, so this request takes the place of the first one.
	m_pGraphics->TakeScreenshot("auto/autoscreen");
	Fill(NULL_TEXTURE, {0, 0, 40, 40});
	// Read before Swap, since the contents of the back buffer are undefined after it.
	const std::vector<CRgb> Frame = Pixels();
	m_pGraphics->Swap();
	// The request is used up by the first Swap, so this one must not save a second file.
	m_pGraphics->Swap();

	EXPECT_THAT(ListFolder(SavePath("screenshots")), ElementsAre("auto"));
	const std::vector<std::string> Names = ListFolder(SavePath("screenshots/auto"));
	ASSERT_THAT(Names, ElementsAre(MatchesRegex("autoscreen_[-0-9]{10}_[-0-9]{8}\\.png")));
	const std::string Name = "screenshots/auto/" + Names[0];
	EXPECT_EQ(Log().Count("[client]: saved screenshot to '" + SavePath(Name) + "'"), 1);

	CImageInfo Image;
	ASSERT_TRUE(m_pGraphics->LoadPNG(&Image, Name.c_str(), IStorage::TYPE_SAVE));
	// The pixels belong to the caller after loading, and this frees them even when an assertion
	// leaves the test early.
	const mem_ptr<unsigned char[]> pSaved(Image.m_pData);
	ASSERT_EQ(std::tuple(Image.m_Width, Image.m_Height, Image.m_Format), std::tuple(WIDTH, HEIGHT, RGB));
	for(int i = 0; i < WIDTH * HEIGHT; i++)
		ASSERT_THAT(Frame[i], ElementsAre(pSaved[i * 3], pSaved[i * 3 + 1], pSaved[i * 3 + 2])) << i;
}

TEST_F(Drawing, AScreenshotOnAFullDiskIsNeitherKeptNorAnnounced)
{
	const CFullDisk Disk(100);
	m_pGraphics->TakeScreenshot(nullptr);
	m_pGraphics->Swap();
	// A partly written image would show up here beside the folder.
	EXPECT_THAT(ListFolder(SavePath("screenshots")), ElementsAre("auto"));
	EXPECT_FALSE(Log().Has("saved screenshot"));
}

TEST_F(Window, FallsBackUntilAModeWorks)
{
	g_Config.m_GfxFsaaSamples = 2;
	// No window can have this width, so every fallback is tried in turn: 2 samples, 1, none, and
	// at last another resolution.
	g_Config.m_GfxScreenWidth = -1;
	ASSERT_EQ(m_pGraphics->Init(), 0);
	std::vector<std::string> Attempts = Log().Lines();
	std::erase_if(Attempts, [](const std::string &Line) { return !Line.ends_with("trying again"); });
	EXPECT_THAT(Attempts,
		ElementsAre("[gfx]: lowering FSAA to 1 and trying again", "[gfx]: disabling FSAA and trying again",
			"[gfx]: setting resolution to 640x480 and trying again"));
	// The configuration ends up with the values that worked, not with those asked for.
	EXPECT_EQ(g_Config.m_GfxFsaaSamples, 0);
	EXPECT_EQ(g_Config.m_GfxScreenWidth, 640);
	EXPECT_EQ(m_pGraphics->m_ScreenHeight, 480);
	EXPECT_TRUE(m_Display.Xdotool("search --name '^Vellorium$' >/dev/null"));
}

TEST_F(Window, ReportsWhenThereIsNoWayToOpenIt)
{
	setenv("SDL_VIDEODRIVER", "none", 1);
	EXPECT_NE(m_pGraphics->Init(), 0);
	EXPECT_TRUE(Log().Has("[gfx]: unable to init SDL: "));

	// This driver starts, but has no OpenGL.
	setenv("SDL_VIDEODRIVER", "dummy", 1);
	EXPECT_NE(m_pGraphics->Init(), 0);
	EXPECT_TRUE(Log().Has("[gfx]: out of ideas. failed to init graphics"));
	// The environment belongs to the whole process, so later tests would inherit the driver.
	unsetenv("SDL_VIDEODRIVER");
}

TEST_F(Window, ListsVideoModes)
{
	ASSERT_EQ(m_pGraphics->Init(), 0);
	CVideoMode aModes[100];
	const auto Mode = [&](int i) { return std::tuple(aModes[i].m_Width, aModes[i].m_Height, aModes[i].m_Green); };
	ASSERT_GE(m_pGraphics->GetVideoModes(aModes, 100), 1);
	EXPECT_EQ(Mode(0), std::tuple(800, 600, 8));

	g_Config.m_GfxDisplayAllModes = 1;
	EXPECT_EQ(m_pGraphics->GetVideoModes(aModes, 10), 10);
	// The entry after the tenth is still zero, so the call wrote nothing past the given limit.
	EXPECT_EQ(Mode(10), std::tuple(0, 0, 0));
	// With all modes asked for, a longer list is returned, running from 320 by 240 to 2048 by
	// 1536.
	EXPECT_EQ(m_pGraphics->GetVideoModes(aModes, 100), 56);
	EXPECT_EQ(Mode(0), std::tuple(320, 240, 8));
	EXPECT_EQ(Mode(55), std::tuple(2048, 1536, 6));
}
