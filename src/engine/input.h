// Keyboard and mouse, read once per frame: a short queue of events in their order of arrival, and the
// state of every key in this frame and the last. Mouse buttons and the wheel count as keys.
#pragma once

#include "engine/kernel.h"
#include "engine/keys.h"

class IInput : public IInterface
{
public:
	static constexpr const char *INTERFACE_NAME = "input";

	static constexpr int MAX_EVENTS = 32;
	static constexpr int NUM_KEY_STATES = 1024;

	enum
	{
		FLAG_PRESS = 1,
		FLAG_RELEASE = 2,
	};

	// Either a key going down or up, or (without flags and key) a typed character. Every key press is
	// preceded by its character, which is 0 when the key has none.
	struct CEvent
	{
		int m_Flags = 0;
		int m_Unicode = 0;
		int m_Key = 0;
	};

	struct CKeyCounter
	{
		unsigned char m_Events = 0;
		unsigned char m_Unused = 0;
	};

	// The queue is emptied by whoever consumes it, which an event's handler may do in mid-loop.
	int m_NumEvents = 0;
	CEvent m_aInputEvents[MAX_EVENTS];

	CKeyCounter m_aInputCount[2][NUM_KEY_STATES];
	bool m_aInputState[2][NUM_KEY_STATES] = {};
	int m_InputCurrent = 0; // this frame's index in both arrays; the other one is the last frame

	void ClearEvents() { m_NumEvents = 0; }

	bool KeyHeld(int Key) const { return m_aInputState[m_InputCurrent][Key]; }
	bool KeyWentDown(int Key) const { return KeyHeld(Key) && !m_aInputState[m_InputCurrent ^ 1][Key]; }
	// Counts this frame's presses and releases alike, so one notch of the wheel gives 2.
	int KeyPresses(int Key) const { return m_aInputCount[m_InputCurrent][Key].m_Events; }

	virtual void MouseModeRelative() = 0;
	virtual void MouseModeAbsolute() = 0;
	// Returns 1 once for each double click of the left button.
	virtual int MouseDoubleClick() = 0;
	// The movement since the last call, scaled by inp_mousesens.
	virtual void MouseRelative(float *x, float *y) = 0;
};

class IEngineInput : public IInput
{
public:
	static constexpr const char *INTERFACE_NAME = "engineinput";

	virtual void Init() = 0;
	// Starts a new frame. Returns 1 when the window was closed.
	virtual int Update() = 0;
};

std::unique_ptr<IEngineInput> CreateEngineInput();
