// The frame of the settings, and the pages that are no more than a few rows. Every control writes its variable at once.
#include "game/client/components/menus.h"

#include "engine/shared/config.h"

#include <climits>

static constexpr float FONT_SIZE = 14.0f;
static constexpr float SLIDER_FONT_SIZE = 13.0f;
static constexpr int MAX_PERCENT = 100;

// The three values belong together and are set as one, though RenderGameOptions tells the two
// modes apart by the dead zone alone: 0 is static, anything else dynamic.
static void SetDynamicCamera(bool Dynamic)
{
	g_Config.m_ClMouseFollowfactor = Dynamic ? 60 : 0;
	g_Config.m_ClMouseMaxDistance = Dynamic ? 1000 : 400;
	g_Config.m_ClMouseDeadzone = Dynamic ? 300 : 0;
}

void CMenus::RenderSettings(CUIRect View)
{
	// Static because the address of an entry is the ID of its tab. m_SettingsPage is an index into
	// this table, so moving an entry changes which page a number opens.
	static const CPageTab s_aPages[] = {
		{"Language"_loc, &CMenus::RenderLanguageSelection},
		{"General"_loc, &CMenus::RenderSettingsGeneral},
		{"Player"_loc, &CMenus::RenderSettingsPlayer},
		{"Bix", &CMenus::RenderSettingsBix}, // the same in every language
		{"Controls"_loc, &CMenus::RenderSettingsControls},
		{"Graphics"_loc, &CMenus::RenderSettingsGraphics},
		{"Sound"_loc, &CMenus::RenderSettingsSound},
		{"Race"_loc, &CMenus::RenderSettingsRace},
	};

	// Reserved whether or not there is a notice, so the page keeps its size when one appears.
	const CUIRect Notice = View.CutBottom(15.0f);
	CUIRect Tabs = View.CutRight(120.0f);
	FillPage(View, CORNER_TL | CORNER_B);
	FillPage(Tabs.CutTop(50.0f), CORNER_R);
	for(int Page = 0; Page < std::ssize(s_aPages); Page++)
	{
		Tabs.CutTop(10.0f);
		if(DoButton_MenuTab(
			   &s_aPages[Page], s_aPages[Page].m_Label, Page == m_SettingsPage, Tabs.CutTop(26.0f), CORNER_R))
			m_SettingsPage = Page;
	}

	View.CutTop(10.0f);
	// Read after the tabs, so a click shows the new page in the same frame. The index has to lie
	// within the table, as those stored by the loop do.
	const auto &Shown = s_aPages[m_SettingsPage];
	(this->*Shown.m_pfnRender)(View.Inset(10.0f));
	// Tested after the page is drawn, so a setting just changed on it brings up the notice at
	// once.
	if(m_NeedRestartGraphics || m_NeedRestartSound)
		Label(Notice, Localize("You must restart the game for all settings to take effect."), 15.0f);
}

void CMenus::SettingsGroup(CUIRect View, const char *pTitle, CUIRect *pLeft, CUIRect *pRight)
{
	Label(View.CutTop(30.0f), pTitle, 20.0f);
	View.Inset(5.0f).VSplitMid(pLeft, pRight);
	// Each half gives up 5 at the middle, which leaves 10 between them; the right one also loses 5
	// at its outer edge.
	pLeft->CutRight(5.0f);
	*pRight = pRight->Inset(5.0f, 0.0f);
}

void CMenus::RenderSettingsGeneral(CUIRect View)
{
	CUIRect Left, Right;
	SettingsGroup(View.CutTop(150.0f), Localize("Game"), &Left, &Right);
	RenderGameOptions(Left);
	RenderNameplateOptions(Right);

	SettingsGroup(View, Localize("Client"), &Left, &Right);
	DoAutoFileOptions(Left, Localize("Automatically record demos"), &g_Config.m_ClAutoDemoRecord, Localize("Max demos"),
		&g_Config.m_ClAutoDemoMax);
	DoAutoFileOptions(Right, Localize("Automatically take game over screenshot"), &g_Config.m_ClAutoScreenshot,
		Localize("Max Screenshots"), &g_Config.m_ClAutoScreenshotMax);
}

