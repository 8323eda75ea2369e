/*
 * Builds quads in the map's fixed-point units, and the envelopes that can move or fade them.
 * PictureQuad() starts from PlainQuad() and replaces only the texture corners, so both give the
 * same outline, colours and default pivot, which SetPivot() can then move. Constructing CMotions
 * adds its envelopes to the map file and keeps the index of each.
 */
#include "map_maker/quads.h"

namespace
{
void SetCorners(CPoint *pCorners, int Left, int Top, int Right, int Bottom)
{
	pCorners[CQuad::TOP_LEFT] = {Left, Top};
	pCorners[CQuad::TOP_RIGHT] = {Right, Top};
	pCorners[CQuad::BOTTOM_LEFT] = {Left, Bottom};
	pCorners[CQuad::BOTTOM_RIGHT] = {Right, Bottom};
}

// Ends on the value it began with, so that a repeat has no jump. Period covers the way out and
// back.
std::vector<CEnvPoint> ThereAndBack(int Period, CEnvPoint From, CEnvPoint To)
{
	From.m_CurveType = To.m_CurveType = CURVETYPE_SMOOTH;
	std::vector<CEnvPoint> Points = {From, To, From};
	Points[1].m_Time = Period / 2;
	Points[2].m_Time = Period;
	return Points;
}

int AddRocking(CMapFile &File, const char *pName, int Period, int TenthsOfDegree)
{
	// Multiplying first keeps the tenths: 16 means 1.6 degrees to either side, where 16 / 10 alone
	// would give 1.
	const int Angle = TenthsOfDegree * FIXED_ONE / 10;
	return File.AddEnvelope(pName, CMapItemEnvelope::POSITION_CHANNELS,
		ThereAndBack(Period, {.m_aValues = {0, 0, -Angle}}, {.m_aValues = {0, 0, Angle}}));
}

int AddFading(CMapFile &File, const char *pName, int Period)
{
	return File.AddEnvelope(pName, CMapItemEnvelope::COLOR_CHANNELS,
		ThereAndBack(Period, {.m_aValues = {FIXED_ONE, FIXED_ONE, FIXED_ONE, FIXED_ONE}},
			{.m_aValues = {FIXED_ONE, FIXED_ONE, FIXED_ONE, FIXED_ONE / 3}}));
}
} // namespace

CQuad PlainQuad(CRect Place, CColor Color)
{
	CQuad Quad;
	SetCorners(Quad.m_aPoints, Place.x * FIXED_ONE, Place.y * FIXED_ONE, (Place.x + Place.w) * FIXED_ONE,
		(Place.y + Place.h) * FIXED_ONE);
	SetCorners(Quad.m_aTexCoords, 0, 0, FIXED_ONE, FIXED_ONE);
	SetPivot(Quad, Place.x + Place.w / 2, Place.y);
	std::ranges::fill(Quad.m_aColors, Color);
	return Quad;
}

CQuad PictureQuad(CRect Place, const CImage &Image, CRect Source, CColor Color)
{
	CQuad Quad = PlainQuad(Place, Color);
	// In an image 64 pixels wide, a source with x = 64 and w = -64 runs from 1 on the left to 0 on
	// the right, and so is mirrored.
	SetCorners(Quad.m_aTexCoords, Source.x * FIXED_ONE / Image.m_Width, Source.y * FIXED_ONE / Image.m_Height,
		(Source.x + Source.w) * FIXED_ONE / Image.m_Width, (Source.y + Source.h) * FIXED_ONE / Image.m_Height);
	return Quad;
}

void SetPivot(CQuad &Quad, int x, int y)
{
	Quad.m_aPoints[CQuad::PIVOT] = {x * FIXED_ONE, y * FIXED_ONE};
}

CMotions::CMotions(CMapFile &File) :
	m_Swing(AddRocking(File, "swing", 3400, 50)), m_Lean(AddRocking(File, "lean", 5600, 10)),
	m_Drift(AddRocking(File, "drift", LONGEST_PERIOD, 16)), m_Twinkle(AddFading(File, "twinkle", 4200))
{
}
