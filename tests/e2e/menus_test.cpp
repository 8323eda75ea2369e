#include "race_track.h"

#include "engine/shared/ghost_recorder.h"
#include "peers/directory_servers.h"
#include "peers/loopback.h"
#include "peers/lossy_relay.h"
#include "peers/stand_in_server.h"
#include "support/client/client_process.h"
#include "support/engine/map_layout.h"
#include "support/engine/test_engine.h"
#include "support/sandbox.h"

#include <cmath>
#include <gmock/gmock.h>
#include <optional>

using testing::HasSubstr;
using testing::Not;

namespace
{
// Where the menus put their controls, in their own units: those of a window 600 high, as wide as its shape makes it.
// The height of the window decides the scale.
struct CMenuLayout
{
	explicit CMenuLayout(int Width, int Height) : m_W(600.0f * Width / Height), m_Scale(Height / 600.0f) {}

	float m_W;
	float m_Scale;

	// The tab bar.
	static constexpr float TAB_Y = 22.0f;
	float QuitTab() const { return m_W - 75.0f; }
	float SettingsTab() const { return m_W - 185.0f; }
	static constexpr float INTERNET_TAB = 80.0f, FAVORITES_TAB = 265.0f, DEMOS_TAB = 390.0f;
	static constexpr float GAME_TAB = 72.5f, PLAYERS_TAB = 160.0f, SERVER_INFO_TAB = 265.0f;
	static constexpr float GHOST_TAB = 357.5f, RACE_CALL_VOTE_TAB = 440.0f;

	// Popups: their two buttons, or the middle one, and the edit box above them.
	static constexpr float POPUP_BUTTON_Y = 408.0f, POPUP_FIELD_Y = 324.0f;
	float PopupCancel() const { return (240.0f + m_W / 2) / 2; }
	float PopupConfirm() const { return (m_W / 2 + m_W - 240.0f) / 2; }
	float PopupFieldEnd() const { return m_W - 230.0f; }
	static constexpr float LANGUAGE_ROW_Y = 209.0f; // the first of them, 24 apart
	static constexpr float NICKNAME_Y = 344.0f;

	// The server browser.
	static constexpr float FIRST_SERVER_Y = 69.5f, HEADER_Y = 52.5f;
	float PingHeader() const { return m_W - 270.0f; }
	float ToolboxTab() const { return m_W - 295.0f; }
	static constexpr float FILTER_TAB_Y = 525.0f, INFO_TAB_Y = 547.5f, FRIENDS_TAB_Y = 570.0f;
	float Toolbox() const { return m_W - 150.0f; }
	static constexpr float SERVER_NOT_FULL_Y = 114.0f, FAVORITE_Y = 118.5f;
	float ConnectButton() const { return m_W - 480.0f; }
	static constexpr float CONNECT_Y = 550.0f;

	// The settings.
	float SettingsPageTab() const { return m_W - 70.0f; }
	static constexpr float LANGUAGE_PAGE_Y = 107.0f, GENERAL_PAGE_Y = 143.0f, PLAYER_PAGE_Y = 179.0f;
	static constexpr float BIX_PAGE_Y = 215.0f, CONTROLS_PAGE_Y = 251.0f, GRAPHICS_PAGE_Y = 287.0f;
	static constexpr float SOUND_PAGE_Y = 323.0f, RACE_PAGE_Y = 359.0f;
	static constexpr float HOST_ADDRESS = 100.0f, HOST_ADDRESS_Y = 545.0f;
	static constexpr float CUSTOM_COLORS_Y = 164.0f, BODY_HUE_Y = 211.5f, FIRST_SKIN_ROW_Y = 323.5f;
	float SecondSkin() const { return 25.0f + (m_W - 185.0f) / 4 * 1.5f; }
	float JumpKey() const { return (165.0f + (20.0f + (m_W - 160.0f) / 2 - 5.0f - 10.0f)) / 2; }
	static constexpr float JUMP_KEY_Y = 193.0f;

