// Input that follows a script. The queue, the key states and the double click are the real ones: what a test asks
// for takes effect in the next Update, and events stay queued until their reader clears them.
#pragma once

#include "base/vector.h"
#include "engine/client/input_base.h"

#include <bitset>
#include <deque>
#include <string>

class CFakeInput : public CInputBase
{
public:
	// Like a keyboard, a key also types its character; by default the unshifted one.
	void Press(int Key);
	void Press(int Key, int Unicode);
	void Release(int Key);
	// Presses in one frame and releases in the next.
	void Tap(int Key);
	void Click() { Tap(KEY_MOUSE1); }
	// Upwards for a positive number; one notch per frame.
	void TurnWheel(int Notches);
	// Strikes a key for each character, over as many frames as the queue needs.
	void Type(const std::string &Text);
	// The movement is reported as it is, whatever inp_mousesens and the mouse mode are.
	void MoveMouse(float x, float y);
	void CloseWindow();

	// What is asked for after this waits for one more Update.
	void NextFrame();
	// Whether the whole script has been played.
	bool IsIdle() const { return m_Script.empty(); }

	bool IsMouseRelative() const { return m_Relative; }

	void MouseModeRelative() override { m_Relative = true; }
	void MouseModeAbsolute() override { m_Relative = false; }
	void MouseRelative(float *x, float *y) override;
	void Init() override {}
	int Update() override;

private:
	enum class EAction
	{
		PRESS,
		RELEASE,
		MOVE,
		CLOSE,
		NEXT_FRAME,
	};

	struct CStep
	{
		EAction m_Action;
		int m_Key = 0;
		int m_Unicode = 0;
		vec2 m_Movement = {};
	};

	void Play(const CStep &Step);

	std::deque<CStep> m_Script;
	std::bitset<NUM_KEYS> m_Held;
	vec2 m_Movement;
	bool m_Relative = false;
};
