/*
 * Shifts text into words and back; both directions need at least one word, and unpacking also
 * needs room for the terminator.
 */
#include "game/packed_text.h"

#include <algorithm>

static constexpr size_t CHARS_PER_WORD = 4;
static constexpr int CHAR_BIAS = 128;

void PackText(std::span<int32_t> Words, const char *pText)
{
	for(int32_t &Word : Words)
	{
		uint32_t Bits = 0;
		for(size_t i = 0; i < CHARS_PER_WORD; i++)
		{
			// Stays on the terminator once there, which yields the padding.
			const char Char = *pText ? *pText++ : '\0';
			Bits = Bits << 8 | static_cast<uint8_t>(Char + CHAR_BIAS);
		}
		Word = static_cast<int32_t>(Bits);
	}
	Words.back() &= ~0xff;
}

void UnpackText(std::span<char> Text, std::span<const int32_t> Words)
{
	const size_t Length = std::min(Text.size(), Words.size() * CHARS_PER_WORD) - 1;
	for(size_t i = 0; i < Length; i++)
	{
		// Character 0 gets a shift of 24, character 3 a shift of 0.
		const size_t Shift = 8 * (CHARS_PER_WORD - 1 - i % CHARS_PER_WORD);
		Text[i] = static_cast<char>((Words[i / CHARS_PER_WORD] >> Shift & 0xff) - CHAR_BIAS);
	}
	Text[Length] = '\0';
}