	// The in-game pages.
	static constexpr float GAME_BUTTON_Y = 56.5f, RECORD_BUTTON = 325.0f;
	float DisconnectButton() const { return m_W - 80.0f; }
	static constexpr float FIRST_VOTE_Y = 113.0f;
	float CallVoteButton() const { return m_W - 80.0f; }
	static constexpr float CALL_VOTE_Y = 472.5f;
	static constexpr float FIRST_GHOST_Y = 69.5f, GHOST_ROW_HEIGHT = 17.0f;
	float ActivateButton() const { return m_W - 80.0f; }
	static constexpr float ACTIVATE_Y = 576.0f;

	// The demo browser, and the bar of the demo player while the menu is shown.
	static constexpr float SECOND_DEMO_Y = 86.5f, DEMO_BUTTON_Y = 567.5f;
	static constexpr float DELETE_BUTTON = 220.0f, RENAME_BUTTON = 350.0f;
	float PlayButton() const { return m_W - 85.0f; }
	static constexpr float SEEK_Y = 542.5f, PLAYER_BUTTON_Y = 565.0f, PAUSE_BUTTON = 65.0f, FASTER_BUTTON = 140.0f;
	float SeekBarAt(float Fraction) const { return 55.0f + Fraction * (m_W - 510.0f); }
	float CloseDemoButton() const { return m_W - 485.0f; }

	// The map editor's own units are those of the interface's screen at any window size, and so is its cursor, which
	// moves a unit a pixel. Below the two groups of its new map in the layers panel.
	static constexpr float EDITOR_ADD_GROUP = 50.0f, EDITOR_ADD_GROUP_Y = 143.0f;
};

class CRealMenus : public testing::Test
{
protected:
	static constexpr const char *PASSWORD = "sesame";

	CRealMenus(int Width = 800, int Height = 600) : m_Client(Width, Height), m_Layout(Width, Height)
	{
		m_Client.AddPeer(&m_Master);
		WriteMasters(m_Master.Host());
	}

	void ClickAt(float x, float y, CClientProcess::EButton Button = CClientProcess::LEFT)
	{
		m_Client.PointAt(std::lround(x * m_Layout.m_Scale), std::lround(y * m_Layout.m_Scale));
		m_Client.Click(Button);
	}

	void DragBy(float x, float y, float DeltaX)
	{
		m_Client.PointAt(std::lround(x * m_Layout.m_Scale), std::lround(y * m_Layout.m_Scale));
		m_Client.ButtonDown();
		m_Client.MoveMouse(std::lround(DeltaX * m_Layout.m_Scale), 0);
		m_Client.ButtonUp();
	}

	void Erase(int Characters)
	{
		for(int i = 0; i < Characters; i++)
			m_Client.Tap("BackSpace");
	}

	// Through the popup, which the Quit tab opens.
	bool QuitByMenu()
	{
		ClickAt(m_Layout.QuitTab(), m_Layout.TAB_Y);
		m_Client.Screenshot("quit");
		ClickAt(m_Layout.PopupConfirm(), m_Layout.POPUP_BUTTON_Y);
		return m_Client.WaitForExit();
	}

	// Not before the menu has gone, whose popup would take an Escape for an Abort.
	bool IsPlaying()
	{
		return m_Server.Player(0) && (m_Server.Player(0)->m_Core.m_Input.m_PlayerFlags & PLAYERFLAG_PLAYING);
	}

	static std::vector<std::string> Demos()
	{
		std::vector<std::string> Names = ListFolder(SavePath("demos"));
		std::erase(Names, "auto");
		return Names;
	}

	static std::string Settings() { return ReadFile(SavePath("settings.cfg")); }

	bool JoinRace(std::vector<std::string> Arguments = {})
	{
		const int Greetings = m_Server.NumGameMessages(NETMSGTYPE_CL_ISRACE);
		Arguments.insert(Arguments.end(),
			{"cl_show_welcome 0", "player_name Ada", "cl_auto_race_record 0", "connect " + m_Server.AddressText()});
		return m_Client.Start(Arguments) &&
			m_Client.WaitUntil([&] { return m_Server.NumGameMessages(NETMSGTYPE_CL_ISRACE) > Greetings; });
	}

	bool StartRaceServer()
	{
		if(!StartOnRaceTrack(m_Engine.Storage(), &m_Server))
			return false;
		m_Client.AddPeer(&m_Server);
		return true;
	}

