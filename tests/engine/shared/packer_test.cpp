/*
 * Checks how message fields are packed into bytes and read back, above all at the edges of the
 * buffer. On both sides an error sticks: after a field that does not fit, later calls have no
 * effect or return nothing until a reset. Tests therefore follow each failure with a small field
 * that would otherwise succeed.
 */
#include "engine/shared/packer.h"

#include "engine/message.h"
#include "support/hex.h"

#include <gtest/gtest.h>

#include <climits>

static CPacker PackerWithFreeBytes(int Free)
{
	CPacker Packer;
	// The terminator takes the last byte, hence the - 1. An untouched packer is needed for a full
	// buffer, as even an empty string takes a byte.
	if(Free < CPacker::BUFFER_SIZE)
		Packer.AddString(std::string(CPacker::BUFFER_SIZE - Free - 1, 'x').c_str(), 0);
	EXPECT_FALSE(Packer.Error());
	return Packer;
}

TEST(Packer, WritesTheFieldsBehindTheMessageID)
{
	CMsgPacker Msg(19);
	Msg.AddInt(-65);
	Msg.AddString("abcdef", 3);
	Msg.AddString("de", 0);
	Msg.AddRaw("\x01\x00", 2);
	// 13 is the ID 19. For -65 the first byte holds the continuation bit, the sign and six bits of
	// ~(-65) = 64, which are zero; the second holds the remaining 1.
	EXPECT_EQ(ToHex(Msg.Data(), Msg.Size()), "13 c0 01 61 62 63 00 64 65 00 01 00");
	EXPECT_FALSE(Msg.Error());
}

TEST(Packer, EachFieldNeedsItsRoomAndAnErrorSticks)
{
	// An integer asks for six free bytes whatever its value, and raw data for one more than its
	// length.
	const std::pair<int, void (*)(CPacker &)> aFields[] = {
		{6, [](CPacker &Packer) { Packer.AddInt(INT_MIN); }},
		{6, [](CPacker &Packer) { Packer.AddInt(0); }},
		{1, [](CPacker &Packer) { Packer.AddString("", 0); }},
		{2048, [](CPacker &Packer) { Packer.AddString(std::string(2047, 'x').c_str(), 0); }},
		{4, [](CPacker &Packer) { Packer.AddRaw("abc", 3); }},
	};
	for(const auto &[Needed, pfnAdd] : aFields)
	{
		CPacker Enough = PackerWithFreeBytes(Needed);
		pfnAdd(Enough);
		EXPECT_FALSE(Enough.Error()) << Needed;

		CPacker Short = PackerWithFreeBytes(Needed - 1);
		pfnAdd(Short);
		Short.AddString("", 0);
		EXPECT_TRUE(Short.Error()) << Needed;
		// The failed field and the string after it leave the size unchanged.
		EXPECT_EQ(Short.Size(), CPacker::BUFFER_SIZE - Needed + 1);

		Short.Reset();
		pfnAdd(Short);
		EXPECT_FALSE(Short.Error());
	}
}

TEST(Unpacker, ReadsFieldsAndAStringAtTheVeryEndIsEmpty)
{
	std::string Bytes = FromHex("c0 01 68 69 00 07 08");
	CUnpacker Unpacker;
	Unpacker.Reset(Bytes.data(), Bytes.size());
	EXPECT_EQ(Unpacker.GetInt(), -65);
	EXPECT_STREQ(Unpacker.GetString(), "hi");
	EXPECT_EQ(ToHex(Unpacker.GetRaw(2), 2), "07 08");
	EXPECT_TRUE(Unpacker.AtEnd());
	EXPECT_STREQ(Unpacker.GetString(), "");
	EXPECT_FALSE(Unpacker.Error());
	EXPECT_EQ(Unpacker.GetInt(), 0);
	EXPECT_TRUE(Unpacker.Error());
}

TEST(Unpacker, AFieldThatRunsPastTheEndSetsAnErrorThatSticks)
{
	void (*const apfnReads[])(CUnpacker &) = {
		[](CUnpacker &Unpacker) { EXPECT_EQ(Unpacker.GetInt(), 0); },
		[](CUnpacker &Unpacker) { EXPECT_STREQ(Unpacker.GetString(), ""); },
		[](CUnpacker &Unpacker) { EXPECT_EQ(Unpacker.GetRaw(3), nullptr); },
		[](CUnpacker &Unpacker) { EXPECT_EQ(Unpacker.GetRaw(INT_MAX), nullptr); },
		[](CUnpacker &Unpacker) { EXPECT_EQ(Unpacker.GetRaw(-1), nullptr); },
	};
	for(const auto pfnRead : apfnReads)
	{
		// Both bytes have the continuation bit set and neither is zero, so an integer and a string
		// alike run off the end.
		unsigned char aBytes[] = {0x81, 0x81};
		CUnpacker Unpacker;
		Unpacker.Reset(aBytes, sizeof(aBytes));
		pfnRead(Unpacker);
		EXPECT_TRUE(Unpacker.Error());
		EXPECT_EQ(Unpacker.GetRaw(1), nullptr);
	}
}

TEST(Unpacker, CleansStringsAsAsked)
{
	// SANITIZE spares tab and newline, SANITIZE_CC does not. With both set, the milder one
	// decides.
	const std::pair<int, const char *> aCases[] = {
		{0, "\x02\ta\n"},
		{CUnpacker::SANITIZE, " \ta\n"},
		{CUnpacker::SANITIZE_CC, "  a "},
		{CUnpacker::SANITIZE | CUnpacker::SANITIZE_CC, " \ta\n"},
		{CUnpacker::SANITIZE_CC | CUnpacker::SKIP_START_WHITESPACES, "a "},
	};
	for(const auto &[Flags, pExpected] : aCases)
	{
		char aText[] = "\x02\ta\n";
		CUnpacker Unpacker;
		Unpacker.Reset(aText, sizeof(aText));
		EXPECT_STREQ(Unpacker.GetString(Flags), pExpected) << Flags;
	}
}
