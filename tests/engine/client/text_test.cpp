/*
 * Tests text layout on its own with a sink that records characters, then the whole text renderer
 * by reading back what it drew in a real window. In the layout tests the cursor goes into
 * CTextLayout, which calls back Advance and Place, and the returned cursor is kept for the next
 * call. The renderer tests load one font in SetUp, draw over a blue page and judge boxes of
 * coloured pixels or measured widths. How many atlases were made is counted from the log.
 */
#include "engine/text_render.h"

#include "base/utf8.h"
#include "engine/client/text_layout.h"
#include "engine/client/window_fixture.h"
#include "support/devices/fake_graphics.h"
#include "support/fake_clock.h"
#include "support/sandbox.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

namespace
{
// Every character is a square of 10 units, typed onto a page of rows. A '#' has no glyph.
class CTypewriter : public IGlyphSink
{
public:
	std::string Type(const char *pText, int Length = -1)
	{
		m_Cursor = CTextLayout(m_Cursor, {1, 1}, this).Run(pText, Length);
		return m_Page;
	}

	CTextCursor m_Cursor = {.m_FontSize = 10};

private:
	std::optional<float> Advance(int Chr, int) override
	{
		// Place is not told the character, so it is remembered here. This relies on the layout
		// asking for an advance just before it places that character. Broken UTF-8 arrives as a
		// negative value and shows as '?'.
		m_Chr = Chr < 0 ? '?' : Chr;
		return Chr == '#' ? std::nullopt : std::optional(1.0f);
	}

	void Place(float, float y) override
	{
		// Adds one bar per 10 units gone down since the last placed character, so an empty row
		// shows as two bars in a row.
		for(; m_Row * 10 < y; m_Row++)
			m_Page += '|';
		char aBytes[UTF8_MAX_BYTES];
		m_Page.append(aBytes, str_utf8_encode(aBytes, m_Chr));
	}

	int m_Chr = 0;
	int m_Row = 0;
	std::string m_Page;
};

std::string CharacterRange(int First, int Count)
{
	std::string Text;
	char aBytes[UTF8_MAX_BYTES];
	for(int Chr = First; Chr < First + Count; Chr++)
		Text.append(aBytes, str_utf8_encode(aBytes, Chr));
	return Text;
}

class TextRender : public CWindowTest
{
protected:
	static constexpr const char *FONT = DATA_DIR "/fonts/DejaVuSans.ttf";

	void SetUp() override
	{
		CWindowTest::SetUp();
		Kernel()->RegisterInterface<IEngineTextRender>(m_pText.get());
		ASSERT_EQ(m_pText->Init(), 0);
		m_pFont = m_pText->LoadFont(FONT);
		ASSERT_TRUE(m_pFont);
		m_pText->SetDefaultFont(m_pFont);
	}

	std::vector<CRgb> Draw(const std::string &Text, float Size)
	{
		m_pGraphics->Clear(0, 0, 1);
		m_pText->Text(nullptr, 20, 10, Size, Text.c_str(), 280);
		return Pixels();
	}

	// The box around the pixels that have nearly this colour.
	static CBox BoxOf(const std::vector<CRgb> &Pixels, CRgb Color)
	{
		// Starts inside out, so that the first match sets all four edges. The far edges are
		// exclusive: a single pixel at x = 5 gives 5 to 6, a width of 1.
		CBox Box = {vec2(WIDTH, HEIGHT), vec2(0, 0)};
		for(int i = 0; i < WIDTH * HEIGHT; i++)
		{
			// With full red and no blue, a green above 155 counts as yellow and one below 100 as
			// red. Blended edge pixels in between belong to neither box.
			if(!std::ranges::equal(Pixels[i], Color, [](int A, int B) { return std::abs(A - B) < 100; }))
				continue;
			const float x = i % WIDTH, y = i / WIDTH;
			Box = {{std::min(Box.m_Min.x, x), std::min(Box.m_Min.y, y)},
				{std::max(Box.m_Max.x, x + 1), std::max(Box.m_Max.y, y + 1)}};
		}
		return Box;
	}

	float Width(const char *pText, float Size) { return m_pText->TextWidth(nullptr, Size, pText, -1); }
	int NumAtlases() { return Log().Count("pFont memory usage"); }

