// SPDX-License-Identifier: GPL-3.0-or-later
// Robots in the boss fight: how the boss crushes and sets them off, which of them stay in the
// table, and a fight on a full table.

#include <gtest/gtest.h>

#include <memory>

#include "boss_arena.h"
#include "physics_fixture.h"

namespace {

class RobotBossTest : public BossArena {};

TEST_F(RobotBossTest, TheBossSquashesIntactRobotsAndSetsOffSquashedOnesItComesDownOn) {
  GrapeMasher boss(&engine, 0, 0);  // not in the table
  struct Case {
    const char* what;
    Entity* squashedBy;  // null: intact
    int hitTimer;
    float bossVelY;
    int wantHP;
  } cases[] = {
      {"intact, touched", nullptr, 0, 0, Robot::kSquashed},
      {"squashed by the boss, still hurt, boss coming down", &boss, 30, 3, Robot::kSquashed},
      {"squashed by the boss, recovered, boss coming down", &boss, 0, 3, Robot::kExploding},
      {"squashed by the player, still hurt, boss coming down", player(), 30, 3, Robot::kExploding},
      {"squashed by the player, recovered, boss standing", player(), 0, 0, Robot::kSquashed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Robot* r = AddRobot(1000);
    if (c.squashedBy) {
      boss.velY = 0;
      r->HandleHit(c.squashedBy, map);
      ASSERT_EQ(r->HP, Robot::kSquashed);
      ASSERT_EQ(r->smasher, c.squashedBy);
    }
    r->hitTimer = c.hitTimer;
    boss.velY = c.bossVelY;
    r->HandleHit(&boss, map);
    EXPECT_EQ(r->HP, c.wantHP);
    if (!c.squashedBy) {
      EXPECT_EQ(r->smasher, &boss);
    }
    EMan::Remove(r);
  }
}

TEST_F(RobotBossTest, TheBossLandingOnASquashedRobotSetsItOffAndTheBlastCostsItOneHP) {
  PlacePlayer(600);
  Robot* r = AddRobot(1990);
  Frames(2);
  r->HandleHit(player(), map);  // squashed by the player, long ago
  r->hitTimer = 0;
  GrapeMasher* b = AddBoss(1998);
  b->y = -300;
  b->robotDelay = 1 << 20;
  for (int i = 0; i < 200 && EMan::FindNum(r) >= 0; ++i) Frame();
  EXPECT_EQ(EMan::FindNum(r), -1);  // it blew up and is gone
  EXPECT_EQ(b->HP, GrapeMasher::kMaxHP - 1);
  EXPECT_EQ(player()->HP, 5);  // far from the blast
}

TEST_F(RobotBossTest, SquashedRobotsStayButRobotsThatFellOutOfTheLevelLeave) {
  PlacePlayer(600);
  Robot* squashed = AddRobot(1200);
  Frames(2);
  squashed->HandleHit(player(), map);
  auto* beyond = new Robot(&engine, kW * 64.0f + 300, 200);  // past the right edge: no floor
  ASSERT_TRUE(EMan::Add(beyond));
  int framesInTable = 0;
  for (int i = 0; i < 600 && EMan::FindNum(beyond) >= 0; ++i, ++framesInTable) Frame();
  EXPECT_EQ(EMan::FindNum(beyond), -1);
  EXPECT_GT(framesInTable, 20);  // it left only once below the bottom row
  Frames(600);
  EXPECT_GE(EMan::FindNum(squashed), 0);
  EXPECT_EQ(squashed->HP, Robot::kSquashed);
}

TEST_F(RobotBossTest, AFullTableOnlyStopsTheCallsAndTheFightGoesOn) {
  PlacePlayer(1000);
  GrapeMasher* b = AddBoss(1998);
  // Still bodies far outside the arena fill every other slot.
  while (EMan::GetNum() < EMan::kMaxEntities) {
    auto* filler = new Body(10, 10);
    filler->ignoreGravity = 1;
    filler->x = 10000;
    ASSERT_TRUE(EMan::Add(filler));
  }
  int hops = 0;
  for (int i = 0; i < 600; ++i) {
    player()->HP = player()->MaxHP;  // the boss keeps landing on him; his death is not the point
    const float before = b->velY;
    Frame();
    if (before >= 0 && b->velY < 0) ++hops;
    ASSERT_EQ(EMan::GetNum(), EMan::kMaxEntities);
  }
  EXPECT_EQ(CountRobots(), 0);
  EXPECT_GE(hops, 3);  // it keeps hopping

  EMan::Remove(EMan::GetLast());
  player()->HP = player()->MaxHP;
  Frames(GrapeMasher::kRobotDelayMax + 1);
  EXPECT_EQ(CountRobots(), 1);
}

}  // namespace
