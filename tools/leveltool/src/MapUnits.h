// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Tiled map is drawn on the sheets' own 32-pixel cells, so one map pixel is two world
// pixels and one map cell is one 64-pixel tile.

#include <cmath>

constexpr int kMapCell = 32;
constexpr int kWorldPerMapPixel = 2;

// Far beyond any map, and safe to add tile sizes to; a position out there is reported as
// outside the map rather than overflowing.
constexpr double kFarthestWorld = 1e8;

inline int MapToWorld(double mapPixels) {
  const double world = mapPixels * kWorldPerMapPixel;
  if (!(world > -kFarthestWorld)) return static_cast<int>(-kFarthestWorld);  // also catches NaN
  if (world > kFarthestWorld) return static_cast<int>(kFarthestWorld);
  return static_cast<int>(std::lround(world));
}
inline double WorldToMap(int world) { return static_cast<double>(world) / kWorldPerMapPixel; }
// The nearest grid line, in world pixels.
inline int NearestGridLine(int world, int tile) {
  return tile * static_cast<int>(std::floor(static_cast<double>(world) / tile + 0.5));
}
