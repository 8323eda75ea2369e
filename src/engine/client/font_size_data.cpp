/*
 * Packs rendered glyphs into a grid of equal cells in two alpha textures. Find looks a character
 * up and refreshes its time; after a miss, Add chooses a cell, uploads the glyph and its outline,
 * and fills in the record. The index of a record in m_Chars is also its cell number, so records
 * and textures must be reset together. Construction, destruction and uploads need a current OpenGL
 * context.
 */
#include "engine/client/font_size_data.h"

#include "base/clock.h"
#include "base/log.h"
#include "base/mem.h"

#include <GL/gl.h>

#include <algorithm>
#include <bit>
#include <utility>

// A glyph that is larger than a cell can be is cropped.
static constexpr int MAX_CELL_SIDE = 128;
static constexpr int MAX_CELLS = 4096;
static constexpr int MAX_TEXTURE_SIDE = 4096;
static constexpr int64_t CELL_REUSE_TIME = time_freq();

// Bytes of texture memory, summed over all live instances.
static int gs_FontMemoryUsage = 0;

static int OutlineThickness(int FontSize)
{
	if(FontSize > 36)
		return 4;
	return FontSize >= 18 ? 2 : 1;
}

static int CellSide(int GlyphSide, int Margin)
{
	// Clamped before rounding up, so no side exceeds MAX_CELL_SIDE, on which the buffer in
	// CCellImage relies. A glyph side of 13 with margin 2 needs 17 and gets 32.
	return static_cast<int>(std::bit_ceil<unsigned>(std::clamp(GlyphSide + 2 * Margin, 2, MAX_CELL_SIDE)));
}

