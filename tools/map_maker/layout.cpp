/*
 * Parses a designer's text into a grid of characters and answers questions about its cells.
 * Settings are read up to the first empty line, then the rows are checked, mirrored if asked and
 * surrounded by a margin. The symbol table drives the check, the mirroring and the translation
 * into game tiles.
 */
#include "map_maker/layout.h"

#include "game/map_items.h"

namespace
{
struct CSymbol
{
	char m_Cell;
	int m_GameTile;
	// Defaults to the cell itself, so only symbols with a left and right or a red and blue form
	// name a partner.
	char m_Mirrored = m_Cell;
};

constexpr CSymbol SYMBOLS[] = {
	{CELL_AIR, TILE_AIR},
	{CELL_CAVE, TILE_AIR},
	{CELL_EARTH, TILE_SOLID},
	{CELL_CLOUD, TILE_SOLID},
	{CELL_STEEL, TILE_NOHOOK},
	{CELL_THORNS, TILE_DEATH},
	{CELL_INK, TILE_DEATH},
	{CELL_START, TILE_START},
	{CELL_FINISH, TILE_FINISH},
	{CELL_ARROW_LEFT, TILE_AIR, CELL_ARROW_RIGHT},
	{CELL_ARROW_RIGHT, TILE_AIR, CELL_ARROW_LEFT},
	{CELL_RED_SPAWN, ENTITY_SPAWN_RED, CELL_BLUE_SPAWN},
	{CELL_BLUE_SPAWN, ENTITY_SPAWN_BLUE, CELL_RED_SPAWN},
	{CELL_RED_FLAG, ENTITY_FLAGSTAND_RED, CELL_BLUE_FLAG},
	{CELL_BLUE_FLAG, ENTITY_FLAGSTAND_BLUE, CELL_RED_FLAG},
	{'s', ENTITY_SPAWN},
	{'a', ENTITY_ARMOR},
	{'h', ENTITY_HEALTH},
	{'S', ENTITY_SHOTGUN},
	{'G', ENTITY_GRENADE},
	{'N', ENTITY_NINJA},
	{'L', ENTITY_RIFLE},
};

std::optional<CSymbol> FindSymbol(char Cell)
{
	// Checkpoints are computed rather than listed: '3' becomes TILE_CHECKPOINT_FIRST + 2.
	if(Cell >= CELL_FIRST_CHECKPOINT && Cell <= CELL_LAST_CHECKPOINT)
		return CSymbol{Cell, TILE_CHECKPOINT_FIRST + Cell - CELL_FIRST_CHECKPOINT};
	const auto *pFound = std::ranges::find(SYMBOLS, Cell, &CSymbol::m_Cell);
	return pFound == std::end(SYMBOLS) ? std::nullopt : std::optional(*pFound);
}

const CTheme *FindTheme(std::string_view Name)
{
	const auto *pFound = std::ranges::find(THEMES, Name, &CTheme::m_Name);
	return pFound == std::end(THEMES) ? nullptr : pFound;
}

// The last column is the axis, and is not doubled.
void AppendMirrorImage(std::string &Row)
{
	// Starts one short of the axis and walks back, so " r#" becomes " r#b ". The start is taken
	// before the row grows, and a row of one column stays as it is.
	for(int x = static_cast<int>(Row.size()) - 2; x >= 0; x--)
		Row += FindSymbol(Row[x])->m_Mirrored;
}

// The first row gives the width; the others may leave out air at their end.
std::vector<std::string> ReadRows(std::istream &Text, std::string &Error)
{
	std::vector<std::string> Rows;
	for(std::string Row; std::getline(Text, Row);)
	{
		const size_t Width = Rows.empty() ? Row.size() : Rows[0].size();
		// Rejecting unknown characters here is what lets AppendMirrorImage and GameTile use
		// FindSymbol's result without a check.
		if(Row.empty() || Row.size() > Width ||
			!std::ranges::all_of(Row, [](char Cell) { return FindSymbol(Cell).has_value(); }))
		{
			Error = "row " + std::to_string(Rows.size() + 1) + " is empty, too long or has an unknown character";
			return {};
		}
		Row.resize(Width, CELL_AIR);
		Rows.push_back(Row);
	}
	if(Rows.empty())
		Error = "there are no rows";
	return Rows;
}

CGrid<char> WithMargin(const std::vector<std::string> &Rows)
{
	CGrid<char> Inner(static_cast<int>(Rows[0].size()), static_cast<int>(Rows.size()));
	Inner = Inner.Map([&](int x, int y) { return Rows[y][x]; });
	const CGrid<char> Outer(Inner.Width() + 2 * CLayout::MARGIN_X, Inner.Height() + 2 * CLayout::MARGIN_Y);
	// Inner.At clamps, so the margin repeats the nearest border cell: the outer (0, 0) asks for
	// (-22, -15) and gets the inner (0, 0).
	return Outer.Map([&](int x, int y) { return Inner.At(x - CLayout::MARGIN_X, y - CLayout::MARGIN_Y); });
}
} // namespace

int CLayout::GameTile(int x, int y) const
{
	return FindSymbol(At(x, y))->m_GameTile;
}

bool CLayout::IsSolid(int x, int y) const
{
	return At(x, y) == CELL_EARTH || At(x, y) == CELL_CLOUD || At(x, y) == CELL_STEEL;
}

bool CLayout::IsCave(int x, int y) const
{
	// Air and solid cells answer for themselves; entities, hazards and the like take after their
	// four neighbours.
	if(IsEmpty(x, y) || IsSolid(x, y))
		return At(x, y) == CELL_CAVE;
	return At(x - 1, y) == CELL_CAVE || At(x + 1, y) == CELL_CAVE || At(x, y - 1) == CELL_CAVE ||
		At(x, y + 1) == CELL_CAVE;
}

std::optional<CLayout> ReadLayout(std::istream &Text, std::string &Error)
{
	constexpr std::string_view THEME_PREFIX = "theme ";

	CLayout Layout;
	bool Mirror = false;
	// This consumes the empty line too, so the stream is left at the first row.
	for(std::string Line; std::getline(Text, Line) && !Line.empty();)
	{
		if(Line == "mirror")
			Mirror = true;
		else if(Line.starts_with(THEME_PREFIX))
			Layout.m_pTheme = FindTheme(Line.substr(THEME_PREFIX.size()));
		else if(!Line.starts_with(';'))
		{
			Error = "unknown setting: " + Line;
			return std::nullopt;
		}
	}
	if(!Layout.m_pTheme)
	{
		Error = "the theme is missing or unknown";
		return std::nullopt;
	}

	std::vector<std::string> Rows = ReadRows(Text, Error);
	// ReadRows has already set the error.
	if(Rows.empty())
		return std::nullopt;
	if(Mirror)
		std::ranges::for_each(Rows, AppendMirrorImage);
	Layout.m_Cells = WithMargin(Rows);
	return Layout;
}
