// Makes quads, and the envelopes that move them.
#pragma once

#include "map_maker/map_file.h"

// In world units, or in pixels of an image.
struct CRect
{
	int x;
	int y;
	int w;
	int h;
};

// The pivot is the middle of the top edge.
CQuad PlainQuad(CRect Place, CColor Color);
// A negative width of the source mirrors it; one beyond the image repeats it.
CQuad PictureQuad(CRect Place, const CImage &Image, CRect Source, CColor Color);
void SetPivot(CQuad &Quad, int x, int y);

// Envelope indexes.
struct CMotions
{
	static constexpr int LONGEST_PERIOD = 11000; // in milliseconds

	explicit CMotions(CMapFile &File);

	int m_Swing; // of something that dangles
	int m_Lean; // of a plant in the wind
	int m_Drift; // of a cut-out on a long thread
	int m_Twinkle;
};
