#include "base/color.h"

// Around the colour circle a channel rises for a sixth, stays high for a third, falls for a sixth and stays low.
static float Channel(float Low, float High, float Hue)
{
	if(Hue < 0.0f)
		Hue += 1.0f;
	else if(Hue > 1.0f)
		Hue -= 1.0f;

	if(6.0f * Hue < 1.0f)
		return mix(Low, High, 6.0f * Hue);
	if(2.0f * Hue < 1.0f)
		return High;
	if(3.0f * Hue < 2.0f)
		return mix(Low, High, (2.0f / 3.0f - Hue) * 6.0f);
	return Low;
}

vec4 hsl_to_rgb(float Hue, float Saturation, float Lightness, float Alpha)
{
	constexpr float THIRD = 1.0f / 3.0f;
	const float High =
		Lightness < 0.5f ? Lightness * (1.0f + Saturation) : Lightness + Saturation - Lightness * Saturation;
	const float Low = 2.0f * Lightness - High;
	return {Channel(Low, High, Hue + THIRD), Channel(Low, High, Hue), Channel(Low, High, Hue - THIRD), Alpha};
}