	// Being a member of the derived class, the renderer is destroyed before ~CWindowTest shuts the
	// graphics down.
	std::unique_ptr<IEngineTextRender> m_pText = CreateEngineTextRender();
	CFont *m_pFont = nullptr;
};
} // namespace

TEST(TextLayout, Wraps)
{
	// Eight characters fill a width of 80 exactly, so "one two " stays on its row; at 70 the space
	// itself moves down. A word too long for any row is split where it stands if four of its
	// characters still fit, as after "a " at 60, but starts a new row if only three do, as after
	// "ab ". At a width of 4 each character gets its own row. A '#' takes up no width, and the two
	// bytes of a cut-off sequence give one '?'.
	const struct
	{
		const char *m_pText;
		float m_LineWidth;
		const char *m_pPage;
	} aCases[] = {
		{"one two three", -1, "one two three"},
		{"one two three", 80, "one two |three"},
		{"one two three", 70, "one two| three"},
		{"one\n\ntwo\tthree", 80, "one||two\t|three"},
		{"abcdefghijklmno", 100, "abcdefghij|klmno"},
		{"a bcdefghijk", 60, "a bcde|fghijk"},
		{"ab cdefghijk", 60, "ab |cdefgh|ijk"},
		{"äöü€äöüß", 50, "äöü€ä|öüß"},
		{"abcdefg", 30, "abc|def|g"},
		{"a€ c", 4, "a|€| |c"},
		{"a#b##cdef", 40, "abcd|ef"},
		{"a\x80 b\xe2\x82", 30, "a? |b?"},
	};
	for(const auto &[pText, LineWidth, pPage] : aCases)
	{
		CTypewriter Writer;
		Writer.m_Cursor.m_LineWidth = LineWidth;
		EXPECT_EQ(Writer.Type(pText), pPage);
		EXPECT_EQ(Writer.m_Cursor.m_LineCount, 1 + std::ranges::count(std::string(pPage), '|')) << pPage;
	}
}

TEST(TextLayout, WrapsAWordThatSnappingPushesOverTheEdge)
{
	CTypewriter Writer;
	Writer.m_Cursor = {.m_StartX = -0.5f, .m_LineWidth = 40, .m_X = -0.5f, .m_FontSize = 10};
	EXPECT_EQ(Writer.Type("abcd"), "abcd");
}

TEST(TextLayout, StopsAtTheLengthTheLastLineOrTheLinesEnd)
{
	EXPECT_EQ(CTypewriter().Type("abcdef", 3), "abc");
	// A zero byte ends the text even when the given length reaches past it.
	EXPECT_EQ(CTypewriter().Type("ab\0cdef", 6), "ab");

	// The first text would leave its only line by a newline, the second by wrapping, since "ab cd"
	// needs 50 of 40 units.
	for(const auto &[pText, LineWidth] : {std::pair("ab \ncd\nef", -1.0f), {"ab cd ef", 40.0f}})
	{
		CTypewriter OneLine;
		OneLine.m_Cursor.m_MaxLines = 1;
		OneLine.m_Cursor.m_LineWidth = LineWidth;
		EXPECT_EQ(OneLine.Type(pText), "ab ");
	}

	CTypewriter Cut;
	Cut.m_Cursor.m_Flags = TEXTFLAG_STOP_AT_END;
	Cut.m_Cursor.m_LineWidth = 45;
	// With this flag the text is cut inside the word instead of wrapped: 'c' ends at 40, and 'd'
	// would end at 50, past 45.
	EXPECT_EQ(Cut.Type("ab cdef"), "ab c");
	EXPECT_EQ(Cut.m_Cursor.m_CharCount, 4);
	EXPECT_EQ(Cut.m_Cursor.m_X, 40);
}

TEST(TextLayout, TheCursorGoesOnButMovesDownOnlyByWrapping)
{
	CTypewriter Writer;
	Writer.m_Cursor.m_LineWidth = 80;
	Writer.Type("name: ");
	EXPECT_EQ(Writer.Type("hello"), "name: |hello");
	EXPECT_EQ(vec2(Writer.m_Cursor.m_X, Writer.m_Cursor.m_Y), vec2(50, 10));
	// The newline returns X to the start and counts as a line, but the Y handed back stays at 10,
	// where wrapping had put it.
	Writer.Type("\nab");
	EXPECT_EQ(vec2(Writer.m_Cursor.m_X, Writer.m_Cursor.m_Y), vec2(20, 10));
	EXPECT_EQ(Writer.m_Cursor.m_LineCount, 3);
}

