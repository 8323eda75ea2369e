/*
 * Writes small files and compares the lines read back from them, covering the kinds of line end,
 * the places where a read buffer may run out, and lines too long for it.
 */
#include "engine/shared/line_reader.h"

#include "support/sandbox.h"

#include <gtest/gtest.h>

using CLines = std::vector<std::string>;

static CLines ReadLines(const std::string &Contents)
{
	WriteFile("lines", Contents);
	const io_ptr pFile(io_open("lines", IO_READ));
	CLineReader Reader;
	Reader.Init(pFile.get());
	CLines Lines;
	while(const char *pLine = Reader.Get())
		Lines.push_back(pLine);
	// Asking again at the end must keep giving null.
	EXPECT_EQ(Reader.Get(), nullptr);
	return Lines;
}

TEST(LineReader, KnowsEveryLineEnd)
{
	EXPECT_EQ(ReadLines(""), CLines());
	EXPECT_EQ(ReadLines("a\nb\r\nc\r"), (CLines{"a", "b", "c"}));
	// The pair "\r\n" in the middle counts as one end, hence three empty lines, not four.
	EXPECT_EQ(ReadLines("\n\r\r\n\xff"), (CLines{"", "", "", "\xff"}));
}

TEST(LineReader, BufferBoundariesDoNotShow)
{
	for(size_t Length = 4092; Length <= 4095; Length++)
		for(const char *pEnd : {"\n", "\r", "\r\n"})
		{
			const std::string Line(Length, 'x');
			EXPECT_EQ(ReadLines(Line + pEnd + Line + pEnd + "z"), (CLines{Line, Line, "z"}));
		}
}

TEST(LineReader, DeliversAnOverlongLineInPieces)
{
	EXPECT_EQ(ReadLines(std::string(5000, 'x') + "\n"), (CLines{std::string(4095, 'x'), std::string(905, 'x')}));
}
