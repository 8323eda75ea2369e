/*
 * Answers what lies at a place in the map and moves points and boxes against solid tiles. Init
 * turns the game layer's indices into collision values and takes views of the teleport and
 * speed-up layers. Positions become one tile index through IndexAt, and that index is valid in all
 * these layers. The movement functions probe for solid tiles and turn the velocity round, while
 * the race queries take an index and look it up in the layer concerned.
 */
#include "game/collision.h"

#include "base/math.h"
#include "game/geometry.h"
#include "game/layers.h"

#include <algorithm>

static constexpr float MIN_BOX_SPEED = 0.00001f;

// One byte carries either collision flags or a race or entity number kept as it is; other indices
// become 0. GetTile tells them apart by TILE_RACE_FIRST, so the flags have to stay below it.
static uint8_t CollisionValue(uint8_t Index)
{
	switch(Index)
	{
	case TILE_SOLID: return CCollision::COLFLAG_SOLID;
	case TILE_DEATH: return CCollision::COLFLAG_DEATH;
	case TILE_NOHOOK: return CCollision::COLFLAG_SOLID | CCollision::COLFLAG_NOHOOK;
	default: return (Index >= TILE_RACE_FIRST && Index <= TILE_RACE_LAST) || Index >= TILE_ENTITY_FIRST ? Index : 0;
	}
}

// A blank tile for -1 and for a layer that the map lacks.
template<class T>
static T TileAt(std::span<const T> Tiles, int Index)
{
	// The cast turns -1 into a huge number, so a single comparison rejects both negative and too
	// large indices.
	return static_cast<size_t>(Index) < Tiles.size() ? Tiles[Index] : T();
}

void CCollision::Init(const CLayers *pLayers)
{
	*this = CCollision();
	m_pLayers = pLayers;
	const CMapLayer *pGame = pLayers->GameLayer();
	if(!pGame)
		return;

	m_Width = pGame->m_Width;
	m_Height = pGame->m_Height;
	m_Tiles = pGame->m_Tiles;
	// This rewrites the map's own tiles, which m_Tiles views. Whoever reads the game layer
	// afterwards finds collision values there, not the indices from the map.
	for(CTile &Tile : pGame->m_Tiles)
		Tile.m_Index = CollisionValue(Tile.m_Index);

	// A layer of another size is left out, because the same index would mean a different place in
	// it.
	const auto Fits = [this](const CMapLayer *pLayer) {
		return pLayer && pLayer->m_Width == m_Width && pLayer->m_Height == m_Height;
	};
	if(Fits(pLayers->TeleLayer()))
		m_TeleTiles = pLayers->TeleLayer()->m_TeleTiles;
	if(Fits(pLayers->SpeedupLayer()))
		m_SpeedupTiles = pLayers->SpeedupLayer()->m_SpeedupTiles;
}

int CCollision::IndexAt(int x, int y) const
{
	if(m_Tiles.empty())
		return -1;
	// Places beyond the map take the nearest border tile. In a map 50 tiles wide, column 3 of row
	// 2 is index 103.
	return std::clamp(x / TILE_SIZE, 0, m_Width - 1) + std::clamp(y / TILE_SIZE, 0, m_Height - 1) * m_Width;
}

int CCollision::GetTile(int x, int y) const
{
	const int Value = GetCollisionRace(IndexAt(x, y));
	return Value < TILE_RACE_FIRST ? Value : 0;
}

int CCollision::GetTile(vec2 Pos) const
{
	// Rounds to the nearest unit, whereas GetIndex truncates, so the two can pick different tiles
	// right at an edge.
	return GetTile(round_to_int(Pos.x), round_to_int(Pos.y));
}

int CCollision::IntersectLine(vec2 From, vec2 To, vec2 *pOutCollision, vec2 *pOutBefore) const
{
	const CLineWalk Walk(From, To);
	int Step = 0;
	while(Step < Walk.NumPoints() && !IsTileSolid(Walk.Point(Step)))
		Step++;

	const bool Hit = Step < Walk.NumPoints();
	if(pOutCollision)
		*pOutCollision = Hit ? Walk.Point(Step) : To;
	// When the very first point is solid there is none before it, and both outputs are that point.
	if(pOutBefore)
		*pOutBefore = Hit ? Walk.Point(std::max(Step - 1, 0)) : To;
	return Hit ? GetTile(Walk.Point(Step)) : 0;
}

void CCollision::MovePoint(vec2 *pPos, vec2 *pVel, float Elasticity, int *pBounces) const
{
	if(pBounces)
		*pBounces = 0;

	const vec2 Next = *pPos + *pVel;
	if(!IsTileSolid(Next))
	{
		*pPos = Next;
		return;
	}

	// Trying each axis alone shows which side was hit. If neither is blocked but the diagonal is,
	// the point met a corner and both axes turn. The position stays unchanged after any hit.
	const bool HitX = IsTileSolid(vec2(Next.x, pPos->y));
	const bool HitY = IsTileSolid(vec2(pPos->x, Next.y));
	const bool HitCorner = !HitX && !HitY;
	if(HitX || HitCorner)
		pVel->x *= -Elasticity;
	if(HitY || HitCorner)
		pVel->y *= -Elasticity;
	if(pBounces)
		*pBounces = HitX + HitY;
}

