// The small parts that sounds are built from: signals, values that move over time, noise and a filter.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string_view>
#include <vector>

constexpr int SAMPLE_RATE = 48000;
constexpr float TAU = 2 * std::numbers::pi_v<float>;

// One channel; full scale is 1.
using CSignal = std::vector<float>;

inline size_t NumFrames(float Seconds)
{
	return static_cast<size_t>(std::max(Seconds, 0.0f) * SAMPLE_RATE);
}

inline float Progress(const CSignal &Signal, size_t Frame)
{
	return static_cast<float>(Frame) / Signal.size();
}

inline float FromDecibels(float Decibels)
{
	return std::pow(10.0f, Decibels / 20);
}

inline float FromSemitones(float Semitones)
{
	return std::exp2(Semitones / 12);
}

// A frequency that glides, evenly to the ear, through points spread evenly over a layer's length.
class CGlide
{
public:
	void Add(float Hertz) { m_Octaves.push_back(std::log2(Hertz)); }
	bool IsSet() const { return !m_Octaves.empty(); }

	// Progress runs from 0 to 1.
	float At(float Progress) const
	{
		const float Position = Progress * (m_Octaves.size() - 1);
		const size_t From = static_cast<size_t>(Position);
		const size_t To = std::min(From + 1, m_Octaves.size() - 1);
		return std::exp2(std::lerp(m_Octaves[From], m_Octaves[To], Position - From));
	}

private:
	std::vector<float> m_Octaves;
};

// The standard library's distributions differ between implementations; this gives the same numbers everywhere.
class CRandom
{
public:
	CRandom(std::string_view Text, int Number)
	{
		for(unsigned char Character : Text)
			m_State = Next() + Character;
		m_State = Next() + Number;
	}

	float Fraction() { return (Next() >> 40) / static_cast<float>(1 << 24); }
	float Signed() { return 2 * Fraction() - 1; }

private:
	// SplitMix64.
	uint64_t Next()
	{
		uint64_t Bits = m_State += 0x9e3779b97f4a7c15;
		Bits = (Bits ^ Bits >> 30) * 0xbf58476d1ce4e5b9;
		Bits = (Bits ^ Bits >> 27) * 0x94d049bb133111eb;
		return Bits ^ Bits >> 31;
	}

	uint64_t m_State = 0;
};

// A two-pole state-variable filter, which stays stable however fast it is retuned.
class CFilter
{
public:
	static constexpr float FLAT_Q = 0.707f;

	struct COutput
	{
		float m_Low, m_Band, m_High;
	};

	CFilter() = default;
	explicit CFilter(float Hertz) { Tune(Hertz, FLAT_Q); }

	void Tune(float Hertz, float Q)
	{
		constexpr float HIGHEST = 0.45f * SAMPLE_RATE;
		m_Rate = std::tan(TAU / 2 * std::min(Hertz, HIGHEST) / SAMPLE_RATE);
		m_Loss = 1 / Q;
	}

	COutput Step(float Input)
	{
		const float High = (Input - (m_Loss + m_Rate) * m_Band - m_Low) / (1 + m_Rate * (m_Loss + m_Rate));
		const float Band = m_Band + m_Rate * High;
		const float Low = m_Low + m_Rate * Band;
		m_Band = Band + m_Rate * High;
		m_Low = Low + m_Rate * Band;
		return {Low, Band, High};
	}

private:
	float m_Rate = 0;
	float m_Loss = 0;
	float m_Band = 0;
	float m_Low = 0;
};

// Filters that glide are retuned once in so many frames.
constexpr size_t RETUNE_INTERVAL = 16;
