/*
 * Decorates a layout with signs and with landscape props that stand on floors or hang from
 * ceilings. Signs are placed first, then each kind of prop in turn, and all of them mark tiles in
 * a shared grid so that later props keep clear. Places, sizes and pictures come from repeatable
 * dice, so the same layout gives the same decoration. The quads are collected and added as two
 * layers, signs in front.
 */
#include "map_maker/props.h"

namespace
{
constexpr int SINK = 9; // how far a prop's cell reaches into the ground, in world units

// A row of equal cells in a landscape's props.
struct CPropKind
{
	CRect m_FirstSource;
	int m_NumSources;
	int m_SourceStride;
	int m_Height; // in world units, at its largest
	int m_Growth; // -1 upwards from a floor, 1 downwards from a ceiling
	int m_Reach; // the tiles that it needs to each side
	int m_Percent;
	// A member of CMotions that holds an envelope, or null for a prop that keeps still.
	int CMotions::*m_pMotion;
	bool m_InCaves;
};

// The largest choose their places first.
constexpr CPropKind PROP_KINDS[] = {
	{{0, 0, 512, 512}, 2, 512, 240, -1, 2, 45, &CMotions::m_Lean, false},
	{{0, 512, 256, 256}, 4, 256, 112, -1, 1, 28, nullptr, true},
	{{64, 768, 128, 256}, 4, 256, 120, 1, 1, 24, &CMotions::m_Swing, true},
};

// The order is that of the pictures in the sheet: SIGN_BLUE is 2, so its source starts at 512.
enum
{
	SIGN_ARROW,
	SIGN_RED,
	SIGN_BLUE,
	SIGN_FINISH,
};

constexpr int SIGN_SOURCE_SIZE = 256;
constexpr int SIGN_SIZE = 112;
const CImage SIGNS = {"signs", 1024, 256};

// A negative width flips the picture: x 256 and width 256 become x 512 and width -256.
CRect Mirrored(CRect Source)
{
	return {Source.x + Source.w, Source.y, -Source.w, Source.h};
}

class CDecorator
{
public:
	CDecorator(const CLayout &Layout, const CMotions &Motions) :
		m_Layout(Layout), m_Motions(Motions), m_Image{std::string(Layout.m_pTheme->m_Landscape) + "_props"},
		m_Taken(Layout.m_Cells.Width(), Layout.m_Cells.Height())
	{
	}

	void AddTo(CMapFile &File)
	{
		m_Taken.ForEach([&](int x, int y) { PlaceSigns(x, y); });
		for(const CPropKind &Kind : PROP_KINDS)
		{
			m_Taken.ForEach([&](int x, int y) {
				// Adding the height gives each kind its own roll at a tile; otherwise a tile that
				// rolls low for one would do so for all.
				if(Roll(EDie::CHANCE, x, y + Kind.m_Height, 100) < Kind.m_Percent && Fits(Kind, x, y))
					PlaceProp(Kind, x, y);
			});
		}
		File.AddQuads(m_Props, &m_Image, LAYERFLAG_DETAIL);
		File.AddQuads(m_Signs, &SIGNS);
	}

private:
	void Take(int x, int y, int Reach)
	{
		for(int u = x - Reach; u <= x + Reach; u++)
			m_Taken.Set(u, y, true);
	}

	void PlaceSigns(int x, int y)
	{
		constexpr int BESIDE = 2;
		const char Cell = m_Layout.At(x, y);
		if(Cell == CELL_ARROW_LEFT || Cell == CELL_ARROW_RIGHT)
			PlaceSign(SIGN_ARROW, x, y, Cell == CELL_ARROW_LEFT);
		else if(Cell == CELL_FINISH)
			PlaceSign(SIGN_FINISH, x + 1, y, false);
		else if(Cell == CELL_RED_FLAG || Cell == CELL_BLUE_FLAG)
		{
			for(const int Side : {-BESIDE, BESIDE})
				PlaceSign(Cell == CELL_RED_FLAG ? SIGN_RED : SIGN_BLUE, x + Side, y, false);
		}
	}

