// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "creature_world.h"
#include "enemies/Robot.h"
#include "entities/HealthRestore.h"

namespace {

// Follows health fruit through its life in a small world: hanging, dropped, knocked loose and
// collected. AddFruit hands the fruit to the entity table and returns a plain pointer for looking
// at it, which is good only until the table removes the fruit. The tests therefore check the
// table's count before reading a fruit that may be gone. The player, or a robot in his place, is
// added first because slot 0 is his.
class PickupTest : public CreatureWorld {
 protected:
  HealthRestore* AddFruit(float x, float y, BOOL levelPlaced, HEALTH_OBJECT_TYPE t = APPLE) {
    auto* f = new HealthRestore(&engine, static_cast<int>(x), static_cast<int>(y), t, levelPlaced);
    EMan::Add(f);
    return f;
  }
};

TEST_F(PickupTest, AHangingFruitStaysForGood) {
  AddPlayer(1500);
  HealthRestore* f = AddFruit(800, 200, 1);
  EXPECT_EQ(f->sprite->rotation, 0);
  EXPECT_EQ(f->cw, 22);
  // Well past the 400 frames a dropped fruit gets; in the next test 350 frames leave 50 on the
  // timer.
  Frames(600);
  EXPECT_EQ(EMan::GetNum(), 2);
  EXPECT_EQ(f->y, 200);
  EXPECT_FALSE(f->sprite->hidden);
  EXPECT_EQ(AddFruit(0, 0, 1, PEAR)->ch, 36);
}

TEST_F(PickupTest, ADroppedFruitBlinksOutItsLastFramesAndGoes) {
  AddPlayer(1500);
  HealthRestore* f = AddFruit(800, 200, 0);
  EXPECT_GE(f->sprite->rotation, -90);
  EXPECT_LE(f->sprite->rotation, 90);
  Frames(350);
  EXPECT_EQ(f->lifeTimer, 50);
  EXPECT_GT(f->y, 200) << "it fell";
  // Visibility flips as the timer passes 45, 40, ... 5.
  bool hidden = f->sprite->hidden;
  int flips = 0;
  for (int i = 0; i < 100 && EMan::GetNum() == 2; ++i) {
    int before = f->lifeTimer;
    Frame();
    // The count comes first: once the fruit has left the table, f must not be read.
    if (EMan::GetNum() == 2 && f->sprite->hidden != hidden) {
      EXPECT_EQ(before % 5, 0) << before;
      hidden = f->sprite->hidden;
      ++flips;
    }
  }
  // One flip at each multiple of 5 from 45 down to 5 makes nine.
  EXPECT_EQ(flips, 9);
  EXPECT_EQ(EMan::GetNum(), 1) << "gone when the timer ran out";
}

TEST_F(PickupTest, AKnockSendsItUpTheHittersWaySpinningUntilItLands) {
  AddPlayer(1500);
  HealthRestore* f = AddFruit(800, kFloorY - 100, 1);
  Robot hitter(&engine, 0, 0);
  hitter.velX = -2;
  f->HandleHit(&hitter, &map);
  EXPECT_EQ(f->velX, -2);
  EXPECT_EQ(f->velY, -5);
  EXPECT_EQ(f->lifeTimerMax, Pickup::kLifeFrames) << "no longer permanent";
  Frame();
  // Hit leftwards, it turns by -5 in its first frame.
  EXPECT_EQ(f->sprite->rotation, -5);
  for (int i = 0; i < 100 && !f->grounded; ++i) Frame();
  ASSERT_TRUE(f->grounded);
  const float landed = f->sprite->rotation;
  EXPECT_LT(landed, -20);
  Frames(10);
  EXPECT_EQ(f->sprite->rotation, landed);

  f->HandleHit(nullptr, &map);  // spikes leave fruit alone
  EXPECT_EQ(f->velY, 0);
}

TEST_F(PickupTest, OnlyThePlayerCollectsAndNothingElseChanges) {
  EMan::Add(new Robot(&engine, 1500, kFloorY - 128));  // slot 0, in place of the player
  auto* robot = new Robot(&engine, 700, kFloorY - 128);
  EMan::Add(robot);
  AddFruit(750, kFloorY - 60, 1);
  Frames(5);
  EXPECT_EQ(EMan::GetNum(), 3) << "a robot walks through fruit";
  EMan::Clear();

  Player* p = AddPlayer(400);
  AddFruit(410, kFloorY - 60, 1);
  Frame();
  EXPECT_EQ(EMan::GetNum(), 1) << "removed in the frame he touched it";
  EXPECT_EQ(p->HP, p->MaxHP);
}

}  // namespace
