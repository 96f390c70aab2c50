// SPDX-License-Identifier: GPL-3.0-or-later
#include "graphics/backend/QuadJoin.h"

namespace {

bool Same(const Corner& a, const Corner& b) { return a.x == b.x && a.y == b.y && a.s == b.s && a.t == b.t; }

float Abs(float v) { return v < 0 ? -v : v; }

int Sign(float v) { return (v > 0) - (v < 0); }

// The edge from a to b and the one from c to d point the same way and have the same texels
// to a pixel, so that the texture runs on straight over the seam.
bool SameStep(const Corner& a, const Corner& b, const Corner& c, const Corner& d) {
  Corner u{b.x - a.x, b.y - a.y, b.s - a.s, b.t - a.t};
  Corner v{d.x - c.x, d.y - c.y, d.s - c.s, d.t - c.t};
  if (Sign(u.x) != Sign(v.x) || Sign(u.y) != Sign(v.y) || Sign(u.s) != Sign(v.s) || Sign(u.t) != Sign(v.t)) {
    return false;
  }
  float pixelsU = Abs(u.x) + Abs(u.y), pixelsV = Abs(v.x) + Abs(v.y);
  float texU = Abs(u.s) + Abs(u.t), texV = Abs(v.s) + Abs(v.t);
  return pixelsU > 0 && pixelsV > 0 && pixelsU * texV == pixelsV * texU;
}

}  // namespace

bool JoinQuads(Corner* held, const Corner* next) {
  if (Same(held[0], next[1]) && Same(held[3], next[2]) && SameStep(held[1], held[0], next[1], next[0])) {
    held[0] = next[0];
    held[3] = next[3];
    return true;
  }
  if (Same(held[1], next[2]) && Same(held[0], next[3]) && SameStep(held[2], held[1], next[2], next[1])) {
    held[0] = next[0];
    held[1] = next[1];
    return true;
  }
  return false;
}
