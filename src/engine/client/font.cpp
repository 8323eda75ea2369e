/*
 * Wraps a FreeType face and hands out glyph records and kerning. A caller picks a cache with
 * SizeData and passes it to GetChar, which renders only what the cache lacks. All sizes share the
 * one face, whose current size is changed on demand, so SetPixelSize must precede every scaled
 * load or kerning query.
 */
#include "engine/client/font.h"

#include "base/log.h"

#include <algorithm>
#include <functional>
#include <utility>

std::unique_ptr<CFont> CFont::Load(FT_Library Library, const char *pFilename)
{
	FT_Face Face;
	if(FT_New_Face(Library, pFilename, 0, &Face) != 0)
		return nullptr;
	// The font owns the face from here on and releases it in its destructor, which must run before
	// the library is shut down.
	std::unique_ptr<CFont> pFont(new CFont(Face));
	pFont->FindLargestGlyphs();
	return pFont;
}

CFont::~CFont()
{
	FT_Done_Face(m_Face);
}

void CFont::SetPixelSize(int PixelSize)
{
	if(std::exchange(m_PixelSize, PixelSize) != PixelSize)
		FT_Set_Pixel_Sizes(m_Face, 0, PixelSize);
}

// A cell must hold any glyph, but loading thousands of hinted glyphs would stall a frame at each new size. So they
// are measured once, unscaled. Hinting can reorder close rivals, which is why several are kept for each direction.
void CFont::FindLargestGlyphs()
{
	constexpr int RIVALS = 16;
	struct CExtent
	{
		FT_UInt m_Glyph;
		FT_Pos m_Width;
		FT_Pos m_Height;
	};

	array<CExtent> Extents;
	FT_UInt Glyph;
	// FreeType reports the end of the character map, or an empty one, by setting the glyph index
	// to 0.
	for(FT_ULong Chr = FT_Get_First_Char(m_Face, &Glyph); Glyph != 0; Chr = FT_Get_Next_Char(m_Face, Chr, &Glyph))
	{
		if(FT_Load_Glyph(m_Face, Glyph, FT_LOAD_NO_SCALE) == 0)
			Extents.add({Glyph, m_Face->glyph->metrics.width, m_Face->glyph->metrics.height});
	}

	const int Count = std::min(RIVALS, Extents.size());
	for(const auto pSide : {&CExtent::m_Width, &CExtent::m_Height})
	{
		// Each pass reorders the whole list, so the second can pick a glyph again. That only costs
		// a repeated load.
		std::ranges::partial_sort(Extents, Extents.begin() + Count, std::greater(), pSide);
		for(int i = 0; i < Count; i++)
			m_LargestGlyphs.add(Extents[i].m_Glyph);
	}
}

std::unique_ptr<CFontSizeData> CFont::CreateSizeData(int FontSize)
{
	SetPixelSize(FontSize);
	int MaxWidth = 0;
	int MaxHeight = 0;
	for(const FT_UInt Glyph : m_LargestGlyphs)
	{
		if(FT_Load_Glyph(m_Face, Glyph, FT_LOAD_DEFAULT) != 0)
			continue;
		MaxWidth = std::max(MaxWidth, WholePixels(m_Face->glyph->metrics.width));
		MaxHeight = std::max(MaxHeight, WholePixels(m_Face->glyph->metrics.height));
	}
	return std::make_unique<CFontSizeData>(FontSize, MaxWidth, MaxHeight);
}

CFontSizeData *CFont::SizeData(int PixelSize)
{
	// The last size is left out of the search so that it catches everything larger: 21 gives 36,
	// and both 64 and 100 give 64.
	const int *pSize = std::lower_bound(std::begin(aFontSizes), std::end(aFontSizes) - 1, PixelSize);
	std::unique_ptr<CFontSizeData> &pSizeData = m_apSizes[pSize - aFontSizes];
	if(!pSizeData)
		pSizeData = CreateSizeData(*pSize);
	return pSizeData.get();
}

const CFontChar *CFont::GetChar(CFontSizeData *pSizeData, int Chr, int64_t Now)
{
	if(const CFontChar *pChar = pSizeData->Find(Chr, Now))
		return pChar;

	SetPixelSize(pSizeData->FontSize());
	if(FT_Load_Char(m_Face, Chr, FT_LOAD_RENDER | FT_LOAD_NO_BITMAP) != 0)
	{
		dbg_msg("pFont", "error loading glyph %d", Chr);
		return nullptr;
	}
	// The face has a single glyph slot, which the next load overwrites, so it is cached at once.
	return pSizeData->Add(Chr, *m_Face->glyph, Now);
}

// Cached because every character of every text asks, and FreeType would have to change its size between texts.
int CFont::Kerning(int LeftChr, int RightChr, int PixelSize)
{
	constexpr unsigned HASH_FACTOR = 97;
	const unsigned Hash = (PixelSize * HASH_FACTOR + LeftChr) * HASH_FACTOR + RightChr;
	// Each pair has one possible place, and a colliding pair simply replaces it. Size 10 with 'A'
	// and 'V' hashes to 100481, which is place 129.
	CKerningPair &Pair = m_aKerningCache[Hash % KERNING_CACHE_SIZE];
	if(Pair.m_LeftChr != LeftChr || Pair.m_RightChr != RightChr || Pair.m_PixelSize != PixelSize)
	{
		SetPixelSize(PixelSize);
		FT_Vector Kerning = {};
		FT_Get_Kerning(m_Face, FT_Get_Char_Index(m_Face, LeftChr), FT_Get_Char_Index(m_Face, RightChr),
			FT_KERNING_DEFAULT, &Kerning);
		Pair = {LeftChr, RightChr, PixelSize, WholePixels(Kerning.x)};
	}
	return Pair.m_Kerning;
}
