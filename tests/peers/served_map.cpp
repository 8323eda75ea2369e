/*
 * Reads a map both as raw bytes and as parsed layers, then sorts its entities into spawn points,
 * flags, pickups and teleporter exits. Load does all of this once, in the order in which the parts
 * depend on each other: file, layers, collision, entities.
 */
#include "peers/served_map.h"

#include "engine/storage.h"
#include "game/character_core.h"

#include <filesystem>

std::unique_ptr<CServedMap> CServedMap::Load(IStorage *pStorage, const std::string &Filename)
{
	// The layers and the collision are given pointers to other members, so the struct is built
	// where it will stay.
	auto pMap = std::make_unique<CServedMap>();
	const io_ptr pFile(pStorage->OpenFile(Filename.c_str(), IO_READ, IStorage::TYPE_ALL));
	if(!pFile || !pMap->m_File.Open(pStorage, Filename.c_str(), IStorage::TYPE_ALL) ||
		!pMap->m_Layers.Init(&pMap->m_File) || !pMap->m_Layers.GameLayer())
		return nullptr;

	pMap->m_Filename = Filename;
	pMap->m_Name = std::filesystem::path(Filename).stem();
	pMap->m_Bytes.resize(io_length(pFile.get()));
	io_read(pFile.get(), pMap->m_Bytes.data(), pMap->m_Bytes.size());

	CCollision &Collision = pMap->m_Collision;
	Collision.Init(&pMap->m_Layers);
	for(int i = 0; i < Collision.GetWidth() * Collision.GetHeight(); i++)
		pMap->AddEntity(Collision.GetCollisionRace(i), Collision.GetPos(i));

	if(const CMapLayer *pTele = pMap->m_Layers.TeleLayer())
	{
		for(size_t i = 0; i < pTele->m_TeleTiles.size(); i++)
		{
			// If several exits share a number, the last in tile order is kept.
			if(pTele->m_TeleTiles[i].m_Type == TILE_TELE_OUT)
				pMap->m_TeleExits[pTele->m_TeleTiles[i].m_Number] = Collision.GetPos(i);
		}
	}
	return pMap;
}

void CServedMap::AddEntity(int Entity, vec2 Pos)
{
	const int x = round_to_int(Pos.x);
	const int y = round_to_int(Pos.y);
	// Other entities are ignored. Flags are kept by team, so a second stand of the same colour
	// replaces the first.
	switch(Entity)
	{
	case ENTITY_SPAWN:
	case ENTITY_SPAWN_RED:
	case ENTITY_SPAWN_BLUE: m_SpawnPoints.emplace(Entity, Pos); break;
	case ENTITY_FLAGSTAND_RED: m_Flags[TEAM_RED] = {x, y, TEAM_RED}; break;
	case ENTITY_FLAGSTAND_BLUE: m_Flags[TEAM_BLUE] = {x, y, TEAM_BLUE}; break;
	case ENTITY_ARMOR: m_Pickups.push_back({x, y, PICKUP_ARMOR}); break;
	case ENTITY_HEALTH: m_Pickups.push_back({x, y, PICKUP_HEALTH}); break;
	case ENTITY_SHOTGUN: m_Pickups.push_back({x, y, PICKUP_WEAPON, WEAPON_SHOTGUN}); break;
	case ENTITY_GRENADE: m_Pickups.push_back({x, y, PICKUP_WEAPON, WEAPON_GRENADE}); break;
	case ENTITY_RIFLE: m_Pickups.push_back({x, y, PICKUP_WEAPON, WEAPON_RIFLE}); break;
	case ENTITY_NINJA: m_Pickups.push_back({x, y, PICKUP_NINJA, WEAPON_NINJA}); break;
	}
}

vec2 CServedMap::SpawnPoint(int ClientID, int Team) const
{
	const int OwnSpawn = Team == TEAM_BLUE ? ENTITY_SPAWN_BLUE : ENTITY_SPAWN_RED;
	// Tries the team's own points, then the neutral ones, then either colour. Every team but blue
	// counts as red here.
	for(int Entity : std::initializer_list<int>{OwnSpawn, ENTITY_SPAWN, ENTITY_SPAWN_RED, ENTITY_SPAWN_BLUE})
	{
		// Wraps around when there are more clients than points: with 3 points, client 4 gets index
		// 1, the same as client 1.
		if(const size_t Count = m_SpawnPoints.count(Entity))
			return std::next(m_SpawnPoints.lower_bound(Entity), ClientID % Count)->second;
	}
	// A map fresh from the editor has none.
	return vec2(m_Collision.GetWidth(), m_Collision.GetHeight()) * (TILE_SIZE / 2);
}

bool CServedMap::IsDeadly(vec2 Pos) const
{
	constexpr int MARGIN = 30 * TILE_SIZE;
	// The sides and the bottom have a limit, but the top has none.
	if(Pos.x < -MARGIN || Pos.x > m_Collision.GetWidth() * TILE_SIZE + MARGIN ||
		Pos.y > m_Collision.GetHeight() * TILE_SIZE + MARGIN)
		return true;

	// Grazing a hazard is forgiven.
	constexpr float REACH = CCharacterCore::PHYSICAL_SIZE / 3;
	// Tests the corners of a box two thirds as wide as the character; one on a death tile is
	// enough.
	return std::ranges::any_of(
		std::array{vec2(-REACH, -REACH), vec2(REACH, -REACH), vec2(-REACH, REACH), vec2(REACH, REACH)},
		[&](vec2 Corner) { return m_Collision.GetTile(Pos + Corner) & CCollision::COLFLAG_DEATH; });
}