bool CCollision::TestBox(vec2 Pos, vec2 Size) const
{
	const vec2 Min = Pos - Size * 0.5f;
	const vec2 Max = Pos + Size * 0.5f;
	// Probing only the corners is enough for a box no larger than a tile.
	return IsTileSolid(Min) || IsTileSolid(vec2(Max.x, Min.y)) || IsTileSolid(vec2(Min.x, Max.y)) || IsTileSolid(Max);
}

// Turns the velocity round on each axis that keeps the box from a place, and returns how far the box gets.
vec2 CCollision::BounceBox(vec2 Pos, vec2 Blocked, vec2 *pVel, vec2 Size, float Elasticity) const
{
	const bool HitX = TestBox(vec2(Blocked.x, Pos.y), Size);
	const bool HitY = TestBox(vec2(Pos.x, Blocked.y), Size);
	const bool HitCorner = !HitX && !HitY;

	// A blocked axis keeps its old coordinate and a free one still advances, so a box slides along
	// a wall.
	vec2 Reached = Blocked;
	if(HitX || HitCorner)
	{
		Reached.x = Pos.x;
		pVel->x *= -Elasticity;
	}
	if(HitY || HitCorner)
	{
		Reached.y = Pos.y;
		pVel->y *= -Elasticity;
	}
	return Reached;
}

void CCollision::MoveBox(vec2 *pPos, vec2 *pVel, vec2 Size, float Elasticity) const
{
	const float Speed = length(*pVel);
	// Written as a negation so that a speed that is not a number also returns here.
	if(!(Speed > MIN_BOX_SPEED))
		return;

	// Keeps each step shorter than one unit up to the cap, so that thin obstacles are not skipped:
	// a speed of 12.7 gives 13 steps.
	const int NumSteps = std::min(truncate_to_int(Speed), CLineWalk::MAX_LENGTH) + 1;
	const float Fraction = 1.0f / static_cast<float>(NumSteps);
	for(int i = 0; i < NumSteps; i++)
	{
		// The velocity is read anew in each step, so the steps left after a bounce go in the new
		// direction.
		const vec2 Next = *pPos + *pVel * Fraction;
		*pPos = TestBox(Next, Size) ? BounceBox(*pPos, Next, pVel, Size, Elasticity) : Next;
	}
}

int CCollision::GetIndex(vec2 Pos) const
{
	return IndexAt(truncate_to_int(Pos.x), truncate_to_int(Pos.y));
}

bool CCollision::IsRaceTile(int Index) const
{
	// A speed-up counts by the force in its own layer, not by its mark in the game layer.
	const int Value = GetCollisionRace(Index);
	const int TeleType = TileAt(m_TeleTiles, Index).m_Type;
	return (Value > TILE_SPEEDUP && Value <= TILE_RACE_LAST) || TeleType == TILE_TELE_IN || TeleType == TILE_TELE_OUT ||
		IsSpeedup(Index) != -1;
}

// Finds the first race tile on the way, so that a fast mover does not pass over one between two
// ticks. The result is -1 if there is none.
int CCollision::GetIndex(vec2 From, vec2 To) const
{
	const CLineWalk Walk(From, To);
	const int NumPoints = Walk.NumPointsBeforeEnd();
	for(int i = 0; i < NumPoints; i++)
	{
		const int Index = GetIndex(Walk.Point(i));
		if(IsRaceTile(Index))
			return Index;
	}
	return -1;
}

vec2 CCollision::GetPos(int Index) const
{
	if(m_Tiles.empty())
		return vec2(0.0f, 0.0f);
	const int Column = Index % m_Width;
	const int Row = Index / m_Width;
	// Adding half a tile gives the centre: index 103 at width 50 lies at 3.5 by 2.5 tiles.
	return vec2(static_cast<float>(Column) + 0.5f, static_cast<float>(Row) + 0.5f) * TILE_SIZE;
}

int CCollision::GetCollisionRace(int Index) const
{
	return TileAt(m_Tiles, Index).m_Index;
}

int CCollision::IsTeleport(int Index) const
{
	const CTeleTile Tile = TileAt(m_TeleTiles, Index);
	return Tile.m_Type == TILE_TELE_IN ? Tile.m_Number : 0;
}

int CCollision::IsCheckpoint(int Index) const
{
	// Checkpoints are numbered from 0, which is why -1 stands for none.
	const int Number = GetCollisionRace(Index) - TILE_CHECKPOINT_FIRST;
	return Number >= 0 && Number < NUM_CHECKPOINTS ? Number : -1;
}

int CCollision::IsSpeedup(int Index) const
{
	// Returns the index itself rather than a yes or no; tile 0 is a valid answer, so compare with
	// -1.
	return TileAt(m_SpeedupTiles, Index).m_Force != 0 ? Index : -1;
}

void CCollision::GetSpeedup(int Index, vec2 *pDirection, int *pForce) const
{
	// An index without a speed-up gives a force of 0, so check the force before using the
	// direction.
	const CSpeedupTile Tile = TileAt(m_SpeedupTiles, Index);
	*pDirection = GetDirection(Tile.m_Angle * RADIANS_PER_DEGREE);
	*pForce = Tile.m_Force;
}
