// SPDX-License-Identifier: GPL-3.0-or-later
// The camera: speed requests, the frame step with its decay and limits, and the follow rule.

#include <gtest/gtest.h>

#include <vector>

#include "entities/EMan.h"
#include "level_fixture.h"

namespace {

// Fixture for the camera tests, which work on the static scroll state of EMan. The limits come
// from the current level's size: 96 at the left and top, 64 * w - 768 at the right and 64 * h -
// 608 at the bottom.
class Camera : public LevelTest {
 protected:
  // Swaps the current level for an empty one built in memory. Each layer must hold w * h cells
  // before KLevel gets the data, and the old level is deleted before its pointer is overwritten.
  void UseLevel(int w, int h) {
    LevelFile f;
    f.name = "camera";
    f.w = w;
    f.h = h;
    for (auto& layer : f.layers) layer.resize(static_cast<size_t>(w) * h);
    delete KLevel::curLevel;
    KLevel::curLevel = new KLevel(&engine, f, 0);
  }
  Player* player() { return EMan::GetPlayer(); }
};

TEST_F(Camera, JumpKeepsAnAxisAndStops) {
  EMan::ScrollX = 300;
  EMan::tsVelX = 4;
  // A coordinate of -1 means "leave this axis where it is"; its speed is cleared all the same.
  EMan::MoveScrollTo(-1.0f, 96);
  EXPECT_FLOAT_EQ(EMan::ScrollX, 300);
  EXPECT_FLOAT_EQ(EMan::ScrollY, 96);
  EXPECT_FLOAT_EQ(EMan::tsVelX, 0);
  EXPECT_FLOAT_EQ(EMan::tsDecelX, 0);
  EXPECT_FLOAT_EQ(EMan::tsDecelY, 0);
}

TEST_F(Camera, RequestsNeverSlowItAndAreRefusedNearTheEdge) {
  UseLevel(100, 20);
  EMan::ScrollX = 1000;
  EMan::tsVelX = 5;
  EMan::Scroll(3, 0);
  EXPECT_FLOAT_EQ(EMan::tsVelX, 5);
  // The decay is a twentieth of the speed in force, 5 / 20, not of the refused 3.
  EXPECT_FLOAT_EQ(EMan::tsDecelX, 0.25f);

  EMan::MoveScrollTo(150, -1);
  EMan::Scroll(-8, 0);  // 64 - 2 * 0.4 * 54 >= 0: it would reach the left limit
  EXPECT_FLOAT_EQ(EMan::tsVelX, 0);
  // Now 104 pixels from the limit: 64 - 2 * 0.4 * 104 = -19.2 is below zero, so the camera would
  // stop in time and the request is taken.
  EMan::MoveScrollTo(200, -1);
  EMan::Scroll(-8, 0);
  EXPECT_FLOAT_EQ(EMan::tsVelX, -8);
}

TEST_F(Camera, OneRequestCoastsTwentyFramesAndStops) {
  UseLevel(100, 20);
  EMan::MoveScrollTo(1000, 500);
  EMan::Scroll(8, 0);
  std::vector<float> steps;
  // The speed falls by 8 / 20 = 0.4 a frame, so the last of the twenty steps is 0.4. Five more
  // frames show that it stays still and does not turn back.
  for (int i = 0; i < 25; ++i) {
    float before = EMan::ScrollX;
    EMan::ScrollUpdate();
    if (EMan::ScrollX != before) steps.push_back(EMan::ScrollX - before);
  }
  ASSERT_EQ(steps.size(), 20u);
  EXPECT_NEAR(steps[0], 8, 1e-4);
  EXPECT_NEAR(steps[1], 7.6, 1e-4);
  EXPECT_NEAR(steps[2], 7.2, 1e-4);
}

TEST_F(Camera, LimitsOfSmallLevels) {
  // The level is narrower than the view, so the right limit lies left of the usual 96, and the
  // right one wins.
  UseLevel(10, 11);  // right limit -128, top and bottom both 96
  EMan::MoveScrollTo(500, 400);
  EMan::ScrollUpdate();
  EXPECT_FLOAT_EQ(EMan::ScrollX, -128);
  EXPECT_FLOAT_EQ(EMan::ScrollY, 96);
}

TEST_F(Camera, LimitsOfALargeLevelAndTheOpenRoof) {
  UseLevel(100, 40);
  player()->grounded = 0;  // no creeping up
  const struct {
    float x, y;
    BOOL noRoof;
    float wantX, wantY;
  } cases[] = {
      {10, 10, 0, 96, 96},        // left and top clamps
      {10, 10, 1, 96, 10},        // no roof: above the top edge is allowed
      {9000, 500, 0, 5632, 500},  // right clamp: 64 * 100 - 768
  };
  for (const auto& c : cases) {
    KLevel::curLevel->NoRoof = c.noRoof;
    EMan::MoveScrollTo(c.x, c.y);
    EMan::ScrollUpdate();
    EXPECT_FLOAT_EQ(EMan::ScrollX, c.wantX) << c.x << "," << c.y << " roof " << !c.noRoof;
    EXPECT_FLOAT_EQ(EMan::ScrollY, c.wantY) << c.x << "," << c.y << " roof " << !c.noRoof;
  }

  // An upward request that would reach the top edge is refused, unless there is no roof.
  for (BOOL noRoof : {0, 1}) {
    KLevel::curLevel->NoRoof = noRoof;
    // 14 pixels under the top limit of 96. Upward speed decays by 8 / 5 = 1.6 a frame, so stopping
    // from 8 takes about 64 / 3.2 = 20 pixels, more than there are.
    EMan::MoveScrollTo(1000, 110);
    EMan::Scroll(0, -8);  // 64 - 2 * 1.6 * 14 >= 0: it would reach the top
    EXPECT_FLOAT_EQ(EMan::tsVelY, noRoof ? -8 : 0) << "roof " << !noRoof;
  }
}

TEST_F(Camera, CreepsUpWhileTheStandingPlayersFeetAreHigh) {
  UseLevel(100, 40);
  Player* p = player();
  p->cy = 0;
  p->ch = 100;
  p->grounded = 1;
  EMan::MoveScrollTo(1000, 1000);
  p->y = 1000 + 200 - 100;  // feet at screen y 200
  for (int i = 0; i < 5; ++i) EMan::ScrollUpdate();
  // One pixel a frame: five frames take 1000 to 995. The feet stay at 1200 in the world, so the
  // creeping ends at 1200 - 240 = 960.
  EXPECT_FLOAT_EQ(EMan::ScrollY, 995);
  for (int i = 0; i < 100; ++i) EMan::ScrollUpdate();
  EXPECT_FLOAT_EQ(EMan::ScrollY, 960);  // feet now at screen y 240
  p->grounded = 0;
  EMan::ScrollUpdate();
  EXPECT_FLOAT_EQ(EMan::ScrollY, 960);
}

// The box spans x 172 to 272 on the screen, with 240 as its lowest y. Outside it, the camera takes
// over the player's last speed, but not if he is already heading back in.
TEST_F(Camera, FollowsOnlyWhenThePlayerLeavesTheBoxMovingAway) {
  UseLevel(100, 40);
  Player* p = player();
  EMan::MoveScrollTo(1000, 1000);
  const struct {
    float screenX, screenY, velX, velY, wantX, wantY;
  } cases[] = {
      {273, 100, 3, 0, 3, 0}, {272, 100, 3, 0, 0, 0},  {300, 100, -3, 0, 0, 0}, {171, 100, -3, 0, -3, 0},
      {200, 241, 0, 4, 0, 4}, {200, 47, 0, -4, 0, -4}, {200, 47, 0, 4, 0, 0},
  };
  for (const auto& c : cases) {
    // Also clears the speed left by the case before. Requests never slow the camera, so a case
    // that wants 0 would otherwise see the old speed.
    EMan::MoveScrollTo(1000, 1000);
    p->x = 1000 + c.screenX;
    p->y = 1000 + c.screenY;
    p->lastVelX = c.velX;
    p->lastVelY = c.velY;
    EMan::FollowPlayer();
    EXPECT_FLOAT_EQ(EMan::tsVelX, c.wantX) << c.screenX << "," << c.screenY;
    EXPECT_FLOAT_EQ(EMan::tsVelY, c.wantY) << c.screenX << "," << c.screenY;
  }
}

}  // namespace
