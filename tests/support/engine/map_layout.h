// Writes a small map file from a drawing, one character for each tile:
//
//   #  solid        S  start line       p  spawn           h  health      s  shotgun
//   N  no hook      F  finish line      r  red spawn       a  armor       g  grenade launcher
//   x  death        0-9  checkpoints    b  blue spawn      n  ninja       l  rifle
//   T  teleporter   t  its exit         R  B  flag stands  > < ^ v  speed-ups
//
// Anything else is air, and short rows are filled up with it. The map has one group: a layer that shows the solid
// tiles as plain squares, the game layer, and the tele and speed-up layers if the drawing needs them.
#pragma once

#include <string>
#include <vector>

class IStorage;

using CMapLayout = std::vector<std::string>;

constexpr int LAYOUT_TELE_NUMBER = 1;
constexpr int LAYOUT_SPEEDUP_FORCE = 5;

// The file goes to the save path, where its folder must exist. Ballast is that many bytes that don't compress, for a
// download that takes several chunks.
bool WriteMapLayout(IStorage *pStorage, const char *pFilename, const CMapLayout &Layout, int Ballast = 0);
