/*
 * Handles the menu's part of a frame: it takes input, follows the client's connection state, and
 * decides whether the demo player, a popup or a page is drawn. OnStateChange and SetActive settle
 * whether the menu is open and which popup stands, and OnInput queues events until OnRender has
 * drawn the widgets and clears them. The chosen page is kept in g_Config.m_UiPage while offline
 * and in m_GamePage otherwise, so code that reads or sets it has to make the same IsOffline()
 * test.
 */
#include "game/client/components/menus.h"

#include "engine/shared/config.h"
#include "engine/text_render.h"
#include "game/tables/content.h"

// DoPageTab uses a tab's address as its widget ID, so tabs must stay in one place from frame to
// frame. The tables in RenderMenubar are static for that reason.
struct CMenus::CTab
{
	CLocConstString m_Label;
	int m_Page;
	float m_Width;
	int m_Corners = CORNER_NONE;
	float m_GapBefore = 0.0f;
};

void CMenus::OnInit()
{
	// Reading the setting also clears it, so the language popup is not opened again by the next
	// start.
	if(std::exchange(g_Config.m_ClShowWelcome, 0))
		m_Popup = POPUP_LANGUAGE;
	Console()->Chain("add_favorite", ConchainServerbrowserUpdate, this);
	Console()->Chain("remove_favorite", ConchainServerbrowserUpdate, this);

	m_LoadCurrent = 0;
	m_LoadTotal = NUM_IMAGES;
	// The total must match the number of RenderLoading calls, or the bar ends short of its full
	// width or beyond it.
	if(!g_Config.m_ClThreadsoundloading)
		m_LoadTotal += NUM_SOUNDS;
}

void CMenus::ConchainServerbrowserUpdate(
	IConsole::IResult *pResult, void *pUserData, IConsole::FCommandCallback pfnWrapped, void *pWrappedUserData)
{
	// The wrapped command runs first, so that the refresh below works on the changed favorites.
	pfnWrapped(pResult, pWrappedUserData);
	auto *pSelf = static_cast<CMenus *>(pUserData);
	if(pResult->NumArguments() > 0 && g_Config.m_UiPage == PAGE_FAVORITES && pSelf->IsOffline())
		pSelf->RefreshBrowser(PAGE_FAVORITES);
}

void CMenus::SetActive(bool Active)
{
	m_MenuActive = Active;
	// The flag is cleared as it is read, so one change of the settings is sent once.
	if(!Active && std::exchange(m_NeedSendInfo, false))
		m_pClient->SendInfo(false);
	// OnRelease is called in two cases: when the menu opens during demo playback, and when it
	// closes while online.
	if(Client()->m_State == (Active ? IClient::STATE_DEMOPLAYBACK : IClient::STATE_ONLINE))
		m_pClient->OnRelease();
}

void CMenus::OnStateChange(int NewState, int)
{
	ReleaseActiveItem();
	switch(NewState)
	{
	case IClient::STATE_OFFLINE:
		m_Popup = Client()->ErrorString()[0] ? POPUP_DISCONNECTED : POPUP_NONE;
		// A reason that contains "password" overrides the plain notice, and the player can type at
		// once because the field gets the focus.
		if(str_find(Client()->ErrorString(), "password"))
		{
			m_Popup = POPUP_PASSWORD;
			FocusEditBox(g_Config.m_Password, g_Config.m_Password);
		}
		break;
	// Loading shows the same popup as connecting, but starts the download meter first.
	case IClient::STATE_LOADING: m_Download.Start(); [[fallthrough]];
	case IClient::STATE_CONNECTING: m_Popup = POPUP_CONNECTING; break;
	case IClient::STATE_ONLINE:
	case IClient::STATE_DEMOPLAYBACK:
		m_Popup = POPUP_NONE;
		SetActive(false);
		break;
	default: break;
	}
}

bool CMenus::OnInput(IInput::CEvent Event)
{
	if((Event.m_Flags & IInput::FLAG_PRESS) && Event.m_Key == KEY_ESCAPE)
	{
		// Escape does not go into the queue. It toggles the menu, and widgets learn of it through
		// this flag.
		m_EscapePressed = true;
		SetActive(!m_MenuActive);
		return true;
	}
	if(m_MenuActive)
		QueueInput(Event);
	return m_MenuActive;
}