TEST_F(TextRender, DrawsTheGlyphOverItsOutline)
{
	m_pText->TextColor(1, 1, 0, 1);
	m_pText->TextOutlineColor(1, 0, 0, 1);
	for(const auto &[Size, Thickness] : {std::pair(17, 1), {18, 2}, {36, 2}, {64, 4}})
	{
		SCOPED_TRACE(Size);
		const std::vector<CRgb> Shown = Draw("L", Size);
		const CBox Glyph = BoxOf(Shown, YELLOW);
		const CBox Outline = BoxOf(Shown, RED);
		// An L stands on the base line, one font size and one margin below the pen, with its stem at the left.
		EXPECT_EQ(Glyph.m_Max.y, 10 + Size + Thickness + 1);
		EXPECT_NEAR(Glyph.Size().y, Size * 0.73f, 1);
		EXPECT_NEAR(Glyph.m_Min.x, 20 + Size * 0.1f + Thickness, 1);
		// The upper right corner of an L's box is empty, which a mirrored or flipped glyph would
		// fail.
		EXPECT_EQ(Pixel(Glyph.m_Max.x - 1, Glyph.m_Min.y), BLUE);
		EXPECT_EQ(Outline.Size().y, Glyph.Size().y + 2 * Thickness);
		EXPECT_EQ(Outline.m_Max.y, Glyph.m_Max.y + Thickness);
	}

	// The outline's own alpha is still 1 here, so the text's alpha has to hide the outline too.
	m_pText->TextColor(1, 1, 0, 0);
	EXPECT_THAT(Draw("L", 20), testing::Each(BLUE));
}

TEST_F(TextRender, ScalesTheNextLargerCachedSize)
{
	const float Width36 = Width("Hill", 36);
	const float Width64 = Width("Hill", 64);
	// Sizes are cut to whole pixels, so 25.9 is measured as 25, scaled down from the glyphs of 36.
	// Above 64 the glyphs of 64 are scaled up.
	EXPECT_NEAR(Width("Hill", 25.9f), Width36 * 25 / 36, 0.01f);
	EXPECT_NEAR(Width("Hill", 100), Width64 * 100 / 64, 0.01f);
	EXPECT_NEAR(BoxOf(Draw("L", 100), WHITE).Size().y, 73, 2);

	// Each unit now covers four pixels, so size 9 uses the glyphs of 36 and the width comes back
	// in units, a quarter as large.
	m_pGraphics->MapScreen(0, 0, WIDTH / 4.0f, HEIGHT / 4.0f);
	EXPECT_NEAR(Width("Hill", 9), Width36 / 4, 0.01f);
	EXPECT_EQ(NumAtlases(), 2);
	// Two textures of 8 x 8 cells, of 128 x 64 and 128 x 128 pixels.
	EXPECT_TRUE(Log().Has("[]: pFont memory usage: 3145728"));
}

TEST_F(TextRender, KernsAndCountsLines)
{
	// Returning to 36 after 20 shows that kerning follows the size in use and not the one used
	// last.
	for(const float Size : {36.0f, 20.0f, 36.0f})
		EXPECT_LT(Width("AV", Size), Width("A", Size) + Width("V", Size));
	EXPECT_EQ(Width("HH", 36), 2 * Width("H", 36));
	EXPECT_EQ(m_pText->TextLineCount(nullptr, 12, "a\nb\nc", -1), 3);
	EXPECT_EQ(m_pText->TextLineCount(nullptr, 12, "aaaa bbbb", Width("aaaa bbb", 12)), 2);
}

