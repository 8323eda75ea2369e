// Short texts inside records that can hold only integers: the names in a snapshot's client info, in a
// ghost and in a map's envelopes.
//
//   word:  | c0 + 128 | c1 + 128 | c2 + 128 | c3 + 128 |    most significant byte first
//
// The text is padded with zeros, which are stored as 0x80. The very last byte is no character: it is
// written as 0 and read as the terminator.
#pragma once

#include <cstdint>
#include <span>

// Keeps the first 4 * Words.size() - 1 bytes of the text.
void PackText(std::span<int32_t> Words, const char *pText);

// Always terminates Text, and cuts it short if it has less room than 4 * Words.size() bytes.
void UnpackText(std::span<char> Text, std::span<const int32_t> Words);
