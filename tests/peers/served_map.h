// The map of the stand-in game server: its bytes for the download, its collision, and what its entities stand for.
#pragma once

#include "engine/shared/data_file.h"
#include "game/collision.h"
#include "game/layers.h"
#include "game/tables/net_objects.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct CServedMap
{
	// Null for a file that is missing, refused or without a game layer.
	static std::unique_ptr<CServedMap> Load(IStorage *pStorage, const std::string &Filename);

	// Each client has a spawn point of its own, as far as they go round.
	vec2 SpawnPoint(int ClientID, int Team) const;
	// On a death tile, or far outside the map.
	bool IsDeadly(vec2 Pos) const;

	std::string m_Filename;
	std::string m_Name;
	std::vector<unsigned char> m_Bytes;
	CDataFileReader m_File;
	CLayers m_Layers;
	CCollision m_Collision;

	std::multimap<int, vec2> m_SpawnPoints; // by entity
	std::map<int, vec2> m_TeleExits; // by number
	std::vector<CNetObj_Pickup> m_Pickups;
	std::map<int, CNetObj_Flag> m_Flags; // by team

private:
	void AddEntity(int Entity, vec2 Pos);
};
