#include "engine/client/text_layout.h"

#include "base/math.h"
#include "base/utf8.h"
#include "engine/graphics.h"

#include <algorithm>
#include <cmath>

// A word that is too long for any line is cut, but never so that a stub shorter than this ends a line.
static constexpr int SHORTEST_CUT = 4;
static constexpr int MAX_PIXEL_SIZE = 16384;

static float Snap(float Value, float PixelsPerUnit)
{
	// Without it, rounding errors would move a position that is already on a pixel to its neighbour.
	constexpr float TOLERANCE = 1.0f / 256.0f;
	return std::trunc(Value * PixelsPerUnit + std::copysign(TOLERANCE, Value)) / PixelsPerUnit;
}

static int PeekChar(const char *pText)
{
	return str_utf8_decode(&pText);
}

static bool IsSeparator(char Byte)
{
	return Byte == ' ' || Byte == '\t' || Byte == '\n';
}

// Each separator is a word of its own.
static const char *WordEnd(const char *pText, const char *pEnd)
{
	return IsSeparator(*pText) ? pText + 1 : std::find_if(pText, pEnd, IsSeparator);
}

static const char *TextEnd(const char *pText, int Length)
{
	int Count = 0;
	while(Count != Length && pText[Count])
		Count++;
	return pText + Count;
}

std::optional<CPixelGrid> CPixelGrid::Of(IGraphics *pGraphics)
{
	float Left, Top, Right, Bottom;
	pGraphics->GetScreen(&Left, &Top, &Right, &Bottom);
	if(!(Right > Left && Bottom > Top))
		return std::nullopt;
	const CPixelGrid Grid = {pGraphics->m_ScreenWidth / (Right - Left), pGraphics->m_ScreenHeight / (Bottom - Top)};
	if(!std::isnormal(Grid.m_PixelsPerUnitX) || !std::isnormal(Grid.m_PixelsPerUnitY))
		return std::nullopt;
	return Grid;
}

float CPixelGrid::SnapX(float x) const
{
	return Snap(x, m_PixelsPerUnitX);
}

float CPixelGrid::SnapY(float y) const
{
	return Snap(y, m_PixelsPerUnitY);
}

int CPixelGrid::PixelSize(float FontSize) const
{
	return std::clamp(truncate_to_int(FontSize * m_PixelsPerUnitY), 0, MAX_PIXEL_SIZE);
}

CTextLayout::CTextLayout(const CTextCursor &Cursor, const CPixelGrid &Grid, IGlyphSink *pSink) :
	m_Cursor(Cursor), m_Grid(Grid), m_pSink(pSink), m_Size(Grid.DrawingSize(Cursor.m_FontSize)),
	m_PenX(Grid.SnapX(Cursor.m_X)), m_PenY(Grid.SnapY(Cursor.m_Y))
{
}

CTextLayout::CMeasured CTextLayout::Measure(const char *pText, const char *pEnd, bool StopAtEnd) const
{
	CMeasured Measured = {pText, 0, m_Grid.SnapX(m_PenX)};
	while(pText < pEnd)
	{
		const int Chr = str_utf8_decode(&pText);
		if(const std::optional<float> Advance = m_pSink->Advance(Chr, PeekChar(pText)))
		{
			const float PenX = Measured.m_PenX + *Advance * m_Size;
			if(StopAtEnd && Overflows(PenX))
				break;
			Measured = {pText, Measured.m_NumChars + 1, PenX};
		}
	}
	return Measured;
}

// Only a line that already holds something is ended without taking a character, so wrapping always gets on.
CTextLayout::CPiece CTextLayout::NextPiece(const char *pText, const char *pEnd) const
{
	const char *pWordEnd = WordEnd(pText, pEnd);
	if(*pText == '\n')
		return {pWordEnd, false};

	const bool LineEmpty = !(m_PenX > m_Grid.SnapX(m_Cursor.m_StartX)); // also when the position is NaN
	const float WordEndX = Measure(pText, pWordEnd, false).m_PenX;
	if(WordEndX - m_PenX <= m_Cursor.m_LineWidth)
		return LineEmpty || !Overflows(WordEndX) ? CPiece{pWordEnd, false} : CPiece{pText, true};

	const CMeasured Fitting = Measure(pText, pWordEnd, true);
	if(Fitting.m_NumChars < SHORTEST_CUT && !LineEmpty)
		return {pText, true};

	const char *pCut = Fitting.m_NumChars > 0 ? Fitting.m_pEnd : pText + str_utf8_forward(pText, 0);
	return {pCut, pCut < pWordEnd};
}

// Returns where the text goes on, or null when the layout must stop.
const char *CTextLayout::PlaceCharacters(const char *pText, const char *pEnd)
{
	while(pText < pEnd && LinesLeft())
	{
		const int Chr = str_utf8_decode(&pText);
		if(Chr == '\n')
		{
			NewLine();
			continue;
		}

		const std::optional<float> Advance = m_pSink->Advance(Chr, PeekChar(pText));
		if(!Advance)
			continue;
		const float NextPenX = m_PenX + *Advance * m_Size;
		if((m_Cursor.m_Flags & TEXTFLAG_STOP_AT_END) && Overflows(NextPenX))
			return nullptr;

		m_pSink->Place(m_PenX, m_PenY);
		m_PenX = NextPenX;
		m_Cursor.m_CharCount++;
	}
	return pText;
}

void CTextLayout::NewLine()
{
	m_Cursor.m_LineCount++;
	m_PenX = m_Grid.SnapX(m_Cursor.m_StartX);
	m_PenY = m_Grid.SnapY(m_PenY + m_Size);
}

CTextCursor CTextLayout::Run(const char *pText, int Length)
{
	const char *pEnd = TextEnd(pText, Length);
	const bool Wrap = m_Cursor.m_LineWidth > 0.0f && !(m_Cursor.m_Flags & TEXTFLAG_STOP_AT_END);
	bool Wrapped = false;
	while(pText && pText < pEnd && LinesLeft())
	{
		const CPiece Piece = Wrap ? NextPiece(pText, pEnd) : CPiece{pEnd, false};
		pText = PlaceCharacters(pText, Piece.m_pEnd);
		if(Piece.m_EndsLine)
		{
			NewLine();
			Wrapped = true;
		}
	}

	m_Cursor.m_X = m_PenX;
	// Deliberately not for newline characters alone.
	if(Wrapped)
		m_Cursor.m_Y = m_PenY;
	return m_Cursor;
}
