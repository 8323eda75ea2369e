// The program's files hold little-endian integers, which it reads and writes as they lie in memory, and a few
// big-endian ones, which have this type.
#pragma once

#include <bit>
#include <cstdint>

static_assert(std::endian::native == std::endian::little);

struct CBigEndian32
{
	unsigned char m_aBytes[4] = {};

	constexpr uint32_t Get() const
	{
		uint32_t Value = 0;
		for(const unsigned char Byte : m_aBytes)
			Value = (Value << 8) | Byte;
		return Value;
	}

	constexpr void Set(uint32_t Value)
	{
		for(unsigned char &Byte : m_aBytes)
		{
			Value = std::rotl(Value, 8);
			Byte = static_cast<unsigned char>(Value);
		}
	}
};
static_assert(sizeof(CBigEndian32) == 4 && alignof(CBigEndian32) == 1);
