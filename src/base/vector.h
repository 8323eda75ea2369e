// Small vectors for positions, directions and colours. The physics depends on the exact order of the operations
// here: a server computes the same, and one rounding more or less is a prediction error.
#pragma once

#include "base/math.h"

template<typename T>
class vector2_base
{
public:
	T x = 0;
	T y = 0;

	constexpr vector2_base() = default;
	constexpr vector2_base(T X, T Y) : x(X), y(Y) {}

	constexpr vector2_base operator-() const { return {-x, -y}; }
	constexpr vector2_base operator+(const vector2_base &Other) const { return {x + Other.x, y + Other.y}; }
	constexpr vector2_base operator-(const vector2_base &Other) const { return {x - Other.x, y - Other.y}; }
	constexpr vector2_base operator*(T Factor) const { return {x * Factor, y * Factor}; }
	constexpr vector2_base operator/(T Divisor) const { return {x / Divisor, y / Divisor}; }
	constexpr vector2_base &operator+=(const vector2_base &Other) { return *this = *this + Other; }
	constexpr vector2_base &operator-=(const vector2_base &Other) { return *this = *this - Other; }
	constexpr vector2_base &operator*=(T Factor) { return *this = *this * Factor; }
	constexpr bool operator==(const vector2_base &) const = default;
};

using vec2 = vector2_base<float>;

template<typename T>
constexpr T dot(const vector2_base<T> &A, const vector2_base<T> &B)
{
	return A.x * B.x + A.y * B.y;
}

template<typename T>
T length(const vector2_base<T> &Vector)
{
	return std::sqrt(dot(Vector, Vector));
}

template<typename T>
T distance(const vector2_base<T> &A, const vector2_base<T> &B)
{
	return length(A - B);
}

// Not finite for the zero vector; see normalize_or.
template<typename T>
vector2_base<T> normalize(const vector2_base<T> &Vector)
{
	return Vector * (1 / length(Vector));
}

// The unit vector, or Fallback when the vector has no direction.
template<typename T>
vector2_base<T> normalize_or(const vector2_base<T> &Vector, const vector2_base<T> &Fallback)
{
	return std::isnormal(length(Vector)) ? normalize(Vector) : Fallback;
}

// A colour without alpha.
struct vec3
{
	float r = 0.0f;
	float g = 0.0f;
	float b = 0.0f;
};

// Read as x, y, z, w, or as r, g, b, a from 0 to 1 when it holds a colour.
template<typename T>
class vector4_base
{
public:
	// clang-format off
	union { T x; T r; };
	union { T y; T g; };
	union { T z; T b; };
	union { T w; T a; };
	// clang-format on

	constexpr vector4_base() : vector4_base(0, 0, 0, 0) {}
	constexpr vector4_base(T X, T Y, T Z, T W) : x(X), y(Y), z(Z), w(W) {}

	constexpr vector4_base operator-() const { return {-x, -y, -z, -w}; }
	constexpr vector4_base operator+(const vector4_base &V) const { return {x + V.x, y + V.y, z + V.z, w + V.w}; }
	constexpr vector4_base operator-(const vector4_base &V) const { return {x - V.x, y - V.y, z - V.z, w - V.w}; }
	constexpr vector4_base operator*(const vector4_base &V) const { return {x * V.x, y * V.y, z * V.z, w * V.w}; }
	constexpr vector4_base operator*(T Factor) const { return {x * Factor, y * Factor, z * Factor, w * Factor}; }
	constexpr vector4_base operator/(T Divisor) const { return {x / Divisor, y / Divisor, z / Divisor, w / Divisor}; }
	constexpr bool operator==(const vector4_base &V) const { return x == V.x && y == V.y && z == V.z && w == V.w; }
};

using vec4 = vector4_base<float>;
