/*
 * Checks the movement core of characters: running, jumping, aiming, hooking, speed limits and its
 * behaviour on arbitrary numbers. Every test starts with one character on the floor of a closed
 * room. Run drives the world tick by tick, except in the speed test, which calls the core's steps
 * itself. Results are read from the core or, through MotionOf, as the integers that a snapshot
 * carries.
 */
#include "game/character_core.h"

#include "game/tile_world.h"

#include <array>
#include <bit>
#include <climits>
#include <random>

namespace
{
// x, y and the velocity times 256, as a snapshot has them.
using CMotion = std::array<int, 4>;

class CharacterCore : public CTileWorld
{
protected:
	void SetUp() override
	{
		// 20 by 9 tiles of 32 units. The N column on the right is a wall that a hook does not hold
		// on to, unlike the # tiles, and the scripted run has a step that depends on it.
		const std::string Border(20, '#'), Room = "#                  N";
		Load({Border, Room, Room, Room, Room, Room, Room, Room, Border});
		Add(0, vec2(80, ON_FLOOR));
	}

	CCharacterCore &Add(int ClientID, vec2 Pos)
	{
		// The world gets a pointer into m_aCores, so clearing an entry of m_apCharacters takes a
		// character out of the game without destroying its core.
		CCharacterCore &Core = m_aCores[ClientID];
		Core.Init(&m_World, &m_Collision);
		Core.m_Pos = Pos;
		m_World.m_apCharacters[ClientID] = &Core;
		return Core;
	}

	void LetPlayersTouch()
	{
		m_World.m_Tuning.Set("player_collision", 1);
		m_World.m_Tuning.Set("player_hooking", 1);
	}

	// Only the first character has input. Returns all of its events.
	int Run(int Ticks, const CNetObj_PlayerInput &Input)
	{
		int Events = 0;
		m_Core.m_Input = Input;
		for(int Tick = 0; Tick < Ticks; Tick++)
		{
			// All ticks come before the first move, so that every character decides on positions
			// of the same moment. With a move in between, a lower ID's new position would reach a
			// higher ID's tick and change the exact results.
			for(CCharacterCore *pCore : m_World.m_apCharacters)
			{
				if(pCore)
					pCore->Tick(pCore == &m_Core);
			}
			for(CCharacterCore *pCore : m_World.m_apCharacters)
			{
				if(!pCore)
					continue;
				pCore->Move();
				pCore->Quantize();
			}
			// Collected after every tick, since the events of one tick do not last into the next.
			Events |= m_Core.m_TriggeredEvents;
		}
		return Events;
	}

	static CMotion MotionOf(const CCharacterCore &Core)
	{
		CNetObj_CharacterCore Record;
		Core.Write(&Record);
		return {Record.m_X, Record.m_Y, Record.m_VelX, Record.m_VelY};
	}

	// The floor begins at 8 * 32 = 256, and a character at rest has its centre 15 units above
	// that.
	static constexpr float ON_FLOOR = 241;

	CWorldCore m_World;
	CCharacterCore m_aCores[MAX_CLIENTS];
	CCharacterCore &m_Core = m_aCores[0];
};
} // namespace

