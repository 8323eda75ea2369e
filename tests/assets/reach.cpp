/*
 * Searches the states of a character, each a tile with the moves left and whether it may still
 * rise. The constructor follows Successors outwards from home and notes the predecessors of each
 * state, then walks these back from home, so that a tile counts only if it lies on a way out and
 * back. Successors takes the pulls of the hook from HookPath.
 */
#include "assets/reach.h"

#include "game/collision.h"

#include <unordered_map>

namespace
{
constexpr int JUMP_MOVES = 8;
constexpr int MOVES_AFTER_HOOK = 4;
constexpr int STRAIGHT_HOOK = 10;
constexpr int DIAGONAL_HOOK = 7;
constexpr int STATES_PER_TILE = 2 * (JUMP_MOVES + 1);
} // namespace

struct CReach::CState
{
	int m_Tile;
	int m_Moves = JUMP_MOVES; // left for going up or sideways
	bool m_Rising = true;

	// Moves run from 0 to 8, so a tile has 18 keys and dividing by 18 gives the tile back: tile 3
	// with 8 moves, rising, is 54 + 16 + 1 = 71.
	int Key() const { return m_Tile * STATES_PER_TILE + m_Moves * 2 + m_Rising; }
};

CReach::CReach(const CCollision &Collision, int Home) :
	m_Collision(Collision), m_Width(Collision.GetWidth()), m_Visitable(m_Width * Collision.GetHeight())
{
	// Outwards, noting how each state was reached.
	std::unordered_map<int, std::vector<int>> Predecessors;
	std::vector<CState> Outwards = {{Home}};
	for(size_t i = 0; i < Outwards.size(); i++)
	{
		for(const CState &Next : Successors(Outwards[i]))
		{
			std::vector<int> &Known = Predecessors[Next.Key()];
			if(Known.empty())
				Outwards.push_back(Next);
			Known.push_back(Outwards[i].Key());
		}
	}

	// Then backwards from home, over those same steps.
	std::vector<int> Backwards = {CState{Home}.Key()};
	for(size_t i = 0; i < Backwards.size(); i++)
	{
		m_Visitable[Backwards[i] / STATES_PER_TILE] = true;
		// Taking the entry out expands each state only once, which ends the walk although the
		// steps form cycles.
		if(const auto Node = Predecessors.extract(Backwards[i]))
			Backwards.insert(Backwards.end(), Node.mapped().begin(), Node.mapped().end());
	}
}

bool CReach::IsFoothold(int Tile) const
{
	return IsOpen(Tile) && m_Collision.IsTileSolid(m_Collision.GetPos(Tile + m_Width));
}

bool CReach::CanVisit(int Tile) const
{
	return m_Visitable[Tile];
}

bool CReach::IsOpen(int Tile) const
{
	return m_Collision.GetTile(m_Collision.GetPos(Tile)) == 0;
}

// Empty if the hook finds no hold.
std::vector<int> CReach::HookPath(int Tile, int Side) const
{
	std::vector<int> Path;
	// The path ends one tile short of the hold. Straight up, a hold ten tiles above gives a path
	// of nine, and one farther away is not found.
	while(std::ssize(Path) < (Side ? DIAGONAL_HOOK : STRAIGHT_HOOK))
	{
		for(const int Next : {Tile - m_Width, Tile - m_Width + Side})
		{
			if(!IsOpen(Next))
				return m_Collision.GetCollisionRace(Next) == CCollision::COLFLAG_SOLID ? Path : std::vector<int>();
		}
		Tile += Side - m_Width;
		Path.push_back(Tile);
	}
	return {};
}

std::vector<CReach::CState> CReach::Successors(CState State) const
{
	const auto [Tile, Moves, Rising] = State;
	std::vector<CState> Result;
	const auto Offer = [&](CState Next) {
		// A foothold gives back all moves and the right to rise.
		if(Next.m_Moves >= 0 && IsOpen(Next.m_Tile))
			Result.push_back(IsFoothold(Next.m_Tile) ? CState{Next.m_Tile} : Next);
	};

	// Falling costs no move but ends the rise until the next foothold.
	Offer({Tile + m_Width, Moves, false});
	Offer({Tile - 1, Moves - 1, Rising});
	Offer({Tile + 1, Moves - 1, Rising});
	if(Rising)
		Offer({Tile - m_Width, Moves - 1, true});
	for(const int Side : {-1, 0, 1})
	{
		const std::vector<int> Path = HookPath(Tile, Side);
		if(!Path.empty())
			Offer({Path.back(), MOVES_AFTER_HOOK, false});
	}
	return Result;
}
