// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Collision types of tiles and the three questions collision code asks of them.

#include <cstdint>

using BOOL = int;

enum TILETYPE : int32_t {
  NONSOLID = 0,
  SOLID = 1,
  WATER = 2,
  THROUGH_TOP = 3,
  SPIKE_TOP = 4,
  SPIKE_BOTTOM = 5,
  SPIKE_LEFT = 6,
  SPIKE_RIGHT = 7,
  SPIKE_TOPLEFT = 8,
  SPIKE_TOPRIGHT = 9,
  SPIKE_BOTTOMLEFT = 10,
  SPIKE_BOTTOMRIGHT = 11,
};

constexpr int kTileTypeCount = 12;

// True for the values 0..11 a level file may name.
bool IsTileType(int value);

// fromY is the tested point's height inside the tile, 0 being its top pixel row. A
// through-top platform is solid only on that row.
BOOL TileIsWalkable(TILETYPE type, float fromY);
BOOL TileIsPassable(TILETYPE type, float fromY);
BOOL TileIsSpikes(TILETYPE type);
