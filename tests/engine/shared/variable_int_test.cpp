/*
 * Checks the packing of ints into one to five bytes, singly and in blocks. The first byte holds a
 * continuation bit, a sign bit and six value bits, and later bytes hold seven value bits each.
 */
#include "engine/shared/variable_int.h"

#include "support/hex.h"

#include <gtest/gtest.h>

#include <climits>

TEST(VariableInt, PacksAndUnpacksTheKnownBytes)
{
	// Negative numbers are stored as their complement with the sign bit set: -65 becomes 64, whose
	// low six bits are 0, giving c0 and then 01.
	const std::pair<int, const char *> aCases[] = {{0, "00"}, {1, "01"}, {-1, "40"}, {63, "3f"}, {64, "80 01"},
		{-64, "7f"}, {-65, "c0 01"}, {128, "80 02"}, {8191, "bf 7f"}, {8192, "80 80 01"}, {1048576, "80 80 80 01"},
		{134217727, "bf ff ff 7f"}, {134217728, "80 80 80 80 01"}, {INT_MAX, "bf ff ff ff 0f"},
		{INT_MIN, "ff ff ff ff 0f"}};
	for(const auto &[Value, pHex] : aCases)
	{
		unsigned char aBytes[CVariableInt::MAX_SIZE];
		const unsigned char *pEnd = CVariableInt::Pack(aBytes, Value);
		EXPECT_EQ(ToHex(aBytes, pEnd - aBytes), pHex);
		EXPECT_EQ(CVariableInt::PackedSize(Value), pEnd - aBytes) << Value;

		int Read = 0;
		// One byte short has to fail, whatever the length.
		EXPECT_EQ(CVariableInt::Unpack(aBytes, pEnd - 1, &Read), nullptr) << Value;
		EXPECT_EQ(CVariableInt::Unpack(aBytes, pEnd, &Read), pEnd);
		EXPECT_EQ(Read, Value);
	}
}

TEST(VariableInt, FifthByteNeverContinues)
{
	const unsigned char aBytes[] = {0x80, 0x80, 0x80, 0x80, 0xe1, 0x05};
	int aValues[2];
	ASSERT_EQ(CVariableInt::Decompress(aBytes, sizeof(aBytes), aValues, sizeof(aValues)), 8);
	// Of 0xe1 only the low bits count, here 1 shifted by 6 + 3 * 7 = 27. Its continuation bit is
	// ignored, so 05 starts the next number.
	EXPECT_EQ(aValues[0], 1 << 27);
	EXPECT_EQ(aValues[1], 5);
}

TEST(VariableInt, BlocksDropWhatIsCutShortAndRespectTheCapacity)
{
	const int aValues[] = {1, 64, -65};
	unsigned char aBytes[15];
	// Eleven bytes hold two whole ints; the rest is dropped.
	EXPECT_EQ(ToHex(aBytes, CVariableInt::Compress(aValues, 11, aBytes)), "01 80 01");
	ASSERT_EQ(ToHex(aBytes, CVariableInt::Compress(aValues, 12, aBytes)), "01 80 01 c0 01");

	int aTwo[2];
	// Four bytes end inside the third number, which is dropped. With the fifth it is complete but
	// has no room, and the whole call fails.
	EXPECT_EQ(CVariableInt::Decompress(aBytes, 4, aTwo, sizeof(aTwo)), 8);
	EXPECT_EQ(CVariableInt::Decompress(aBytes, 5, aTwo, sizeof(aTwo)), -1);
}