	// A passworded deathmatch. With the stand-in's own tuning, which is a race's, a standard game type would be left
	// at once.
	bool StartDeathmatchServer()
	{
		m_Server.m_Options.m_GameType = "DM";
		m_Server.m_Options.m_Password = PASSWORD;
		if(!m_Server.Start("maps/dm1.map"))
			return false;
		m_Client.AddPeer(&m_Server);
		CTuningParams Tuning;
		Tuning.Set(CTuningParams::PLAYER_COLLISION, 1.0f);
		Tuning.Set(CTuningParams::PLAYER_HOOKING, 1.0f);
		m_Server.SetTuning(Tuning);
		return true;
	}

	// One that stands still for ten seconds.
	void WriteGhost(const std::string &Name, const char *pOwner, float Time)
	{
		CGhostRecorder Recorder;
		ASSERT_EQ(Recorder.Start(m_Engine.Storage(), m_Engine.Console(), ("ghosts/" + Name).c_str(), "run",
					  m_Server.Map().m_File.Crc(), pOwner, "default", 0, 0, 0),
			0);
		const IGhostRecorder::CGhostCharacter Sample = {.m_X = 300, .m_Y = 100};
		for(int i = 0; i < 10 * SERVER_TICK_SPEED; i++)
			Recorder.AddInfos(&Sample);
		ASSERT_EQ(Recorder.Stop(Time), 0);
	}

	CTestEngine m_Engine{CTestEngine::WITH_DATA};
	CStandInServer m_Server{m_Engine.Storage()};
	CStandInMaster m_Master;
	CClientProcess m_Client;
	CMenuLayout m_Layout;
};
} // namespace

TEST_F(CRealMenus, ANewPlayerChoosesFindsAndJoinsAPasswordedServer)
{
	ASSERT_TRUE(StartDeathmatchServer());
	m_Master.m_Servers = {m_Server.Address()};
	ASSERT_TRUE(m_Client.Start());

	// The first launch asks for the language, then for the name.
	m_Client.Screenshot("first_language");
	ClickAt(400.0f, m_Layout.LANGUAGE_ROW_Y);
	ClickAt(400.0f, m_Layout.POPUP_BUTTON_Y);
	m_Client.Screenshot("first_nickname");
	ClickAt(m_Layout.PopupFieldEnd(), m_Layout.NICKNAME_Y);
	Erase(16);
	m_Client.Type("Ada");
	m_Client.Tap("Return");
	EXPECT_TRUE(m_Client.WaitUntil([this] { return m_Master.NumRequests() > 0; }));

	// The stand-in is found through the master; it stays listed with a filter that it passes, and by ping.
	ClickAt(m_Layout.ToolboxTab(), m_Layout.FILTER_TAB_Y);
	ClickAt(m_Layout.Toolbox(), m_Layout.SERVER_NOT_FULL_Y);
	ClickAt(m_Layout.PingHeader(), m_Layout.HEADER_Y);
	ClickAt(m_Layout.PingHeader(), m_Layout.HEADER_Y);
	const auto TryToJoin = [&](int Attempts) {
		return m_Client.WaitUntil([&] {
			ClickAt(150.0f, m_Layout.FIRST_SERVER_Y);
			ClickAt(m_Layout.ConnectButton(), m_Layout.CONNECT_Y);
			return m_Client.WaitFrames(5) && m_Server.NumSystemMessages(Sys_Info) >= Attempts;
		});
	};
	ASSERT_TRUE(TryToJoin(1));

	// Turned away without the password; the popup gives up, and the server is kept as a favourite.
	ASSERT_TRUE(m_Client.WaitFrames(10));
	m_Client.Screenshot("password_popup");
	m_Client.Tap("Escape");
	ClickAt(m_Layout.ToolboxTab(), m_Layout.INFO_TAB_Y);
	ClickAt(m_Layout.Toolbox(), m_Layout.FAVORITE_Y);
	m_Client.Screenshot("browser_info");
	ASSERT_TRUE(TryToJoin(2));

	// Turned away again with a wrong password, and let in with the right one.
	ASSERT_TRUE(m_Client.WaitFrames(10));
	m_Client.Type("wrong");
	m_Client.Tap("Return");
	ASSERT_TRUE(m_Client.WaitUntil([this] { return m_Server.NumSystemMessages(Sys_Info) >= 3; }));
	EXPECT_FALSE(m_Client.WaitFrames(30) && m_Server.Player(0));
	Erase(5);
	m_Client.Type(PASSWORD);
	ClickAt(m_Layout.PopupConfirm(), m_Layout.POPUP_BUTTON_Y);
	ASSERT_TRUE(m_Client.WaitUntil([this] { return IsPlaying(); }));
	EXPECT_EQ(m_Server.NumSystemMessages(Sys_Info), 4);
	EXPECT_EQ(m_Server.Player(0)->m_Name, "Ada");

	m_Client.Tap("Escape");
	m_Client.Screenshot("in_game_menu");
	ASSERT_TRUE(QuitByMenu());
	const std::string Kept = Settings();
	for(const std::string &Line :
		std::vector<std::string>{"cl_languagefile \"languages/german.txt\"", "player_name \"Ada\"", "cl_show_welcome 0",
			"br_sort 1", "br_sort_order 1", "br_filter_full 1", "add_favorite " + m_Server.AddressText()})
		EXPECT_THAT(Kept, HasSubstr(Line + "\n"));
}

