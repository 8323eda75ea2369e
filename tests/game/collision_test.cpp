/*
 * Checks the collision queries and movements on small maps drawn as text, one character for a tile
 * of 32 units. Load builds the map, and the tests then ask for tiles, follow lines, move points
 * and boxes, or look up race tiles by index, counted row by row. Expected results are exact
 * wherever the arithmetic allows it, since a change in rounding or step size would change how the
 * game plays.
 */
#include "game/collision.h"

#include "game/tile_world.h"

#include <climits>

using Collision = CTileWorld;

TEST_F(Collision, RoundsToATileAndRepeatsTheBorder)
{
	Load({"   ", "x #", "  N"});
	// Coordinates outside the map take the nearest border tile, here column 0 of row 1.
	EXPECT_EQ(m_Collision.GetTile(-100, 50), CCollision::COLFLAG_DEATH);
	EXPECT_EQ(m_Collision.GetTile(INT_MAX, INT_MAX), CCollision::COLFLAG_SOLID | CCollision::COLFLAG_NOHOOK);
	EXPECT_EQ(m_Collision.GetTile(INT_MIN, INT_MIN), 0);
	EXPECT_FALSE(m_Collision.IsTileSolid(vec2(63.49f, 40)));
	EXPECT_TRUE(m_Collision.IsTileSolid(vec2(63.5f, 40)));
}

TEST_F(Collision, LineStopsAtTheFirstSolidPoint)
{
	Load({" xN#"});
	vec2 Hit, Before;
	// The line is walked in steps of one unit from 0.25. The death tile does not stop it; 64.25 is
	// the first solid point and 63.25 the last free one. The result 5 holds the solid and no-hook
	// flags.
	EXPECT_EQ(m_Collision.IntersectLine(vec2(0.25f, 0), vec2(128.25f, 0), &Hit, &Before), 5);
	EXPECT_EQ(Hit, vec2(64.25f, 0));
	EXPECT_EQ(Before, vec2(63.25f, 0));

	// A start inside a solid tile is a hit at once, so the point before it is the start itself.
	EXPECT_EQ(m_Collision.IntersectLine(vec2(100, 0), vec2(0, 0), &Hit, &Before), 1);
	EXPECT_EQ(Before, vec2(100, 0));
	EXPECT_EQ(m_Collision.IntersectLine(vec2(0, 0), vec2(64, 0), nullptr, nullptr), 5);

	// Without a hit both outputs are the end of the line, also when the line has no length.
	for(vec2 To : {vec2(9, 9), vec2(63, 9)})
	{
		EXPECT_EQ(m_Collision.IntersectLine(vec2(9, 9), To, &Hit, &Before), 0);
		EXPECT_EQ(Hit, To);
		EXPECT_EQ(Before, To);
	}
}

TEST_F(Collision, PointMovesOrBounces)
{
	Load({"    ", " #  ", "   #", "  ##"});
	const struct
	{
		vec2 m_Pos, m_NewPos, m_NewVel;
		int m_Bounces;
	} aCases[] = {
		{{10, 10}, {14, 16}, {4, 6}, 0}, {{30, 40}, {30, 40}, {-2, 6}, 1}, {{40, 30}, {40, 30}, {4, -3}, 1},
		{{94, 94}, {94, 94}, {-2, -3}, 2}, {{30, 30}, {30, 30}, {-2, -3}, 0}, // onto a corner
	};
	// A blocked move leaves the position alone and reverses the blocked axis at half speed. When
	// each axis alone is free but both together are not, both reverse and the count stays 0.
	for(const auto &Case : aCases)
	{
		vec2 Pos = Case.m_Pos, Vel(4, 6);
		int Bounces = -1;
		m_Collision.MovePoint(&Pos, &Vel, 0.5f, &Bounces);
		EXPECT_EQ(Pos, Case.m_NewPos);
		EXPECT_EQ(Vel, Case.m_NewVel);
		EXPECT_EQ(Bounces, Case.m_Bounces);
	}
}