bool CMenus::OnMouseMove(float x, float y)
{
	if(!m_MenuActive)
		return false;
	// x and y are movements, added to the last position. The clamp keeps the cursor within the
	// window.
	m_MousePos.x = std::clamp<float>(m_MousePos.x + x, 0.0f, Graphics()->m_ScreenWidth);
	m_MousePos.y = std::clamp<float>(m_MousePos.y + y, 0.0f, Graphics()->m_ScreenHeight);
	return true;
}

void CMenus::OnRender()
{
	// Done anew for each frame, so Escape cannot leave an empty screen while there is no world.
	if(!m_pClient->HasWorld())
		SetActive(true);
	if(Client()->m_State == IClient::STATE_ONLINE && m_pClient->m_ServerMode == CGameClient::SERVERMODE_PURE_MOD)
	{
		Client()->Disconnect();
		SetActive(true);
		// Set after disconnecting, because OnStateChange picks a popup of its own when the client
		// goes offline.
		m_Popup = POPUP_PURE;
	}

	UpdateColors();
	if(m_MenuActive)
		UpdateMouse();
	// The demo player comes before the test of m_MenuActive, so it is called during playback even
	// when the menu is closed.
	if(m_pClient->IsDemoPlayback())
		RenderDemoPlayer(UI()->MapScreen());
	else if(m_MenuActive)
		Render();

	if(m_MenuActive)
	{
		RenderCursor();
		ReleaseAbandonedItem();
	}
	else
		ReleaseActiveItem();
	// Has to come after the drawing, since the widgets read the queued input while they are drawn.
	ClearInput();
}

void CMenus::UpdateColors()
{
	constexpr float FULL = MAX_COLOR_CHANNEL;
	ms_GuiColor = hsl_to_rgb(g_Config.m_UiColorHue / FULL, g_Config.m_UiColorSat / FULL, g_Config.m_UiColorLht / FULL,
		g_Config.m_UiColorAlpha / FULL);

	// The main menu only darkens its background, which has the colour already.
	const bool InGame = Client()->m_State == IClient::STATE_ONLINE;
	// In the game the active tab is the darker one, at a fifth of the colour's brightness against
	// half for the others.
	ms_ColorTabbarInactive = InGame ? ms_GuiColor * vec4(0.5f, 0.5f, 0.5f, 0.8f) : Black(0.25f);
	ms_ColorTabbarActive = InGame ? ms_GuiColor * vec4(0.2f, 0.2f, 0.2f, 1.0f) : Black(0.5f);
}

void CMenus::UpdateMouse()
{
	constexpr float WORLD_SCALE = 3.0f;
	const CUIRect &Screen = UI()->MapScreen();
	// From window pixels to the UI's units: pixel 400 of 800 on a UI screen 600 wide gives 300.
	const float x = m_MousePos.x / Graphics()->m_ScreenWidth * Screen.w;
	const float y = m_MousePos.y / Graphics()->m_ScreenHeight * Screen.h;

	int Buttons = 0;
	for(int Button = CUI::BUTTON_LEFT; Button <= CUI::BUTTON_MIDDLE; Button++)
	{
		// Bit n stands for button n, so the mouse keys must follow KEY_MOUSE1 in the order of the
		// CUI buttons. With m_UseMouseButtons off the cursor still moves, but no button counts as
		// held.
		if(m_UseMouseButtons && Input()->KeyHeld(KEY_MOUSE1 + Button))
			Buttons |= 1 << Button;
	}
	UI()->Update(x, y, x * WORLD_SCALE, y * WORLD_SCALE, Buttons);
}

void CMenus::RenderCursor()
{
	constexpr float CURSOR_SIZE = 24.0f;
	RenderTools()->BeginImage(IMAGE_CURSOR);
	Graphics()->DrawQuadTL(UI()->MouseX(), UI()->MouseY(), CURSOR_SIZE, CURSOR_SIZE);
	Graphics()->QuadsEnd();

	if(g_Config.m_Debug)
	{
		char aItems[64];
		str_format(aItems, sizeof(aItems), "%p %p %p", UI()->HotItem(), UI()->ActiveItem(), UI()->LastActiveItem());
		TextRender()->TextLeft(10.0f, 10.0f, 10.0f, aItems);
	}
}

