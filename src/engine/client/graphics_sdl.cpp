// The window: starting SDL, finding a video mode that works, and showing the finished frame.
#include "base/log.h"
#include "base/str.h"
#include "engine/client/graphics_opengl.h"
#include "engine/shared/config.h"

#include <GL/gl.h>
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdlib>

// The message in InitWindow spells this size out, so change them together.
static constexpr int FALLBACK_WIDTH = 640;
static constexpr int FALLBACK_HEIGHT = 480;

static constexpr int COMMON_SIZES[][2] = {{320, 240}, {400, 300}, {640, 480}, {720, 400}, {768, 576}, {800, 600},
	{1024, 600}, {1024, 768}, {1152, 864}, {1280, 768}, {1280, 800}, {1280, 960}, {1280, 1024}, {1368, 768},
	{1400, 1050}, {1440, 900}, {1440, 1050}, {1600, 1000}, {1600, 1200}, {1680, 1050}, {1792, 1344}, {1800, 1440},
	{1856, 1392}, {1920, 1080}, {1920, 1200}, {1920, 1440}, {1920, 2400}, {2048, 1536}};

// Every common size with 24 bits of colour, then every one with 16.
static constexpr auto g_aFakeModes = [] {
	constexpr size_t NUM_SIZES = std::size(COMMON_SIZES);
	// Built at compile time. The 28 sizes make 56 modes: 800 x 600 is entry 5 with 24 bits and
	// entry 33 with 16.
	std::array<CVideoMode, 2 * NUM_SIZES> aModes;
	for(size_t i = 0; i < NUM_SIZES; i++)
	{
		aModes[i] = {COMMON_SIZES[i][0], COMMON_SIZES[i][1], 8, 8, 8};
		aModes[NUM_SIZES + i] = {COMMON_SIZES[i][0], COMMON_SIZES[i][1], 5, 6, 5};
	}
	return aModes;
}();

static int CopyFakeModes(CVideoMode *pModes, int MaxModes)
{
	// A negative MaxModes copies nothing, and a small one cuts the list: 30 gives all the 24-bit
	// modes and the first two 16-bit ones.
	const int Count = std::clamp(MaxModes, 0, static_cast<int>(g_aFakeModes.size()));
	std::copy_n(g_aFakeModes.begin(), Count, pModes);
	return Count;
}

// Asks SDL about the video hardware, so SDL_Init must have succeeded first.
static Uint32 VideoFlags()
{
	Uint32 Flags = SDL_OPENGL | SDL_HWSURFACE | SDL_ASYNCBLIT | SDL_HWPALETTE;
	if(g_Config.m_DbgResizable)
		Flags |= SDL_RESIZABLE;
	if(SDL_GetVideoInfo()->blit_hw)
		Flags |= SDL_HWACCEL;
	if(g_Config.m_GfxFullscreen)
		Flags |= SDL_FULLSCREEN;
	return Flags;
}

namespace
{
class CGraphics_SDL : public CGraphics_OpenGL
{
public:
	void TakeScreenshot(const char *pFilename) override;
	int GetVideoModes(CVideoMode *pModes, int MaxModes) override;
	void Swap() override;

	int Init() override;
	void Shutdown() override { SDL_Quit(); }

	void Minimize() override { SDL_WM_IconifyWindow(); }
	// SDL 1.2 has no way to do this.
	void Maximize() override {}

	bool WindowActive() override { return SDL_GetAppState() & SDL_APPINPUTFOCUS; }
	// SDL_APPACTIVE means that the window is not minimised; it may still lack the focus.
	bool WindowOpen() override { return SDL_GetAppState() & SDL_APPACTIVE; }

private:
	int TryInit();
	int InitWindow();

	// While this is false, m_aScreenshotName holds nothing of use.
	bool m_ScreenshotPending = false;
	char m_aScreenshotName[128] = "";
};
} // namespace

// Makes one attempt with the current settings and returns 0 or -1. InitWindow calls it again after
// lowering a setting.
int CGraphics_SDL::TryInit()
{
	// The input asks for the mouse's position instead, and these events would crowd SDL's queue.
	SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);

	// SDL applies these attributes when the video mode is set, so they have to precede
	// SDL_SetVideoMode.
	SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, g_Config.m_GfxFsaaSamples ? 1 : 0);
	SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, g_Config.m_GfxFsaaSamples);
	SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
	SDL_GL_SetAttribute(SDL_GL_SWAP_CONTROL, g_Config.m_GfxVsync);
	SDL_WM_SetCaption("Vellorium", "Vellorium");

	constexpr int DESKTOP_DEPTH = 0;
	const SDL_Surface *pSurface =
		SDL_SetVideoMode(g_Config.m_GfxScreenWidth, g_Config.m_GfxScreenHeight, DESKTOP_DEPTH, VideoFlags());
	if(!pSurface)
	{
		dbg_msg("gfx", "unable to set video mode: %s", SDL_GetError());
		return -1;
	}

	// As asked for, except that SDL takes a side of 0 to mean the desktop's.
	m_ScreenWidth = pSurface->w;
	m_ScreenHeight = pSurface->h;
	return 0;
}

