// A full server for the eye and for the stopwatch: scripted players in a ring around client 0, who between them show
// every weapon, projectile, beam, pickup, flag, effect and emoticon.
#pragma once

#include "peers/stand_in_server.h"

// Client 0 must be in the game. It is held at Center from now on, where there should be open air.
void AddCrowd(CStandInServer &Server, vec2 Center);

// Such a place on "dm1".
constexpr vec2 DM1_OPEN_AIR = {62.0f * TILE_SIZE, 35.0f * TILE_SIZE};
