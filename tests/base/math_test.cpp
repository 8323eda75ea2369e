/*
 * Checks number conversions, vector normalising and colour conversion at the inputs where plain
 * arithmetic would overflow, divide by zero or yield NaN, next to ordinary values.
 */
#include "base/color.h"
#include "base/vector.h"

#include <gtest/gtest.h>

TEST(Math, ConversionsAreDefinedForEveryValue)
{
	// Halves round away from zero; results beyond the range of int stop at its ends, and NaN
	// becomes 0.
	EXPECT_EQ(round_to_int(2.5f), 3);
	EXPECT_EQ(round_to_int(-2.5f), -3);
	EXPECT_EQ(truncate_to_int(-2.9f), -2);
	EXPECT_EQ(round_to_int(1e20f), INT_MAX);
	EXPECT_EQ(truncate_to_int(-INFINITY), INT_MIN);
	EXPECT_EQ(round_to_int(NAN), 0);
	EXPECT_EQ(saturating_sub(INT_MIN, 1), INT_MIN);
	EXPECT_EQ(wrapping_add(INT_MAX, 1), INT_MIN);
}

TEST(Math, OnlyVectorsWithADirectionAreNormalised)
{
	EXPECT_FLOAT_EQ(normalize_or(vec2(3, 4), vec2(1, 0)).y, 0.8f);
	// A NaN in the result would fail the comparison, since NaN equals nothing.
	for(const vec2 Directionless : {vec2(0, 0), vec2(INFINITY, 1), vec2(NAN, 1)})
		EXPECT_EQ(normalize_or(Directionless, vec2(1, 0)), vec2(1, 0));
}

TEST(Color, HslGivesTheKnownColours)
{
	// Without saturation the hue is irrelevant and gives grey. In the last case the channels span
	// 0.5 to 1, with red halfway at 0.75.
	const std::pair<vec4, vec4> aCases[] = {{hsl_to_rgb(0.7f, 0, 0.3f), {0.3f, 0.3f, 0.3f, 1}},
		{hsl_to_rgb(1 / 12.0f, 1, 0.5f), {1, 0.5f, 0, 1}}, {hsl_to_rgb(0.75f, 1, 0.75f), {0.75f, 0.5f, 1, 1}}};
	for(const auto &[Actual, Expected] : aCases)
	{
		EXPECT_NEAR(Actual.r, Expected.r, 1e-5);
		EXPECT_NEAR(Actual.g, Expected.g, 1e-5);
		EXPECT_NEAR(Actual.b, Expected.b, 1e-5);
	}
}