// The fallbacks change the settings themselves, so the next start begins with what worked.
int CGraphics_SDL::InitWindow()
{
	if(TryInit() == 0)
		return 0;

	// Steps down one sample at a time: a setting of 4 is tried as 4, 3, 2, 1 and then 0, which
	// turns multisampling off.
	while(g_Config.m_GfxFsaaSamples > 0)
	{
		if(--g_Config.m_GfxFsaaSamples > 0)
			dbg_msg("gfx", "lowering FSAA to %d and trying again", g_Config.m_GfxFsaaSamples);
		else
			dbg_msg("gfx", "disabling FSAA and trying again");
		if(TryInit() == 0)
			return 0;
	}

	// Skipped when this size is already set, since it has just failed. By now FSAA is off as well.
	if(g_Config.m_GfxScreenWidth != FALLBACK_WIDTH || g_Config.m_GfxScreenHeight != FALLBACK_HEIGHT)
	{
		dbg_msg("gfx", "setting resolution to 640x480 and trying again");
		g_Config.m_GfxScreenWidth = FALLBACK_WIDTH;
		g_Config.m_GfxScreenHeight = FALLBACK_HEIGHT;
		if(TryInit() == 0)
			return 0;
	}

	dbg_msg("gfx", "out of ideas. failed to init graphics");
	return -1;
}

int CGraphics_SDL::Init()
{
	Uint32 Subsystems = SDL_INIT_VIDEO;
	if(g_Config.m_SndEnable)
		Subsystems |= SDL_INIT_AUDIO;
	if(g_Config.m_ClEventthread)
		Subsystems |= SDL_INIT_EVENTTHREAD;
	if(SDL_Init(Subsystems) < 0)
	{
		dbg_msg("gfx", "unable to init SDL: %s", SDL_GetError());
		return -1;
	}
	// Registered before the window is opened, so SDL is also shut down at exit when a later step
	// fails.
	std::atexit(SDL_Quit);

	if(InitWindow() != 0)
		return -1;

	SDL_ShowCursor(SDL_DISABLE);
	// Needs the context that InitWindow has just created.
	CGraphics_OpenGL::Init();
	// Starts with one unit to a pixel and the origin at the top left.
	MapScreen(0.0f, 0.0f, static_cast<float>(m_ScreenWidth), static_cast<float>(m_ScreenHeight));
	return 0;
}

int CGraphics_SDL::GetVideoModes(CVideoMode *pModes, int MaxModes)
{
	if(g_Config.m_GfxDisplayAllModes)
		return CopyFakeModes(pModes, MaxModes);

	// SDL answers in three ways: null for no mode at all, the pointer value -1 for any size, or an
	// array of sizes that ends in null.
	SDL_Rect **ppSizes = SDL_ListModes(nullptr, SDL_OPENGL | SDL_FULLSCREEN);
	if(!ppSizes)
		return 0;
	const bool AnySize = reinterpret_cast<intptr_t>(ppSizes) == -1;
	// With no list to offer, the common sizes stand in for it.
	if(AnySize)
		return CopyFakeModes(pModes, MaxModes);

	int Count = 0;
	// The limit is tested before the array is read. SDL lists only sizes, so 24 bits of colour are
	// filled in.
	for(; Count < MaxModes && ppSizes[Count]; Count++)
		pModes[Count] = {ppSizes[Count]->w, ppSizes[Count]->h, 8, 8, 8};
	return Count;
}

// Only notes the request; Swap takes the picture once the frame is complete. A second request
// before then replaces the first, and a long name is cut to fit the buffer.
void CGraphics_SDL::TakeScreenshot(const char *pFilename)
{
	char aTimestamp[32];
	str_timestamp(aTimestamp, sizeof(aTimestamp));
	str_format(m_aScreenshotName, sizeof(m_aScreenshotName), "screenshots/%s_%s.png",
		pFilename ? pFilename : "screenshot", aTimestamp);
	m_ScreenshotPending = true;
}

void CGraphics_SDL::Swap()
{
	if(m_ScreenshotPending)
	{
		// Has to run before the swap, after which the back buffer's contents are undefined.
		ScreenshotDirect(m_aScreenshotName);
		// Cleared whether or not saving worked, so a failure is not retried every frame.
		m_ScreenshotPending = false;
	}
	SDL_GL_SwapBuffers();
	// Waits until OpenGL has finished all its work, so frames can't queue up.
	if(g_Config.m_GfxFinish)
		glFinish();
}

// The caller owns the result and still has to call Init.
std::unique_ptr<IEngineGraphics> CreateEngineGraphics()
{
	return std::make_unique<CGraphics_SDL>();
}
