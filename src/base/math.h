// Scalar helpers. Many of the program's numbers come from a server or a file, so the conversions and the integer
// arithmetic here are defined for every input.
#pragma once

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>

constexpr float PI = std::numbers::pi_v<float>;
constexpr float RADIANS_PER_DEGREE = 0.017453292f;

// A at Amount 0, B at Amount 1.
template<typename T>
constexpr T mix(const T &A, const T &B, float Amount)
{
	return A + (B - A) * Amount;
}

// Cuts towards zero as a cast does, but gives the nearest limit for what int can't hold, and 0 for NaN.
constexpr int truncate_to_int(double Value)
{
	if(Value > INT_MIN && Value < INT_MAX)
		return static_cast<int>(Value);
	return Value > 0 ? INT_MAX : Value < 0 ? INT_MIN : 0;
}

// Rounds halves away from zero, with the same limits.
constexpr int round_to_int(float Value)
{
	return truncate_to_int(Value > 0 ? Value + 0.5f : Value - 0.5f);
}

constexpr int saturate_to_int(int64_t Value)
{
	return static_cast<int>(std::clamp<int64_t>(Value, INT_MIN, INT_MAX));
}

constexpr int saturating_add(int A, int B)
{
	return saturate_to_int(static_cast<int64_t>(A) + B);
}

constexpr int saturating_sub(int A, int B)
{
	return saturate_to_int(static_cast<int64_t>(A) - B);
}

constexpr int wrapping_add(int A, int B)
{
	return static_cast<int>(static_cast<unsigned>(A) + static_cast<unsigned>(B));
}

constexpr int wrapping_sub(int A, int B)
{
	return static_cast<int>(static_cast<unsigned>(A) - static_cast<unsigned>(B));
}

// The platform's random generator, for cosmetic variety only: a non-negative integer, and a fraction from 0 to 1.
inline int random_int()
{
	return std::rand();
}

inline float random_fraction()
{
	return static_cast<float>(random_int()) / static_cast<float>(RAND_MAX);
}
