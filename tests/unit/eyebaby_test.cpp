// SPDX-License-Identifier: GPL-3.0-or-later
#include "enemies/EyeBaby.h"

#include <gtest/gtest.h>

#include "creature_world.h"
#include "story/StoryState.h"

namespace {

class EyeBabyTest : public CreatureWorld {
 protected:
  void SetUp() override {
    CreatureWorld::SetUp();
    Data::EyeBabyKills = 0;
  }
  void TearDown() override {
    Data::EyeBabyKills = 0;
    CreatureWorld::TearDown();
  }
  // Stands on the floor of row `floorRow` with its sprite's left at x.
  EyeBaby* AddEyeBaby(float x, int floorRow = kFloorRow) {
    auto* e = new EyeBaby(&engine, x, floorRow * 64.0f - 64);
    EMan::Add(e);
    return e;
  }
  static float BodyLeft(EyeBaby* e) { return e->x + static_cast<float>(e->cx); }
  static float BodyRight(EyeBaby* e) { return BodyLeft(e) + static_cast<float>(e->cw); }
};

TEST_F(EyeBabyTest, PatrolsBetweenWallsAndLedgesWithoutFallingOff) {
  // A ledge of four tiles (columns 10 to 13) on row 4, open on the left, a wall on the right
  // on row 3.
  for (int col = 10; col <= 13; ++col) Solid(col, 4);
  Solid(14, 3);
  AddPlayer(1500);
  EyeBaby* e = AddEyeBaby(12 * 64, 4);
  float minLeft = 1e9f, maxRight = -1e9f;
  int turns = 0, lastDir = e->aiWalkDir;
  for (int i = 0; i < 900; ++i) {
    Frame();
    minLeft = std::min(minLeft, BodyLeft(e));
    maxRight = std::max(maxRight, BodyRight(e));
    if (e->aiWalkDir != lastDir) ++turns;
    lastDir = e->aiWalkDir;
  }
  EXPECT_GE(turns, 4);
  EXPECT_LT(e->y, 4 * 64.0f) << "still on its ledge";
  EXPECT_GE(minLeft, 10 * 64.0f - 2) << "turned at the ledge";
  EXPECT_LE(maxRight, 14 * 64.0f) << "turned at the wall";
  EXPECT_LT(minLeft, 10 * 64.0f + 20);
  EXPECT_GT(maxRight, 14 * 64.0f - 20);
}

TEST_F(EyeBabyTest, StandsStillOnAOneTilePlatformAndNeverHurts) {
  Solid(12, 4);
  Player* p = AddPlayer(600);
  EyeBaby* e = AddEyeBaby(12 * 64 - 20 + 13, 4);  // its body over the middle of the tile
  Frames(5);
  const float x = e->x;
  Frames(200);
  EXPECT_EQ(e->x, x);

  EyeBaby* ground = AddEyeBaby(p->x + 68);  // overlapping him on the floor
  Frames(100);
  EXPECT_EQ(p->HP, p->MaxHP);
  EXPECT_EQ(ground->HP, 1);
}

TEST_F(EyeBabyTest, AStompKillsItAndTheDeathCountsOnce) {
  Player* p = AddPlayer(1200);
  EyeBaby* e = AddEyeBaby(600);
  e->AIon = 0;  // holds still under him
  Frames(3);
  p->x = BodyLeft(e) - 68;
  p->y = e->y - 250;
  p->velX = p->velY = 0;
  for (int i = 0; i < 100 && e->HP > 0; ++i) Frame();
  ASSERT_EQ(e->HP, 0);
  Frames(300);  // its body stays in the table
  EXPECT_EQ(Data::EyeBabyKills, 1);

  // A spike kills it too, and counts once.
  EyeBaby* spiked = AddEyeBaby(300);
  Frames(3);
  spiked->HandleHit(nullptr, &map);
  Frames(100);
  EXPECT_EQ(spiked->HP, 0);
  EXPECT_EQ(Data::EyeBabyKills, 2);
}

TEST_F(EyeBabyTest, ALandedHitKeepsItsWayAndABlockedOneTurnsIt) {
  Player* p = AddPlayer(1200);
  EyeBaby* e = AddEyeBaby(600);
  e->aiWalkDir = 1;
  e->hitTimer = 10;  // the hit cannot land
  e->HandleHit(p, &map);
  EXPECT_EQ(e->aiWalkDir, -1);
  EXPECT_EQ(e->HP, 1);
  e->hitTimer = 0;
  e->HandleHit(p, &map);
  EXPECT_EQ(e->aiWalkDir, -1);
  EXPECT_EQ(e->HP, 0);
}

}  // namespace
