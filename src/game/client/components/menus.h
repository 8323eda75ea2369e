// The menus: the main menu while there is no connection, the in-game menu while there is one, the popups that stand in
// for either, the demo player's bar and the loading screen. Each page has a source file of its own; what the pages are
// made of is in menus_widgets.h.
#pragma once

#include "engine/demo.h"
#include "engine/friends.h"
#include "engine/server_browser.h"
#include "engine/storage.h"
#include "game/client/components/download_meter.h"
#include "game/client/components/ghost_list.h"
#include "game/client/components/language_index.h"
#include "game/client/components/menus_widgets.h"
#include "game/client/components/voting.h"

#include <optional>

// A declaration is enough here, because UiDoGetButtons merely names the type in a span.
struct CKeyInfo;

// Widgets are drawn anew in each frame, so selections, scroll positions and text buffers are kept
// here in between. The methods are grouped by the source file that defines them.
class CMenus : public CMenuWidgets
{
public:
	// The values of ui_page, and so of settings files.
	enum
	{
		// The order counts as well as the values. CMenus::Render accepts the range from
		// PAGE_INTERNET (7) to PAGE_SETTINGS (11) while offline, and from PAGE_GAME (2) otherwise,
		// so a new page has to go where its range fits.
		PAGE_GAME = 2,
		PAGE_PLAYERS,
		PAGE_SERVER_INFO,
		PAGE_GHOST,
		PAGE_CALLVOTE,
		PAGE_INTERNET,
		PAGE_LAN,
		PAGE_FAVORITES,
		PAGE_DEMOS,
		PAGE_SETTINGS,
	};

	// One popup stands at a time. Anything but POPUP_NONE keeps the menu bar and the page from
	// being drawn.
	enum EPopup
	{
		POPUP_NONE,
		POPUP_FIRST_LAUNCH,
		// Stands for loading too, when OnStateChange has also started m_Download.
		POPUP_CONNECTING,
		POPUP_MESSAGE,
		POPUP_DISCONNECTED,
		// Raised by OnRender after it has left a server whose mode is SERVERMODE_PURE_MOD.
		POPUP_PURE,
		POPUP_LANGUAGE,
		POPUP_DELETE_DEMO,
		POPUP_RENAME_DEMO,
		POPUP_REMOVE_FRIEND,
		// Waits until no other popup is open, and is raised once at most in a run.
		POPUP_SOUNDERROR,
		POPUP_PASSWORD,
		POPUP_QUIT,
	};

	struct CDemoItem
	{
		// The name in storage, or ".." for the way back to the parent folder, which IsParent looks
		// for.
		char m_aFilename[128] = "";
		char m_aName[128] = ""; // as it is shown
		bool m_IsDir = false;
		int m_StorageType = IStorage::TYPE_SAVE;

		// The header is read when the entry is first selected.
		bool m_InfosLoaded = false;
		// Starts as false, so until m_InfosLoaded is set it does not tell a bad demo from one that
		// has not been read.
		bool m_Valid = false;
		CDemoHeader m_Info;

		bool IsParent() const { return str_comp(m_aFilename, "..") == 0; }
		bool operator<(const CDemoItem &Other) const;
	};

	void OnStateChange(int NewState, int OldState) override;
	void OnInit() override;
	void OnRender() override;
	bool OnMouseMove(float x, float y) override;
	bool OnInput(IInput::CEvent Event) override;

	// Call this instead of writing m_MenuActive: closing sends pending player info, and some
	// changes also call OnRelease.
	void SetActive(bool Active);
	void PopupMessage(const char *pTopic, const char *pBody, const char *pButton);
	// Counts one more loaded image or sound, and shows the progress.
	void RenderLoading();

	// Called whenever the demos tab is clicked, so files added meanwhile can turn up.
	void DemolistPopulate();
	void GhostlistPopulate() { m_GhostList.Populate(Storage(), m_pClient->m_pGhost); }