void CMenus::RenderGameOptions(CUIRect View)
{
	const bool Dynamic = g_Config.m_ClMouseDeadzone != 0;
	// m_ClMouseDeadzone only lends its address as the ID here; SetDynamicCamera does the writing.
	if(DoButton_CheckBox(&g_Config.m_ClMouseDeadzone, Localize("Dynamic Camera"), Dynamic, View.CutTop(ROW_HEIGHT)))
		SetDynamicCamera(!Dynamic);
	View.CutTop(5.0f);
	DoOption(&g_Config.m_ClAutoswitchWeapons, Localize("Switch weapon on pickup"), View.CutTop(ROW_HEIGHT));
	View.CutTop(5.0f);
	DoOption(&g_Config.m_ClShowhud, Localize("Show ingame HUD"), View.CutTop(ROW_HEIGHT));
}

void CMenus::RenderNameplateOptions(CUIRect View)
{
	DoOption(&g_Config.m_ClNameplates, Localize("Show name plates"), View.CutTop(ROW_HEIGHT));
	// Asked after the checkbox, so the options below vanish in the same frame in which it is
	// switched off.
	if(!g_Config.m_ClNameplates)
		return;

	constexpr float GAP = 2.5f;
	View.CutLeft(30.0f);
	View.CutTop(GAP);
	DoOption(&g_Config.m_ClNameplatesAlways, Localize("Always show name plates"), View.CutTop(ROW_HEIGHT));

	char aSize[128];
	str_format(aSize, sizeof(aSize), "%s: %i", Localize("Name plates size"), g_Config.m_ClNameplatesSize);
	View.CutTop(GAP);
	Label(View.CutTop(ROW_HEIGHT), aSize, SLIDER_FONT_SIZE);
	// The caption above was formatted first, so it shows the value from before this frame's drag.
	DoSlider(&g_Config.m_ClNameplatesSize, View.CutTop(ROW_HEIGHT), &g_Config.m_ClNameplatesSize, 0, MAX_PERCENT);

	View.CutTop(GAP);
	DoOption(&g_Config.m_ClNameplatesTeamcolors, Localize("Use team colors for name plates"), View.CutTop(ROW_HEIGHT));
}

void CMenus::DoAutoFileOptions(CUIRect View, const char *pOption, int *pEnabled, const char *pLimit, int *pMax)
{
	constexpr int MOST_FILES = 1000;
	DoOption(pEnabled, pOption, View.CutTop(ROW_HEIGHT));
	View.CutTop(10.0f);
	View.CutLeft(20.0f);

	char aLimit[128];
	// Zero means no limit, which makes the lowest position of the slider the most generous one.
	if(*pMax == 0)
		str_format(aLimit, sizeof(aLimit), "%s: %s", pLimit, Localize("no limit"));
	else
		str_format(aLimit, sizeof(aLimit), "%s: %i", pLimit, *pMax);
	Label(View.CutTop(ROW_HEIGHT), aLimit, SLIDER_FONT_SIZE);
	DoSlider(pMax, View.CutTop(ROW_HEIGHT), pMax, 0, MOST_FILES);
}

