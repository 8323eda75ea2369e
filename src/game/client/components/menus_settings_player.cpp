// The two pages on which players choose what others see of them. The server is told when the menu closes.
#include "game/client/components/menus.h"

#include "engine/shared/config.h"
#include "game/client/components/country_flags.h"
#include "game/client/components/skins.h"

static constexpr float FONT_SIZE = 14.0f;
static constexpr float CELL_HEIGHT = 50.0f;
static constexpr float BIX_SIZE = 50.0f;
static constexpr char SPECIAL_SKIN_PREFIX[] = "x_"; // the game's own, such as the ninja's

void CMenus::RenderSettingsPlayer(CUIRect View)
{
	// Cuts its row off the captured View, so the calls have to come in the order of the fields on
	// the page. |= keeps an earlier change and still runs the edit box, where || would skip it
	// once the flag is set.
	const auto Field = [&](const char *pLabel, std::span<char> Text) {
		CUIRect Row = View.CutTop(ROW_HEIGHT);
		LabelWithColon(Row.CutLeft(80.0f), pLabel, FONT_SIZE);
		m_NeedSendInfo |= DoEditBox(Text.data(), Row.CutLeft(150.0f), Text, FONT_SIZE);
	};
	View.CutTop(10.0f);
	Field(Localize("Name"), g_Config.m_PlayerName);
	View.CutTop(5.0f);
	Field(Localize("Clan"), g_Config.m_PlayerClan);
	View.CutTop(20.0f);

	constexpr int FLAGS_PER_ROW = 6;
	const CCountryFlags *pFlags = m_pClient->m_pCountryFlags;
	// The setting holds a country code and the list works with indices, so it is converted here
	// and back again after a choice.
	const int OldSelected = pFlags->Find(g_Config.m_PlayerCountry);
	UiDoListboxStart(
		&m_Scroll.m_Countries, View, CELL_HEIGHT, Localize("Country"), "", pFlags->Num(), FLAGS_PER_ROW, OldSelected);
	for(int Index = 0; Index < pFlags->Num(); Index++)
	{
		const CListboxItem Item = UiDoListboxNextItem(pFlags->Get(Index));
		const CUIRect Cell = Item.m_Rect.Inset(10.0f);
		// The flag is twice as wide as high and centred: in a Cell 100 wide and 30 high, it runs
		// from 20 to 80.
		if(Item.m_Visible)
			pFlags->Render(Index, {Cell.x + Cell.w / 2 - Cell.h, Cell.y, 2 * Cell.h, Cell.h});
	}
	if(const int Selected = UiDoListboxEnd(); Selected != OldSelected)
	{
		g_Config.m_PlayerCountry = pFlags->Get(Selected)->m_CountryCode;
		m_NeedSendInfo = true;
	}
}

CBixRenderInfo CMenus::OwnLook(int Skin) const
{
	return m_pClient->m_pSkins->RenderInfo(
		Skin, g_Config.m_PlayerUseCustomColor, g_Config.m_PlayerColorBody, g_Config.m_PlayerColorFeet);
}

void CMenus::RenderSettingsBix(CUIRect View)
{
	constexpr float WIDTH = 230.0f;
	View.CutTop(10.0f);
	LabelWithColon(View.CutTop(ROW_HEIGHT).CutLeft(WIDTH), Localize("Your skin"), FONT_SIZE);
	CUIRect Preview = View.CutTop(CELL_HEIGHT).CutLeft(WIDTH);
	FillPanel(Preview);
	// DrawBix scales the size but not the position, so the offset is scaled here: 30 becomes 60 at
	// a scale of 2.
	DrawBix(OwnLook(m_pClient->m_pSkins->FindOrDefault(g_Config.m_PlayerSkin)), BIX_SIZE,
		vec2(Preview.x, Preview.y) + vec2(30.0f, 28.0f) * CUI::Scale());
	Preview.CutLeft(70.0f);
	CutLabel(Preview.CutLeft(150.0f), g_Config.m_PlayerSkin, FONT_SIZE);

	View.CutTop(20.0f);
	m_NeedSendInfo |=
		DoOption(&g_Config.m_PlayerUseCustomColor, Localize("Custom colors"), View.CutTop(ROW_HEIGHT).CutLeft(WIDTH));

	View.CutTop(5.0f);
	CUIRect Body, Feet;
	// A title of 20, a gap of 2.5 and three rows of 20 make 82.5. The space is taken even without
	// custom colours, so that the skin list does not move when the option is switched.
	View.CutTop(82.5f).VSplitMid(&Body, &Feet);
	if(g_Config.m_PlayerUseCustomColor)
	{
		Body.CutRight(10.0f);
		Feet.CutLeft(10.0f);
		DoColorSliders(Body, Localize("Body"), &g_Config.m_PlayerColorBody);
		DoColorSliders(Feet, Localize("Feet"), &g_Config.m_PlayerColorFeet);
	}

	View.CutTop(20.0f);
	RenderSkinList(View);
}

