// SPDX-License-Identifier: GPL-3.0-or-later
#include "entities/TileProbe.h"

#include <algorithm>
#include <cmath>

namespace {
// Keeps the physics' numbers within bounds before they become ints or loop counts. ColumnsAcross
// has ProbeSteps settle the length of its row up front, so walking the row cannot run away.
constexpr float kIntLimit = 1.0e9f;
}

int TruncToInt(float v) {
  // A NaN fails every comparison, so it lands here and gives 0; casting it, or a value too big for
  // int, would be undefined.
  if (!(v > -kIntLimit)) return v < 0 ? -static_cast<int>(kIntLimit) : 0;
  if (!(v < kIntLimit)) return static_cast<int>(kIntLimit);
  return static_cast<int>(v);
}

Tile* ProbeWithoutMap(float tx, float ty) {
  static TileMap empty(nullptr, 0, 0);
  return empty.GetTile(tx, ty);
}

int ProbeSteps(double first, double last, double step, bool lastIncluded) {
  if (!(step > 0) || !(last >= first)) return 0;  // NaN too
  const double span = (last - first) / step;
  if (!(span < kMaxProbeSteps)) return kMaxProbeSteps;
  double whole = std::floor(span);
  int n = static_cast<int>(whole) + 1;
  // From 0 to 32 by 16 makes 3 probes, or 2 without the last; up to 40 it is 3 either way.
  if (!lastIncluded && whole == span) --n;
  return n;
}

ProbeRow ColumnsAcross(float x, int cx, int cw) {
  // Only the left edge is truncated: x 10.7 and width 32 give 10, 26 and 42, with last at 42.7.
  const double first = std::trunc(static_cast<double>(x)) + cx;
  const double right = x + static_cast<float>(cx + cw);
  // A box one pixel wide still gets its probes: a step of 0 would never end.
  const int step = std::max(cw / 2, 1);
  return {first, right, static_cast<double>(step), ProbeSteps(first, right, step)};
}
