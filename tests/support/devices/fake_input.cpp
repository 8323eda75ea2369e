/*
 * Plays a queue of steps into the real input code. The methods a test calls only append to
 * m_Script; each Update takes steps from the front up to the next frame mark. Held keys outlast
 * the frame in m_Held, and mouse movement adds up until MouseRelative takes it.
 */
#include "support/devices/fake_input.h"

#include "base/utf8.h"

#include <cctype>

void CFakeInput::Press(int Key)
{
	// The codes of the main keyboard's keys are their characters.
	Press(Key, Key <= KEY_DELETE ? Key : 0);
}

void CFakeInput::Press(int Key, int Unicode)
{
	m_Script.push_back({EAction::PRESS, Key, Unicode});
}

void CFakeInput::Release(int Key)
{
	m_Script.push_back({EAction::RELEASE, Key});
}

void CFakeInput::Tap(int Key)
{
	Press(Key);
	NextFrame();
	Release(Key);
	NextFrame();
}

void CFakeInput::TurnWheel(int Notches)
{
	const int Key = Notches > 0 ? KEY_MOUSEWHEELUP : KEY_MOUSEWHEELDOWN;
	for(int i = 0; i < std::abs(Notches); i++)
	{
		Press(Key);
		Release(Key);
		NextFrame();
	}
}

void CFakeInput::Type(const std::string &Text)
{
	// Three events each, with room to spare for whatever was asked for just before.
	constexpr int CHARACTERS_PER_FRAME = 8;
	const char *pText = Text.c_str();
	for(int Count = 1; *pText; Count++)
	{
		const int Chr = str_utf8_decode(&pText);
		// An 'A' strikes the key 'a' but still types 'A'. Codes outside the range, negative ones
		// included, share one key and keep their own code as the character.
		const int Key = Chr >= 0 && Chr < KEY_DELETE ? std::tolower(Chr) : KEY_WORLD_FIRST;
		Press(Key, Chr);
		Release(Key);
		// Twenty characters take frames of 8, 8 and 4. Exactly eight take one, as both conditions
		// then hold at once.
		if(Count % CHARACTERS_PER_FRAME == 0 || !*pText)
			NextFrame();
	}
}

void CFakeInput::MoveMouse(float x, float y)
{
	m_Script.push_back({.m_Action = EAction::MOVE, .m_Movement = {x, y}});
}

void CFakeInput::CloseWindow()
{
	m_Script.push_back({EAction::CLOSE});
}

void CFakeInput::NextFrame()
{
	m_Script.push_back({EAction::NEXT_FRAME});
}

void CFakeInput::MouseRelative(float *x, float *y)
{
	*x = m_Movement.x;
	*y = m_Movement.y;
	m_Movement = {};
}

void CFakeInput::Play(const CStep &Step)
{
	if(Step.m_Action == EAction::MOVE)
		m_Movement += Step.m_Movement;
	else if(Step.m_Action == EAction::RELEASE)
	{
		m_Held.reset(Step.m_Key);
		OnRelease(Step.m_Key);
	}
	else
	{
		m_Held.set(Step.m_Key);
		if(Step.m_Key < KEY_MOUSE1)
			OnCharacter(Step.m_Unicode);
		OnPress(Step.m_Key);
	}
}

int CFakeInput::Update()
{
	BeginFrame();
	while(!m_Script.empty())
	{
		const CStep Step = m_Script.front();
		m_Script.pop_front();
		// Leaves at once: later steps stay in the script, and held keys are not reported this
		// time.
		if(Step.m_Action == EAction::CLOSE)
			return 1;
		if(Step.m_Action == EAction::NEXT_FRAME)
			break;
		Play(Step);
	}

	// Runs after the steps, so a key pressed and released within one frame is not reported as
	// held.
	for(int Key = 0; Key < NUM_KEYS; Key++)
	{
		if(m_Held[Key])
			SetKeyHeld(Key);
	}
	return 0;
}
