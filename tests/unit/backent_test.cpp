// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures standing in the world.

#include "entities/BackEnt.h"

#include <gtest/gtest.h>

#include <vector>

#include "graphics/Sprite.h"
#include "unit/physics_fixture.h"

namespace {

TEST(BackEnt, CyclesItsTopRowEveryFortyOneDraws) {
  BackEnt b(nullptr, nullptr, 0, 0, 3, 0);
  std::vector<int> changes;  // the draw at which each new frame shows
  int last = b.sprite->CurFrame;
  for (int draw = 1; draw <= 41 * 5; ++draw) {
    b.sprite->Update();
    if (b.sprite->CurFrame != last) {
      changes.push_back(draw);
      last = b.sprite->CurFrame;
      EXPECT_EQ(b.sprite->CurLayer, 0);
    }
    if (draw == 41 * 4) {
      EXPECT_EQ(b.sprite->CurFrame, 0);  // 0, 1, 2, 3 and round again
    }
  }
  EXPECT_EQ(changes, (std::vector<int>{41, 82, 123, 164, 205}));
}

TEST(BackEnt, AStillPictureThatNeverMoves) {
  auto map = MapFrom({"....", "....", "####"});
  BackEnt tree(nullptr, nullptr, 70, 20, 0, 0);
  tree.velX = 0;
  tree.Update(0, 0, map.get());
  EXPECT_FLOAT_EQ(tree.x, 70);
  EXPECT_FLOAT_EQ(tree.y, 20);
  // Its boxes were never copied into their data: the defaults from the first update on.
  EXPECT_EQ(tree.cw, 4);
  EXPECT_EQ(tree.ch, 4);
}

}  // namespace
