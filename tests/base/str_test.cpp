/*
 * Checks the text helpers on plain bytes and on UTF-8. Buffers are kept small so that cutting and
 * termination show, and many cases hold bytes above 0x7f, where the signedness of char decides the
 * result. Tables pair each input with its outcome, including malformed and cut-off sequences.
 */
#include "base/str.h"
#include "base/utf8.h"

#include <climits>
#include <gtest/gtest.h>

TEST(Str, CopyAppendAndFormatCutAndTerminate)
{
	char aBuffer[5] = {'x', 'x', 'x', 'x', 'x'};
	str_copy(aBuffer, "a");
	// Compares all five bytes, since the rest of the buffer is filled with zeros and not just
	// terminated.
	EXPECT_EQ(std::string(aBuffer, 5), std::string("a\0\0\0\0", 5));
	str_copy(aBuffer, "abcdef", 4);
	EXPECT_STREQ(aBuffer, "abc");
	str_append(aBuffer, "de");
	EXPECT_STREQ(aBuffer, "abcd");
	str_append(aBuffer, "f");
	EXPECT_STREQ(aBuffer, "abcd");
	// Returns the length the whole text would have had, 6, though only three digits and the
	// terminator fit.
	EXPECT_EQ(str_format(aBuffer, 4, "%d", 123456), 6);
	EXPECT_STREQ(aBuffer, "123");
}

TEST(Str, HexStopsWellInsideItsBuffer)
{
	char aBuffer[24];
	str_hex(aBuffer, sizeof(aBuffer), "\x01\xab\xff", 3);
	// Three bytes would need just 3 * 3 + 1 = 10 characters, yet only two are written into 24. A
	// caller has to leave far more room than the text takes.
	EXPECT_STREQ(aBuffer, "01 AB ");
}

TEST(Str, FileNamesSortNaturally)
{
	// A run of digits with more digits counts as larger, hence "a2" before "a10" but also "a1"
	// before "a01". Other bytes compare as signed, which puts \xc3 before "e".
	const std::pair<const char *, const char *> aAscending[] = {{"a2", "a10"}, {"a9b", "a10"}, {"abc", "abd"},
		{"a1", "a01"}, {"a", "a1"}, {"x006", "x007"}, {"a1b", "a1c"}, {"a19", "a21"}, {"\xc3\xa9", "e"}};
	for(const auto &[pFirst, pSecond] : aAscending)
	{
		EXPECT_LT(str_comp_filenames(pFirst, pSecond), 0) << pFirst;
		EXPECT_GT(str_comp_filenames(pSecond, pFirst), 0) << pFirst;
	}
	EXPECT_EQ(str_comp_filenames("a1", "a1"), 0);
}

TEST(Str, SearchingAndScanning)
{
	EXPECT_STREQ(str_find_nocase("myFastCap", "fastc"), "FastCap");
	EXPECT_EQ(str_find("myFastCap", "fastc"), nullptr);
	EXPECT_STREQ(str_find("a", ""), "a");
	// An empty text yields nothing, even for an empty search that succeeds in "a".
	EXPECT_EQ(str_find("", ""), nullptr);
	EXPECT_EQ(str_find_nocase("", ""), nullptr);
	// A carriage return does not end a word here, although str_skip_whitespaces passes over it.
	EXPECT_STREQ(str_skip_to_whitespace("ab\rcd ef"), " ef");
	EXPECT_STREQ(str_skip_whitespaces(" \t\r\nx"), "x");
	EXPECT_FALSE(str_ends_with("ng", ".png"));
	EXPECT_EQ(str_toint("-12x"), -12);
	EXPECT_EQ(str_toint("99999999999999999999"), INT_MAX);
}

