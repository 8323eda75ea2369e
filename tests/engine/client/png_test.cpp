/*
 * Tests the PNG decoder and encoder against files put together byte by byte. Header(), Chunk(),
 * Deflate() and Body() build a file from its raw rows, so a test can spoil one detail and keep the
 * rest valid. Decode() runs the decoder and copies the pixels into a string for comparison. The
 * encoder is tested by decoding what it wrote.
 */
#include "engine/client/png.h"

#include "base/mem.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>

using namespace std::string_literals;

namespace
{
constexpr char GREY = 0, RGB = 2, PALETTE = 3, RGBA = 6;

std::string BigEndian(uint32_t Value)
{
	return {char(Value >> 24), char(Value >> 16), char(Value >> 8), char(Value)};
}

std::string Chunk(const std::string &Type, const std::string &Data)
{
	// The checksum covers the type and the data, but not the length in front, which counts the
	// data alone.
	const std::string Body = Type + Data;
	return BigEndian(Data.size()) + Body +
		BigEndian(crc32(0, reinterpret_cast<const Bytef *>(Body.data()), Body.size()));
}

std::string Header(uint32_t Width, uint32_t Height, char ColorType = RGB, char Depth = 8, char Interlace = 0)
{
	// Behind depth and colour type come the compression and filter methods, for which PNG knows
	// only 0.
	return "\x89PNG\r\n\x1a\n" +
		Chunk("IHDR", BigEndian(Width) + BigEndian(Height) + std::string{Depth, ColorType, 0, 0, Interlace});
}

std::string Deflate(const std::string &Rows)
{
	// compress() takes the room available in Size and leaves the length used there, hence the cut
	// at the end.
	uLongf Size = compressBound(Rows.size());
	std::string Stream(Size, '\0');
	compress(
		reinterpret_cast<Bytef *>(Stream.data()), &Size, reinterpret_cast<const Bytef *>(Rows.data()), Rows.size());
	return Stream.substr(0, Size);
}

const std::string END = Chunk("IEND", "");

// Rows must hold a filter byte in front of each row, as the decoder finds them after inflating.
std::string Body(const std::string &Rows)
{
	return Chunk("IDAT", Deflate(Rows)) + END;
}

// 2 x 2 RGB pixels, not filtered.
const std::string ROWS = "\0abcdef\0ghijkl"s;

struct CDecoded
{
	EPngResult m_Result;
	CImageInfo m_Image;
	std::string m_Pixels;
};

CDecoded Decode(const std::string &File)
{
	const std::vector<unsigned char> Bytes(File.begin(), File.end());
	CImageInfo Image;
	const EPngResult Result = DecodePng(Bytes, &Image);
	// Frees the pixels when Decode() returns. The m_pData in the result is invalid by then, so
	// tests look at m_Pixels.
	const mem_ptr<unsigned char[]> pPixels(Image.m_pData);
	// This has to come to 0 for a refused file that leaves no pixels, or the copy would read from
	// nowhere.
	const int Size = Image.m_Width * Image.m_Height * CImageInfo::BytesPerPixel(Image.m_Format);
	return {Result, Image, {Image.m_pData, Image.m_pData + Size}};
}
} // namespace

TEST(Png, DecodesRgbAndRgba)
{
	const CDecoded Rgb = Decode(Header(2, 2) + Body(ROWS));
	EXPECT_EQ(Rgb.m_Image.m_Format, CImageInfo::FORMAT_RGB);
	EXPECT_EQ(Rgb.m_Pixels, "abcdefghijkl");

	// Width and height differ here, so mixing them up would show.
	const CDecoded Rgba = Decode(Header(1, 3, RGBA) + Body("\0abcd\0efgh\0ijkl"s));
	EXPECT_EQ(Rgba.m_Image.m_Format, CImageInfo::FORMAT_RGBA);
	EXPECT_EQ(Rgba.m_Image.m_Width, 1);
	EXPECT_EQ(Rgba.m_Image.m_Height, 3);
	EXPECT_EQ(Rgba.m_Pixels, "abcdefghijkl");
}

TEST(Png, UndoesEveryFilterAlsoInTheFirstRow)
{
	const std::string Deltas = "\x10\x10\x10\x02\x02\x02";
	// One line per filter type: none, left, above, average and Paeth. Neighbours outside the
	// picture count as 0. With the average, the first row gives 0x02 + 0x10 / 2 = 0x0a, and the
	// second ends in 0x02 + (0x18 + 0x0a) / 2 = 0x13.
	const std::string aExpected[] = {"\x10\x10\x10\x02\x02\x02\x10\x10\x10\x02\x02\x02",
		"\x10\x10\x10\x12\x12\x12\x10\x10\x10\x12\x12\x12", "\x10\x10\x10\x02\x02\x02\x20\x20\x20\x04\x04\x04",
		"\x10\x10\x10\x0a\x0a\x0a\x18\x18\x18\x13\x13\x13", "\x10\x10\x10\x12\x12\x12\x20\x20\x20\x22\x22\x22"};
	for(char Filter = 0; Filter < 5; Filter++)
		EXPECT_EQ(Decode(Header(2, 2) + Body(Filter + Deltas + Filter + Deltas)).m_Pixels, aExpected[+Filter])
			<< +Filter;
}

