// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstring>

#include "graphics/backend/QuadJoin.h"

namespace {

// An upright cell of a 64 x 64 texture at (x, y): w x h pixels of texels [tx, tx + w / scale)
// x [ty, ty + h / scale), corners in the order of an image cell. Mirrored, s runs right to left.
struct Cell {
  float x, y, w, h;
  int tx, ty;
  float scale = 1;
  bool mirrored = false;
};

void CornersOf(const Cell& c, Corner* out) {
  float s0 = c.tx / 64.0f, s1 = (c.tx + c.w / c.scale) / 64.0f;
  float t0 = c.ty / 64.0f, t1 = (c.ty + c.h / c.scale) / 64.0f;
  float left = c.mirrored ? c.x + c.w : c.x, right = c.mirrored ? c.x : c.x + c.w;
  out[0] = {right, c.y + c.h, s1, t1};
  out[1] = {left, c.y + c.h, s0, t1};
  out[2] = {left, c.y, s0, t0};
  out[3] = {right, c.y, s1, t0};
}

TEST(QuadJoin, OnlyQuadsThatMakeOneStraightQuadJoin) {
  struct Case {
    const char* what;
    Cell held, next;
    bool joins;
    Cell made;
  };
  const Case cases[] = {
      {"across", {0, 0, 16, 8, 0, 0}, {16, 0, 16, 8, 16, 0}, true, {0, 0, 32, 8, 0, 0}},
      {"down", {0, 0, 16, 8, 0, 0}, {0, 8, 16, 8, 0, 8}, true, {0, 0, 16, 16, 0, 0}},
      {"across at twice the size",
       {0, 0, 32, 16, 0, 0, 2},
       {32, 0, 32, 16, 16, 0, 2},
       true,
       {0, 0, 64, 16, 0, 0, 2}},
      {"mirrored across",
       {16, 0, 16, 8, 0, 0, 1, true},
       {0, 0, 16, 8, 16, 0, 1, true},
       true,
       {0, 0, 32, 8, 0, 0, 1, true}},
      {"the texels jump", {0, 0, 16, 8, 0, 0}, {16, 0, 16, 8, 32, 0}, false, {}},
      {"a gap on screen", {0, 0, 16, 8, 0, 0}, {17, 0, 16, 8, 16, 0}, false, {}},
      {"another size of texel", {0, 0, 16, 8, 0, 0}, {16, 0, 32, 8, 16, 0, 2}, false, {}},
      {"taller", {0, 0, 16, 8, 0, 0}, {16, 0, 16, 16, 16, 0}, false, {}},
      {"the next one comes first", {16, 0, 16, 8, 16, 0}, {0, 0, 16, 8, 0, 0}, false, {}},
  };
  for (const Case& c : cases) {
    Corner held[4], next[4], before[4];
    CornersOf(c.held, held);
    CornersOf(c.next, next);
    std::memcpy(before, held, sizeof held);
    ASSERT_EQ(JoinQuads(held, next), c.joins) << c.what;
    Corner want[4];
    if (c.joins) {
      CornersOf(c.made, want);
    } else {
      std::memcpy(want, before, sizeof want);
    }
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(held[i].x, want[i].x) << c.what << " corner " << i;
      EXPECT_EQ(held[i].y, want[i].y) << c.what << " corner " << i;
      EXPECT_EQ(held[i].s, want[i].s) << c.what << " corner " << i;
      EXPECT_EQ(held[i].t, want[i].t) << c.what << " corner " << i;
    }
  }
}

// A mirrored quad after an upright one shares an edge but folds back over it.
TEST(QuadJoin, AQuadThatFoldsBackOverTheSeamStaysApart) {
  Corner held[4], next[4];
  CornersOf({0, 0, 16, 8, 0, 0}, held);
  CornersOf({0, 0, 16, 8, 16, 0, 1, true}, next);
  // The mirrored cell's corner 1 sits at x 16, where the upright one's corner 0 is.
  ASSERT_EQ(next[1].x, held[0].x);
  EXPECT_FALSE(JoinQuads(held, next));
}

}  // namespace
