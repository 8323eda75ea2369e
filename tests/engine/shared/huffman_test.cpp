/*
 * Tests the Huffman coder of the network code with known bytes, a checksum over the codes of all
 * 256 byte values, and buffers of just the right size. Run turns the negative size by which the
 * coder reports failure into an empty optional.
 */
#include "engine/shared/net_base.h"
#include "support/hex.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <numeric>
#include <optional>
#include <random>
#include <vector>

namespace
{
class Huffman : public testing::Test
{
protected:
	Huffman() { CNetBase::Init(); }

	// The buffers have exactly the stated sizes, so that the sanitizer sees any byte too many.
	static std::optional<std::string> Run(decltype(CNetBase::Compress) Coder, const std::string &Input, size_t Capacity)
	{
		const std::vector<char> Exact(Input.begin(), Input.end());
		std::vector<char> Output(Capacity);
		const int Size = Coder(Exact.data(), Exact.size(), Output.data(), Capacity);
		return Size < 0 ? std::nullopt : std::optional(std::string(Output.begin(), Output.begin() + Size));
	}
	static auto Compress(const std::string &Input, size_t Capacity = 4096)
	{
		return Run(CNetBase::Compress, Input, Capacity);
	}
	static auto Decompress(const std::string &Input, size_t Capacity = 4096)
	{
		return Run(CNetBase::Decompress, Input, Capacity);
	}
};
} // namespace

TEST_F(Huffman, CodesTheKnownBytes)
{
	// A zero byte is the single bit 1 and the end of the data takes 15 bits. A last byte is
	// written even when no bits are left for it: one zero byte makes 16 bits and yet three bytes,
	// 15 37 00.
	const std::pair<std::string, const char *> aCases[] = {{"", "8a 1b"}, {std::string(1, '\0'), "15 37 00"},
		{std::string(8, '\0'), "ff 8a 1b"}, {"abc", "1c 65 8b a9 a3 e2 06"}};
	for(const auto &[Plain, pHex] : aCases)
	{
		EXPECT_EQ(ToHex(Compress(Plain).value()), pHex);
		EXPECT_EQ(Decompress(FromHex(pHex)), Plain);
	}
}

// A changed weight or tie-break still round-trips, but no peer could read it.
TEST_F(Huffman, EveryByteHasTheCodeThatPeersUse)
{
	std::string AllBytes(256, '\0');
	std::iota(AllBytes.begin(), AllBytes.end(), 0);
	const std::string Coded = Compress(AllBytes).value();
	EXPECT_EQ(Coded.size(), 341u);
	EXPECT_EQ(crc32(0, reinterpret_cast<const Bytef *>(Coded.data()), Coded.size()), 0x3bbb6e11u);
	EXPECT_EQ(Decompress(Coded), AllBytes);
}

TEST_F(Huffman, NeedsExactlyItsResultOfRoomAndAllOfItsInput)
{
	std::mt19937 Random(1);
	for(std::string Plain = "x"; Plain.size() < 100; Plain += Random() % 2 ? '\0' : static_cast<char>(Random()))
	{
		const std::string Coded = Compress(Plain).value();
		EXPECT_EQ(Compress(Plain, Coded.size()), Coded);
		EXPECT_EQ(Compress(Plain, Coded.size() - 1), std::nullopt);
		EXPECT_EQ(Decompress(Coded, Plain.size()), Plain);
		EXPECT_EQ(Decompress(Coded, Plain.size() - 1), std::nullopt);
		// Two bytes are cut because the last may be mere padding, as in 15 37 00, and without it
		// the end code would still be whole.
		EXPECT_EQ(Decompress(Coded.substr(0, Coded.size() - 2)), std::nullopt);
	}
}
