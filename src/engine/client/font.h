// A TrueType face with its glyph caches, one for each of a few pixel sizes. Other sizes are drawn by scaling the
// next larger one.
#pragma once

#include "engine/client/font_size_data.h"

#include <iterator>
#include <memory>

class CFont
{
public:
	// Null when FreeType cannot open the file.
	static std::unique_ptr<CFont> Load(FT_Library Library, const char *pFilename);
	~CFont();
	CFont(const CFont &) = delete;
	CFont &operator=(const CFont &) = delete;

	// The cache that serves this size, set up on first use.
	CFontSizeData *SizeData(int PixelSize);

	// Renders the character unless it is cached. Null when that fails.
	const CFontChar *GetChar(CFontSizeData *pSizeData, int Chr, int64_t Now);

	// In whole pixels.
	int Kerning(int LeftChr, int RightChr, int PixelSize);

private:
	static constexpr int aFontSizes[] = {8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 36, 64};
	static constexpr int KERNING_CACHE_SIZE = 2048;

	struct CKerningPair
	{
		int m_LeftChr = 0;
		int m_RightChr = 0;
		int m_PixelSize = -1;
		int m_Kerning = 0;
	};

	explicit CFont(FT_Face Face) : m_Face(Face) {}

	void SetPixelSize(int PixelSize);
	void FindLargestGlyphs();
	std::unique_ptr<CFontSizeData> CreateSizeData(int FontSize);

	FT_Face m_Face;
	int m_PixelSize = -1; // what the face is set to
	array<FT_UInt> m_LargestGlyphs;
	std::unique_ptr<CFontSizeData> m_apSizes[std::size(aFontSizes)];
	CKerningPair m_aKerningCache[KERNING_CACHE_SIZE];
};
