// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/Background.h"

#include <gtest/gtest.h>

#include <vector>

#include "graphics/Sprite.h"
#include "unit/level_fixture.h"

namespace {

TEST(Background, PositionsForTheCamera) {
  const struct {
    int startX, startY;
    float speed;
    bool worldFixed;
    int d, sx, sy;
    int wantX, wantY;
  } cases[] = {
      {0, 0, 9, false, 0, 900, 0, -100, 0},   // 900 / 9
      {0, 0, 9, false, 200, 900, 0, 100, 0},  // the next copy of a 100-pixel picture
      {0, 0, 9, false, 0, 8, 0, 0, 0},        // 8 / 9 truncates to 0
      {0, 0, 9, false, 0, -8, 0, 0, 0},       // toward zero on the left too
      {0, 140, 1, true, 0, 0, 160, 0, -20},   // world-fixed: moves with the world
      {0, -50, 4, false, 0, 0, 160, 0, -51},  // 160 / (35 * 4) truncates to 1
      {0, 0, 9, false, 0, 0, 314, 0, 0},      // 314 / 315 truncates to 0
      {0, 0, 9, false, 0, 0, 315, 0, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "speed " << c.speed << " d " << c.d << " camera " << c.sx << ","
                                    << c.sy);
    Background b(c.startX, c.startY, nullptr, nullptr, c.speed, 1);
    b.ScrollYon = c.worldFixed ? 0 : 1;
    EXPECT_EQ(b.ScreenX(c.d, c.sx), c.wantX);
    EXPECT_EQ(b.ScreenY(c.sy), c.wantY);
  }
}

using BackgroundDraw = LevelTest;

TEST_F(BackgroundDraw, NineCopiesSideBySideAtThePicturesOwnSize) {
  dir.Write("sky.png", "");
  ASSERT_TRUE(WritePng(dir.path() + "/sky.png", 50, 20, std::vector<unsigned char>(50 * 20 * 4, 255)));
  Background b(0, 0, &engine, GImage::CreateNew("sky.png"), 9, 0.5f);
  b.Update(nullptr, 900, 0);
  // The last copy starts eight drawn widths (2 x 50) after the first, which is at -100.
  EXPECT_EQ(b.sprite->x, 8 * 100 - 100);
  EXPECT_EQ(b.sprite->w, 50);
  EXPECT_EQ(b.sprite->h, 20);
  EXPECT_EQ(b.imageL.size(), 9u);
  EXPECT_FALSE(gfx.quads.empty());
  EXPECT_EQ(gfx.color[3], 1.0f);  // the draw colour is reset after the layer's alpha
}

}  // namespace