void CMenus::DoColorSliders(CUIRect View, const char *pTitle, int *pColor)
{
	static const CLocConstString s_aLabels[] = {"Hue"_loc, "Sat."_loc, "Lht."_loc};
	Label(View.CutTop(ROW_HEIGHT), pTitle, FONT_SIZE);
	View.CutLeft(20.0f);
	View.CutTop(2.5f);

	// One byte for each channel, with hue the highest: 0xFF8040 gives 255, 128 and 64. The sliders
	// move these copies, and PackColor has to put them back in the same order.
	int aChannels[] = {
		*pColor >> 16 & MAX_COLOR_CHANNEL, *pColor >> 8 & MAX_COLOR_CHANNEL, *pColor & MAX_COLOR_CHANNEL};
	for(int Channel = 0; Channel < std::ssize(aChannels); Channel++)
	{
		CUIRect Row = View.CutTop(ROW_HEIGHT);
		Label(Row.CutLeft(100.0f), s_aLabels[Channel], FONT_SIZE);
		// Nothing is read through this address. Those of aChannels would not do, since the array
		// is local and may lie at the same place for body and feet.
		const void *pID = reinterpret_cast<const char *>(pColor) + Channel; // a byte of the setting for each slider
		m_NeedSendInfo |= DoSlider(pID, Row, &aChannels[Channel], 0, MAX_COLOR_CHANNEL);
	}
	*pColor = CSkins::PackColor(aChannels[0], aChannels[1], aChannels[2]);
}

void CMenus::RenderSkinList(const CUIRect &View)
{
	const CSkins *pSkins = m_pClient->m_pSkins;
	if(m_SkinList.empty())
	{
		for(int Skin = 0; Skin < pSkins->Num(); Skin++)
		{
			// The list holds indices into the skins, so a position in it has to go through
			// m_SkinList before it is used with pSkins.
			if(!str_starts_with(pSkins->Get(Skin)->m_aName, SPECIAL_SKIN_PREFIX))
				m_SkinList.add(Skin);
		}
	}

	constexpr int SKINS_PER_ROW = 4;
	// A skin with the special prefix is not in the list, and then no item is marked.
	const int *pOwnSkin = std::ranges::find(m_SkinList, pSkins->Find(g_Config.m_PlayerSkin));
	const int OldSelected = pOwnSkin == m_SkinList.end() ? -1 : static_cast<int>(pOwnSkin - m_SkinList.begin());
	UiDoListboxStart(
		&m_Scroll.m_Skins, View, CELL_HEIGHT, Localize("Skins"), "", m_SkinList.size(), SKINS_PER_ROW, OldSelected);
	// By reference, since the element's address is the item's ID; a copy could give all items the
	// same one.
	for(const int &Skin : m_SkinList)
	{
		const CListboxItem Item = UiDoListboxNextItem(&Skin);
		if(!Item.m_Visible)
			continue;
		CUIRect Cell = Item.m_Rect;
		Cell.CutTop(5.0f);
		const CBixRenderInfo Look = OwnLook(Skin);
		DrawBix(Look, BIX_SIZE, vec2(Cell.x + Cell.w / 2, Cell.y + Cell.h / 2));
		if(g_Config.m_Debug)
		{
			const vec4 Blood =
				g_Config.m_PlayerUseCustomColor ? Look.m_ColorBody : with_alpha(pSkins->Get(Skin)->m_BloodColor, 1.0f);
			Fill({Cell.x, Cell.y, 12.0f, 12.0f}, Blood, CORNER_NONE, 0.0f);
		}
	}
	if(const int Selected = UiDoListboxEnd(); Selected != OldSelected)
	{
		str_copy(g_Config.m_PlayerSkin, pSkins->Get(m_SkinList[Selected])->m_aName);
		m_NeedSendInfo = true;
	}
}
