// In every group here, the origin is the middle of the screen while the camera is in the middle of the map. Each
// sheet ends where the next is sure to cover it, because a software renderer pays for every hidden pixel.
#include "map_maker/backdrop.h"

namespace
{
// Half of the largest view, with some to spare.
constexpr int VIEW_X = 800;
constexpr int VIEW_Y = 560;

struct CPlane
{
	int m_ParallaxX;
	int m_ParallaxY;
	int m_Top = 0;
};

constexpr CPlane SKY = {0, 0, -VIEW_Y};
constexpr CPlane CUT_OUTS = {5, 3};
constexpr CPlane BANDS[CTheme::NUM_BANDS] = {{9, 5, -230}, {18, 9, -110}, {32, 14, 10}};

// A pixel of a band is a world unit.
constexpr int BAND_WIDTH = 2048;
constexpr int BAND_STRIDE = 336;
constexpr int BAND_INSET = 8; // keeps the band above from bleeding in
constexpr int BAND_GROUND = 260; // from here down a band has no gaps
constexpr int BAND_HEIGHT = 304;

const CImage SKY_IMAGE = {"sky"};
constexpr CRect CLOUDS[] = {{0, 0, 512, 256}, {512, 0, 512, 256}, {0, 256, 512, 256}, {512, 256, 512, 256}};
constexpr CRect SUN = {0, 512, 256, 256};
constexpr CRect MOON = {256, 512, 256, 256};
constexpr CRect STAR = {512, 512, 256, 256};
constexpr CRect BIRD = {768, 512, 256, 256};
constexpr CRect THREAD = {112, 832, 32, 128};

class CBackdrop
{
public:
	CBackdrop(CMapFile &File, const CLayout &Layout, const CMotions &Motions) :
		m_File(File), m_Theme(*Layout.m_pTheme), m_Motions(Motions), m_CenterX(Layout.m_Cells.Width() * TILE_SIZE / 2),
		m_CenterY(Layout.m_Cells.Height() * TILE_SIZE / 2)
	{
	}

	void AddSky()
	{
		const int HorizonY = BANDS[0].m_Top + BAND_GROUND / 2;
		CQuad Gradient = PlainQuad({-VIEW_X, SKY.m_Top, 2 * VIEW_X, HorizonY - SKY.m_Top}, Rgb(m_Theme.m_Horizon));
		Gradient.m_aColors[CQuad::TOP_LEFT] = Gradient.m_aColors[CQuad::TOP_RIGHT] = Rgb(m_Theme.m_Zenith);
		const CQuad Haze =
			PlainQuad({-VIEW_X, HorizonY, 2 * VIEW_X, CoveredFrom(SKY, BANDS[0]) - HorizonY}, Rgb(m_Theme.m_Horizon));
		BeginGroup(SKY);
		m_File.AddQuads({Gradient, Haze}, nullptr);
	}

	void AddCutOuts()
	{
		constexpr int SPACING = 190;
		constexpr int HIGHEST = -400;
		constexpr int LOWEST = -210;

		std::vector<CQuad> Quads;
		Hang(Quads, m_Theme.m_Night ? MOON : SUN, 290, -270, 200, {});
		const int Reach = ReachX(CUT_OUTS);
		for(int i = 0, x = -Reach; x < Reach; i++, x += SPACING)
		{
			const int y = HIGHEST + Roll(EDie::SIZE, x, m_CenterX, LOWEST - HIGHEST);
			if(i % 2 == 0)
				Hang(Quads, CLOUDS[i / 2 % std::size(CLOUDS)], x, y, 110, Rgb(m_Theme.m_Clouds, 190));
			else if(m_Theme.m_Night)
			{
				Hang(Quads, STAR, x, y, 44, {});
				Quads.back().m_ColorEnvelope = m_Motions.m_Twinkle;
				Quads.back().m_ColorEnvelopeOffset = Quads.back().m_PosEnvelopeOffset;
			}
			else if(i % 4 == 1)
				Hang(Quads, BIRD, x, y, 56, {});
		}
		BeginGroup(CUT_OUTS);
		m_File.AddQuads(Quads, &SKY_IMAGE, LAYERFLAG_DETAIL);
	}