TEST_F(CRealMenus, TheLookAndTheKeysThatAPlayerChoosesAreKept)
{
	ASSERT_TRUE(m_Client.Start({"cl_show_welcome 0"}));
	ClickAt(m_Layout.SettingsTab(), m_Layout.TAB_Y);
	ClickAt(m_Layout.SettingsPageTab(), m_Layout.BIX_PAGE_Y);
	ClickAt(m_Layout.SecondSkin(), m_Layout.FIRST_SKIN_ROW_Y);
	ClickAt(60.0f, m_Layout.CUSTOM_COLORS_Y);
	DragBy(150.0f, m_Layout.BODY_HUE_Y, 100.0f);
	m_Client.Screenshot("settings_bix_changed");

	ClickAt(m_Layout.SettingsPageTab(), m_Layout.CONTROLS_PAGE_Y);
	ClickAt(m_Layout.JumpKey(), m_Layout.JUMP_KEY_Y);
	m_Client.Tap("j");
	m_Client.Screenshot("settings_controls_changed");
	ASSERT_TRUE(QuitByMenu());

	const std::string Kept = Settings();
	EXPECT_THAT(Kept, HasSubstr("player_use_custom_color 1\n"));
	EXPECT_THAT(Kept, Not(HasSubstr("player_skin \"default\"\n")));
	EXPECT_THAT(Kept, Not(HasSubstr("player_color_body 65408\n")));
	EXPECT_THAT(Kept, HasSubstr("bind j \"+jump\"\n"));
	EXPECT_THAT(Kept, Not(HasSubstr("bind space \"+jump\"\n")));
}

