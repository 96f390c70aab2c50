// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "graphics/backend/QuadClip.h"

namespace {

// A 32 x 16 pixel cell of texels [0, 16) x [0, 8) of a 64 x 64 texture at twice the size, with
// its corners in cell order; mirrored, s runs right to left; turned, a quarter turn (s down).
void CellCorners(bool mirrored, bool turned, Corner* out) {
  const float s1 = 16 / 64.0f, t1 = 8 / 64.0f;
  if (turned) {
    // 16 wide, 32 tall: s runs down the screen, t from right to left.
    out[0] = {0, 32, s1, t1};
    out[1] = {0, 0, 0, t1};
    out[2] = {16, 0, 0, 0};
    out[3] = {16, 32, s1, 0};
    return;
  }
  float left = mirrored ? 32 : 0, right = mirrored ? 0 : 32;
  out[0] = {right, 16, s1, t1};
  out[1] = {left, 16, 0, t1};
  out[2] = {left, 0, 0, 0};
  out[3] = {right, 0, s1, 0};
}

// Where the texture coordinates of a clipped quad put the pixel at (x, y) of the cell: the cut
// must leave every pixel it keeps on the texel it had.
void TexelAt(const Corner* c, float x, float y, float* s, float* t) {
  // Bilinear over the rectangle, by corner 1 and the two edges from it.
  const Corner &o = c[1], &a = c[0], &d = c[2];
  float u = (a.x != o.x) ? (x - o.x) / (a.x - o.x) : (y - o.y) / (a.y - o.y);
  float v = (d.y != o.y) ? (y - o.y) / (d.y - o.y) : (x - o.x) / (d.x - o.x);
  *s = o.s + (a.s - o.s) * u + (d.s - o.s) * v;
  *t = o.t + (a.t - o.t) * u + (d.t - o.t) * v;
}

TEST(QuadClip, TheKeptPartSamplesTheTexelsItDidAndNothingElseIsKept) {
  struct Case {
    const char* what;
    bool mirrored, turned;
    ScreenRect keep;
    bool drawn;
    ScreenRect bounds;  // of the quad that comes out
  };
  const Case cases[] = {
      {"inside: whole", false, false, {-4, -4, 40, 20}, true, {0, 0, 32, 16}},
      {"left and top cut", false, false, {8, 4, 40, 40}, true, {8, 4, 32, 16}},
      {"right and bottom cut", false, false, {0, 0, 20, 12}, true, {0, 0, 20, 12}},
      {"mirrored, cut on both sides", true, false, {4, 0, 28, 16}, true, {4, 0, 28, 16}},
      {"quarter turn, cut top and right", false, true, {0, 8, 12, 40}, true, {0, 8, 12, 32}},
      {"outside", false, false, {32, 0, 64, 16}, false, {}},
      {"nothing kept", false, false, {0, 0, 0, 0}, false, {}},
  };
  for (const Case& c : cases) {
    Corner whole[4], cut[4];
    CellCorners(c.mirrored, c.turned, whole);
    ASSERT_EQ(ClipQuad(whole, c.keep, cut), c.drawn) << c.what;
    if (!c.drawn) continue;
    float x0 = cut[0].x, x1 = cut[0].x, y0 = cut[0].y, y1 = cut[0].y;
    for (const Corner& k : cut) {
      x0 = std::min(x0, k.x);
      x1 = std::max(x1, k.x);
      y0 = std::min(y0, k.y);
      y1 = std::max(y1, k.y);
    }
    EXPECT_EQ(x0, c.bounds.x0) << c.what;
    EXPECT_EQ(y0, c.bounds.y0) << c.what;
    EXPECT_EQ(x1, c.bounds.x1) << c.what;
    EXPECT_EQ(y1, c.bounds.y1) << c.what;
    for (float y = y0 + 0.5f; y < y1; y += 1) {
      for (float x = x0 + 0.5f; x < x1; x += 1) {
        float ws, wt, cs, ct;
        TexelAt(whole, x, y, &ws, &wt);
        TexelAt(cut, x, y, &cs, &ct);
        ASSERT_NEAR(cs, ws, 1e-6) << c.what << " at " << x << "," << y;
        ASSERT_NEAR(ct, wt, 1e-6) << c.what << " at " << x << "," << y;
      }
    }
  }
}

}  // namespace