	void AddBand(int Index)
	{
		const CImage Image = {std::string(m_Theme.m_Landscape) + "_horizon", BAND_WIDTH, 1024};
		const CPlane &Band = BANDS[Index];
		const CColor Color = Rgb(m_Theme.m_aBands[Index]);
		const int Reach = ReachX(Band);
		const int SourceX = Roll(EDie::PHASE, Index, m_CenterX, BAND_WIDTH);
		const int SourceY = Index * BAND_STRIDE + BAND_INSET;
		std::vector<CQuad> Quads = {PictureQuad(
			{-Reach, Band.m_Top, 2 * Reach, BAND_HEIGHT}, Image, {SourceX, SourceY, 2 * Reach, BAND_HEIGHT}, Color)};

		// The band's last row, drawn out downwards.
		const int Bottom = Band.m_Top + BAND_HEIGHT;
		const int End = Index + 1 < CTheme::NUM_BANDS ? CoveredFrom(Band, BANDS[Index + 1])
													  : VIEW_Y + m_CenterY * Band.m_ParallaxY / 100;
		if(End > Bottom)
			Quads.push_back(PictureQuad({-Reach, Bottom, 2 * Reach, End - Bottom}, Image,
				{SourceX, SourceY + BAND_HEIGHT, 2 * Reach, 0}, Color));
		BeginGroup(Band);
		m_File.AddQuads(Quads, &Image);
	}

private:
	void BeginGroup(const CPlane &Plane)
	{
		m_File.BeginGroup({.m_OffsetX = -m_CenterX * Plane.m_ParallaxX / 100,
			.m_OffsetY = -m_CenterY * Plane.m_ParallaxY / 100,
			.m_ParallaxX = Plane.m_ParallaxX,
			.m_ParallaxY = Plane.m_ParallaxY});
	}

	int ReachX(const CPlane &Plane) const { return VIEW_X + m_CenterX * Plane.m_ParallaxX / 100; }

	// The height in the plane behind from which the band hides it, wherever in the map the camera is.
	int CoveredFrom(const CPlane &Behind, const CPlane &Band) const
	{
		constexpr int OVERSHOOT = 300; // a spectator can move a little beyond the map
		return Band.m_Top + BAND_GROUND + (m_CenterY + OVERSHOOT) * (Band.m_ParallaxY - Behind.m_ParallaxY) / 100;
	}

	// Adds the thread and then the cut-out, which swing together about a point above the screen.
	void Hang(std::vector<CQuad> &Quads, CRect Source, int x, int y, int Height, CColor Color) const
	{
		constexpr int THREAD_WIDTH = 4;
		constexpr CColor THREAD_COLOR = {.a = 110};
		const int Top = -VIEW_Y - m_CenterY * CUT_OUTS.m_ParallaxY / 100;
		const int Width = Height * Source.w / Source.h;
		for(CQuad Quad :
			{PictureQuad({x - THREAD_WIDTH / 2, Top, THREAD_WIDTH, y - Top}, SKY_IMAGE, THREAD, THREAD_COLOR),
				PictureQuad({x - Width / 2, y - Height / 2, Width, Height}, SKY_IMAGE, Source, Color)})
		{
			SetPivot(Quad, x, Top);
			Quad.m_PosEnvelope = m_Motions.m_Drift;
			Quad.m_PosEnvelopeOffset = Roll(EDie::PHASE, x, y, CMotions::LONGEST_PERIOD);
			Quads.push_back(Quad);
		}
	}

	CMapFile &m_File;
	const CTheme &m_Theme;
	const CMotions &m_Motions;
	const int m_CenterX;
	const int m_CenterY;
};
} // namespace

void AddBackdrop(CMapFile &File, const CLayout &Layout, const CMotions &Motions)
{
	CBackdrop Backdrop(File, Layout, Motions);
	Backdrop.AddSky();
	Backdrop.AddCutOuts();
	for(int i = 0; i < CTheme::NUM_BANDS; i++)
		Backdrop.AddBand(i);
}