TEST(Png, AcceptsOtherChunksAnywhereAndPixelsInPieces)
{
	const std::string Text = Chunk("tEXt", "Comment\0hello"s);
	std::string File = Header(2, 2) + Text + Chunk("IDAT", "");
	// Each byte of the stream gets a chunk of its own, so the decoder has to carry its state from
	// one to the next.
	for(const char Byte : Deflate(ROWS))
		File += Chunk("IDAT", {Byte});
	EXPECT_EQ(Decode(File + Chunk("IDAT", "") + Text + END + "trailing bytes").m_Pixels, "abcdefghijkl");
}

TEST(Png, RefusesWhatItCannotDecodeWhole)
{
	std::string BadCrc = Header(2, 2) + Body(ROWS);
	// This is the last byte of the IDAT checksum, right before the closing chunk.
	BadCrc[BadCrc.size() - END.size() - 1] ^= 1;
	// The stream ends in zlib's own check value. Chunk() computes its checksum after the change,
	// so only the inner check can notice it.
	std::string BadCheckValue = Deflate(ROWS);
	BadCheckValue.back() ^= 1;
	// The rows fit the header wherever possible, so that only the named fault can be the reason: 6
	// x 2 grey pixels also take 2 * (1 + 6) = 14 bytes. For the overflow, 0x40000000 * 4 bytes is
	// 0 in 32 bits, which would leave just the four filter bytes given.
	const std::pair<const char *, std::string> aFiles[] = {
		{"grey", Header(6, 2, GREY) + Body(ROWS)},
		{"palette", Header(6, 2, PALETTE) + Body(ROWS)},
		{"16 bits", Header(1, 2, RGB, 16) + Body(ROWS)},
		{"interlaced", Header(2, 2, RGB, 8, 1) + Body(ROWS)},
		{"no width", Header(0, 2) + Body("\0\0"s)},
		{"no height", Header(2, 0) + Body("")},
		{"size that overflows", Header(0x40000000, 4, RGBA) + Body("\0\0\0\0"s)},
		{"too wide", Header(16385, 1) + Body(std::string(16385 * 3 + 1, '\0'))},
		{"no pixels", Header(2, 2) + END},
		{"one byte short", Header(2, 2) + Body(ROWS.substr(0, 13))},
		{"one byte over", Header(2, 2) + Body(ROWS + "x")},
		{"bytes behind the stream", Header(2, 2) + Chunk("IDAT", Deflate(ROWS) + "x") + END},
		{"not deflated", Header(2, 2) + Chunk("IDAT", ROWS) + END},
		{"unknown filter", Header(2, 2) + Body("\0abcdef\5ghijkl"s)},
		{"wrong checksum", BadCrc},
		{"wrong check value of the stream", Header(2, 2) + Chunk("IDAT", BadCheckValue) + END},
		{"chunk longer than the file", Header(2, 2) + "\xff\xff\xff\xffIDAT" + Body(ROWS)},
	};
	for(const auto &[pName, File] : aFiles)
		EXPECT_EQ(Decode(File).m_Result, EPngResult::INVALID_FORMAT) << pName;

	const std::string Whole = Header(2, 2) + Body(ROWS);
	EXPECT_EQ(Decode("GIF8" + Whole.substr(4)).m_Result, EPngResult::UNREADABLE);
	// Stops one byte short of the whole file. Either error will do, as the shortest pieces don't
	// even hold the signature.
	for(size_t Size = 0; Size < Whole.size(); Size++)
		EXPECT_NE(Decode(Whole.substr(0, Size)).m_Result, EPngResult::OK) << Size;
}

TEST(Png, EncodesWholeOrNotAtAll)
{
	constexpr int WIDTH = 33, HEIGHT = 20;
	std::mt19937 Random(1);
	int NumEncoded = 0;
	// From a plain picture to pure noise, which does not compress.
	for(int NumNoisy = 0; NumNoisy <= WIDTH * HEIGHT * 3; NumNoisy += 9)
	{
		std::string Pixels(WIDTH * HEIGHT * 3, 'x');
		// std::ref lets all pictures draw from one generator. A copy would start each of them with
		// the same noise.
		std::generate_n(Pixels.begin(), NumNoisy, std::ref(Random));
		array<unsigned char> File;
		// The encoder may refuse a picture, but what it does deliver must decode to the same
		// pixels.
		if(!EncodePng({WIDTH, HEIGHT, CImageInfo::FORMAT_RGB, reinterpret_cast<unsigned char *>(Pixels.data())}, &File))
			continue;
		NumEncoded++;
		const std::string Bytes(File.begin(), File.end());
		ASSERT_TRUE(Bytes.starts_with(Header(WIDTH, HEIGHT)));
		ASSERT_EQ(Decode(Bytes).m_Pixels, Pixels) << NumNoisy;
	}
	// 1980 bytes in steps of 9 make 221 pictures, so at most 20 may be refused.
	EXPECT_GT(NumEncoded, 200);
}
