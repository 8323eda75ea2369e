// Breaks a text into lines and decides where each character goes. What a character looks like, and how
// wide it is, is the business of an IGlyphSink.
#pragma once

#include "engine/text_render.h"

#include <optional>

class IGraphics;

// The window's pixels, as seen through the current screen mapping.
struct CPixelGrid
{
	// Nothing when the mapping is empty or upside down.
	static std::optional<CPixelGrid> Of(IGraphics *pGraphics);

	float SnapX(float x) const;
	float SnapY(float y) const;
	// The whole pixels that a font size comes to.
	int PixelSize(float FontSize) const;
	// Those pixels in the mapping's units again.
	float DrawingSize(float FontSize) const { return PixelSize(FontSize) / m_PixelsPerUnitY; }

	float m_PixelsPerUnitX;
	float m_PixelsPerUnitY;
};

class IGlyphSink
{
public:
	virtual ~IGlyphSink() = default;

	// How far the pen moves, as a fraction of the font size; nothing for a character that must be skipped.
	// Also called for characters that are only being measured.
	virtual std::optional<float> Advance(int Chr, int NextChr) = 0;
	// Puts down the character of the last Advance call, with the pen at the top left of its line.
	virtual void Place(float x, float y) = 0;
};

class CTextLayout
{
public:
	CTextLayout(const CTextCursor &Cursor, const CPixelGrid &Grid, IGlyphSink *pSink);

	// Length is in bytes, or -1 for all. Returns the cursor as it stands after the text.
	CTextCursor Run(const char *pText, int Length);

private:
	// As much of a word as goes on the current line, and whether the line ends with it.
	struct CPiece
	{
		const char *m_pEnd;
		bool m_EndsLine;
	};

	struct CMeasured
	{
		const char *m_pEnd;
		int m_NumChars;
		float m_PenX;
	};

	bool LinesLeft() const { return m_Cursor.m_MaxLines <= 0 || m_Cursor.m_LineCount <= m_Cursor.m_MaxLines; }
	bool Overflows(float PenX) const { return PenX - m_Cursor.m_StartX > m_Cursor.m_LineWidth; }

	CMeasured Measure(const char *pText, const char *pEnd, bool StopAtEnd) const;
	CPiece NextPiece(const char *pText, const char *pEnd) const;
	const char *PlaceCharacters(const char *pText, const char *pEnd);
	void NewLine();

	CTextCursor m_Cursor;
	CPixelGrid m_Grid;
	IGlyphSink *m_pSink;
	float m_Size;
	float m_PenX;
	float m_PenY;
};
