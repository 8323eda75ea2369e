// The glyphs of one font at one pixel size, cached in two textures of equal layout: the glyphs, and their outlines.
// Each glyph has a cell of a grid that begins at 8 x 8. Cells that were not used for a second are taken over; when
// there is none, the grid doubles and starts empty.
#pragma once

#include "base/tl/array.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>

// FreeType measures in 64ths of a pixel.
constexpr int WholePixels(FT_Pos Length)
{
	return static_cast<int>(Length >> 6);
}

struct CFontChar
{
	int m_Chr = 0;

	// As fractions of the font size.
	float m_Width = 0.0f;
	float m_Height = 0.0f;
	float m_OffsetX = 0.0f;
	float m_OffsetY = 0.0f;
	float m_AdvanceX = 0.0f;

	// Texture coordinates.
	float m_Left = 0.0f;
	float m_Top = 0.0f;
	float m_Right = 0.0f;
	float m_Bottom = 0.0f;

	int64_t m_TouchTime = 0;
};

class CFontSizeData
{
public:
	enum ETexture
	{
		TEXTURE_GLYPHS,
		TEXTURE_OUTLINES,
		NUM_TEXTURES,
	};

	// The other two sizes are those of the font's widest and tallest glyph, in pixels.
	CFontSizeData(int FontSize, int MaxGlyphWidth, int MaxGlyphHeight);
	~CFontSizeData();
	CFontSizeData(const CFontSizeData &) = delete;
	CFontSizeData &operator=(const CFontSizeData &) = delete;

	int FontSize() const { return m_FontSize; }

	// Only ever grows. When it does, all the records returned so far are void.
	int NumCells() const { return m_Columns * m_Rows; }

	// Null when the character is not cached. A record is valid until the next Add.
	const CFontChar *Find(int Chr, int64_t Now);
	// Caches the glyph that FreeType has just rendered.
	const CFontChar *Add(int Chr, const FT_GlyphSlotRec &Glyph, int64_t Now);

	// Makes the texture the current one, behind the back of IGraphics.
	void Bind(ETexture Texture) const;

private:
	static constexpr int INITIAL_CELLS_PER_SIDE = 8;
	static constexpr int NUM_HINTS = 256;

	int TextureWidth() const { return m_Columns * m_CellWidth; }
	int TextureHeight() const { return m_Rows * m_CellHeight; }

	void ResetTextures();
	bool Grow();
	int ChooseSlot(int64_t Now);
	void UploadGlyph(ETexture Texture, int SlotID, const void *pData) const;

	int m_FontSize;
	int m_OutlineThickness;
	int m_Margin;
	int m_CellWidth;
	int m_CellHeight;
	int m_Columns = INITIAL_CELLS_PER_SIDE;
	int m_Rows = INITIAL_CELLS_PER_SIDE;
	unsigned m_aTextures[NUM_TEXTURES] = {};
	int m_TextureBytes = 0;

	array<CFontChar> m_Chars; // by cell
	int m_aSlotHints[NUM_HINTS] = {}; // where a character with this low byte was last found
};
