// Draws text with FreeType's glyphs. A text is laid out once, into a list of quads, and that list is drawn twice:
// first with the outlines and then with the glyphs.
#include "base/clock.h"
#include "base/log.h"
#include "engine/client/font.h"
#include "engine/client/text_layout.h"
#include "engine/client/text_render_base.h"
#include "engine/graphics.h"

namespace
{
// The glyph record is held by value, so the list does not depend on pointers into the font's
// cache. The position is the pen's, at the top left of the line.
struct CPlacedChar
{
	CFontChar m_Char;
	float m_X = 0.0f;
	float m_Y = 0.0f;
};

// Gives a layout the measures of one font and size, and collects the characters if there is a list for them.
class CGlyphCollector : public IGlyphSink
{
public:
	CGlyphCollector(CFont *pFont, int PixelSize, array<CPlacedChar> *pPlaced) :
		m_pFont(pFont), m_pSizeData(pFont->SizeData(PixelSize)), m_PixelSize(PixelSize), m_pPlaced(pPlaced)
	{
	}

	const CFontSizeData &SizeData() const { return *m_pSizeData; }

	std::optional<float> Advance(int Chr, int NextChr) override
	{
		// Place uses this pointer, so it may follow only an Advance that returned a value. All
		// lookups of one collector pass the same time.
		m_pChar = m_pFont->GetChar(m_pSizeData, Chr, m_Now);
		if(!m_pChar)
			return std::nullopt;
		const float Kerning = static_cast<float>(m_pFont->Kerning(Chr, NextChr, m_PixelSize));
		// The layout wants fractions of the font size: a kerning of -1 at a FontSize() of 20 adds
		// -0.05.
		return m_pChar->m_AdvanceX + Kerning / m_pSizeData->FontSize();
	}

	void Place(float x, float y) override
	{
		if(m_pPlaced)
			m_pPlaced->add({*m_pChar, x, y});
	}

private:
	CFont *m_pFont;
	CFontSizeData *m_pSizeData;
	int m_PixelSize;
	array<CPlacedChar> *m_pPlaced;
	int64_t m_Now = time_get();
	const CFontChar *m_pChar = nullptr;
};

class CTextRender : public CTextRenderBase
{
public:
	~CTextRender() override;

	int Init() override;

	CFont *LoadFont(const char *pFilename) override;
	void DestroyFont(CFont *pFont) override;
	void SetDefaultFont(CFont *pFont) override;

	void TextEx(CTextCursor *pCursor, const char *pText, int Length) override;

private:
	void DrawPlaced(const CFontSizeData &SizeData, CFontSizeData::ETexture Texture, const vec4 &Color, float Size);

	IGraphics *m_pGraphics = nullptr;
	FT_Library m_Library = nullptr;
	array<std::unique_ptr<CFont>> m_Fonts;
	CFont *m_pDefaultFont = nullptr;
	array<CPlacedChar> m_Placed; // kept between texts for its storage
};
} // namespace

CTextRender::~CTextRender()
{
	// The fonts must go before the library they were loaded with; left to the member's own
	// destructor, they would outlive it.
	m_Fonts.clear();
	if(m_Library)
		FT_Done_FreeType(m_Library);
}

int CTextRender::Init()
{
	m_pGraphics = Kernel()->RequestInterface<IGraphics>();
	return FT_Init_FreeType(&m_Library);
}

CFont *CTextRender::LoadFont(const char *pFilename)
{
	std::unique_ptr<CFont> pFont = CFont::Load(m_Library, pFilename);
	if(!pFont)
		return nullptr;
	dbg_msg("textrender", "loaded pFont from '%s'", pFilename);
	// The list owns the font, and the returned pointer stays valid while the list grows, because
	// only the unique_ptr moves.
	return m_Fonts[m_Fonts.add(std::move(pFont))].get();
}