TEST_F(CRealMenus, AVoteAGhostAndADemoFromTheMenus)
{
	ASSERT_TRUE(StartRaceServer());
	// Two ghosts of the map: Ada's own best, which is shown already, and a faster one of someone else's.
	ASSERT_NO_FATAL_FAILURE(WriteGhost("ada.gho", "Ada", 30.0f));
	ASSERT_NO_FATAL_FAILURE(WriteGhost("bob.gho", "Bob", 25.0f));
	ASSERT_TRUE(JoinRace());
	ASSERT_TRUE(m_Client.WaitUntil([&] { return IsPlaying() && m_Server.Player(0)->m_Alive; }));

	m_Client.Tap("Escape");
	ClickAt(m_Layout.GHOST_TAB, m_Layout.TAB_Y);
	ClickAt(200.0f, m_Layout.FIRST_GHOST_Y);
	ClickAt(m_Layout.ActivateButton(), m_Layout.ACTIVATE_Y);
	m_Client.Screenshot("ghosts");
	ClickAt(m_Layout.RACE_CALL_VOTE_TAB, m_Layout.TAB_Y);
	ClickAt(200.0f, m_Layout.FIRST_VOTE_Y);
	m_Client.Screenshot("call_vote");
	ClickAt(m_Layout.CallVoteButton(), m_Layout.CALL_VOTE_Y);
	EXPECT_TRUE(m_Client.WaitUntil([this] { return m_Server.NumGameMessages(NETMSGTYPE_CL_CALLVOTE) == 1; }));

	ClickAt(m_Layout.GAME_TAB, m_Layout.TAB_Y);
	m_Client.Screenshot("game");
	ClickAt(m_Layout.RECORD_BUTTON, m_Layout.GAME_BUTTON_Y);
	ASSERT_TRUE(m_Client.WaitForLog("Recording to 'demos/demo_"));
	const int Tick = m_Server.Tick();
	ASSERT_TRUE(m_Client.WaitUntil([&] { return m_Server.Tick() > Tick + 3 * SERVER_TICK_SPEED; }));
	ClickAt(m_Layout.RECORD_BUTTON, m_Layout.GAME_BUTTON_Y);
	ASSERT_TRUE(m_Client.WaitForLog("Stopped recording"));
	ASSERT_EQ(Demos().size(), 1u);

	// Below the folder of the automatic recordings.
	ClickAt(m_Layout.DisconnectButton(), m_Layout.GAME_BUTTON_Y);
	ClickAt(m_Layout.DEMOS_TAB, m_Layout.TAB_Y);
	ClickAt(300.0f, m_Layout.SECOND_DEMO_Y);
	m_Client.Screenshot("demos");
	ClickAt(m_Layout.PlayButton(), m_Layout.DEMO_BUTTON_Y);
	m_Client.Tap("Escape");
	ClickAt(m_Layout.FASTER_BUTTON, m_Layout.PLAYER_BUTTON_Y);
	ClickAt(m_Layout.SeekBarAt(0.5f), m_Layout.SEEK_Y);
	m_Client.Screenshot("demo_player");
	ClickAt(m_Layout.CloseDemoButton(), m_Layout.PLAYER_BUTTON_Y);
	ASSERT_TRUE(m_Client.WaitForLog("Stopped playback"));

	// The demo is still the selected one.
	ClickAt(m_Layout.RENAME_BUTTON, m_Layout.DEMO_BUTTON_Y);
	ClickAt(m_Layout.PopupFieldEnd(), m_Layout.POPUP_FIELD_Y);
	m_Client.Tap("End");
	Erase(40);
	m_Client.Type("best");
	m_Client.Screenshot("rename_demo");
	m_Client.Tap("Return");
	EXPECT_TRUE(m_Client.WaitUntil([] { return Demos() == std::vector<std::string>{"best.demo"}; }));

	ClickAt(m_Layout.DELETE_BUTTON, m_Layout.DEMO_BUTTON_Y);
	m_Client.Screenshot("delete_demo");
	ClickAt(m_Layout.PopupConfirm(), m_Layout.POPUP_BUTTON_Y);
	EXPECT_TRUE(m_Client.WaitUntil([] { return Demos().empty(); }));
	EXPECT_TRUE(QuitByMenu());
}

namespace
{
struct CTourCase
{
	int m_Width, m_Height;
	const char *m_pLanguage; // as in the language index
	int m_LanguageRow; // in the list, which is sorted by the languages' own names
};

class CRealMenusTour : public CRealMenus, public testing::WithParamInterface<CTourCase>
{
protected:
	CRealMenusTour() : CRealMenus(GetParam().m_Width, GetParam().m_Height) {}

	void Shot(const std::string &Name)
	{
		const CTourCase &Case = GetParam();
		m_Client.Screenshot(std::string(Case.m_pLanguage) + "_" + std::to_string(Case.m_Width) + "_" + Name);
	}

	// By the host address field. On a busy machine a typed character is now and then lost, as the log then shows,
	// and the address is typed again.
	bool ConnectTo(const std::string &Address)
	{
		const std::string Line = "connecting to '" + Address + "'";
		for(int Attempt = 0; Attempt < 3; Attempt++)
		{
			const int Connections = m_Client.CountInLog("connecting to '");
			const int Wanted = m_Client.CountInLog(Line);
			ClickAt(m_Layout.HOST_ADDRESS, m_Layout.HOST_ADDRESS_Y);
			m_Client.Tap("End");
			Erase(30);
			m_Client.Type(Address);
			m_Client.Tap("Return");
			if(!m_Client.WaitForLog("connecting to '", Connections + 1))
				return false;
			if(m_Client.CountInLog(Line) > Wanted)
				return true;
			m_Client.Tap("Escape");
		}
		return false;
	}

