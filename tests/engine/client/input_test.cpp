/*
 * Tests the names of the keys, the states and events that an input object keeps, and the input
 * that SDL delivers. The InputBase tests press keys on a fake device and step it with Update().
 * The RealInput tests open a window, have xdotool act on it and call Update() until the result
 * shows, since the events arrive in their own time. Both kinds compare events as short strings
 * from TakeEvents(), so order counts as well as content.
 */
#include "engine/input.h"

#include "engine/client/window_fixture.h"
#include "support/devices/fake_graphics.h"
#include "support/devices/fake_input.h"
#include "support/fake_clock.h"

#include <SDL.h>
#include <gmock/gmock.h>

#include <chrono>
#include <functional>
#include <set>
#include <thread>

using testing::ElementsAre;

namespace
{
// Empties the queue into "+key", "-key" and, for a character, its number.
void TakeEvents(IInput *pInput, std::vector<std::string> *pEvents)
{
	for(const IInput::CEvent &Event : std::span(pInput->m_aInputEvents, pInput->m_NumEvents))
	{
		// A character event has no flags, so the sign goes unused and only the number is written.
		const std::string Sign = Event.m_Flags == IInput::FLAG_PRESS ? "+" : "-";
		pEvents->push_back(Event.m_Flags ? Sign + g_aaKeyStrings[Event.m_Key] : std::to_string(Event.m_Unicode));
	}
	pInput->ClearEvents();
}

class RealInput : public CWindowTest
{
protected:
	void SetUp() override
	{
		CWindowTest::SetUp();
		Kernel()->RegisterInterface<IEngineInput>(m_pInput.get());
		m_pInput->Init();
		// Without a window manager, the keys go to the window under the pointer.
		ASSERT_TRUE(m_Display.Xdotool("search --name Vellorium mousemove --window %1 20 20"));
		ASSERT_TRUE(RunUntil([&] { return m_pGraphics->WindowActive() && PointerX() == 20; }));
	}

	static int PointerX()
	{
		int x;
		SDL_GetMouseState(&x, nullptr);
		return x;
	}

	bool RunUntil(const std::function<bool()> &Condition)
	{
		using namespace std::chrono;
		for(const auto End = steady_clock::now() + 30s; steady_clock::now() < End; std::this_thread::sleep_for(1ms))
		{
			// The events are taken before the condition is tested, so a condition may look at
			// m_Events. After 30 seconds the answer is false, so a test fails instead of hanging.
			m_pInput->Update();
			TakeEvents(m_pInput.get(), &m_Events);
			if(Condition())
				return true;
		}
		return false;
	}

	std::vector<std::string> EventsOf(const std::string &Action, const std::string &LastEvent)
	{
		m_Events.clear();
		m_Display.Xdotool(Action);
		// LastEvent has to be the newest event at the end of an update. After a timeout the caller
		// still gets what did arrive, and its comparison shows the difference.
		RunUntil([&] { return !m_Events.empty() && m_Events.back() == LastEvent; });
		return m_Events;
	}

	vec2 Movement()
	{
		vec2 Moved;
		m_pInput->MouseRelative(&Moved.x, &Moved.y);
		return Moved;
	}

	std::unique_ptr<IEngineInput> m_pInput = CreateEngineInput();
	std::vector<std::string> m_Events;
};
} // namespace

TEST(KeyNames, AreThoseThatSettingsFilesUse)
{
	const std::pair<int, const char *> aNames[] = {{0, "first"}, {1, "&1"}, {SDLK_RETURN, "return"}, {37, "&37"},
		{SDLK_AMPERSAND, "ampersand"}, {SDLK_SLASH, "slash"}, {SDLK_9, "9"}, {SDLK_AT, "at"}, {65, "&65"},
		{SDLK_BACKQUOTE, "backquote"}, {SDLK_z, "z"}, {SDLK_WORLD_0, "world_0"}, {SDLK_WORLD_95, "world_95"},
		{SDLK_KP_EQUALS, "kp_equals"}, {SDLK_PAGEDOWN, "pagedown"}, {SDLK_F15, "f15"}, {SDLK_SCROLLOCK, "scrollock"},
		{SDLK_UNDO, "undo"}, {323, "mouse1"}, {332, "mousewheeldown"}, {511, "&511"}};
	for(const auto &[Key, pName] : aNames)
		EXPECT_STREQ(g_aaKeyStrings[Key], pName);

	// A set drops duplicates, so 512 entries mean that no two keys share a name. 242 have a word
	// for a name, the other 270 are "&" and their number.
	const std::set<std::string> Names(g_aaKeyStrings.begin(), g_aaKeyStrings.end());
	EXPECT_EQ(Names.size(), 512u);
	EXPECT_EQ(std::ranges::count_if(Names, [](const std::string &Name) { return Name[0] != '&'; }), 242);
}