	// Starts open, since there is no world to show at first.
	bool m_MenuActive = true;
	bool m_UseMouseButtons = true; // off while the console covers the menu
	array<CDemoItem> m_DemoList;
	CGhostList m_GhostList;

private:
	// These two are defined in menus.cpp and menus_browser.cpp. Declarations that use them by
	// reference or as a return type do not need the full type.
	struct CTab;
	struct CServerCells;
	// A tab of the settings or of the browser's toolbox, and what draws its page.
	struct CPageTab
	{
		CLocConstString m_Label;
		// A pointer to a member function, so it has to be called on an instance, as in
		// (this->*m_pfnRender)(View).
		void (CMenus::*m_pfnRender)(CUIRect);
	};
	using CPath = char[IStorage::MAX_PATH_LENGTH];

	static constexpr char DEMO_FOLDER[] = "demos";
	// The size of m_aModes, and so the upper limit for m_NumModes.
	static constexpr int MAX_VIDEO_MODES = 256;

	// Three values, because "not answered yet" must be told from both buttons while the popup
	// stays open.
	enum EAnswer
	{
		ANSWER_NONE,
		ANSWER_CANCEL,
		ANSWER_CONFIRM,
	};

	enum EControlPage
	{
		CONTROL_SETTINGS,
		CONTROL_KICK,
		CONTROL_SPECTATE,
	};

	// The settings that the devices read only when the program starts.
	struct CGraphicsSetup
	{
		int m_ScreenWidth, m_ScreenHeight, m_ColorDepth, m_Fullscreen, m_Vsync, m_FsaaSamples;
		int m_TextureQuality, m_TextureCompression;

		static CGraphicsSetup Current();
		// Compares field by field, so a new field takes part without a change here, but Current()
		// has to fill it.
		bool operator==(const CGraphicsSetup &Other) const = default;
	};

	struct CSoundSetup
	{
		// Has no comparison operator, unlike CGraphicsSetup, so its fields must be compared one by
		// one.
		int m_Enable, m_Rate;
	};

	// menus.cpp
	static void ConchainServerbrowserUpdate(
		IConsole::IResult *pResult, void *pUserData, IConsole::FCommandCallback pfnWrapped, void *pWrappedUserData);
	// False while connecting, loading and playing a demo as well as online, so those states use
	// m_GamePage too.
	bool IsOffline() const { return Client()->m_State == IClient::STATE_OFFLINE; }
	// Sets colours that the drawing reads, so it must run first. OnRender and RenderLoading both
	// call it.
	void UpdateColors();
	void UpdateMouse();
	void Render();
	// Bar is a copy that is cut up tab by tab, and the caller's rectangle stays whole.
	void RenderMenubar(CUIRect Bar);
	void DoPageTab(const CTab &Tab, const CUIRect &Rect);
	void RenderPage(const CUIRect &View);
	void RenderCursor();

	// menus_background.cpp
	void RenderBackground();

	// menus_popups.cpp
	void OpenPopup(EPopup Popup);
	void RenderPopup(CUIRect Screen);
	CUIRect PopupHeading(CUIRect Box, const char *pTitle);
	bool PopupButton(CUIRect *pBody, const char *pText);
	EAnswer PopupButtons(CUIRect *pBody, const char *pCancel, const char *pConfirm);
	// The span brings the buffer's size along, which a bare pointer would not.
	void PopupField(CUIRect Row, const char *pLabel, float LabelWidth, std::span<char> Text, bool Hidden = false);
	void PopupNotice(const CUIRect &Box, const char *pTitle, const char *pText);
	bool PopupQuestion(const CUIRect &Box, const char *pTitle, const char *pText, const char *pWarning = "");
	void RenderFirstLaunchPopup(const CUIRect &Box);
	void RenderLanguagePopup(CUIRect Box);
	void RenderConnectingPopup(const CUIRect &Box);
	void RenderDownload(CUIRect View);
	void RenderMessagePopup(const CUIRect &Box);
	void RenderRenamePopup(const CUIRect &Box);
	void RenderPasswordPopup(const CUIRect &Box);
	void RenderQuitPopup(const CUIRect &Box);

	// menus_browser.cpp
	void RefreshBrowser(int Page);
	void RenderServerbrowser(CUIRect View);
	void RenderServerbrowserStatus(CUIRect View);
	void RenderServerbrowserServerList(CUIRect View);
	// Lays out the columns while drawing the header. The rows need the result, so the header comes
	// first in a frame.
	CServerCells RenderServerHeader(CUIRect Header);
	void RenderServerRows(const CUIRect &View, const CServerCells &Cells);
	void RenderServerRow(const CServerInfo &Server, const CServerCells &Cells, float Top);
	void RenderServerListMessage(CUIRect View);
	void RenderQuickSearch(CUIRect View);
	void RenderServerCount(const CUIRect &View);

