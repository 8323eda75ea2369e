/*
 * Converts between directions and angles and finds points on lines and projectile paths.
 */
#include "game/geometry.h"

#include "base/math.h"
#include "game/tables/protocol_values.h"

#include <algorithm>
#include <cmath>

float GetAngle(vec2 Direction)
{
	if(Direction.x == 0.0f)
		return Direction.y == 0.0f ? 0.0f : std::copysign(PI / 2, Direction.y);
	// The arctangent covers only the right half, so leftward directions add pi: (-1, 1) gives
	// -pi/4 + pi = 3pi/4.
	const float Angle = std::atan(Direction.y / Direction.x);
	return Direction.x < 0.0f ? Angle + PI : Angle;
}

vec2 GetDirection(float Angle)
{
	return vec2(std::cos(Angle), std::sin(Angle));
}

vec2 GetNetDirection(int NetAngle)
{
	return GetDirection(static_cast<float>(NetAngle) / NET_CORE_SCALE);
}

float MixNetAngles(int From, int To, float Amount)
{
	const float Start = static_cast<float>(From) / NET_CORE_SCALE;
	const float End = static_cast<float>(To) / NET_CORE_SCALE;
	// The remainder lies within -pi to pi: from 0.1 to 6.2 the turn is about -0.18, not 6.1.
	return Start + std::remainder(End - Start, 2 * PI) * Amount;
}

vec2 ClosestPointOnSegment(vec2 From, vec2 To, vec2 Point)
{
	const float Fraction = dot(Point - From, normalize(To - From)) / distance(From, To);
	return mix(From, To, std::clamp(Fraction, 0.0f, 1.0f));
}

vec2 ProjectilePosition(vec2 Start, vec2 Velocity, float Curvature, float Speed, float Time)
{
	constexpr float CURVATURE_SCALE = 10000.0f;
	const float Way = Time * Speed;
	return Start + Velocity * Way + vec2(0.0f, Curvature / CURVATURE_SCALE * (Way * Way));
}

CLineWalk::CLineWalk(vec2 From, vec2 To) : m_From(From), m_To(To), m_Length(distance(From, To))
{
	// std::min would let a NaN length through, and the point counts convert the length to int.
	m_Length = std::isnan(m_Length) ? 0.0f : std::min<float>(m_Length, MAX_LENGTH);
}

int CLineWalk::NumPointsBeforeEnd() const
{
	// A length of 3 gives 3 points, 3.5 gives 4, and 0 still gives 1.
	return std::max(static_cast<int>(std::ceil(m_Length)), 1);
}
