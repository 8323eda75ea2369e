// Angles, lines and trajectories, as both the rules and the drawing need them. Angles are in radians, from the right
// towards the bottom of the screen.
#pragma once

#include "base/vector.h"

// From -pi/2 to 3pi/2, and 0 for the zero vector.
float GetAngle(vec2 Direction);
vec2 GetDirection(float Angle);
// For an angle in the network's form, radians times 256.
vec2 GetNetDirection(int NetAngle);
// Between two angles in the network's form, the short way round. The result is in radians.
float MixNetAngles(int From, int To, float Amount);

// The ends must differ.
vec2 ClosestPointOnSegment(vec2 From, vec2 To, vec2 Point);

// Where a projectile is after a time in seconds. The velocity is its direction, which the speed scales.
vec2 ProjectilePosition(vec2 Start, vec2 Velocity, float Curvature, float Speed, float Time);

// The points along a line, a world unit apart, from its start to at most its end. A server can ask for a line of any
// length, so on one longer than any ordinary game needs they are spread out instead.
class CLineWalk
{
public:
	static constexpr int MAX_LENGTH = 32768;

	CLineWalk(vec2 From, vec2 To);

	// At least 1.
	int NumPoints() const { return static_cast<int>(m_Length) + 1; }
	// Leaves out a last point that falls exactly on the end, unless it is the only one.
	int NumPointsBeforeEnd() const;
	vec2 Point(int Index) const
	{
		return Index == 0 ? m_From : mix(m_From, m_To, static_cast<float>(Index) / m_Length);
	}

private:
	vec2 m_From;
	vec2 m_To;
	float m_Length;
};