	// menus_browser_toolbox.cpp
	void RenderToolbox(CUIRect Tabs, const CUIRect &View);
	CUIRect ToolboxFrame(CUIRect View, const char *pTitle);
	void DoFavoriteBox(const NETADDR &Addr, const CUIRect &Rect);
	void RenderServerbrowserFilters(CUIRect View);
	void RenderServerbrowserServerDetail(CUIRect View);
	void RenderServerScoreboard(const CServerInfo &Server, CUIRect View);
	void RenderServerbrowserFriends(CUIRect View);
	void RenderNewFriend(CUIRect View);
	void RemoveSelectedFriend();

	// menus_demos.cpp
	static int DemolistFetchCallback(const char *pName, int IsDir, int StorageType, void *pUser);
	void DemolistOnUpdate(bool NewSelection);
	CDemoItem *SelectedDemo();
	// CPath is an array type, so this reference keeps its length and sizeof works on it inside the
	// method.
	void DemoPath(const char *pFilename, CPath &aPath) const;
	void RenderDemoList(CUIRect View);
	const char *DescribeSelectedDemo();
	bool RenderDemoRows(const CUIRect &View);
	void RenderDemoDetails(const CDemoHeader &Header, const CUIRect &View);
	void RenderDemoButtons(CUIRect Bar, bool Activated);
	void OpenDemoFolder(const CDemoItem &Folder);
	void PlayDemo(const CDemoItem &Demo);
	void DeleteSelectedDemo();
	void RenameSelectedDemo();

	// menus_demo_player.cpp
	void RenderDemoPlayer(CUIRect Screen);
	void RenderSeekBar(const CUIRect &Bar, int Current, int Total);
	void DoSeeking(const CUIRect &Bar);
	void RenderPlayerButtons(CUIRect Row);
	void RewindDemo();
	void StepDemoSpeed(bool Faster);

	// menus_settings.cpp
	void RenderSettings(CUIRect View);
	void RenderSettingsGeneral(CUIRect View);
	void SettingsGroup(CUIRect View, const char *pTitle, CUIRect *pLeft, CUIRect *pRight);
	void RenderGameOptions(CUIRect View);
	void RenderNameplateOptions(CUIRect View);
	void DoAutoFileOptions(CUIRect View, const char *pOption, int *pEnabled, const char *pLimit, int *pMax);
	void RenderSettingsSound(CUIRect View);
	void RenderSettingsRace(CUIRect View);

	// menus_settings_player.cpp
	void RenderSettingsPlayer(CUIRect View);
	void RenderSettingsBix(CUIRect View);
	CBixRenderInfo OwnLook(int Skin) const;
	void DoColorSliders(CUIRect View, const char *pTitle, int *pColor);
	void RenderSkinList(const CUIRect &View);

	// menus_settings_graphics.cpp
	void RenderSettingsGraphics(CUIRect View);
	void RenderVideoModes(CUIRect View);
	void RenderColorSettings(CUIRect View);

	// menus_settings_controls.cpp
	void RenderSettingsControls(CUIRect View);
	CUIRect ControlsGroup(const CUIRect &Box, const char *pTitle);
	void UiDoGetButtons(std::span<const CKeyInfo> Keys, CUIRect View);

	// menus_settings_language.cpp
	void RenderLanguageSelection(CUIRect View);

	// menus_game.cpp
	void RenderGame(CUIRect View);
	void DoTeamButton(CUIRect *pRow, const void *pID, const char *pText, int Team);
	void RenderPlayers(CUIRect View);
	void RenderPlayerRow(int ClientID, CUIRect Row);
	bool IsOtherPlayer(int ClientID) const;

	// menus_server_info.cpp
	void RenderServerInfo(CUIRect View);
	CUIRect InfoBox(const CUIRect &Box, const char *pTitle, std::optional<float> LineWidth);
	void RenderServerBox(const CServerInfo &Server, const CUIRect &Box);
	void RenderGameBox(const CServerInfo &Server, const CUIRect &Box);