TEST_F(Collision, BoxSlidesInSubSteps)
{
	Load({"    ", "    ", " ###"});
	const struct
	{
		vec2 m_Pos, m_Vel;
		float m_Elasticity;
		vec2 m_NewPos, m_NewVel;
	} aCases[] = {
		{{60, 47}, {0, 3.5f}, 0, {60, 48.75f}, {0, 0}}, // two of four steps fit
		{{60, 49}, {2, 3}, 0, {62, 49}, {2, 0}},
		{{60, 49}, {0, 3}, 1, {60, 46.75f}, {0, -3}},
		{{17, 49}, {2, 3}, 0, {17, 49}, {0, 0}}, // onto a corner
		{{1, 1}, {0.000001f, 0}, 0, {1, 1}, {0.000001f, 0}},
	};
	// The box reaches 14 units from its middle. In the first case 3.5 is split into four steps of
	// 0.875; the third would put the lower edge at 63.625, which rounds into the floor. In the
	// third case the first step of 0.75 is spent on the bounce and the other three move up by
	// 2.25.
	for(const auto &Case : aCases)
	{
		vec2 Pos = Case.m_Pos, Vel = Case.m_Vel;
		m_Collision.MoveBox(&Pos, &Vel, vec2(28, 28), Case.m_Elasticity);
		EXPECT_EQ(Pos, Case.m_NewPos);
		EXPECT_EQ(Vel, Case.m_NewVel);
	}
}

TEST_F(Collision, FindsTheRaceTilesOnAPath)
{
	Load({"p#S3", "  Tt", "  v "});
	EXPECT_EQ(m_Collision.GetIndex(vec2(0, 0), vec2(500, 0)), 2);
	EXPECT_EQ(m_Collision.GetIndex(vec2(0, 0), vec2(64, 0)), -1); // the end is left out
	EXPECT_EQ(m_Collision.GetIndex(vec2(64, 0), vec2(64, 0)), 2);
	EXPECT_EQ(m_Collision.GetIndex(vec2(500, 40), vec2(0, 40)), 7);
	EXPECT_EQ(m_Collision.GetIndex(vec2(0, 70), vec2(500, 70)), 10);
	// A single point is rounded down, unlike in IsTileSolid, and gives its index even on a blank
	// tile.
	EXPECT_EQ(m_Collision.GetIndex(vec2(63.9f, 32)), 5);
	EXPECT_EQ(m_Collision.GetPos(6), vec2(80, 48));

	// An index of -1, as GetIndex returns when it finds nothing, can be passed on and reads as no
	// tile.
	EXPECT_EQ(m_Collision.GetCollisionRace(2), TILE_START);
	EXPECT_EQ(m_Collision.GetCollisionRace(-1), 0);
	EXPECT_EQ(m_Collision.IsCheckpoint(3), 3);
	EXPECT_EQ(m_Collision.IsCheckpoint(0), -1);
	EXPECT_EQ(m_Collision.IsTeleport(6), LAYOUT_TELE_NUMBER);
	EXPECT_EQ(m_Collision.IsTeleport(7), 0);
	EXPECT_EQ(m_Collision.IsSpeedup(10), 10);
	EXPECT_EQ(m_Collision.IsSpeedup(9), -1);

	vec2 Direction;
	int Force;
	m_Collision.GetSpeedup(10, &Direction, &Force);
	EXPECT_LT(distance(Direction, vec2(0, 1)), 1e-6f);
	EXPECT_EQ(Force, LAYOUT_SPEEDUP_FORCE);
}

TEST_F(Collision, AnyWalkEnds)
{
	Load({" "});
	// The values exceed an int, overflow a float when squared, or are not finite at all, so a step
	// count taken from them needs a limit.
	for(float Far : {4e9f, 3e38f, INFINITY, NAN})
	{
		vec2 Pos(0, 0), Vel(Far, -Far);
		EXPECT_EQ(m_Collision.IntersectLine(Pos, Vel, nullptr, nullptr), 0);
		EXPECT_EQ(m_Collision.GetIndex(Vel, Pos), -1);
		// These two have no expected result; the test is that they return.
		m_Collision.MoveBox(&Pos, &Vel, vec2(28, 28), 0);
		m_Collision.MovePoint(&Pos, &Vel, 1, nullptr);
	}
}