TEST_F(TextRender, TheCacheGrowsInMidTextOrReusesStaleCells)
{
	CFakeClock Clock;
	const std::string Text = CharacterRange('!', 94);
	const std::vector<CRgb> First = Draw(Text, 12);
	// The atlas starts with 64 cells and 94 characters overflow it once. The replacement logs a
	// second line, and drawing again must match the page during which it grew.
	EXPECT_EQ(NumAtlases(), 2);
	EXPECT_TRUE(Draw(Text, 12) == First);

	for(const std::string &Other : {CharacterRange(0x400, 128), Text})
	{
		// The second that passes makes the previous text's cells stale, so they are reused and no
		// third atlas is made.
		Clock.AdvanceSeconds(1);
		Draw(Other, 12);
	}
	EXPECT_TRUE(Pixels() == First);
	EXPECT_EQ(NumAtlases(), 2);
}

TEST_F(TextRender, TheCacheStopsGrowingAt4096Cells)
{
	CFakeClock Clock;
	const std::vector<CRgb> Expected = Draw("Hello", 8);
	Draw(CharacterRange(0x100, 5000), 8);
	// Doubling from 64 cells reaches 4096 at the seventh atlas, and 5000 characters still do not
	// fit.
	EXPECT_EQ(NumAtlases(), 7);
	Clock.AdvanceMilliseconds(1);
	EXPECT_TRUE(Draw("Hello", 8) == Expected);
}

TEST_F(TextRender, MeasuringInsideABatchKeepsItsTexture)
{
	m_pGraphics->TextureSet(CGraphicsBase::NULL_TEXTURE);
	m_pGraphics->QuadsBegin();
	m_pGraphics->DrawQuadTL(0, 0, 40, 40);
	// None of these glyphs is cached yet, so measuring has to load them while the quad's batch is
	// open.
	Width("new glyphs", 12);
	m_pGraphics->QuadsEnd();
	EXPECT_EQ(Pixel(10, 10), RED);
}

// A size of no whole pixel draws nothing, and a size beyond every limit is still laid out, at the largest size there
// is. Text placed far off the screen, or nowhere, shows nothing, and a mapping without pixels gives nothing to
// measure or draw in.
TEST_F(TextRender, SurvivesAbsurdSizesAndMappings)
{
	const auto Shows = [](const std::vector<CRgb> &Pixels) {
		return std::ranges::count(Pixels, BLUE) < WIDTH * HEIGHT;
	};
	for(const float Value : {0.0f, -5.0f, 1e30f, INFINITY, NAN})
	{
		SCOPED_TRACE(Value);
		m_pGraphics->MapScreen(0, 0, WIDTH, HEIGHT);
		m_pGraphics->Clear(0, 0, 1);
		m_pText->Text(nullptr, 0, 0, Value, "AV text", 50);
		const float Measured = Width("AV text", Value);
		// NaN fails this comparison and so is expected to behave like a size of no whole pixel.
		if(Value > 100)
		{
			EXPECT_TRUE(std::isfinite(Measured) && Measured != 0) << Measured;
		}
		else
		{
			EXPECT_EQ(Measured, 0);
			EXPECT_FALSE(Shows(Pixels()));
		}

		m_pGraphics->Clear(0, 0, 1);
		m_pText->Text(nullptr, Value, Value, 12, "AV text", 20);
		// Only 0 and -5 leave part of the text on the screen; NaN compares false here as well.
		EXPECT_EQ(Shows(Pixels()), std::abs(Value) < 10);

		m_pGraphics->MapScreen(0, 0, Value, Value);
		EXPECT_EQ(Width("AV text", 12), 0);
		m_pGraphics->Clear(0, 0, 1);
		m_pText->Text(nullptr, 0, 0, 12, "AV text", 50);
		EXPECT_FALSE(Shows(Pixels()));
	}
}

TEST_F(TextRender, WithoutAFontNothingIsDrawn)
{
	EXPECT_FALSE(m_pText->LoadFont("none.ttf"));
	// Linux lists mapped files here, so the name disappearing shows that the font file was let go.
	const auto FontIsOpen = [] { return ReadFile("/proc/self/maps").find("DejaVuSans.ttf") != std::string::npos; };
	EXPECT_TRUE(FontIsOpen());
	m_pText->DestroyFont(m_pFont);
	EXPECT_FALSE(FontIsOpen());
	EXPECT_EQ(Width("text", 12), 0);
	EXPECT_THAT(Draw("text", 12), testing::Each(BLUE));
}
