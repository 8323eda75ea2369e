// A signed 32-bit integer in one to five bytes. Every message field, snapshot delta, demo chunk and ghost chunk is a
// run of these, so the small values that dominate them cost one byte each.
//
//   first byte           second to fourth     fifth byte
//   C S m m m m m m      C m m m m m m m      . . . m m m m m
//
// C: another byte follows. S: the value is negative. m: the magnitude, least significant bits first. The magnitude
// of a negative value is its complement, so that -64..63 fit one byte and the most negative value is no special case.
#pragma once

#include <bit>
#include <cstdint>

class CVariableInt
{
public:
	static constexpr int MAX_SIZE = 5;

	// pDst has room for MAX_SIZE bytes. Returns the position behind the integer.
	static unsigned char *Pack(unsigned char *pDst, int Value);

	// Returns the position behind the integer. The first form trusts that it is all there; the second returns null,
	// and leaves *pValue alone, when it would run past pEnd.
	static const unsigned char *Unpack(const unsigned char *pSrc, int *pValue);
	static const unsigned char *Unpack(const unsigned char *pSrc, const unsigned char *pEnd, int *pValue);

	static constexpr int PackedSize(int Value) { return std::bit_width(Magnitude(Value)) / GROUP_BITS + 1; }

	// Packs the Size / 4 integers at pSrc; pDst has room for MAX_SIZE bytes for each. Returns the bytes written.
	static int Compress(const void *pSrc, int Size, void *pDst);

	// Unpacks integers to the end of the input, dropping a last one that is cut short. Returns the bytes written, or
	// -1 when they would exceed DstSize.
	static int Decompress(const void *pSrc, int Size, void *pDst, int DstSize);

private:
	static constexpr int FIRST_GROUP_BITS = 6;
	static constexpr int GROUP_BITS = 7;
	static constexpr unsigned FIRST_GROUP_MASK = (1 << FIRST_GROUP_BITS) - 1;
	static constexpr unsigned GROUP_MASK = (1 << GROUP_BITS) - 1;
	static constexpr unsigned SIGN_BIT = 0x40;
	static constexpr unsigned CONTINUE_BIT = 0x80;

	static constexpr uint32_t Magnitude(int Value) { return static_cast<uint32_t>(Value < 0 ? ~Value : Value); }
};
