/*
 * Draws the settings page for mouse and keys, and writes changes straight to the configuration and
 * the binds. Two columns of titled panels each hand a table of commands to UiDoGetButtons, which
 * draws a row with a key reader for each command. No copy of the binds is kept: BoundKey looks the
 * key up again in every frame, so a new key or a reset shows when the page is next drawn.
 */
#include "game/client/components/menus.h"

#include "engine/shared/config.h"
#include "game/client/components/binds.h"

struct CKeyInfo
{
	CLocConstString m_Name;
	// Compared whole with what a key runs, and bound in the same spelling: "+jump" is not found on
	// a key that runs "+jump; +fire".
	const char *m_pCommand;
};

static constexpr float LABEL_WIDTH = 135.0f;
static constexpr float GAP = 10.0f;
static constexpr int MIN_SENSITIVITY = 5;
static constexpr int MAX_SENSITIVITY = 505; // of the slider: the console allows more

static const CKeyInfo gs_aMovementKeys[] = {
	{"Move left"_loc, "+left"},
	{"Move right"_loc, "+right"},
	{"Jump"_loc, "+jump"},
	{"Fire"_loc, "+fire"},
	{"Hook"_loc, "+hook"},
};

static const CKeyInfo gs_aWeaponKeys[] = {
	{"Hammer"_loc, "+weapon1"},
	{"Pistol"_loc, "+weapon2"},
	{"Shotgun"_loc, "+weapon3"},
	{"Grenade"_loc, "+weapon4"},
	{"Rifle"_loc, "+weapon5"},
	{"Next weapon"_loc, "+nextweapon"},
	{"Prev. weapon"_loc, "+prevweapon"},
};

static const CKeyInfo gs_aVotingKeys[] = {
	{"Vote yes"_loc, "vote yes"},
	{"Vote no"_loc, "vote no"},
};

static const CKeyInfo gs_aChatKeys[] = {
	{"Chat"_loc, "chat all"},
	{"Team chat"_loc, "chat team"},
	{"Show chat"_loc, "+show_chat"},
};

static const CKeyInfo gs_aMiscellaneousKeys[] = {
	{"Emoticon"_loc, "+emote"},
	{"Spectator mode"_loc, "+spectate"},
	{"Console"_loc, "toggle_local_console"},
	{"Remote console"_loc, "toggle_remote_console"},
	{"Screenshot"_loc, "screenshot"},
	{"Scoreboard"_loc, "+scoreboard"},
};

// The highest of the keys that run exactly this command, or 0.
static int BoundKey(const CBinds *pBinds, const char *pCommand)
{
	// Walks down from the highest key and stops at 0, which is not compared and so can stand for
	// no key.
	int Key = NUM_KEYS - 1;
	while(Key > 0 && str_comp(pBinds->Get(Key), pCommand) != 0)
		Key--;
	return Key;
}

// Returns where the group's rows go.
CUIRect CMenus::ControlsGroup(const CUIRect &Box, const char *pTitle)
{
	FillPanel(Box);
	CUIRect View = Box.Inset(GAP);
	Label(View.CutTop(ROW_HEIGHT), pTitle, 14.0f);
	View.CutTop(9.0f);
	return View;
}

void CMenus::RenderSettingsControls(CUIRect View)
{
	// View is in pixels, while CutTop multiplies by the interface scale: 800 pixels at a scale of
	// 2 give a Quarter of 100.
	const float Quarter = View.h / CUI::Scale() / 4;
	CUIRect Left, Right;
	View.VSplitMid(&Left, &Right);
	Left.CutRight(GAP / 2);
	Right.CutLeft(GAP / 2);

	CUIRect Movement = ControlsGroup(Left.CutTop(2 * Quarter - GAP / 2), Localize("Movement"));
	CUIRect Row = Movement.CutTop(ROW_HEIGHT);
	Label(Row.CutLeft(LABEL_WIDTH), Localize("Mouse sens."), 14.0f);
	DoSlider(&g_Config.m_InpMousesens, Row, &g_Config.m_InpMousesens, MIN_SENSITIVITY, MAX_SENSITIVITY);
	Movement.CutTop(ROW_HEIGHT);
	UiDoGetButtons(gs_aMovementKeys, Movement);
	Left.CutTop(GAP);
	UiDoGetButtons(gs_aWeaponKeys, ControlsGroup(Left, Localize("Weapon")));

	CUIRect Reset = Right.CutBottom(50.0f);
	UiDoGetButtons(gs_aVotingKeys, ControlsGroup(Right.CutTop(Quarter - GAP / 2), Localize("Voting")));
	Right.CutTop(GAP);
	// Voting, the gap and chat add up to 2 * Quarter - GAP / 2, the height of the movement panel,
	// so the lower panels of both columns start level.
	UiDoGetButtons(gs_aChatKeys, ControlsGroup(Right.CutTop(Quarter - GAP), Localize("Chat")));
	Right.CutTop(GAP);
	UiDoGetButtons(gs_aMiscellaneousKeys, ControlsGroup(Right, Localize("Miscellaneous")));

	static CWidgetID s_ResetButton;
	Reset.CutTop(GAP);
	FillPanel(Reset);
	if(DoButton_Menu(&s_ResetButton, Localize("Reset to defaults"), 0, Reset.Inset(30.0f, GAP)))
		m_pClient->m_pBinds->SetDefaults();
}

void CMenus::UiDoGetButtons(std::span<const CKeyInfo> Keys, CUIRect View)
{
	CBinds *pBinds = m_pClient->m_pBinds;
	for(const CKeyInfo &Info : Keys)
	{
		CUIRect Row = View.CutTop(ROW_HEIGHT);
		View.CutTop(5.0f);
		LabelWithColon(Row.CutLeft(LABEL_WIDTH), Info.m_Name, 13.0f);

		const int OldKey = BoundKey(pBinds, Info.m_pCommand);
		// The row's address in its static table is the ID, so it stays the same from frame to
		// frame.
		const int NewKey = DoKeyReader(&Info, Row, OldKey);
		if(NewKey == OldKey)
			continue;
		// 0 is no key: an unbound command has none to release, and a cleared one has none to bind.
		if(OldKey != 0)
			pBinds->Bind(OldKey, "");
		if(NewKey != 0)
			pBinds->Bind(NewKey, Info.m_pCommand);
	}
}