TEST(InputBase, KeepsTwoFramesOfKeyStates)
{
	CFakeInput Input;
	Input.Press(KEY_A);
	Input.TurnWheel(1);
	Input.Update();
	EXPECT_TRUE(Input.KeyWentDown(KEY_A));
	EXPECT_TRUE(Input.KeyHeld(KEY_MOUSEWHEELUP));
	EXPECT_EQ(Input.KeyPresses(KEY_MOUSEWHEELUP), 2);

	// Nothing was pressed since the last update. The letter stays held until it is released, while
	// the wheel lets go by itself.
	Input.Update();
	EXPECT_TRUE(Input.KeyHeld(KEY_A));
	EXPECT_FALSE(Input.KeyWentDown(KEY_A));
	EXPECT_FALSE(Input.KeyHeld(KEY_MOUSEWHEELUP));
	Input.Update();
	EXPECT_EQ(Input.KeyPresses(KEY_MOUSEWHEELUP), 0);
}

TEST(InputBase, AFullQueueDropsEventsButNotStates)
{
	CFakeInput Input;
	for(int Key = KEY_A; Key <= KEY_Z; Key++)
		Input.Press(Key);
	Input.Update();
	EXPECT_EQ(Input.m_NumEvents, 32);
	// P is the 16th letter and sits in the last of 32 places, so each letter takes two: 16 * 2 =
	// 32. Z came too late for the queue, yet its press is counted.
	EXPECT_EQ(Input.m_aInputEvents[31].m_Key, KEY_P);
	EXPECT_EQ(Input.KeyPresses(KEY_Z), 1);
}

TEST(InputBase, PrivateUseCharactersAreNotTyped)
{
	CFakeInput Input;
	// U+E000 and U+F8FF are the two ends of the private use area: their keys are reported without
	// a character. U+F900, which is 63744, is the first one behind it and comes through.
	Input.Press(KEY_UP, 0xE000);
	Input.Press(KEY_DOWN, 0xF8FF);
	Input.Press(KEY_A, 0xF900);
	Input.Update();
	std::vector<std::string> Events;
	TakeEvents(&Input, &Events);
	EXPECT_THAT(Events, ElementsAre("+up", "+down", "63744", "+a"));
}

TEST(InputBase, ReportsEachDoubleClickOnce)
{
	CFakeClock Clock;
	CFakeInput Input;
	const auto ReleaseAfter = [&](int Milliseconds, int Key = KEY_MOUSE1) {
		Clock.AdvanceMilliseconds(Milliseconds);
		Input.Release(Key);
		Input.Update();
		return Input.MouseDoubleClick();
	};
	EXPECT_EQ(ReleaseAfter(0), 0);
	EXPECT_EQ(ReleaseAfter(250), 0);
	EXPECT_EQ(ReleaseAfter(100, KEY_MOUSE2), 0);
	// The other button in between doesn't matter: 100 + 149 = 249 ms have passed since the last
	// release of this one, just under the 250 that were too long above.
	EXPECT_EQ(ReleaseAfter(149), 1);
	EXPECT_EQ(Input.MouseDoubleClick(), 0);
	// The double click has used up both releases, so a third one soon after starts anew.
	EXPECT_EQ(ReleaseAfter(200), 0);
	// A clock that runs backwards must not look like a short gap.
	EXPECT_EQ(ReleaseAfter(-100), 0);
}