// The expected values were computed from the rules by a separate single-precision model. They have to hold to the bit,
// in every build, or the prediction drifts from the server.
TEST_F(CharacterCore, ScriptedRunGivesExactlyTheValuesOfTheRules)
{
	struct CInput
	{
		int m_Direction, m_TargetX, m_TargetY, m_Jump, m_Hook;
	};
	// Each step goes on from where the one before ended, so a change to one shifts the expected
	// values of all that follow. A velocity of 2560 is 10 units a tick.
	const struct
	{
		const char *m_pAction;
		int m_Ticks;
		CInput m_Input;
		int m_Events;
		int m_HookState;
		CMotion m_Own, m_Other;
	} aSteps[] = {
		{"runs", 8, {1, 1, 0, 0, 0}, 0, 0, {140, 241, 2560, 0}, {400, 241, 0, 0}},
		{"jumps", 10, {1, 1, 0, 1, 0}, 1, 0, {240, 131, 2560, -2227}, {400, 241, 0, 0}},
		{"lets go of jump", 2, {0, 1, 0, 0, 0}, 0, 0, {258, 115, 2310, -1971}, {400, 241, 0, 0}},
		{"jumps again in the air", 4, {-1, -30, 100, 1, 0}, 2, 0, {278, 71, 774, -2688}, {400, 241, 0, 0}},
		{"swings from the ceiling", 25, {1, 100, -60, 0, 1}, 20, 5, {410, 46, -683, -66}, {400, 241, 0, 0}},
		{"drops", 14, {1, 0, 100, 0, 0}, 0, 0, {464, 95, 1280, 1726}, {400, 241, 0, 0}},
		{"fails to hook the wall", 12, {0, 100, -10, 0, 1}, 100, -1, {508, 215, 693, 3262}, {400, 241, 0, 0}},
		{"lands", 30, {0, 1, 0, 0, 0}, 0, 0, {515, 241, 1, 0}, {400, 241, 0, 0}},
		{"runs into the other", 22, {-1, -1, 0, 0, 0}, 0, 0, {425, 241, -858, 0}, {391, 241, -91, 0}},
		{"backs off", 18, {1, -1, 0, 0, 0}, 0, 0, {589, 241, 2560, 0}, {388, 241, -1, 0}},
		{"drags the other", 20, {0, -100, 0, 0, 1}, 12, 5, {575, 241, -157, 0}, {425, 241, 473, 0}},
		{"holds on until the hook lets go", 50, {0, -100, 0, 0, 1}, 0, -1, {566, 241, -1, 0}, {476, 241, 1, 0}},
	};

	LetPlayersTouch();
	const CCharacterCore &Other = Add(1, vec2(400, ON_FLOOR));
	for(const auto &Step : aSteps)
	{
		SCOPED_TRACE(Step.m_pAction);
		const auto [Direction, TargetX, TargetY, Jump, Hook] = Step.m_Input;
		EXPECT_EQ(Run(Step.m_Ticks, {Direction, TargetX, TargetY, Jump, 0, Hook}), Step.m_Events);
		EXPECT_EQ(m_Core.m_HookState, Step.m_HookState);
		// Fatal, unlike the checks above, because once the motion differs the later steps can't
		// match either.
		ASSERT_EQ(MotionOf(m_Core), Step.m_Own);
		ASSERT_EQ(MotionOf(Other), Step.m_Other);
	}
}

TEST_F(CharacterCore, HasOneJumpOnTheGroundAndOneInTheAir)
{
	const auto Press = [this] { return Run(1, {}) | Run(3, {.m_Jump = 1}); };
	EXPECT_EQ(Press(), COREEVENT_GROUND_JUMP);
	EXPECT_EQ(Press(), COREEVENT_AIR_JUMP);
	EXPECT_EQ(Press(), 0);
	// Time to land with the key up. The next 100 ticks hold the key: one jump, then back on the
	// floor without another.
	Run(100, {});
	EXPECT_EQ(Run(100, {.m_Jump = 1}), COREEVENT_GROUND_JUMP);
	EXPECT_EQ(m_Core.m_Pos.y, ON_FLOOR) << "jumped again while the key was held";
	EXPECT_EQ(Press(), COREEVENT_GROUND_JUMP);
	EXPECT_EQ(Press(), COREEVENT_AIR_JUMP);
}

TEST_F(CharacterCore, AimsAsServersDo)
{
	// Angles are radians times 256, cut to an integer: straight left is pi * 256 = 804. Straight
	// down is 399 and not 402, which fits atan(100) * 256 = 399.6, so an exact half pi would be a
	// difference from the servers.
	for(auto [x, y, Angle] : {std::array{0, 100, 399}, {0, -100, -399}, {-5, 0, 804}, {-5, -5, 1005}, {0, 0, 0}})
	{
		Run(1, {.m_TargetX = x, .m_TargetY = y});
		EXPECT_EQ(m_Core.m_Angle, Angle);
	}
}

TEST_F(CharacterCore, HookGrabsANearWallAtOnceAndComesBackFromTheAir)
{
	EXPECT_EQ(Run(1, {.m_TargetX = -1, .m_Hook = 1}), COREEVENT_HOOK_LAUNCH | COREEVENT_HOOK_ATTACH_GROUND);
	// The wall's tile covers x from 0 to 31, so the hook rests on the last unit inside it.
	EXPECT_EQ(m_Core.m_HookPos, vec2(31, ON_FLOOR));
	Run(200, {.m_Hook = 1});
	EXPECT_EQ(m_Core.m_HookState, HOOK_GRABBED);
	// The key has to come up once before it can launch the hook again.
	Run(1, {});

	// By default it passes through others, and so does the character.
	const CCharacterCore &Other = Add(1, vec2(150, ON_FLOOR));
	// The key stays down for all nine ticks: four of flight, three of retracting, then -1, which
	// lasts because a held key does not launch again.
	for(int State : {4, 4, 4, 4, 1, 2, 3, -1, -1})
	{
		Run(1, {.m_TargetX = 1, .m_Hook = 1});
		EXPECT_EQ(m_Core.m_HookState, State);
	}
	Run(20, {.m_Direction = 1});
	EXPECT_GT(m_Core.m_Pos.x, 200);
	EXPECT_EQ(MotionOf(Other), (CMotion{150, 241, 0, 0}));
}

