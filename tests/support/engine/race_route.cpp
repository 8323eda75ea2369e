/*
 * Holds a run as a table of legs, each with a duration, a direction, a jump flag and an aim, and
 * unrolls it into one input per tick. Changing a leg shifts the position and timing of all that
 * follow it.
 */
#include "support/engine/race_route.h"

namespace
{
enum
{
	LEFT = -1,
	STILL,
	RIGHT,
};

constexpr bool JUMP = true;
constexpr bool NO_JUMP = false;

// The buttons are let go for a leg's last tick, so that the next leg presses them anew.
struct CLeg
{
	// At least 2, or the leg's buttons are never pressed.
	int m_Ticks;
	int m_Direction;
	bool m_Jump;
	int m_AimX = 100;
	int m_AimY = 0; // a leg that aims upwards holds the hook
};

constexpr CLeg RACE1_LEGS[] = {
	{10, STILL, NO_JUMP},
	{20, RIGHT, JUMP},
	{20, RIGHT, JUMP},
	{20, RIGHT, NO_JUMP, 100, -50},
	{30, RIGHT, NO_JUMP},
	{20, RIGHT, JUMP, 100, -100},
	{40, RIGHT, JUMP},
	{20, RIGHT, JUMP, 100, -100},
	{40, RIGHT, NO_JUMP},
	{30, RIGHT, NO_JUMP},
	{30, RIGHT, JUMP},
	{20, RIGHT, NO_JUMP, 100, -50},
	{20, RIGHT, NO_JUMP},
	{30, LEFT, NO_JUMP},
	{20, RIGHT, NO_JUMP},
	{20, LEFT, NO_JUMP, -100, -50},
	{20, LEFT, NO_JUMP},
	{40, LEFT, JUMP},
	{20, LEFT, JUMP},
	{30, LEFT, NO_JUMP},
	{20, LEFT, NO_JUMP, -100, -50},
	{20, LEFT, NO_JUMP, -100, -50},
	{30, LEFT, JUMP},
	{20, LEFT, NO_JUMP, -100, -100},
	{30, LEFT, NO_JUMP},
	{20, LEFT, JUMP, -50, -100},
	{20, RIGHT, NO_JUMP},
	{20, LEFT, JUMP, -100, -50},
	{30, LEFT, NO_JUMP},
};
} // namespace

std::vector<CNetObj_PlayerInput> Race1Inputs()
{
	std::vector<CNetObj_PlayerInput> Inputs;
	for(const CLeg &Leg : RACE1_LEGS)
	{
		CNetObj_PlayerInput Input = {};
		Input.m_Direction = Leg.m_Direction;
		Input.m_TargetX = Leg.m_AimX;
		Input.m_TargetY = Leg.m_AimY;
		// Only the buttons differ between the two inputs. A leg of 20 ticks gives 19 pressed ones
		// and a released one, with the same direction and aim throughout.
		CNetObj_PlayerInput Pressed = Input;
		Pressed.m_Jump = Leg.m_Jump;
		Pressed.m_Hook = Leg.m_AimY < 0;
		Inputs.insert(Inputs.end(), Leg.m_Ticks - 1, Pressed);
		Inputs.push_back(Input);
	}
	return Inputs;
}
