/*
 * Runs the real layout on a text and records where its characters land. TextEx hands the layout a
 * sink that answers with rough widths and gathers the placed characters and their bounds. The
 * finished record joins m_Texts, which belongs to the graphics frame numbered in m_Frame. The
 * searches read it through Texts, so that texts of an older frame do not turn up.
 */
#include "support/devices/fake_text_render.h"

#include "base/utf8.h"
#include "engine/client/text_layout.h"

#include <cstring>
#include <string_view>
#include <utility>

namespace
{
// Close to the game's font, as fractions of the font size.
float RoughAdvance(int Chr)
{
	const auto IsOneOf = [Chr](std::string_view Set) {
		// The limit keeps the cast from folding larger codes into the set: 302 would otherwise
		// become 46, the full stop.
		return Chr < 128 && Set.find(static_cast<char>(Chr)) != Set.npos;
	};
	if(IsOneOf(" .,:;!|'()/-fijlrtIJ"))
		return 0.33f;
	if(IsOneOf("mwMW@%"))
		return 0.92f;
	return Chr >= 'A' && Chr <= 'Z' ? 0.68f : 0.61f;
}

class CRecordingSink : public IGlyphSink
{
public:
	explicit CRecordingSink(CDrawnText *pText) : m_pText(pText) {}

	std::optional<float> Advance(int Chr, int) override
	{
		// Place is not told the character, so it relies on the one that was last asked for here.
		m_Chr = Chr;
		return RoughAdvance(Chr);
	}

	void Place(float x, float y) override
	{
		if(!m_pText)
			return;
		CBox &Bounds = m_pText->m_Bounds;
		if(m_pText->m_Placed.empty())
			Bounds = {{x, y}, {x, y}};
		else if(y != m_LineY)
			m_pText->m_Placed += '\n';
		m_LineY = y;
		Bounds.m_Min.x = std::min(Bounds.m_Min.x, x);
		// The right edge adds the width of the character: at size 10, an 'm' placed at x = 20
		// reaches 29.2.
		Bounds.m_Max = {std::max(Bounds.m_Max.x, x + RoughAdvance(m_Chr) * m_pText->m_Size), y + m_pText->m_Size};

		char aBytes[UTF8_MAX_BYTES];
		m_pText->m_Placed.append(aBytes, str_utf8_encode(aBytes, m_Chr < 0 ? '?' : m_Chr));
	}

private:
	CDrawnText *m_pText;
	int m_Chr = 0;
	float m_LineY = 0;
};

bool Overlap(const CBox &A, const CBox &B)
{
	// Boxes that merely touch at an edge do not overlap.
	return A.m_Min.x < B.m_Max.x && B.m_Min.x < A.m_Max.x && A.m_Min.y < B.m_Max.y && B.m_Min.y < A.m_Max.y;
}
} // namespace

bool CDrawnText::IsVisible() const
{
	// The bounds and the screen share the units of the mapping, but the clip is in fractions of
	// the window, hence the conversion.
	return m_Color.a > 0 && Overlap(m_Bounds, m_Screen) && (!m_Clip || Overlap(WindowBounds(), *m_Clip));
}

const std::vector<CDrawnText> &CFakeTextRender::Texts() const
{
	// Needed because a reference is returned. m_Texts is not emptied until the next text is
	// recorded, so it may still hold an older frame.
	static const std::vector<CDrawnText> s_None;
	return m_Frame == m_pGraphics->Frame() ? m_Texts : s_None;
}

std::vector<std::string> CFakeTextRender::Shown() const
{
	std::vector<std::string> Shown;
	for(const CDrawnText &Drawn : Texts())
	{
		if(Drawn.IsVisible())
			Shown.push_back(Drawn.m_Text);
	}
	return Shown;
}

std::vector<CDrawnText> CFakeTextRender::FindAll(const std::string &Text) const
{
	std::vector<CDrawnText> Found;
	for(const CDrawnText &Drawn : Texts())
	{
		if(Drawn.IsVisible() && Drawn.m_Text == Text)
			Found.push_back(Drawn);
	}
	return Found;
}

// Of the visible texts that match, the one drawn last and so on top; or null.
template<class FMatches>
static const CDrawnText *LastVisible(const std::vector<CDrawnText> &Texts, FMatches Matches)
{
	const CDrawnText *pFound = nullptr;
	for(const CDrawnText &Drawn : Texts)
	{
		if(Drawn.IsVisible() && Matches(Drawn.m_Text))
			pFound = &Drawn;
	}
	return pFound;
}

const CDrawnText *CFakeTextRender::Find(const std::string &Text) const
{
	// The pointer leads into m_Texts and is good only until another text is recorded.
	return LastVisible(Texts(), [&Text](const std::string &Drawn) { return Drawn == Text; });
}

const CDrawnText *CFakeTextRender::FindContaining(const std::string &Part) const
{
	return LastVisible(Texts(), [&Part](const std::string &Drawn) { return Drawn.find(Part) != std::string::npos; });
}

// Callers only pass a font back or compare it with null, so any address serves.
CFont *CFakeTextRender::LoadFont(const char *pFilename)
{
	m_LoadedFonts.push_back(pFilename);
	return reinterpret_cast<CFont *>(this);
}

void CFakeTextRender::TextEx(CTextCursor *pCursor, const char *pText, int Length)
{
	const std::optional<CPixelGrid> Grid = CPixelGrid::Of(m_pGraphics);
	if(!Grid)
		return;

	const bool Render = pCursor->m_Flags & TEXTFLAG_RENDER;
	if(Render)
	{
		// Like the real renderer, it cannot draw inside a batch and does not keep the caller's texture.
		m_pGraphics->TextureSet(CFakeGraphics::NULL_TEXTURE);
		m_pGraphics->TouchFrame();
	}

	// The state is copied after TextureSet and TouchFrame, so it matches the frame that the text
	// belongs to.
	CDrawnText Drawn = {m_pGraphics->State(), {}, {}, {}, Grid->DrawingSize(pCursor->m_FontSize), m_TextColor,
		m_OutlineColor, pCursor->m_LineWidth};
	// Without a record to fill, the layout still runs, because the caller's cursor has to advance
	// when text is only measured.
	CRecordingSink Sink(Render && m_pGraphics->m_Record ? &Drawn : nullptr);
	*pCursor = CTextLayout(*pCursor, *Grid, &Sink).Run(pText, Length);
	if(Drawn.m_Placed.empty())
		return;

	// A negative length means the whole string; a length beyond its end stops at the terminator.
	Drawn.m_Text.assign(pText, Length < 0 ? strlen(pText) : strnlen(pText, Length));
	// Stores the current frame number and compares the one before it: if they differ, this is the
	// first text of a new frame and the old ones go.
	if(std::exchange(m_Frame, m_pGraphics->Frame()) != m_pGraphics->Frame())
		m_Texts.clear();
	m_Texts.push_back(std::move(Drawn));
}