void CMenus::Render()
{
	if(std::exchange(m_FirstFrame, false))
		RefreshBrowser(g_Config.m_UiPage);
	if(Client()->m_State != IClient::STATE_ONLINE)
		RenderBackground();

	// The order of the tests matters: m_SoundChecked is set only when no popup is in the way, so
	// the sound error waits its turn and is raised once at most.
	if(m_Popup == POPUP_NONE && !std::exchange(m_SoundChecked, true) && Client()->SoundInitFailed())
		m_Popup = POPUP_SOUNDERROR;

	CUIRect Screen = UI()->Screen().Inset(10.0f);
	if(m_Popup != POPUP_NONE)
	{
		RenderPopup(Screen);
		return;
	}

	// Relies on the order of the PAGE_ values. A stored PAGE_GAME, for example, is below
	// PAGE_INTERNET and falls back to it while offline.
	const int FirstPage = IsOffline() ? PAGE_INTERNET : PAGE_GAME;
	if(g_Config.m_UiPage < FirstPage || g_Config.m_UiPage > PAGE_SETTINGS)
	{
		g_Config.m_UiPage = PAGE_INTERNET;
		RefreshBrowser(PAGE_INTERNET);
	}
	RenderMenubar(Screen.CutTop(24.0f).Inset(20.0f, 0.0f));
	RenderPage(Screen);
}

void CMenus::RenderMenubar(CUIRect Bar)
{
	static const CTab s_aMainTabs[] = {
		{"Internet"_loc, PAGE_INTERNET, 100.0f, CORNER_TL},
		{"LAN"_loc, PAGE_LAN, 80.0f},
		{"Favorites"_loc, PAGE_FAVORITES, 110.0f, CORNER_TR},
		{"Demos"_loc, PAGE_DEMOS, 100.0f, CORNER_T, 20.0f},
	};
	static const CTab s_aGameTabs[] = {
		{"Game"_loc, PAGE_GAME, 85.0f, CORNER_TL},
		{"Players"_loc, PAGE_PLAYERS, 90.0f},
		{"Server info"_loc, PAGE_SERVER_INFO, 120.0f},
		{"Ghost"_loc, PAGE_GHOST, 65.0f},
		{"Call vote"_loc, PAGE_CALLVOTE, 100.0f, CORNER_TR},
	};
	static const CTab s_SettingsTab = {"Settings"_loc, PAGE_SETTINGS, 130.0f, CORNER_TL};
	static CWidgetID s_QuitButton;

	// Fixed before the tabs are handled, so a click halfway through the bar does not highlight two
	// tabs in one frame.
	m_ActivePage = IsOffline() ? g_Config.m_UiPage : m_GamePage;
	for(const CTab &Tab : IsOffline() ? std::span<const CTab>(s_aMainTabs) : s_aGameTabs)
	{
		// Skipped before anything is cut from the bar, so the next tab moves up and leaves no
		// hole.
		if(Tab.m_Page == PAGE_GHOST && !m_pClient->m_IsRace)
			continue;
		Bar.CutLeft(Tab.m_GapBefore);
		DoPageTab(Tab, Bar.CutLeft(Tab.m_Width));
	}

	if(DoButton_MenuTab(&s_QuitButton, Localize("Quit"), false, Bar.CutRight(90.0f), CORNER_TR))
		OpenPopup(POPUP_QUIT);
	// Cut after the quit button, and so placed to its left.
	DoPageTab(s_SettingsTab, Bar.CutRight(s_SettingsTab.m_Width));
}

void CMenus::DoPageTab(const CTab &Tab, const CUIRect &Rect)
{
	if(!DoButton_MenuTab(&Tab, Tab.m_Label, Tab.m_Page == m_ActivePage, Rect, Tab.m_Corners))
		return;
	(IsOffline() ? g_Config.m_UiPage : m_GamePage) = Tab.m_Page;
	RefreshBrowser(Tab.m_Page);
	if(Tab.m_Page == PAGE_DEMOS)
		DemolistPopulate();
}

void CMenus::RenderPage(const CUIRect &View)
{
	// Reads the choice afresh instead of m_ActivePage, so a clicked tab's page is drawn in the
	// same frame.
	switch(IsOffline() ? g_Config.m_UiPage : m_GamePage)
	{
	case PAGE_GAME: RenderGame(View); break;
	case PAGE_PLAYERS: RenderPlayers(View); break;
	case PAGE_SERVER_INFO: RenderServerInfo(View); break;
	case PAGE_GHOST: RenderGhost(View); break;
	case PAGE_CALLVOTE: RenderServerControl(View); break;
	case PAGE_INTERNET:
	case PAGE_LAN:
	case PAGE_FAVORITES: RenderServerbrowser(View); break;
	case PAGE_DEMOS: RenderDemoList(View); break;
	case PAGE_SETTINGS: RenderSettings(View); break;
	default: break;
	}
}
