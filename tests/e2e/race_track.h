// The race track of the end-to-end tests: a start line, a step in the middle, and a finish line a few seconds' run to
// the right of the spawn.
#pragma once

#include "engine/storage.h"
#include "peers/stand_in_server.h"
#include "support/engine/map_layout.h"

// Written as maps/run.map, a map for which demos and ghosts are kept, and the server started on it.
inline bool StartOnRaceTrack(IStorage *pStorage, CStandInServer *pServer)
{
	const CMapLayout Track = {
		"##########################",
		"#     S                F #",
		"#     S                F #",
		"#     S                F #",
		"# p   S         #      F #",
		"##########################",
	};
	return WriteMapLayout(pStorage, "maps/run.map", Track) && pServer->Start("maps/run.map");
}
