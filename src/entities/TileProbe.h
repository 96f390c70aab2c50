// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small helpers shared by the entity physics: truncation that never overflows, tile lookups
// that also work without a map, and probe rows whose length no position can stretch.

#include "world/TileMap.h"

// Toward zero, like a C cast, but NaN gives 0 and huge values are held to a billion.
int TruncToInt(float v);

// The decoy, as a map of no size answers for everything.
Tile* ProbeWithoutMap(float tx, float ty);

// The tile at tile coordinates (tx, ty); without a map, or outside it, the empty decoy.
inline Tile* ProbeTile(TileMap* tMap, float tx, float ty) {
  return tMap ? tMap->GetTile(tx, ty) : ProbeWithoutMap(tx, ty);
}

// No row of probes is longer than this, whatever the entity's position, size or speed; a
// pixel-by-pixel sweep at the highest speed (the widest map in one frame) still fits.
constexpr int kMaxProbeSteps = 16384;

// How many probes first, first + step, ... lie at or before last (before it when
// `lastIncluded` is false), held to kMaxProbeSteps. Worked out in double, so that the
// positions can neither overflow nor stall on float rounding.
int ProbeSteps(double first, double last, double step, bool lastIncluded = true);

// A counted row of probes: first, first + step, ..., count of them, none beyond last.
struct ProbeRow {
  double first, last, step;
  int count;
  double operator[](int i) const { return first + static_cast<double>(i) * step; }
};

// The columns probed across a box that starts cx pixels right of x and is cw wide: from its
// left edge (x truncated) to its right edge, half a width apart but at least a pixel (the
// left edge, the middle, the right edge).
ProbeRow ColumnsAcross(float x, int cx, int cw);