	// The steps of the tour, each from where the one before leaves the client.

	// The language, the name, and the missing sound device.
	void AnswerTheFirstLaunchPopups()
	{
		const CMenuLayout &L = m_Layout;
		Shot("popup_language");
		ClickAt(L.m_W / 2, L.LANGUAGE_ROW_Y + 24.0f * GetParam().m_LanguageRow);
		ClickAt(L.m_W / 2, L.POPUP_BUTTON_Y);
		Shot("popup_first_launch");
		m_Client.Tap("Return");
		Shot("popup_sound_error");
		m_Client.Tap("Return");
	}

	// The first server of the list, which asks for the password.
	void JoinWithThePassword()
	{
		const CMenuLayout &L = m_Layout;
		ASSERT_TRUE(m_Client.WaitUntil([&] {
			ClickAt(150.0f, L.FIRST_SERVER_Y);
			ClickAt(L.ConnectButton(), L.CONNECT_Y);
			return m_Client.WaitFrames(5) && m_Server.NumSystemMessages(Sys_Info) > 0;
		}));
		ASSERT_TRUE(m_Client.WaitFrames(10));
		Shot("popup_password");
		m_Client.Type(PASSWORD);
		m_Client.Tap("Return");
		ASSERT_TRUE(m_Client.WaitUntil([this] { return IsPlaying(); }));
	}

	// The pages of the menu over the game, and a demo recorded from there.
	void TourTheGameMenus()
	{
		const CMenuLayout &L = m_Layout;
		m_Client.Tap("Escape");
		Shot("game");
		ClickAt(L.RECORD_BUTTON, L.GAME_BUTTON_Y);
		ClickAt(L.PLAYERS_TAB, L.TAB_Y);
		Shot("players");
		ClickAt(L.SERVER_INFO_TAB, L.TAB_Y);
		Shot("server_info");
		ClickAt(L.RACE_CALL_VOTE_TAB - 65.0f, L.TAB_Y);
		Shot("call_vote");
		ClickAt(L.m_W / 2, 64.0f);
		Shot("call_vote_kick");
		ClickAt(L.SettingsTab(), L.TAB_Y);
		Shot("settings_in_game");
		ClickAt(L.GAME_TAB, L.TAB_Y);
		ClickAt(L.RECORD_BUTTON, L.GAME_BUTTON_Y);
		ASSERT_TRUE(m_Client.WaitForLog("Stopped recording"));
	}

	// A kick, then a server whose tuning is not the standard one.
	void ShowTheDisconnectionPopups()
	{
		const CMenuLayout &L = m_Layout;
		m_Server.Kick(0, "Kicked by the tour, for a reason that takes a whole line to tell");
		ASSERT_TRUE(m_Client.WaitForLog("offline error=", 2));
		Shot("popup_disconnected");
		m_Client.Tap("Return");
		ClickAt(L.ConnectButton(), L.CONNECT_Y);
		ASSERT_TRUE(m_Client.WaitUntil([this] { return IsPlaying(); }));
		m_Server.SetTuning(CTuningParams());
		ASSERT_TRUE(m_Client.WaitUntil([this] { return !m_Server.Player(0); }) && m_Client.WaitFrames(10));
		Shot("popup_pure");
		m_Client.Tap("Return");
	}

	// The toolbox's pages and the lists.
	void TourTheBrowser()
	{
		const CMenuLayout &L = m_Layout;
		ClickAt(L.ToolboxTab(), L.INFO_TAB_Y);
		Shot("browser_info");
		ClickAt(L.ToolboxTab(), L.FRIENDS_TAB_Y);
		ClickAt(L.Toolbox(), 101.0f);
		Shot("browser_friends");
		ClickAt(L.Toolbox(), 489.5f);
		Shot("popup_remove_friend");
		m_Client.Tap("Escape");
		ClickAt(L.ToolboxTab(), L.FILTER_TAB_Y);
		Shot("browser_filter");
		ClickAt(170.0f, L.TAB_Y);
		Shot("browser_lan");
		ClickAt(L.FAVORITES_TAB, L.TAB_Y);
		Shot("browser_favorites");
	}

