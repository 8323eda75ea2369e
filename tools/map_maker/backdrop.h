// The scenery behind a map: the sky, cut-outs on threads, and three bands of landscape.
#pragma once

#include "map_maker/layout.h"
#include "map_maker/quads.h"

// Adds groups of its own.
void AddBackdrop(CMapFile &File, const CLayout &Layout, const CMotions &Motions);
