// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/TileType.h"

namespace {

struct TypeTraits {
  bool walkable;
  bool passable;
  bool spikes;
};

// Indexed by TILETYPE. A spike tile can be stood on unless a spike points up; the
// through-top platform's answers depend on the height and are handled apart.
constexpr TypeTraits kTraits[kTileTypeCount] = {
    {false, true, false},  // NONSOLID
    {true, false, false},  // SOLID
    {false, true, false},  // WATER
    {false, true, false},  // THROUGH_TOP (below its top row)
    {false, false, true},  // SPIKE_TOP
    {true, false, true},   // SPIKE_BOTTOM
    {true, false, true},   // SPIKE_LEFT
    {true, false, true},   // SPIKE_RIGHT
    {false, false, true},  // SPIKE_TOPLEFT
    {false, false, true},  // SPIKE_TOPRIGHT
    {true, false, true},   // SPIKE_BOTTOMLEFT
    {true, false, true},   // SPIKE_BOTTOMRIGHT
};

constexpr float kThroughTopRows = 1.0f;

const TypeTraits& Traits(TILETYPE type) { return kTraits[IsTileType(type) ? type : NONSOLID]; }

}  // namespace

bool IsTileType(int value) { return value >= 0 && value < kTileTypeCount; }

BOOL TileIsWalkable(TILETYPE type, float fromY) {
  if (type == THROUGH_TOP) return fromY < kThroughTopRows;
  return Traits(type).walkable;
}

BOOL TileIsPassable(TILETYPE type, float fromY) {
  if (type == THROUGH_TOP) return !(fromY < kThroughTopRows);
  return Traits(type).passable;
}

BOOL TileIsSpikes(TILETYPE type) { return Traits(type).spikes; }