TEST(Str, TheThreeSanitisersDiffer)
{
	const auto Sanitised = [](void (*pfnSanitise)(char *)) {
		char aText[] = "\x01\t\n\r\x8a\xc1";
		pfnSanitise(aText);
		return std::string(aText);
	};
	// The top bit is cleared before control characters are replaced: \x8a becomes a newline and
	// then a space, \xc1 becomes 'A'.
	EXPECT_EQ(Sanitised(str_sanitize_strong), "     A");
	EXPECT_EQ(Sanitised(str_sanitize_cc), "    \x8a\xc1");
	EXPECT_EQ(Sanitised(str_sanitize), " \t\n\r\x8a\xc1");
}

TEST(Str, HashTakesBytesAsSigned)
{
	EXPECT_EQ(str_quickhash("a"), 5381u * 33 + 97);
	// The byte is added as -1, not 255, so hashes of text beyond ASCII depend on this.
	EXPECT_EQ(str_quickhash("\xff"), 5381u * 33 - 1);
}

TEST(Utf8, DecodingAndCheckingAgreeWithTheForms)
{
	const struct
	{
		const char *m_pText;
		int m_CodePoint;
		// Even the empty text advances by one, past its terminator, so a loop has to stop at code
		// point 0. Cut-off sequences stop at the terminator.
		int m_Advance;
		// Judges only the form of the bytes. \xc0\x80 passes though decoding rejects it as
		// overlong; \xc3) fails, though decoding takes the low six bits of ')' and gets 0xc0 +
		// 0x29 = 0xe9.
		bool m_WellFormed;
	} aCases[] = {{"", 0, 1, true}, {"\xc3\xa9", 0xe9, 2, true}, {"\xe2\x82\xac", 0x20ac, 3, true},
		{"\xf0\x9f\x98\x80", 0x1f600, 4, true}, {"\xc3", -1, 1, false}, {"\xe2\x82", -1, 2, false},
		{"\x80", -1, 1, false}, {"\xf8x", -1, 1, false}, {"\xc0\x80", -1, 2, true}, {"\xc3)", 0xe9, 2, false}};
	for(const auto &Case : aCases)
	{
		SCOPED_TRACE(testing::PrintToString(std::string(Case.m_pText)));
		const char *pCursor = Case.m_pText;
		EXPECT_EQ(str_utf8_decode(&pCursor), Case.m_CodePoint);
		EXPECT_EQ(pCursor - Case.m_pText, Case.m_Advance);
		EXPECT_EQ(str_utf8_check(Case.m_pText), Case.m_WellFormed);
	}
}

TEST(Utf8, EncodingChangesLengthAtTheBoundaries)
{
	const std::pair<int, std::string> aCases[] = {{0x7f, "\x7f"}, {0x80, "\xc2\x80"}, {0x7ff, "\xdf\xbf"},
		{0x20ac, "\xe2\x82\xac"}, {0x10000, "\xf0\x90\x80\x80"}, {0x110000, ""}, {-1, ""}};
	for(const auto &[CodePoint, Bytes] : aCases)
	{
		char aBuffer[UTF8_MAX_BYTES];
		// The encoder's result is the number of bytes, 0 for an invalid code point, and it sets
		// the length of the string.
		EXPECT_EQ(std::string(aBuffer, str_utf8_encode(aBuffer, CodePoint)), Bytes);
	}
}

TEST(Utf8, SteppingStaysInsideTheText)
{
	const char *pText = "a\xe2\x82\xac";
	// Offset 3 is the last byte of the three-byte character, so the step goes back to its first
	// byte at 1.
	EXPECT_EQ(str_utf8_rewind(pText, 3), 1);
	EXPECT_EQ(str_utf8_rewind(pText, 0), 0);
	EXPECT_EQ(str_utf8_forward(pText, 1), 4);
	EXPECT_EQ(str_utf8_forward(pText, 4), 4);
	// The first byte promises four bytes, but the step ends at the terminator after two.
	EXPECT_EQ(str_utf8_forward("\xf0\x9f", 0), 2);
}