	// The automatic recordings' folder, the broken demo, then the recorded one.
	void TourTheDemos()
	{
		const CMenuLayout &L = m_Layout;
		ClickAt(L.DEMOS_TAB, L.TAB_Y);
		ClickAt(300.0f, L.SECOND_DEMO_Y + 17.0f);
		Shot("demos");
		ClickAt(L.RENAME_BUTTON, L.DEMO_BUTTON_Y);
		Shot("popup_rename_demo");
		m_Client.Tap("Escape");
		ClickAt(L.DELETE_BUTTON, L.DEMO_BUTTON_Y);
		Shot("popup_delete_demo");
		m_Client.Tap("Escape");
		ClickAt(L.PlayButton(), L.DEMO_BUTTON_Y);
		m_Client.Tap("Escape");
		Shot("demo_player");
		ClickAt(L.CloseDemoButton(), L.PLAYER_BUTTON_Y);
		ASSERT_TRUE(m_Client.WaitForLog("Stopped playback"));
		ClickAt(300.0f, L.SECOND_DEMO_Y);
		Shot("demos_invalid");
		ClickAt(L.PlayButton(), L.DEMO_BUTTON_Y);
		Shot("popup_message");
		m_Client.Tap("Return");
	}

	// Every page of the settings; the bix one with its own colours.
	void TourTheSettings()
	{
		const CMenuLayout &L = m_Layout;
		ClickAt(L.SettingsTab(), L.TAB_Y);
		const std::pair<const char *, float> aPages[] = {{"language", L.LANGUAGE_PAGE_Y}, {"general", L.GENERAL_PAGE_Y},
			{"player", L.PLAYER_PAGE_Y}, {"bix", L.BIX_PAGE_Y}, {"controls", L.CONTROLS_PAGE_Y},
			{"graphics", L.GRAPHICS_PAGE_Y}, {"sound", L.SOUND_PAGE_Y}, {"race", L.RACE_PAGE_Y}};
		for(const auto &[pName, y] : aPages)
		{
			ClickAt(L.SettingsPageTab(), y);
			if(std::string(pName) == "bix")
				ClickAt(60.0f, L.CUSTOM_COLORS_Y);
			Shot(std::string("settings_") + pName);
		}
	}

	// An address where nothing answers, then the quit popup, left alone.
	void ShowTheConnectingAndQuitPopups()
	{
		const CMenuLayout &L = m_Layout;
		ClickAt(L.INTERNET_TAB, L.TAB_Y);
		ASSERT_TRUE(ConnectTo("127.0.0.1:9"));
		Shot("popup_connecting");
		m_Client.Tap("Escape");

		ClickAt(L.QuitTab(), L.TAB_Y);
		Shot("popup_quit");
		m_Client.Tap("Escape");
	}

	// Any change to the editor's new map is one that is not saved.
	void QuitWithAnUnsavedEditorMap()
	{
		const CMenuLayout &L = m_Layout;
		m_Client.Tap("Control_L+Shift_L+e");
		m_Client.MoveMouse(-2000, -2000);
		m_Client.MoveMouse(std::lround(L.EDITOR_ADD_GROUP), std::lround(L.EDITOR_ADD_GROUP_Y));
		m_Client.Click();
		Shot("editor_group_added");
		m_Client.Tap("Control_L+Shift_L+e");
		ClickAt(L.QuitTab(), L.TAB_Y);
		Shot("popup_quit_unsaved");
		m_Client.Tap("Return");
	}

	// A map that the client has to download, as big as one that takes many seconds over the slow line in front of
	// this server.
	CStandInServer m_FarServer{m_Engine.Storage()};
	std::optional<CLossyRelay> m_SlowLine;
};
} // namespace