void CTextRender::DestroyFont(CFont *pFont)
{
	// Otherwise TextEx would go on using the destroyed font for cursors that name none.
	if(m_pDefaultFont == pFont)
		m_pDefaultFont = nullptr;
	const auto *ppFound = std::ranges::find(m_Fonts, pFont, &std::unique_ptr<CFont>::get);
	if(ppFound != m_Fonts.end())
		m_Fonts.remove_index(static_cast<int>(ppFound - m_Fonts.begin()));
}

void CTextRender::SetDefaultFont(CFont *pFont)
{
	dbg_msg("textrender", "default pFont set %p", static_cast<void *>(pFont));
	m_pDefaultFont = pFont;
}

void CTextRender::DrawPlaced(
	const CFontSizeData &SizeData, CFontSizeData::ETexture Texture, const vec4 &Color, float Size)
{
	// The texture can't change inside a batch, so it is bound first; QuadsBegin resets the colour
	// to white, so the colour is set after it.
	SizeData.Bind(Texture);
	m_pGraphics->QuadsBegin();
	m_pGraphics->SetColor(Color.r, Color.g, Color.b, Color.a);
	for(const CPlacedChar &Placed : m_Placed)
	{
		const CFontChar &Char = Placed.m_Char;
		m_pGraphics->QuadsSetSubset(Char.m_Left, Char.m_Top, Char.m_Right, Char.m_Bottom);
		// Offsets and extents are fractions of the font size: an m_OffsetX of 0.1 at Size 20 moves
		// the quad 2 units right of the pen.
		m_pGraphics->DrawQuadTL(Placed.m_X + Char.m_OffsetX * Size, Placed.m_Y + Char.m_OffsetY * Size,
			Char.m_Width * Size, Char.m_Height * Size);
	}
	m_pGraphics->QuadsEnd();
}

void CTextRender::TextEx(CTextCursor *pCursor, const char *pText, int Length)
{
	CFont *pFont = pCursor->m_pFont ? pCursor->m_pFont : m_pDefaultFont;
	const std::optional<CPixelGrid> Grid = pFont ? CPixelGrid::Of(m_pGraphics) : std::nullopt;
	// Without a font or a usable mapping the caller's cursor stays as it was.
	if(!Grid)
		return;

	const bool Render = pCursor->m_Flags & TEXTFLAG_RENDER;
	CGlyphCollector Collector(pFont, Grid->PixelSize(pCursor->m_FontSize), Render ? &m_Placed : nullptr);
	const CFontSizeData &SizeData = Collector.SizeData();
	// Each pass overwrites *pCursor, so a repeated one needs this copy to begin at the same place.
	const CTextCursor Start = *pCursor;

	// A cache that grows forgets the glyphs that were placed before, so the layout starts over.
	int NumCells;
	do
	{
		// SizeData refers to the live cache: if a pass raises the count from 64 to 128, its
		// texture coordinates are stale and another pass follows, which ends the loop if the count
		// stays 128. Measuring keeps no quads and needs one pass.
		NumCells = SizeData.NumCells();
		m_Placed.clear();
		*pCursor = CTextLayout(Start, *Grid, &Collector).Run(pText, Length);
	} while(Render && NumCells != SizeData.NumCells());

	if(!Render)
		return;
	const float Size = Grid->DrawingSize(Start.m_FontSize);
	// Fading the text fades its outline too: an outline alpha of 0.3 with a text alpha of 0.5
	// gives 0.15.
	const vec4 OutlineColor = m_OutlineColor * vec4(1.0f, 1.0f, 1.0f, m_TextColor.a);
	DrawPlaced(SizeData, CFontSizeData::TEXTURE_OUTLINES, OutlineColor, Size);
	DrawPlaced(SizeData, CFontSizeData::TEXTURE_GLYPHS, m_TextColor, Size);
}

std::unique_ptr<IEngineTextRender> CreateEngineTextRender()
{
	return std::make_unique<CTextRender>();
}