TEST_F(RealInput, KeysTypeTheirCharacterFirstAndRepeat)
{
	// With the repeat off, a slow machine can't add further "+a" events to the expected list.
	SDL_EnableKeyRepeat(0, 0);
	EXPECT_THAT(EventsOf("keydown shift key a keyup shift", "-lshift"),
		ElementsAre("0", "+lshift", "65", "+a", "-a", "-lshift"));

	// Init() turns the repeat on again, so one keydown is enough for three "+b".
	m_pInput->Init();
	m_Display.Xdotool("keydown b");
	ASSERT_TRUE(RunUntil([&] { return std::ranges::count(m_Events, "+b") >= 3; }));
	m_pInput->Update();
	EXPECT_TRUE(m_pInput->KeyHeld(KEY_B));
	EXPECT_FALSE(m_pInput->KeyWentDown(KEY_B));
	m_Display.Xdotool("keyup b");
	EXPECT_TRUE(RunUntil([&] { return !m_pInput->KeyHeld(KEY_B); }));
}

TEST_F(RealInput, ButtonsHaveTheirOwnCodes)
{
	// X counts the middle button as 2 and the right one as 3, the engine the other way round.
	// Button 9 leaves no event, and the click of 8 after it proves that it has been passed over.
	EXPECT_THAT(EventsOf("click 2 click 4 click 5 click 9 click 8", "-mouse8"),
		ElementsAre("+mouse3", "-mouse3", "+mousewheelup", "-mousewheelup", "+mousewheeldown", "-mousewheeldown",
			"+mouse8", "-mouse8"));
	EXPECT_THAT(EventsOf("mousedown 3", "+mouse2"), ElementsAre("+mouse2"));
	m_pInput->Update();
	EXPECT_TRUE(m_pInput->KeyHeld(KEY_MOUSE2));
	EXPECT_FALSE(m_pInput->KeyHeld(KEY_MOUSE3));
}

TEST_F(RealInput, MovementCountsOnlyInRelativeModeAndIsScaled)
{
	g_Config.m_InpMousesens = 200;
	EXPECT_EQ(Movement(), vec2(0, 0));

	m_pInput->MouseModeRelative();
	// Thrown away, so that nothing left from the switch gets into the movement measured below.
	Movement();
	ASSERT_TRUE(RunUntil([&] { return PointerX() == WIDTH / 2; }));
	m_Display.Xdotool("mousemove_relative -- 3 -5");
	ASSERT_TRUE(RunUntil([&] { return PointerX() != WIDTH / 2; }));
	// A sensitivity of 200 doubles the movement: 3 and -5 become 6 and -10.
	EXPECT_EQ(Movement(), vec2(6, -10));
	// The pointer is put back to the middle after a movement. That jump must not count as a
	// movement in the opposite direction.
	ASSERT_TRUE(RunUntil([&] { return PointerX() == WIDTH / 2; }));
	EXPECT_EQ(Movement(), vec2(0, 0));
}

TEST_F(RealInput, TheGrabbingMethodHoldsThePointer)
{
	g_Config.m_InpGrab = 1;
	m_pInput->MouseModeRelative();
	EXPECT_EQ(SDL_WM_GrabInput(SDL_GRAB_QUERY), SDL_GRAB_ON);
	// Once the key has made its way through, older pointer events have too, and Movement() can
	// discard them.
	EventsOf("key a", "-a");
	Movement();

	m_Display.Xdotool("mousemove_relative 7 0");
	vec2 Moved;
	// The movement may arrive in several pieces, so they are added up.
	EXPECT_TRUE(RunUntil([&] { return (Moved += Movement()) == vec2(7, 0); }));
	m_pInput->MouseModeAbsolute();
	EXPECT_EQ(SDL_WM_GrabInput(SDL_GRAB_QUERY), SDL_GRAB_OFF);
}

TEST_F(RealInput, LosingTheFocusFreesTheMouseAndClosingIsReported)
{
	// Nothing takes the focus away on a display without a window manager.
	const auto pGraphics = std::make_unique<CFakeGraphics>();
	// A second kernel gives the same input a fake window whose focus the test can set. Init() has
	// to run again after the registration to pick it up.
	const std::unique_ptr<IKernel> pKernel = IKernel::Create();
	pKernel->RegisterInterface<IEngineGraphics>(pGraphics.get());
	pKernel->RegisterInterface<IEngineInput>(m_pInput.get());
	m_pInput->Init();
	m_pInput->MouseModeRelative();
	for(const bool Active : {true, false})
	{
		pGraphics->m_Active = Active;
		m_pInput->Update();
		EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), Active ? SDL_DISABLE : SDL_ENABLE);
	}

	SDL_Event Quit = {.type = SDL_QUIT};
	SDL_PushEvent(&Quit);
	EXPECT_EQ(m_pInput->Update(), 1);
}