void CMenus::RenderSettingsSound(CUIRect View)
{
	// Remembers the values found when the page is first drawn, before its controls can change
	// them. The restart check at the end compares with these.
	if(!m_StartSound)
		m_StartSound = {g_Config.m_SndEnable, g_Config.m_SndRate};

	View.VSplitMid(&View, nullptr);
	bool Changed = DoOption(&g_Config.m_SndEnable, Localize("Use sounds"), View.CutTop(ROW_HEIGHT));
	if(g_Config.m_SndEnable)
	{
		constexpr float LABEL_WIDTH = 190.0f;
		DoOption(&g_Config.m_SndNonactiveMute, Localize("Mute when not active"), View.CutTop(ROW_HEIGHT));

		CUIRect Row = View.CutTop(ROW_HEIGHT);
		Label(Row.CutLeft(LABEL_WIDTH), Localize("Sample rate"), FONT_SIZE);
		// |= always evaluates its right side; with a short-circuiting || the number box would
		// vanish in the frame in which the checkbox changed.
		Changed |= DoNumberBox(Row, &g_Config.m_SndRate, 1, INT_MAX, FONT_SIZE);

		View.CutTop(5.0f);
		Row = View.CutTop(ROW_HEIGHT);
		Label(Row.CutLeft(LABEL_WIDTH), Localize("Sound volume"), FONT_SIZE);
		DoSlider(&g_Config.m_SndVolume, Row, &g_Config.m_SndVolume, 0, MAX_PERCENT);
	}

	// Compares with the starting values instead of just setting the flag, so undoing a change
	// clears it again: going from 48000 to 44100 sets it, going back to 48000 clears it. The rate
	// doesn't count while sound is off.
	if(Changed)
		m_NeedRestartSound = g_Config.m_SndEnable != m_StartSound->m_Enable ||
			(g_Config.m_SndEnable && g_Config.m_SndRate != m_StartSound->m_Rate);
}

void CMenus::RenderSettingsRace(CUIRect View)
{
	// The trailing number places an option under the nearest earlier one with a lower number, so
	// the order of the entries matters: the 2 belongs to "Show ghost nameplates", which itself
	// belongs to "Enable Ghost".
	static const COption s_aRaceOptions[] = {
		{"Auto record"_loc, &g_Config.m_ClAutoRaceRecord},
		{"Save player name"_loc, &g_Config.m_ClDemoName, 1},
		{"Show other players"_loc, &g_Config.m_ClShowOthers},
		{"Show checkpoint difference"_loc, &g_Config.m_ClShowCheckpointDiff},
		{"Enable Ghost"_loc, &g_Config.m_ClRaceGhost},
		{"Save Ghost"_loc, &g_Config.m_ClRaceSaveGhost, 1},
		{"Show ghost nameplates"_loc, &g_Config.m_ClGhostNameplates, 1},
		{"Always show ghost nameplates"_loc, &g_Config.m_ClGhostNameplatesAlways, 2},
		{"Show records"_loc, &g_Config.m_ClShowRecords},
		{"Show best time on server"_loc, &g_Config.m_ClShowServerRecord, 1},
	};
	static const COption s_aGlobalOptions[] = {
		{"Show speedmeter"_loc, &g_Config.m_ClRenderSpeedmeter},
		{"Show acceleration"_loc, &g_Config.m_ClSpeedmeterAccel, 1},
	};

	CUIRect Left, Right;
	View.VSplitMid(&Left, &Right);
	Left.CutRight(5.0f);
	Label(Left.CutTop(ROW_HEIGHT), Localize("Race specific settings"), FONT_SIZE);
	DoOptions(s_aRaceOptions, &Left);
	// While records are off, a gap of two rows takes the place of the one option that they hide.
	if(!g_Config.m_ClShowRecords)
		Left.CutTop(2 * ROW_HEIGHT);

	CUIRect Row = Left.CutTop(ROW_HEIGHT);
	LabelWithColon(Row.CutLeft(80.0f), Localize("Api token"), FONT_SIZE);
	// The last argument is the one that PopupField passes as Hidden, so the token is treated like
	// the password.
	DoEditBox(g_Config.m_ClApiToken, Row.CutLeft(180.0f), g_Config.m_ClApiToken, FONT_SIZE, true);

	Label(Right.CutTop(ROW_HEIGHT), Localize("Global settings"), FONT_SIZE);
	DoOptions(s_aGlobalOptions, &Right);
}
