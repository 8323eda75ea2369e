// What the game layer means for things that move: which places are solid, what a line runs into, how a point or a box
// bounces, and where the race tiles are. Positions are in world units. Outside the map the border tiles go on for
// ever, and a map without a game layer is all air.
#pragma once

#include "base/vector.h"
#include "game/map_items.h"

#include <span>

class CLayers;

class CCollision
{
public:
	enum
	{
		COLFLAG_SOLID = 1,
		COLFLAG_DEATH = 2,
		COLFLAG_NOHOOK = 4,
	};

	// Rewrites the game layer's tiles as collision flags, so it must see each loaded map only once.
	void Init(const CLayers *pLayers);

	int GetWidth() const { return m_Width; }
	int GetHeight() const { return m_Height; }
	const CLayers *Layers() const { return m_pLayers; }

	// The collision flags at a place. Floats are rounded half away from zero.
	int GetTile(int x, int y) const;
	int GetTile(vec2 Pos) const;
	bool IsTileSolid(int x, int y) const { return GetTile(x, y) & COLFLAG_SOLID; }
	bool IsTileSolid(vec2 Pos) const { return GetTile(Pos) & COLFLAG_SOLID; }

	// The flags of the first solid point on the line, which is stored with the point before it; or 0, and the line's
	// end for both. The pointers may be null.
	int IntersectLine(vec2 From, vec2 To, vec2 *pOutCollision, vec2 *pOutBefore) const;
	// Either moves or bounces. pBounces may be null.
	void MovePoint(vec2 *pPos, vec2 *pVel, float Elasticity, int *pBounces) const;
	// Looks only at the corners.
	bool TestBox(vec2 Pos, vec2 Size) const;
	void MoveBox(vec2 *pPos, vec2 *pVel, vec2 Size, float Elasticity) const;

	// The race queries name a tile by its index, column + row * width, or -1 for none. Floats are truncated.
	int GetIndex(vec2 Pos) const;
	// The first race, tele or speed-up tile on the way.
	int GetIndex(vec2 From, vec2 To) const;
	// The tile's centre.
	vec2 GetPos(int Index) const;
	// Collision flags, a race tile or an entity.
	int GetCollisionRace(int Index) const;
	// The number of the teleporter whose entrance this is, or 0.
	int IsTeleport(int Index) const;
	// The checkpoint's number, or -1.
	int IsCheckpoint(int Index) const;
	// The index again, or -1.
	int IsSpeedup(int Index) const;
	void GetSpeedup(int Index, vec2 *pDirection, int *pForce) const;

private:
	int IndexAt(int x, int y) const;
	bool IsRaceTile(int Index) const;
	vec2 BounceBox(vec2 Pos, vec2 Blocked, vec2 *pVel, vec2 Size, float Elasticity) const;

	const CLayers *m_pLayers = nullptr;
	int m_Width = 0;
	int m_Height = 0;
	std::span<const CTile> m_Tiles;
	std::span<const CTeleTile> m_TeleTiles;
	std::span<const CSpeedupTile> m_SpeedupTiles;
};
