// SPDX-License-Identifier: GPL-3.0-or-later
#include "graphics/backend/QuadClip.h"

#include <algorithm>
#include <cstring>

namespace {

// The corner's texture coordinates moved along an edge from a to b to where the position is v
// (on x or on y, whichever the edge runs along).
Corner Along(const Corner& a, const Corner& b, float v, bool onX) {
  float from = onX ? a.x : a.y, to = onX ? b.x : b.y;
  float f = (v - from) / (to - from);
  Corner c = a;
  (onX ? c.x : c.y) = v;
  c.s = a.s + (b.s - a.s) * f;
  c.t = a.t + (b.t - a.t) * f;
  return c;
}

// Cuts the edge from a to b (and the parallel one from c to d) to [lo, hi] on its axis.
void CutAxis(Corner* q, int a, int b, int c, int d, bool onX, float lo, float hi) {
  float va = onX ? q[a].x : q[a].y, vb = onX ? q[b].x : q[b].y;
  float first = va < vb ? lo : hi, last = va < vb ? hi : lo;
  bool cutA = va < vb ? va < lo : va > hi, cutB = va < vb ? vb > hi : vb < lo;
  Corner na = cutA ? Along(q[a], q[b], first, onX) : q[a];
  Corner nb = cutB ? Along(q[a], q[b], last, onX) : q[b];
  Corner nc = cutA ? Along(q[c], q[d], first, onX) : q[c];
  Corner nd = cutB ? Along(q[c], q[d], last, onX) : q[d];
  q[a] = na;
  q[b] = nb;
  q[c] = nc;
  q[d] = nd;
}

}  // namespace

bool ClipQuad(const Corner* c, const ScreenRect& keep, Corner* out) {
  std::memcpy(out, c, 4 * sizeof(Corner));
  if (IsEmpty(keep)) return false;
  float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
  float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
  if (x1 <= keep.x0 || x0 >= keep.x1 || y1 <= keep.y0 || y0 >= keep.y1) return false;
  if (x0 >= keep.x0 && x1 <= keep.x1 && y0 >= keep.y0 && y1 <= keep.y1) return true;
  // Corner 1 to 0 runs across, 1 to 2 down; each along x or along y.
  bool acrossOnX = c[1].y == c[0].y && c[2].y == c[3].y && c[1].x == c[2].x && c[0].x == c[3].x;
  bool acrossOnY = c[1].x == c[0].x && c[2].x == c[3].x && c[1].y == c[2].y && c[0].y == c[3].y;
  if (acrossOnX == acrossOnY) return true;  // not an upright rectangle: drawn whole
  // Across: edges 1-0 and 2-3; down: edges 1-2 and 0-3.
  CutAxis(out, 1, 0, 2, 3, acrossOnX, acrossOnX ? keep.x0 : keep.y0, acrossOnX ? keep.x1 : keep.y1);
  CutAxis(out, 1, 2, 0, 3, !acrossOnX, acrossOnX ? keep.y0 : keep.x0, acrossOnX ? keep.y1 : keep.x1);
  return true;
}
