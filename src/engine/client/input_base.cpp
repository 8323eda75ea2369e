/*
 * Turns reported device events into queue entries, per-frame counters and key states. Input is
 * recorded into the frame named by m_InputCurrent, and BeginFrame swaps the two frames. Double
 * clicks are measured between releases in OnRelease and used up by MouseDoubleClick.
 */
#include "engine/client/input_base.h"

#include "base/clock.h"

#include <algorithm>

static constexpr int64_t DOUBLE_CLICK_TIME = time_freq() / 4;

// Some systems report their function and arrow keys as characters of this range.
static constexpr int PRIVATE_USE_FIRST = 0xE000;
static constexpr int PRIVATE_USE_LAST = 0xF8FF;

int CInputBase::MouseDoubleClick()
{
	if(m_ReleaseInterval < 0 || m_ReleaseInterval >= DOUBLE_CLICK_TIME)
		return 0;
	// Both are reset so that one double click is reported once and a third quick click does not
	// pair with the second.
	m_LastRelease = 0;
	m_ReleaseInterval = NO_INTERVAL;
	return 1;
}

void CInputBase::ClearFrame(int Frame)
{
	std::ranges::fill(m_aInputCount[Frame], CKeyCounter());
	std::ranges::fill(m_aInputState[Frame], false);
}

void CInputBase::ClearKeyStates()
{
	ClearFrame(0);
	ClearFrame(1);
}

void CInputBase::BeginFrame()
{
	m_InputCurrent ^= 1;
	ClearFrame(m_InputCurrent);
}

void CInputBase::AddEvent(int Flags, int Unicode, int Key)
{
	// A full queue drops the event, but OnPress and OnRelease have by then updated the counters.
	if(m_NumEvents < MAX_EVENTS)
		m_aInputEvents[m_NumEvents++] = {Flags, Unicode, Key};
}

void CInputBase::OnCharacter(int Unicode)
{
	if(Unicode < PRIVATE_USE_FIRST || Unicode > PRIVATE_USE_LAST)
		AddEvent(0, Unicode, 0);
}

void CInputBase::OnPress(int Key)
{
	m_aInputCount[m_InputCurrent][Key].m_Events++;
	SetKeyHeld(Key);
	AddEvent(FLAG_PRESS, 0, Key);
}

void CInputBase::OnRelease(int Key)
{
	if(Key == KEY_MOUSE1)
	{
		const int64_t Now = time_get();
		m_ReleaseInterval = Now - m_LastRelease;
		m_LastRelease = Now;
	}
	m_aInputCount[m_InputCurrent][Key].m_Events++;
	AddEvent(FLAG_RELEASE, 0, Key);
}
