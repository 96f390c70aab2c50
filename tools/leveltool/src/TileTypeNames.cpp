// SPDX-License-Identifier: GPL-3.0-or-later
#include "TileTypeNames.h"

namespace {

// Indexed by the enum's value: the lookup casts the index straight to TILETYPE, so the names must
// stay in the enum's order.
constexpr const char* kNames[kTileTypeCount] = {
    "NONSOLID",   "SOLID",       "WATER",         "THROUGH_TOP",    "SPIKE_TOP",        "SPIKE_BOTTOM",
    "SPIKE_LEFT", "SPIKE_RIGHT", "SPIKE_TOPLEFT", "SPIKE_TOPRIGHT", "SPIKE_BOTTOMLEFT", "SPIKE_BOTTOMRIGHT",
};

}  // namespace

std::optional<TILETYPE> TileTypeFromName(const std::string& name) {
  for (int t = 0; t < kTileTypeCount; ++t) {
    if (name == kNames[t]) return static_cast<TILETYPE>(t);
  }
  return std::nullopt;
}

const char* TileTypeName(TILETYPE type) { return IsTileType(type) ? kNames[type] : "?"; }

// A range test, which holds only while the spike types stand together in the enum, from SPIKE_TOP
// to SPIKE_BOTTOMRIGHT.
bool IsSpikeType(TILETYPE type) { return type >= SPIKE_TOP && type <= SPIKE_BOTTOMRIGHT; }
bool IsSolidType(TILETYPE type) { return type == SOLID || IsSpikeType(type); }
bool IsFloorType(TILETYPE type) { return IsSolidType(type) || type == THROUGH_TOP; }
