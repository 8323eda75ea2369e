// Finds room for trees, plants and lanterns, and puts up the signs.
#pragma once

#include "map_maker/layout.h"
#include "map_maker/quads.h"

// Adds its layers to the current group.
void AddProps(CMapFile &File, const CLayout &Layout, const CMotions &Motions);