// Every page and popup, at the smallest window and a wide one, and in the language whose texts are the longest. What
// is drawn is for a person to look at; the test itself sees that nothing is missing and that the client ends cleanly.
TEST_P(CRealMenusTour, ShowsEveryPageAndPopup)
{
	ASSERT_TRUE(StartDeathmatchServer());
	m_Server.AddScriptedPlayer("Bob the builder of very long names");
	m_Master.m_Servers = {m_Server.Address()};
	WriteFile(SavePath("demos/broken.demo"), "not a demo");
	m_Client.m_Environment = {"SDL_AUDIODRIVER=nosuchdriver"};
	ASSERT_TRUE(m_Client.Start({"add_friend Bob \"\"", "player_name Ada"}));

	ASSERT_NO_FATAL_FAILURE(AnswerTheFirstLaunchPopups());
	ASSERT_NO_FATAL_FAILURE(JoinWithThePassword());
	ASSERT_NO_FATAL_FAILURE(TourTheGameMenus());
	ASSERT_NO_FATAL_FAILURE(ShowTheDisconnectionPopups());
	ASSERT_NO_FATAL_FAILURE(TourTheBrowser());
	ASSERT_NO_FATAL_FAILURE(TourTheDemos());
	ASSERT_NO_FATAL_FAILURE(TourTheSettings());
	ASSERT_NO_FATAL_FAILURE(ShowTheConnectingAndQuitPopups());
	ASSERT_NO_FATAL_FAILURE(QuitWithAnUnsavedEditorMap());
	EXPECT_TRUE(m_Client.WaitForExit());
	EXPECT_EQ(m_Client.CountInLog("failed to load") + m_Client.CountInLog("failed to open file"), 0);
}

// The connecting popup while a map is downloaded. The address is given on the command line: the tour types its
// addresses, which here would race the download's start.
TEST_P(CRealMenusTour, ShowsTheDownloadOfAMap)
{
	// A chunk at a time, each a round trip of 60 ms, of which the speed is measured after a second: when twenty
	// have come, that has been done, and hundreds are still to come.
	ASSERT_TRUE(WriteMapLayout(m_Engine.Storage(), "far.map", {"#####", "# p #", "#####"}, 300000));
	ASSERT_TRUE(m_FarServer.Start("far.map"));
	m_SlowLine.emplace(m_FarServer.Address(), CLossyRelay::CConditions{.m_DelayMs = 30});
	m_Client.AddPeer(&m_FarServer);
	m_Client.AddPeer(&*m_SlowLine);
	ASSERT_TRUE(m_Client.Start(
		{"cl_show_welcome 0", std::string("cl_languagefile languages/") + GetParam().m_pLanguage + ".txt",
			"connect " + AddressText(m_SlowLine->Address())}));
	ASSERT_TRUE(m_Client.WaitUntil([this] { return m_FarServer.NumSystemMessages(Sys_RequestMapData) >= 20; }));
	Shot("popup_downloading");
	const int Disconnections = m_Client.CountInLog("disconnecting.");
	m_Client.Tap("Escape");
	ASSERT_TRUE(m_Client.WaitForLog("disconnecting.", Disconnections + 1));
	EXPECT_TRUE(m_Client.Quit());
}

// Held while it loads the content's images, half of which are still to come, in the language chosen before.
TEST_P(CRealMenusTour, ShowsTheLoadingScreen)
{
	m_Client.m_HoldAt = "console.png";
	m_Client.Launch({"cl_show_welcome 0", std::string("cl_languagefile languages/") + GetParam().m_pLanguage + ".txt"});
	ASSERT_TRUE(m_Client.WaitUntilHeld());
	Shot("loading");
	m_Client.Resume();
	ASSERT_TRUE(m_Client.WaitForStart());
	EXPECT_TRUE(m_Client.Quit());
	EXPECT_EQ(m_Client.CountInLog("failed to load") + m_Client.CountInLog("failed to open file"), 0);
}

INSTANTIATE_TEST_SUITE_P(WindowsAndLanguages, CRealMenusTour,
	testing::Values(CTourCase{800, 600, "english", 1}, CTourCase{1920, 1080, "english", 1},
		CTourCase{800, 600, "russian", 4}, CTourCase{1920, 1080, "russian", 4}),
	[](const testing::TestParamInfo<CTourCase> &Info) {
		return std::string(Info.param.m_pLanguage) + "_" + std::to_string(Info.param.m_Width);
	});