	void PlaceSign(int Sign, int x, int y, bool Mirror)
	{
		// A sign needs a solid tile right below and is silently dropped without one.
		if(m_Layout.IsSolid(x, y) || !m_Layout.IsSolid(x, y + 1))
			return;
		const CRect Source = {Sign * SIGN_SOURCE_SIZE, 0, SIGN_SOURCE_SIZE, SIGN_SOURCE_SIZE};
		// Centred on the tile, with its foot SINK units below the floor line.
		const CRect Place = {
			x * TILE_SIZE + (TILE_SIZE - SIGN_SIZE) / 2, (y + 1) * TILE_SIZE + SINK - SIGN_SIZE, SIGN_SIZE, SIGN_SIZE};
		m_Signs.push_back(PictureQuad(Place, SIGNS, Mirror ? Mirrored(Source) : Source, {}));
		Take(x, y, 1);
	}

	bool IsFree(const CPropKind &Kind, int x, int y) const
	{
		return !m_Taken.At(x, y) && m_Layout.IsEmpty(x, y) && (Kind.m_InCaves || !m_Layout.IsCave(x, y));
	}

	// It needs a footing three tiles wide and room for its crown, and must not clutter a pickup.
	bool Fits(const CPropKind &Kind, int x, int y) const
	{
		for(int u = x - 1; u <= x + 1; u++)
		{
			// Subtracting the growth looks at the side the prop is rooted in: below for a floor,
			// above for a ceiling. Only earth will do, not cloud or steel.
			if(m_Layout.At(u, y - Kind.m_Growth) != CELL_EARTH || !IsFree(Kind, u, y))
				return false;
		}
		for(int Row = 1; Row <= Kind.m_Height / TILE_SIZE; Row++)
		{
			// The room widens away from the root: with a reach of 2, one tile to each side in row
			// 1 and two from row 2 on.
			const int Reach = std::min(Row, Kind.m_Reach);
			for(int u = x - Reach; u <= x + Reach; u++)
			{
				if(!IsFree(Kind, u, y + Row * Kind.m_Growth))
					return false;
			}
		}
		return true;
	}

	void PlaceProp(const CPropKind &Kind, int x, int y)
	{
		constexpr int SMALLEST_PERCENT = 75;
		CRect Source = Kind.m_FirstSource;
		Source.x += Roll(EDie::KIND, x, y, Kind.m_NumSources) * Kind.m_SourceStride;
		// From 75 to 99 percent of the full height, so 240 gives 180 to 237.
		const int Height = Kind.m_Height * (SMALLEST_PERCENT + Roll(EDie::SIZE, x, y, 100 - SMALLEST_PERCENT)) / 100;
		const int Width = Height * Source.w / Source.h;
		const bool Stands = Kind.m_Growth < 0;
		const int RootX = x * TILE_SIZE + TILE_SIZE / 2;
		const int RootY = Stands ? (y + 1) * TILE_SIZE + SINK : y * TILE_SIZE - SINK;

		CQuad Quad = PictureQuad({RootX - Width / 2, Stands ? RootY - Height : RootY, Width, Height}, m_Image,
			Roll(EDie::FLIP, x, y, 2) ? Mirrored(Source) : Source, Rgb(m_Layout.m_pTheme->m_Light));
		// Pivoting on the root keeps it in place while the rest sways.
		SetPivot(Quad, RootX, RootY);
		if(Kind.m_pMotion)
		{
			Quad.m_PosEnvelope = m_Motions.*Kind.m_pMotion;
			// A phase of its own keeps neighbours from moving in step.
			Quad.m_PosEnvelopeOffset = Roll(EDie::PHASE, x, y, CMotions::LONGEST_PERIOD);
		}
		m_Props.push_back(Quad);
		// With the three-tile footing that Fits demands, this puts the next root in this row at
		// least four tiles away.
		Take(x, y, 2);
		// Crowns are kept apart too, two tiles further along: a reach of 2 takes four tiles to
		// each side, a reach of 1 just one.
		Take(x, y + 2 * Kind.m_Growth, Kind.m_Reach * Kind.m_Reach);
	}

	const CLayout &m_Layout;
	const CMotions &m_Motions;
	const CImage m_Image;
	CGrid<char> m_Taken;
	std::vector<CQuad> m_Props;
	std::vector<CQuad> m_Signs;
};
} // namespace

void AddProps(CMapFile &File, const CLayout &Layout, const CMotions &Motions)
{
	CDecorator(Layout, Motions).AddTo(File);
}