	// menus_call_vote.cpp
	void RenderServerControl(CUIRect View);
	void RenderServerControlServer(CUIRect View);
	void RenderServerControlKick(CUIRect View, bool FilterSpectators);
	void RenderVoteAdministration(CUIRect View);
	void CallVote(bool Force);

	// menus_ghosts.cpp
	void RenderGhost(CUIRect View);
	bool RenderGhostRows(const CUIRect &View);
	void RenderGhostRow(const CGhostList::CGhostItem &Ghost, const CUIRect &Row);

	// Computed from the settings by UpdateColors. RenderBackground takes it with full opacity,
	// whatever alpha was set.
	static inline vec4 ms_GuiColor;

	// Stands in for g_Config.m_UiPage when not offline, so browsing the in-game pages leaves that
	// setting alone.
	int m_GamePage = PAGE_GAME;
	// A copy made by RenderMenubar for the frame. It decides which tab is highlighted, and
	// RenderServerListMessage reads it.
	int m_ActivePage = PAGE_INTERNET;
	vec2 m_MousePos; // in window pixels
	// Cleared by the first Render, which refreshes the browser for the stored page.
	bool m_FirstFrame = true;
	// Set once the check has been made, not when the error is shown.
	bool m_SoundChecked = false;
	bool m_NeedSendInfo = false; // when the menu closes

	// Loaded by the first RenderBackground. NO_TEXTURE means that this has not happened yet.
	int m_TextureBlob = IGraphics::NO_TEXTURE;
	// Goes up with each call of RenderLoading, even when that call draws nothing.
	int m_LoadCurrent = 0;
	// A divisor in RenderLoading, so OnInit has to set it before the first call.
	int m_LoadTotal = 0;
	// In units of time_get(). It holds the loading screen to about 60 frames a second.
	int64_t m_LastLoadingFrame = 0;

	// OnStateChange overwrites it for the states it handles, so a popup that must survive such a
	// change has to be set afterwards.
	EPopup m_Popup = POPUP_NONE;
	char m_aMessageTopic[512] = "";
	char m_aMessageBody[512] = "";
	char m_aMessageButton[512] = "";
	CDownloadMeter m_Download;

	// Worked out anew from the address box whenever the rows are drawn, and -1 when no listed
	// server has that address.
	int m_SelectedIndex = -1; // of the sorted servers
	int m_FriendlistSelectedIndex = -1;
	CFriendInfo m_NewFriend;

	// Starts with the same text as DEMO_FOLDER, so the two have to be changed together.
	char m_aCurrentDemoFolder[256] = "demos";
	char m_aCurrentDemoFile[64] = ""; // the new name, while renaming
	int m_DemolistStorageType = IStorage::TYPE_ALL;
	int m_DemolistSelectedIndex = -1;
	bool m_DemolistInited = false;
	float m_LastSeek = -1.0f; // of this drag, as a fraction of the demo

	int m_SettingsPage = 0;
	bool m_NeedRestartGraphics = false;
	bool m_NeedRestartSound = false;
	// Empty means that the page has not been shown, so there is nothing to compare with yet.
	std::optional<CGraphicsSetup> m_StartGraphics; // both as they were when their page was first shown
	std::optional<CSoundSetup> m_StartSound;
	CVideoMode m_aModes[MAX_VIDEO_MODES];
	int m_NumModes = 0;
	array<int> m_SkinList; // the skins that can be chosen, by index
	sorted_array<CLanguage> m_Languages;
	int m_SelectedLanguage = 0;

	EControlPage m_ControlPage = CONTROL_SETTINGS;
	int m_CallvoteSelectedOption = -1;
	// Meant for a client id, where 0 is a valid value, hence -1 for none.
	int m_CallvoteSelectedPlayer = -1; // a client id
	char m_aCallvoteReason[VOTE_REASON_SIZE] = "";
	char m_aVoteDescription[VOTE_DESCRIPTION_SIZE] = "";
	char m_aVoteCommand[512] = "";

	int m_SelectedGhost = 0;

	// How far each list is scrolled.
	struct
	{
		// One position for each list, so that a list keeps its place while another page is shown.
		// BeginRows takes the address of one, and EndRows gets the same address.
		float m_Servers, m_Friends, m_Demos, m_Languages, m_Countries, m_Skins, m_Modes;
		float m_VoteOptions, m_VotePlayers, m_Ghosts;
	} m_Scroll = {};
};
