// Colours are vec4 values with channels from 0 to 1.
#pragma once

#include "base/vector.h"

// Hue, saturation and lightness run from 0 to 1.
vec4 hsl_to_rgb(float Hue, float Saturation, float Lightness, float Alpha = 1.0f);

constexpr vec4 COLOR_WHITE = {1.0f, 1.0f, 1.0f, 1.0f};

constexpr vec4 with_alpha(const vec4 &Color, float Alpha)
{
	return {Color.x, Color.y, Color.z, Alpha};
}

constexpr vec4 with_alpha(const vec3 &Color, float Alpha)
{
	return {Color.r, Color.g, Color.b, Alpha};
}
