// A cautious model of where a character can go, tile by tile. It credits the character with less than the physics
// allows: eight tiles of climbing and crossing for both jumps together, which really climb almost ten, and a shorter
// hook that pulls only straight up or diagonally and leaves no swing.
#pragma once

#include <vector>

class CCollision;

// Places are tile indexes. The map must be closed.
class CReach
{
public:
	// Home is a foothold.
	CReach(const CCollision &Collision, int Home);

	bool IsFoothold(int Tile) const;
	// Whether a character can set out from home, touch the tile and get home alive.
	bool CanVisit(int Tile) const;

private:
	struct CState;

	bool IsOpen(int Tile) const;
	std::vector<int> HookPath(int Tile, int Side) const;
	std::vector<CState> Successors(CState State) const;

	const CCollision &m_Collision;
	const int m_Width;
	std::vector<bool> m_Visitable;
};
