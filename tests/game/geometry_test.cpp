/*
 * Checks direction angles and projectile paths against values worked out by hand.
 */
#include "game/geometry.h"

#include <gtest/gtest.h>

TEST(Geometry, AngleRunsFromStraightUpRoundToTheLeft)
{
	// Minus zero must count as zero, or the slope 3 / -0.0 would point straight up.
	const std::pair<vec2, float> aCases[] = {
		{{0, -3}, -0.5f}, {{-0.0f, 3}, 0.5f}, {{2, 2}, 0.25f}, {{-1, 0}, 1.0f}, {{-2, -2}, 1.25f}};
	for(const auto &[Direction, HalfTurns] : aCases)
	{
		EXPECT_FLOAT_EQ(GetAngle(Direction), HalfTurns * PI);
		EXPECT_LT(distance(GetNetDirection(HalfTurns * PI * 256), normalize(Direction)), 0.01f);
	}
	EXPECT_EQ(GetAngle(vec2(0, 0)), 0);
}

TEST(Geometry, ProjectileFallsOnAParabola)
{
	// After 500 units of flight: 0.6 * 500 = 300 across, 0.8 * 500 = 400 up and 7 / 10000 * 500 *
	// 500 = 175 down.
	const vec2 Pos = ProjectilePosition(vec2(10, 20), vec2(0.6f, -0.8f), 7, 1000, 0.5f);
	EXPECT_NEAR(Pos.x, 10 + 300, 0.001f);
	EXPECT_NEAR(Pos.y, 20 - 400 + 175, 0.001f);
}
