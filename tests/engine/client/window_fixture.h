// The real graphics in a window on a private display, with what they drew read back from OpenGL.
#pragma once

#include "engine/graphics.h"
#include "engine/shared/config.h"
#include "support/devices/virtual_display.h"
#include "support/engine/test_engine.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <vector>

using CRgb = std::array<int, 3>;
constexpr CRgb BLACK = {0, 0, 0};
constexpr CRgb WHITE = {255, 255, 255};
constexpr CRgb RED = {255, 0, 0};
constexpr CRgb GREEN = {0, 255, 0};
constexpr CRgb BLUE = {0, 0, 255};
constexpr CRgb YELLOW = {255, 255, 0};

class CWindowTest : public testing::Test, public CTestEngine
{
protected:
	// The width is odd so that no row is padded by luck.
	static constexpr int WIDTH = 321;
	static constexpr int HEIGHT = 240;

	CWindowTest() : CTestEngine(WITH_DATA)
	{
		g_Config.m_GfxScreenWidth = WIDTH;
		g_Config.m_GfxScreenHeight = HEIGHT;
		g_Config.m_GfxFullscreen = 0;
		g_Config.m_SndEnable = 0;
		Kernel()->RegisterInterface<IEngineGraphics>(m_pGraphics.get());
		Kernel()->RegisterInterface<IGraphics>(m_pGraphics.get());
	}

	~CWindowTest() override
	{
		KeepLibrariesLoaded();
		m_pGraphics->Shutdown();
	}

	void SetUp() override
	{
		ASSERT_EQ(m_pGraphics->Init(), 0);
		m_pGraphics->BlendNormal();
		m_pGraphics->Clear(0, 0, 0);
	}

	// Row by row from the top.
	static std::vector<CRgb> Pixels()
	{
		std::vector<unsigned char> Bytes(WIDTH * HEIGHT * 4);
		glReadPixels(0, 0, WIDTH, HEIGHT, GL_RGBA, GL_UNSIGNED_BYTE, Bytes.data());
		std::vector<CRgb> Pixels;
		for(int y = HEIGHT - 1; y >= 0; y--)
		{
			for(int i = y * WIDTH * 4; i < (y + 1) * WIDTH * 4; i += 4)
				Pixels.push_back({Bytes[i], Bytes[i + 1], Bytes[i + 2]});
		}
		return Pixels;
	}

	static CRgb Pixel(int x, int y)
	{
		unsigned char aBytes[4];
		glReadPixels(x, HEIGHT - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, aBytes);
		return {aBytes[0], aBytes[1], aBytes[2]};
	}

	CVirtualDisplay m_Display;
	std::unique_ptr<IEngineGraphics> m_pGraphics = CreateEngineGraphics();
};
