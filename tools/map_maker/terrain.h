// Tiles the solid parts of a layout and the walls behind its caves.
#pragma once

#include "map_maker/layout.h"
#include "map_maker/map_file.h"

// Earth and steel.
CTiles TileGround(const CLayout &Layout);
// These lie behind the ground, and reach a little way under it.
CTiles TileClouds(const CLayout &Layout);
CTiles TileCaveWalls(const CLayout &Layout);
// The rim of the ground, which is all of it that a shadow needs.
CTiles TileShadows(const CLayout &Layout, const CTiles &Ground);