TEST_F(CharacterCore, HookTakesTheNearestCharacterUntilThatIsGone)
{
	LetPlayersTouch();
	// The nearest has the middle ID, so neither the first nor the last match in ID order would
	// pass.
	Add(3, vec2(210, ON_FLOOR));
	Add(7, vec2(130, ON_FLOOR));
	Add(9, vec2(170, ON_FLOOR));
	Run(1, {.m_TargetX = 1, .m_Hook = 1});
	EXPECT_EQ(m_Core.m_HookedPlayer, 7);

	m_World.m_apCharacters[7] = nullptr;
	Run(1, {.m_TargetX = 1, .m_Hook = 1});
	EXPECT_EQ(m_Core.m_HookedPlayer, -1);
	EXPECT_EQ(m_Core.m_HookState, HOOK_RETRACTED);
}

TEST_F(CharacterCore, HookThatStartsInAWallTakesTheWall)
{
	LetPlayersTouch();
	m_Core.m_Pos.x = 70;
	// Stands between the character at 70 and the wall's face at 32, yet the wall is what gets
	// hooked.
	Add(1, vec2(46, ON_FLOOR));
	EXPECT_EQ(Run(1, {.m_TargetX = -1, .m_Hook = 1}), COREEVENT_HOOK_LAUNCH | COREEVENT_HOOK_ATTACH_GROUND);
}

TEST_F(CharacterCore, SpeedIsLimitedRampedAndQuantized)
{
	m_World.m_Tuning.Set("gravity", 0);
	m_Core.m_Pos = vec2(80, 100);
	m_Core.m_Vel = vec2(8000, 0);
	// Tick limits the speed but does not move the character, so x is still 80 for the Move below.
	m_Core.Tick(false);
	EXPECT_FLOAT_EQ(m_Core.m_Vel.x, 6000);

	// One ramp range above its start, so it covers 51 / 1.4 units and keeps its speed.
	m_Core.m_Vel = vec2(51, 0);
	m_Core.Move();
	EXPECT_NEAR(m_Core.m_Pos.x, 116.43f, 0.01f);
	EXPECT_FLOAT_EQ(m_Core.m_Vel.x, 51);

	// 1.001953125 is 256.5 / 256. The half rounds away from zero for both signs, to 257 / 256.
	m_Core.m_Vel = vec2(1.001953125f, -1.001953125f);
	m_Core.Quantize();
	EXPECT_EQ(m_Core.m_Vel, vec2(1.00390625f, -1.00390625f));
}

// Mostly for the sanitizers, and for the time limit.
TEST_F(CharacterCore, SurvivesAnyNumbersFromAServer)
{
	constexpr int aExtremes[] = {0, 1, -1, 4, 5, 100, INT_MAX, INT_MIN};
	// Default seed, so every run tests the same numbers.
	std::mt19937 Random;
	const auto Extreme = [&] { return aExtremes[Random() % std::size(aExtremes)]; };

	Add(1, {});
	for(int Round = 0; Round < 300; Round++)
	{
		m_World.m_Tuning = {};
		LetPlayersTouch();
		for(int &Value : m_World.m_Tuning.m_aStored)
			Value = Random() % 2 ? Extreme() : Value;
		for(int ClientID : {0, 1})
		{
			// The bit_cast compiles only while the record is exactly 15 ints, so a new field has
			// to be added here too.
			std::array<int, 15> Words;
			std::ranges::generate(Words, Extreme);
			const auto Record = std::bit_cast<CNetObj_CharacterCore>(Words);
			m_aCores[ClientID].Read(&Record);
		}
		Run(2, {Extreme(), Extreme(), Extreme(), Extreme(), 0, 1});
		// A NaN or an infinity in either vector makes the sum non-finite.
		EXPECT_TRUE(std::isfinite(length(m_Core.m_Pos) + length(m_Core.m_Vel)));
	}
}
