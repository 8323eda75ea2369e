// Inputs that take a character through "race1", from the start line past every checkpoint to the finish.
//
// They hold for the default tuning, and for a character that stands on the map's first spawn. Every input must be
// applied for exactly one tick: the run is too delicate for a keyboard.
#pragma once

#include "game/tables/net_objects.h"

#include <vector>

std::vector<CNetObj_PlayerInput> Race1Inputs();
