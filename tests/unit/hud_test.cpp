// SPDX-License-Identifier: GPL-3.0-or-later
// The health icon: its frame by hit points (also outside the picture's range) and its place
// in the bottom-left corner.

#include "hud/HUD.h"

#include <gtest/gtest.h>

#include "level_fixture.h"

namespace {

TEST(HUD, HealthIconFrameByHitPoints) {
  const struct {
    int hp, frame;
  } cases[] = {{5, 0}, {4, 1}, {1, 4}, {0, 5}, {-3, 5}, {9, 0}, {-2147483647, 5}, {2147483647, 0}};
  for (const auto& c : cases) EXPECT_EQ(HudFrameFor(c.hp), c.frame) << "HP " << c.hp;
}

class HudDraw : public LevelTest {
 protected:
  void TearDown() override {
    FreeHUD();
    LevelTest::TearDown();
  }
};

TEST_F(HudDraw, TheIconFillsTheBottomLeftCornerAndGoesWithThePlayer) {
  // Six 64-pixel cells in a row, 384 x 64: the texture is 512 wide.
  WriteSheet("data/hud/health.png", 12, 2);
  InitHUD(&engine);
  EMan::GetPlayer()->HP = 2;
  DrawHUD(&engine);
  ASSERT_EQ(gfx.quads.size(), 1u);
  const ImageQuad& q = gfx.quads[0];
  EXPECT_FLOAT_EQ(q.tx, 64);  // 128 x 128 from (0, 352)
  EXPECT_FLOAT_EQ(q.ty, 416);
  EXPECT_FLOAT_EQ(q.v[2].x - q.v[0].x, 128);
  EXPECT_FLOAT_EQ(q.v[2].s, 3 * 64 / 512.0f) << "frame 3 for 2 HP";

  EMan::Clear();
  gfx.quads.clear();
  DrawHUD(&engine);
  EXPECT_TRUE(gfx.quads.empty()) << "no player, no icon";
}

}  // namespace