static unsigned char Coverage(const FT_Bitmap &Bitmap, int x, int y)
{
	const unsigned char *pRow = Bitmap.buffer + y * Bitmap.pitch;
	// One bit per pixel, the leftmost in the highest bit: x = 10 is bit 0x20 of byte 1.
	if(Bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
		return pRow[x / 8] & (0x80 >> x % 8) ? 255 : 0;
	return pRow[x];
}

namespace
{
// The pixels of one cell, of which a glyph with its margins takes the top-left Width x Height.
struct CCellImage
{
	// The width of the cell rather than of the glyph, so the buffer can be uploaded as a whole
	// cell.
	int m_Pitch;
	int m_Width;
	int m_Height;
	unsigned char m_aPixels[MAX_CELL_SIDE * MAX_CELL_SIDE] = {};

	unsigned char &At(int x, int y) { return m_aPixels[y * m_Pitch + x]; }

	void Paste(const FT_Bitmap &Bitmap, int Margin)
	{
		for(int y = Margin; y < m_Height - Margin; y++)
		{
			for(int x = Margin; x < m_Width - Margin; x++)
				At(x, y) = Coverage(Bitmap, x - Margin, y - Margin);
		}
	}

	// Each pixel becomes the largest of itself and its eight neighbours.
	void Dilate()
	{
		// A pass along the rows and then one along the columns also reaches the diagonal
		// neighbours.
		for(int y = 0; y < m_Height; y++)
			Spread(&At(0, y), m_Width, 1);
		for(int x = 0; x < m_Width; x++)
			Spread(&At(x, 0), m_Height, m_Pitch);
	}

	static void Spread(unsigned char *pPixel, int Count, int Step)
	{
		unsigned char Previous = 0;
		for(int i = 0; i < Count; i++, pPixel += Step)
		{
			const unsigned char Next = i + 1 < Count ? pPixel[Step] : 0;
			// Previous takes the pixel's old value; with the new one, a bright pixel would smear
			// to the end of the line. 0 9 0 0 becomes 9 9 9 0.
			Previous = std::exchange(*pPixel, std::max({Previous, *pPixel, Next}));
		}
	}
};

// Measuring a text may cache glyphs, and may happen in the middle of a batch that uses another texture.
class CTextureBindingScope
{
public:
	CTextureBindingScope() { glGetIntegerv(GL_TEXTURE_BINDING_2D, &m_Texture); }
	~CTextureBindingScope() { glBindTexture(GL_TEXTURE_2D, m_Texture); }

private:
	GLint m_Texture = 0;
};
} // namespace

// The initialisers build on each other, so the members must stay declared in this order. The
// margin is one pixel wider than the outline, which keeps linear filtering from picking up the
// neighbouring cell.
CFontSizeData::CFontSizeData(int FontSize, int MaxGlyphWidth, int MaxGlyphHeight) :
	m_FontSize(FontSize), m_OutlineThickness(OutlineThickness(FontSize)), m_Margin(m_OutlineThickness + 1),
	m_CellWidth(CellSide(MaxGlyphWidth, m_Margin)), m_CellHeight(CellSide(MaxGlyphHeight, m_Margin))
{
	glGenTextures(NUM_TEXTURES, m_aTextures);
	ResetTextures();
}

CFontSizeData::~CFontSizeData()
{
	glDeleteTextures(NUM_TEXTURES, m_aTextures);
	gs_FontMemoryUsage -= m_TextureBytes;
}

void CFontSizeData::ResetTextures()
{
	const int Size = TextureWidth() * TextureHeight();
	const auto pBlank = mem_alloc_array(unsigned char, Size);
	// Without the buffer, glTexImage2D gets a null pointer and still allocates the texture, but
	// with undefined contents.
	if(pBlank)
		mem_zero(pBlank.get(), Size);

	const CTextureBindingScope Binding;
	for(const unsigned Texture : m_aTextures)
	{
		glBindTexture(GL_TEXTURE_2D, Texture);
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
		glTexImage2D(
			GL_TEXTURE_2D, 0, GL_ALPHA, TextureWidth(), TextureHeight(), 0, GL_ALPHA, GL_UNSIGNED_BYTE, pBlank.get());
	}

	m_Chars.clear();
	m_Chars.alloc(NumCells());
	// Adds only the difference to the previous size, which is zero at construction.
	gs_FontMemoryUsage += NUM_TEXTURES * Size - m_TextureBytes;
	m_TextureBytes = NUM_TEXTURES * Size;
	dbg_msg("", "pFont memory usage: %d", gs_FontMemoryUsage);
}

bool CFontSizeData::Grow()
{
	if(NumCells() >= MAX_CELLS || std::min(TextureWidth(), TextureHeight()) >= MAX_TEXTURE_SIDE)
		return false;
	// Doubling the shorter side keeps the texture near square and both sides within
	// MAX_TEXTURE_SIDE.
	if(TextureWidth() < TextureHeight())
		m_Columns *= 2;
	else
		m_Rows *= 2;
	ResetTextures();
	return true;
}

// At its largest the grid gives up the oldest glyph, however fresh that is.
int CFontSizeData::ChooseSlot(int64_t Now)
{
	if(m_Chars.size() == NumCells())
	{
		const CFontChar *pOldest = std::ranges::min_element(m_Chars, {}, &CFontChar::m_TouchTime);
		// Grow must come last: once it succeeds, pOldest is void and the new glyph goes into the
		// emptied grid. If it fails, nothing was reset and pOldest still holds.
		if(Now - pOldest->m_TouchTime >= CELL_REUSE_TIME || !Grow())
			return static_cast<int>(pOldest - m_Chars.begin());
	}
	return m_Chars.add({});
}

void CFontSizeData::UploadGlyph(ETexture Texture, int SlotID, const void *pData) const
{
	const CTextureBindingScope Binding;
	glBindTexture(GL_TEXTURE_2D, m_aTextures[Texture]);
	// With 8 columns, slot 10 is column 2 of row 1. Writing the full cell also wipes what its
	// previous glyph left.
	glTexSubImage2D(GL_TEXTURE_2D, 0, SlotID % m_Columns * m_CellWidth, SlotID / m_Columns * m_CellHeight, m_CellWidth,
		m_CellHeight, GL_ALPHA, GL_UNSIGNED_BYTE, pData);
}

const CFontChar *CFontSizeData::Find(int Chr, int64_t Now)
{
	int &Hint = m_aSlotHints[static_cast<unsigned>(Chr) % NUM_HINTS];
	// A hint can be stale after a reset or a takeover, so it is checked before use. Characters 65
	// and 321 share one and may keep displacing each other, at the cost of a linear search.
	if(!m_Chars.has_index(Hint) || m_Chars[Hint].m_Chr != Chr)
	{
		const CFontChar *pFound = std::ranges::find(m_Chars, Chr, &CFontChar::m_Chr);
		if(pFound == m_Chars.end())
			return nullptr;
		Hint = static_cast<int>(pFound - m_Chars.begin());
	}
	m_Chars[Hint].m_TouchTime = Now;
	return &m_Chars[Hint];
}

const CFontChar *CFontSizeData::Add(int Chr, const FT_GlyphSlotRec &Glyph, int64_t Now)
{
	const int SlotID = ChooseSlot(Now);
	const int Width = std::min(static_cast<int>(Glyph.bitmap.width) + 2 * m_Margin, m_CellWidth);
	const int Height = std::min(static_cast<int>(Glyph.bitmap.rows) + 2 * m_Margin, m_CellHeight);

	CCellImage Image = {m_CellWidth, Width, Height};
	Image.Paste(Glyph.bitmap, m_Margin);
	// Uploaded before the outline is made, because Dilate overwrites the same pixels.
	UploadGlyph(TEXTURE_GLYPHS, SlotID, Image.m_aPixels);
	for(int i = 0; i < m_OutlineThickness; i++)
		Image.Dilate();
	UploadGlyph(TEXTURE_OUTLINES, SlotID, Image.m_aPixels);

	const float Size = static_cast<float>(m_FontSize);
	CFontChar &Char = m_Chars[SlotID];
	Char.m_Chr = Chr;
	Char.m_Width = Width / Size;
	Char.m_Height = Height / Size;
	// Deliberately not by the margin: every layout in the program is tuned to glyphs that sit here.
	Char.m_OffsetX = (Glyph.bitmap_left - 1) / Size;
	// Measured downwards from one font size above the baseline: at size 20, a glyph whose top is
	// 14 above it gets 6 / 20 = 0.3.
	Char.m_OffsetY = (m_FontSize - Glyph.bitmap_top) / Size;
	Char.m_AdvanceX = WholePixels(Glyph.advance.x) / Size;
	const int Column = SlotID % m_Columns;
	const int Row = SlotID / m_Columns;
	Char.m_Left = static_cast<float>(Column) / m_Columns;
	Char.m_Top = static_cast<float>(Row) / m_Rows;
	Char.m_Right = Char.m_Left + static_cast<float>(Width) / TextureWidth();
	Char.m_Bottom = Char.m_Top + static_cast<float>(Height) / TextureHeight();
	Char.m_TouchTime = Now;
	return &Char;
}

void CFontSizeData::Bind(ETexture Texture) const
{
	glEnable(GL_TEXTURE_2D);
	glBindTexture(GL_TEXTURE_2D, m_aTextures[Texture]);
}
