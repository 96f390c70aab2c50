// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>

#include "creature_world.h"
#include "entities/Creature.h"

namespace {

TEST(CreatureWalk, VelocityRule) {
  struct Case {
    float velX;
    int dir;
    BOOL capOn;
    float want;
  } cases[] = {
      {0.0f, 1, 1, 0.8f},     // from rest
      {3.0f, -1, 1, 2.2f},    // turning back brakes by one step
      {3.5f, 1, 1, 4.0f},     // the step would pass the cap: exactly the cap
      {4.0f, 1, 1, 4.0f},     // at the cap
      {6.0f, 1, 1, 6.0f},     // knocked faster than the cap: kept
      {3.5f, 1, 0, 4.3f},     // no cap
      {-1.0f, -1, 1, -1.8f},  // to the left
  };
  for (const Case& c : cases) {
    Creature cr;
    cr.Init();
    cr.velXMaxOn = c.capOn;
    cr.velX = c.velX;
    cr.Walk(c.dir, 0, 0.0f);
    EXPECT_FLOAT_EQ(cr.velX, c.want) << "from " << c.velX << " dir " << c.dir;
    EXPECT_EQ(cr.pos, c.dir);
    EXPECT_TRUE(cr.walking);
  }

  Creature still;
  still.Init();
  still.Walk(0, 0, 0.0f);
  EXPECT_FALSE(still.walking);
  still.hitTimer = 3;  // hurt creatures do not walk
  still.Walk(1, 0, 0.0f);
  EXPECT_EQ(still.velX, 0.0f);
  EXPECT_FALSE(still.walking);
}

class PlayerMotion : public CreatureWorld {};

TEST_F(PlayerMotion, WalkingBuildsUpAndThenMovesAtTheCapEveryFrame) {
  Player* p = AddPlayer();
  // With his friction of 0.28 taken after each move.
  const float wantBeforeMove[] = {0.8f, 1.32f, 1.84f, 2.0f, 2.0f, 2.0f};
  for (float want : wantBeforeMove) {
    p->Walk(1, 0, 0.0f);
    EXPECT_NEAR(p->velX, want, 1e-4f);
    float x0 = p->x;
    Frame();
    EXPECT_NEAR(p->x - x0, want, 1e-4f);
  }
  EXPECT_TRUE(p->grounded);
  EXPECT_EQ(p->sprite->CurLayer, p->aWalk.layer);

  p->GiveBoots();
  Frames(10);  // stands again
  for (int i = 0; i < 10; ++i) p->Walk(-1, 0, 0.0f), Frame();
  float x0 = p->x;
  p->Walk(-1, 0, 0.0f);
  Frame();
  EXPECT_NEAR(p->x - x0, -3.5f, 1e-4f) << p->velX;
  EXPECT_EQ(p->sprite->CurLayer, 2);  // the boot rows
}

class HeldJump : public CreatureWorld {
 protected:
  // Height reached by a jump with the control held for `hold` frames; ends back on the floor.
  float JumpHeight(Player* p, int hold) {
    const float ground = p->y;
    float top = ground;
    for (int i = 0; i < 120; ++i) {
      if (i < hold) p->Jump(0);
      Frame();
      top = std::min(top, p->y);
    }
    EXPECT_NEAR(p->y, ground, 1.0f);  // lands on the floor's top row, keeping his fraction
    return ground - top;
  }
};

TEST_F(HeldJump, HoldingLongerJumpsHigherUpToTheBoostLimit) {
  Player* p = AddPlayer();
  float tap = JumpHeight(p, 1);
  float half = JumpHeight(p, 5);
  float full = JumpHeight(p, 11);
  float longer = JumpHeight(p, 40);
  EXPECT_GT(tap, 0);
  EXPECT_LT(tap, half);
  EXPECT_LT(half, full);
  EXPECT_FLOAT_EQ(full, longer);  // the boost ends after 11 frames however long it is held
}

TEST_F(HeldJump, TheBoostHoldsFullSpeedAndCannotBeRenewedInTheAir) {
  Player* p = AddPlayer();
  for (int i = 0; i < p->jumpAccTimeMax; ++i) {
    EXPECT_TRUE(p->Jump(0)) << "frame " << i;
    EXPECT_EQ(p->velY, -p->jumpStrength);
    Frame();
    if (i == 1) {
      EXPECT_EQ(p->sprite->CurLayer, p->aJump.layer);  // rising pose from the first airborne frame
    }
  }
  EXPECT_FALSE(p->Jump(0));  // used up
  Frame();

  // A short tap, a let-go, and a new press in the air: no second boost.
  Frames(80);
  ASSERT_TRUE(p->grounded);
  Frame();  // one frame without the control after landing
  EXPECT_TRUE(p->Jump(0));
  Frame();
  Frame();  // let go
  EXPECT_FALSE(p->Jump(0));
  Frame();
  EXPECT_GT(p->velY, -p->jumpStrength);
}

TEST_F(HeldJump, LandingResetsTheJumpButHoldingThroughItDoesNotJumpAgain) {
  Player* p = AddPlayer();
  int framesAirborne = 0;
  // Keep the control held from the first jump through the landing.
  for (int i = 0; i < 120; ++i) {
    p->Jump(0);
    Frame();
    if (!p->grounded) ++framesAirborne;
  }
  EXPECT_GT(framesAirborne, 20);
  EXPECT_LT(framesAirborne, 120);  // only the first jump: he stays down while it is held
  EXPECT_TRUE(p->grounded);
  EXPECT_EQ(p->jumpAccTime, 0);
  EXPECT_EQ(p->jumpCount, 0);

  Frame();  // let go for one frame
  EXPECT_TRUE(p->Jump(0));
  Frame();
  EXPECT_FALSE(p->grounded);
}

TEST_F(HeldJump, WalkingOffALedgeUsesTheBoostUp) {
  Clear(10, kFloorRow);
  Clear(11, kFloorRow);
  Clear(12, kFloorRow);
  Player* p = AddPlayer(10 * 64 - 60);
  for (int i = 0; i < 60 && p->grounded; ++i) p->Walk(1, 0, 0.0f), Frame();
  ASSERT_FALSE(p->grounded);
  Frame();
  EXPECT_EQ(p->jumpCount, 1);  // the fall counts as a jump
  EXPECT_FALSE(p->Jump(0));
  EXPECT_GE(p->velY, 0);
}

TEST_F(PlayerMotion, JumpIgnoresItsArgument) {
  Player* p = AddPlayer();
  for (int i = 0; i < 30; ++i) p->Jump(1), Frame();
  EXPECT_FALSE(p->Jump(1));  // the boost limit holds for Jump(TRUE) too
}

}  // namespace
