// Tiles the small things in the open: what grows on the ground, the lines of a race, and the hazards.
#pragma once

#include "map_maker/layout.h"
#include "map_maker/map_file.h"

CTiles TileGrowth(const CLayout &Layout);
CTiles TileRaceLines(const CLayout &Layout);
CTiles TileHazards(const CLayout &Layout);
