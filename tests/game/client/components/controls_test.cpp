/*
 * Tests how keys and the mouse become the input that is sent, how the camera follows the aim, and
 * how key bindings survive saving and loading. The input tests press simulated keys, let time pass
 * and read the local character's input as the server has it.
 */
#include "game/client/components/binds.h"
#include "game/client/components/camera.h"
#include "game/client/components/controls.h"
#include "support/game/game_test.h"
#include "support/sandbox.h"

using CControlsTest = CGameTest;

TEST_F(CControlsTest, KeysBecomeInput)
{
	ASSERT_TRUE(Start({"cl_autoswitch_weapons 1"}) && JoinLayout());
	const CNetObj_PlayerInput &Sent = Local().m_Core.m_Input;
	// The aim is not the zero vector even before the mouse has moved.
	EXPECT_EQ(Sent.m_TargetX, 1);

	// Left and right together cancel out. Fire counts presses and releases, so one click makes 2,
	// and a wanted weapon is its number plus one, with 0 for none.
	for(const int Key : {KEY_A, KEY_D, KEY_MOUSE1, KEY_3})
		Input().Press(Key);
	Input().Release(KEY_MOUSE1);
	RunFor(300);
	EXPECT_EQ(Sent.m_Direction, 0);
	EXPECT_EQ(Sent.m_Fire, 2);
	EXPECT_EQ(Sent.m_WantedWeapon, WEAPON_SHOTGUN + 1);

	Input().Release(KEY_D);
	Input().Press(KEY_MOUSE1);
	Deliver(CNetMsg_Sv_WeaponPickup{WEAPON_RIFLE});
	RunFor(300);
	EXPECT_EQ(Sent.m_Direction, -1);
	EXPECT_EQ(Sent.m_WantedWeapon, WEAPON_RIFLE + 1);

	// Lets go of everything at once: the held button's release takes fire from 3 to 4, and the
	// wheel's single notch counts as a press and a release.
	Game().OnRelease();
	Input().TurnWheel(-1);
	RunFor(300);
	EXPECT_EQ(Sent.m_Direction, 0);
	EXPECT_EQ(Sent.m_Fire, 4);
	EXPECT_EQ(Sent.m_NextWeapon, 2);
	EXPECT_EQ(Sent.m_WantedWeapon, 0);
}

TEST_F(CControlsTest, TheCameraLeansTowardsTheMouseAndTheFreeViewStartsFromThere)
{
	ASSERT_TRUE(Start({"cl_mouse_deadzone 100", "cl_mouse_followfactor 50"}) && JoinMap("maps/race1.map"));
	const vec2 &Center = Game().m_pCamera->m_Center;
	Input().MoveMouse(5000, 0);
	RunFrames(2);
	EXPECT_EQ(Game().m_pControls->m_TargetPos, Local().m_Core.m_Pos + vec2(500, 0));
	// The mouse stops at 500, and half of the part beyond the dead zone counts: (500 - 100) * 0.5
	// = 200.
	const vec2 Leaning = Local().m_Core.m_Pos + vec2(200, 0);
	EXPECT_EQ(Center, Leaning);
	EXPECT_EQ(Sound().m_Listener, Center);

	Execute("team -1");
	RunFor(300);
	EXPECT_EQ(Center, Leaning);
	Input().MoveMouse(-9000, -9000);
	RunFrames(2);
	EXPECT_EQ(Center, vec2(200, 200));
}

// On a map of 320 x 160 units the free view's margins of 200 leave no room: the far margin wins.
TEST_F(CControlsTest, TheFreeViewOfAMapSmallerThanItsMarginsStaysAtTheFarOnes)
{
	ASSERT_TRUE(Start() && JoinLayout({"", "    p", "##########", "", ""}));
	Execute("team -1");
	RunFor(300);
	const vec2 &Center = Game().m_pCamera->m_Center;
	for(const vec2 Move : {vec2(9000, 9000), vec2(-9000, -9000), vec2(9000, -9000), vec2(-9000, 9000)})
	{
		Input().MoveMouse(Move.x, Move.y);
		RunFrames(2);
		// 320 - 200 = 120 and 160 - 200 = -40.
		EXPECT_EQ(Game().m_pControls->m_MousePos, vec2(120, -40)) << Move.x << " " << Move.y;
		EXPECT_EQ(Center, vec2(120, -40));
	}
}

TEST_F(CControlsTest, SavedBindingsReadBackTheSame)
{
	ASSERT_TRUE(Start());
	CBinds *pBinds = Game().m_pBinds;
	// The longest binding made of nothing but characters that need an escape, so its saved form is
	// as long as it can get.
	const std::string AllEscapes(CBinds::BINDING_SIZE - 1, '"');
	pBinds->Bind(KEY_MOUSEWHEELDOWN, AllEscapes.c_str());
	Execute("bind &300 \"say a\\\\; kill\"; unbind a; bind &400 kill");
	EXPECT_TRUE(Log().Has("key &400 not found"));
	Kernel()->RequestInterface<IConfig>()->Save();

	// Brings the default for "a" back, so the saved file has to remove it again and not just add
	// bindings.
	pBinds->SetDefaults();
	Execute("exec settings.cfg");
	EXPECT_EQ(pBinds->Get(KEY_MOUSEWHEELDOWN), AllEscapes);
	EXPECT_STREQ(pBinds->Get(300), "say a\\; kill");
	EXPECT_STREQ(pBinds->GetKey("+left"), "");
	EXPECT_STREQ(pBinds->GetKey("+right"), "d");
}
