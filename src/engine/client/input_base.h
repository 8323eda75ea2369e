// The half of IInput that needs no SDL: the event queue, the two frames of key states, and double clicks.
// A subclass reports what its devices did.
#pragma once

#include "engine/input.h"

#include <cstdint>

class CInputBase : public IEngineInput
{
public:
	int MouseDoubleClick() override;

	bool KeyState(int Key) const { return KeyHeld(Key); }
	void ClearKeyStates();

protected:
	// Makes the current frame the previous one. The queue is left to its readers to empty.
	void BeginFrame();
	void SetKeyHeld(int Key) { m_aInputState[m_InputCurrent][Key] = true; }

	void OnCharacter(int Unicode);
	// A key that was pressed counts as held for the whole frame, however soon it is released.
	void OnPress(int Key);
	void OnRelease(int Key);

private:
	static constexpr int64_t NO_INTERVAL = -1;

	void AddEvent(int Flags, int Unicode, int Key);
	void ClearFrame(int Frame);

	// Of the left mouse button.
	int64_t m_LastRelease = 0;
	int64_t m_ReleaseInterval = NO_INTERVAL;
};
