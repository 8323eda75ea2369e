// A rectangle of cells, and the repeatable dice that scatter details over one.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

template<class T>
class CGrid
{
public:
	CGrid() = default;
	CGrid(int Width, int Height, T Value = {}) :
		m_Width(Width), m_Height(Height), m_Cells(static_cast<size_t>(Width) * Height, Value)
	{
	}

	int Width() const { return m_Width; }
	int Height() const { return m_Height; }
	const std::vector<T> &Cells() const { return m_Cells; }

	// The border repeats for ever, as it does in the game.
	const T &At(int x, int y) const { return m_Cells[Index(x, y)]; }
	void Set(int x, int y, T Value) { m_Cells[Index(x, y)] = Value; }

	// Calls Visit(x, y) row by row.
	template<class F>
	void ForEach(F Visit) const
	{
		for(int y = 0; y < m_Height; y++)
		{
			for(int x = 0; x < m_Width; x++)
				Visit(x, y);
		}
	}

	// A grid of the same size whose cells are Convert(x, y).
	template<class F>
	auto Map(F Convert) const
	{
		CGrid<decltype(Convert(0, 0))> Result(m_Width, m_Height);
		ForEach([&](int x, int y) { Result.Set(x, y, Convert(x, y)); });
		return Result;
	}

private:
	int Index(int x, int y) const { return std::clamp(y, 0, m_Height - 1) * m_Width + std::clamp(x, 0, m_Width - 1); }

	int m_Width = 0;
	int m_Height = 0;
	std::vector<T> m_Cells;
};

// Each decision has a die of its own, so that two decisions about one place are unrelated.
enum class EDie
{
	CHANCE,
	KIND,
	FLIP,
	SIZE,
	PHASE,
	CORE,
	DEEP,
};

// From 0 to Sides - 1. It depends on nothing but its arguments: an edit in one part of a layout leaves the rest as it
// was.
inline int Roll(EDie Die, int x, int y, int Sides)
{
	uint32_t Hash = static_cast<uint32_t>(x) * 0x9E3779B1u + static_cast<uint32_t>(y) * 0x85EBCA77u +
		static_cast<uint32_t>(Die) * 0xC2B2AE3Du;
	Hash = (Hash ^ (Hash >> 15)) * 0x2C1B3C6Du;
	Hash = (Hash ^ (Hash >> 12)) * 0x297A2D39u;
	return static_cast<int>((Hash >> 15) % Sides);
}
