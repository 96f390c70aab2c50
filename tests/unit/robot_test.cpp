// SPDX-License-Identifier: GPL-3.0-or-later
#include "enemies/Robot.h"

#include <gtest/gtest.h>

#include "creature_world.h"

namespace {

class RobotTest : public CreatureWorld {
 protected:
  // A robot standing on the floor with the left of its body at bodyX.
  Robot* AddRobot(float bodyX) {
    auto* r = new Robot(&engine, bodyX - 32, kFloorY - 128);
    EMan::Add(r);
    return r;
  }
  // The robot's body left edge in the world.
  static float BodyLeft(const Robot* r) { return r->x + static_cast<float>(r->cx); }

  // Puts the player in the air above the robot, about to fall onto it.
  void DropPlayerOn(Player* p, const Robot* r) {
    p->x = BodyLeft(r) + 8 - 68;
    p->y = kFloorY - 128 - 192 - 60;
    p->velX = 0;
    p->velY = 0;
  }
};

TEST_F(RobotTest, StandsStillUntilThePlayerHasTheBootsThenWalksAndTurnsAtWalls) {
  Player* p = AddPlayer(400);
  Robot* r = AddRobot(128);
  Frames(5);
  const float standing = BodyLeft(r);
  Frames(60);
  EXPECT_EQ(BodyLeft(r), standing);

  p->GiveBoots();
  Frames(20);
  EXPECT_GT(BodyLeft(r), standing + 20);  // walks right at first
  EXPECT_EQ(r->aiWalkDir, 1);

  // Teleport him far away: beyond 600 pixels the robot stops walking.
  p->MoveTo(1700, p->y, 0);
  Frames(30);
  float far = BodyLeft(r);
  Frames(20);
  EXPECT_EQ(BodyLeft(r), far);

  // Near the left wall, walking left, it turns.
  p->MoveTo(500, p->y, 0);
  r->aiWalkDir = -1;
  for (int i = 0; i < 300 && r->aiWalkDir == -1; ++i) Frame();
  EXPECT_EQ(r->aiWalkDir, 1);
  EXPECT_GE(BodyLeft(r), 63.0f);  // touching the wall (its last column, 63), not inside it
  float turned = BodyLeft(r);
  Frames(20);
  EXPECT_GT(BodyLeft(r), turned);
}

TEST_F(RobotTest, FallingOnItSquashesItAndHittingItAgainMakesItExplode) {
  Player* p = AddPlayer(700);
  Robot* r = AddRobot(300);
  Frames(3);
  DropPlayerOn(p, r);
  for (int i = 0; i < 60 && r->HP == Robot::kIntact; ++i) Frame();
  ASSERT_EQ(r->HP, Robot::kSquashed);
  EXPECT_EQ(p->HP, 5);  // its attack strip is at its feet, out of reach from above
  EXPECT_FALSE(r->attackOn);
  EXPECT_EQ(r->smasher, p);
  EXPECT_EQ(r->aIdle.layer, 2);  // squashed row
  EXPECT_EQ(r->hitTimer, r->hitTimerMax - 1);

  // Within its hit timer nothing more happens to it.
  r->HandleHit(p, &map);
  EXPECT_EQ(r->HP, Robot::kSquashed);

  // After it, he sets it off.
  for (int i = 0; i < 60 && r->hitTimer > 0; ++i) Frame();
  DropPlayerOn(p, r);
  for (int i = 0; i < 60 && r->HP == Robot::kSquashed; ++i) Frame();
  ASSERT_EQ(r->HP, Robot::kExploding);
  EXPECT_EQ(r->AttackType, ALL);
  EXPECT_EQ(r->HitType, NONE);
  EXPECT_EQ(r->sprite->CurLayer, 3);

  // The blast hurts from entering frame 2 to entering frame 4, then the robot is gone.
  bool hurtOutsideTheBlast = false, hurtInTheBlast = false;
  for (int i = 0; i < 60 && EMan::FindNum(r) >= 0; ++i) {
    int frame = r->sprite->CurFrame;
    Frame();
    if (EMan::FindNum(r) < 0) break;
    if (r->attackOn && (frame == 2 || frame == 3)) hurtInTheBlast = true;
    if (r->attackOn && frame != 2 && frame != 3) hurtOutsideTheBlast = true;
  }
  EXPECT_TRUE(hurtInTheBlast);
  EXPECT_FALSE(hurtOutsideTheBlast);
  EXPECT_EQ(EMan::FindNum(r), -1);
  EXPECT_EQ(EMan::GetNum(), 1);
}

TEST_F(RobotTest, WalkingIntoItAtFloorLevelHurtsTheStandingPlayer) {
  Player* p = AddPlayer(300);
  AddRobot(300 - 60);  // its attack strip reaches him where he stands
  Frames(5);
  EXPECT_LT(p->HP, 5);
}

TEST_F(RobotTest, ASpikeSquashesAnIntactRobotButNeverSetsOffASquashedOne) {
  AddPlayer(1200);
  Robot* r = AddRobot(300);
  Frames(2);
  r->HandleHit(nullptr, &map);
  EXPECT_EQ(r->HP, Robot::kSquashed);
  EXPECT_EQ(r->smasher, nullptr);
  r->hitTimer = 0;
  r->HandleHit(nullptr, &map);  // no hitter to ask: ignored
  EXPECT_EQ(r->HP, Robot::kSquashed);
  EXPECT_EQ(r->HitType, ALL);
  EXPECT_FALSE(r->specialAnimation);
}

TEST_F(RobotTest, OnlyAFallingHitterOrThePlayerSetsOffASquashedRobot) {
  Player* p = AddPlayer(1200);
  Robot* r = AddRobot(300);
  Frames(2);
  r->HandleHit(p, &map);
  ASSERT_EQ(r->HP, Robot::kSquashed);

  Robot other(&engine, 0, 0);  // not in the table
  other.AttackType = ALL;
  struct Case {
    float velY;
    int wantHP;
  } cases[] = {{0.0f, Robot::kSquashed}, {-3.0f, Robot::kSquashed}, {2.0f, Robot::kExploding}};
  for (const Case& c : cases) {
    r->hitTimer = 0;
    other.HP = Robot::kExploding;
    other.velY = c.velY;
    r->HandleHit(&other, &map);
    EXPECT_EQ(r->HP, c.wantHP) << "hitter's velY " << c.velY;
  }
}

TEST_F(RobotTest, IntactRobotsLeaveEachOtherAlone) {
  AddPlayer(1500);
  Robot* a = AddRobot(300);
  Robot* b = AddRobot(340);
  Frames(2);
  const int hx = a->dhx, hy = a->dhy, hw = a->dhw, hh = a->dhh;
  a->HandleHit(b, &map);
  Frames(100);
  for (Robot* r : {a, b}) {
    EXPECT_EQ(r->HP, Robot::kIntact);
    EXPECT_TRUE(r->attackOn);
    EXPECT_EQ(r->aIdle.layer, 0);
    EXPECT_EQ(r->smasher, nullptr);
  }
  EXPECT_EQ(a->dhx, hx);
  EXPECT_EQ(a->dhy, hy);
  EXPECT_EQ(a->dhw, hw);
  EXPECT_EQ(a->dhh, hh);
}

TEST_F(RobotTest, ASquashHalvesTheHitBoxDownwardsAndWidensIt) {
  Player* p = AddPlayer(1200);
  Robot* r = AddRobot(300);
  Frames(2);
  const int hx = r->dhx, hy = r->dhy, hw = r->dhw, hh = r->dhh;
  r->HandleHit(p, &map);
  ASSERT_EQ(r->HP, Robot::kSquashed);
  EXPECT_EQ(r->dhh, hh / 2);
  EXPECT_EQ(r->dhy, hy + hh / 2);  // the bottom edge stays on the floor
  EXPECT_EQ(r->dhx, hx - 30);
  EXPECT_EQ(r->dhw, hw + 60);
}

TEST_F(RobotTest, WithoutAPlayerRobotsStandAndNothingBreaks) {
  Robot* first = AddRobot(300);  // slot 0 is a robot, not a player
  Robot* second = AddRobot(600);
  float x0 = BodyLeft(second);
  Frames(100);
  EXPECT_EQ(BodyLeft(second), x0);
  EXPECT_EQ(first->HP, Robot::kIntact);
  EXPECT_EQ(EMan::GetNum(), 2);
}

}  // namespace
