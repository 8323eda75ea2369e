/*
 * Draws the graphics settings page, whose widgets write straight into the configuration. The page
 * remembers the settings that it found when first drawn, and compares them with the present ones
 * to tell whether a restart is needed. RenderSettingsGraphics has to fill m_StartGraphics and the
 * list of modes before RenderVideoModes reads them.
 */
#include "game/client/components/menus.h"

#include "engine/shared/config.h"

static constexpr int MAX_FSAA_SAMPLES = 16;

// In bits a pixel: a mode with more bits than high colour has counts as true colour.
static int ColorDepth(const CVideoMode &Mode)
{
	constexpr int HIGH_COLOR = 16;
	constexpr int TRUE_COLOR = 24;
	// 5 + 6 + 5 bits give 16 and 8 + 8 + 8 give 24, but 10 + 10 + 10 give 24 too: the result is a
	// class, not the sum.
	return Mode.m_Red + Mode.m_Green + Mode.m_Blue > HIGH_COLOR ? TRUE_COLOR : HIGH_COLOR;
}

static bool IsChosenMode(const CVideoMode &Mode)
{
	return Mode.m_Width == g_Config.m_GfxScreenWidth && Mode.m_Height == g_Config.m_GfxScreenHeight &&
		ColorDepth(Mode) == g_Config.m_GfxColorDepth;
}

CMenus::CGraphicsSetup CMenus::CGraphicsSetup::Current()
{
	return {g_Config.m_GfxScreenWidth, g_Config.m_GfxScreenHeight, g_Config.m_GfxColorDepth, g_Config.m_GfxFullscreen,
		g_Config.m_GfxVsync, g_Config.m_GfxFsaaSamples, g_Config.m_GfxTextureQuality, g_Config.m_GfxTextureCompression};
}

void CMenus::RenderSettingsGraphics(CUIRect View)
{
	static const COption s_aWindowOptions[] = {
		{"Fullscreen"_loc, &g_Config.m_GfxFullscreen},
		{"V-Sync"_loc, &g_Config.m_GfxVsync},
	};
	static const COption s_aDetailOptions[] = {
		{"Quality Textures"_loc, &g_Config.m_GfxTextureQuality},
		{"Texture Compression"_loc, &g_Config.m_GfxTextureCompression},
		{"High Detail"_loc, &g_Config.m_GfxHighDetail},
	};

	const CGraphicsSetup Before = CGraphicsSetup::Current();
	if(!m_StartGraphics)
	{
		m_StartGraphics = Before;
		m_NumModes = Graphics()->GetVideoModes(m_aModes, MAX_VIDEO_MODES);
	}

	CUIRect Options = View.CutLeft(300.0f);
	RenderVideoModes(View);

	DoOptions(s_aWindowOptions, &Options);
	int &Samples = g_Config.m_GfxFsaaSamples;
	// Each click adds one sample, and 16 is followed by 0, as 17 % 17 is 0.
	if(DoButton_CheckBox_Number(&Samples, Localize("FSAA samples"), Samples, Options.CutTop(ROW_HEIGHT)))
		Samples = (Samples + 1) % (MAX_FSAA_SAMPLES + 1);
	Options.CutTop(2 * ROW_HEIGHT);
	DoOptions(s_aDetailOptions, &Options);
	// Written only in a frame that changed the setup. Turning V-Sync on raises the flag, and
	// turning it off again takes it back if nothing else differs from the start. High Detail is
	// not part of the setup and does not count.
	if(CGraphicsSetup::Current() != Before)
		m_NeedRestartGraphics = CGraphicsSetup::Current() != m_StartGraphics;

	Options.CutTop(ROW_HEIGHT);
	RenderColorSettings(Options);
}

void CMenus::RenderVideoModes(CUIRect View)
{
	int &AllModes = g_Config.m_GfxDisplayAllModes;
	// The box shows the opposite of the setting: it is ticked while m_GfxDisplayAllModes is 0.
	if(DoButton_CheckBox(&AllModes, Localize("Show only supported"), !AllModes, View.CutTop(ROW_HEIGHT)))
	{
		AllModes = !AllModes;
		m_NumModes = Graphics()->GetVideoModes(m_aModes, MAX_VIDEO_MODES);
	}

	const std::span<const CVideoMode> Modes(m_aModes, m_NumModes);
	// Modes of the same size and depth class look alike in the settings, so the first of them is
	// marked, whichever was clicked.
	const auto Chosen = std::ranges::find_if(Modes, IsChosenMode);
	const int OldSelected = Chosen == Modes.end() ? -1 : static_cast<int>(Chosen - Modes.begin());

	char aText[128];
	str_format(aText, sizeof(aText), "%s: %dx%d %d bit", Localize("Current"), m_StartGraphics->m_ScreenWidth,
		m_StartGraphics->m_ScreenHeight, m_StartGraphics->m_ColorDepth);
	UiDoListboxStart(&m_Scroll.m_Modes, View, 24.0f, Localize("Display Modes"), aText, m_NumModes, 1, OldSelected);
	for(const CVideoMode &Mode : Modes)
	{
		const CListboxItem Item = UiDoListboxNextItem(&Mode);
		if(!Item.m_Visible)
			continue;
		str_format(aText, sizeof(aText), "  %dx%d %d bit", Mode.m_Width, Mode.m_Height, ColorDepth(Mode));
		Label(Item.m_Rect, aText, 16.0f);
	}
	// With no mode marked, OldSelected is -1, and a list left alone returns the same, so Modes is
	// indexed only after a choice.
	if(const int Selected = UiDoListboxEnd(); Selected != OldSelected)
	{
		g_Config.m_GfxScreenWidth = Modes[Selected].m_Width;
		g_Config.m_GfxScreenHeight = Modes[Selected].m_Height;
		g_Config.m_GfxColorDepth = ColorDepth(Modes[Selected]);
	}
}

void CMenus::RenderColorSettings(CUIRect View)
{
	static const struct
	{
		CLocConstString m_Label;
		int *m_pValue;
	} s_aChannels[] = {
		{"Hue"_loc, &g_Config.m_UiColorHue},
		{"Sat."_loc, &g_Config.m_UiColorSat},
		{"Lht."_loc, &g_Config.m_UiColorLht},
		{"Alpha"_loc, &g_Config.m_UiColorAlpha},
	};

	Label(View.CutTop(ROW_HEIGHT), Localize("UI Color"), 14.0f);
	View = View.Inset(15.0f, 0.0f);
	for(const auto &Channel : s_aChannels)
	{
		CUIRect Row = View.CutTop(19.0f);
		Label(Row.CutLeft(100.0f), Channel.m_Label, 15.0f);
		DoSlider(Channel.m_pValue, Row, Channel.m_pValue, 0, MAX_COLOR_CHANNEL);
	}
}
