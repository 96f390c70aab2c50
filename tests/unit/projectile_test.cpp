// SPDX-License-Identifier: GPL-3.0-or-later
// Enemy shots and pinned elements.

#include "entities/Projectile.h"

#include <gtest/gtest.h>

#include "entities/EntElement.h"
#include "unit/physics_fixture.h"

namespace {

// Each test puts a shot or an element into the small physics world of PhysicsTest, steps it with
// Frame and reads its state afterwards. Shot builds the projectile that three of the tests fly
// over maps made of text rows. Its remaining life, projLife, ends a flight through empty space or
// at a wall, while a body of the other side is hurt on contact. The shield test calls HandleHit
// directly and needs neither map nor frames.
class ProjectileTest : public PhysicsTest {
 protected:
  Projectile* Shot(float x, float y, float vx) {
    auto* p = new Projectile();
    p->Init();
    p->SetColBox(0, 0, 8, 8);
    p->SetHitBox(0, 0, 8, 8);
    p->SetAttBox(0, 0, 8, 8);
    p->CopyBoxValuesToData();
    p->x = x;
    p->y = y;
    p->velX = vx;
    return Add(p);
  }
};

TEST_F(ProjectileTest, FliesStraightAtItsSpeedUntilItsTimeRunsOut) {
  auto map = MapFrom({std::string(30, '.'), std::string(30, '.'), std::string(30, '.')});
  Projectile* p = Shot(64, 64, 12.5f);  // faster than the usual speed limit
  for (int i = 0; i < 100; ++i) {
    Frame(map.get());
    ASSERT_TRUE(p->alive) << i;
  }
  EXPECT_FLOAT_EQ(p->velX, 12.5f);
  EXPECT_FLOAT_EQ(p->velY, 0);
  EXPECT_FLOAT_EQ(p->x, 64 + 100 * 12.5f);
  EXPECT_FLOAT_EQ(p->y, 64);
  // A hundred updates leave the shot alive at x 1314, and only the 101st ends it, so this pins the
  // exact length of its life.
  Frame(map.get());
  EXPECT_FALSE(p->alive);
}

TEST_F(ProjectileTest, DiesAtTheUpdateAfterTouchingAWallWithoutHarm) {
  auto map = MapFrom({"....#", "....#"});
  Projectile* p = Shot(200, 10, 8);
  int frames = 0;
  // The wall takes the remaining life to 0 but leaves the shot alive for one more update. The cap
  // of 20 frames keeps a shot that misses the wall from looping on.
  while (p->projLife > 0 && frames < 20) {
    Frame(map.get());
    ++frames;
  }
  ASSERT_LT(frames, 20);
  EXPECT_TRUE(p->alive);
  const int hp = p->HP;
  Frame(map.get());
  EXPECT_FALSE(p->alive);
  EXPECT_EQ(p->HP, hp);
}

TEST_F(ProjectileTest, HurtsTheSideItShootsAtOnceAndDies) {
  auto map = MapFrom({"........", "........"});
  Body* target = Add(new Body(20, 20));
  target->HitType = FRIENDLY;
  target->hitTimerMax = 30;
  target->x = 100;
  target->y = 0;
  // The shot's right edge starts at 98, two pixels short of the target at 100, and one step of 6
  // takes it to 104, into the target.
  Projectile* p = Shot(90, 4, 6);
  const int hp = target->HP;
  for (int i = 0; i < 5; ++i) Frame(map.get());
  EXPECT_EQ(target->HP, hp - 1);
  EXPECT_FALSE(p->alive);
}

TEST_F(ProjectileTest, ShieldsBreakShotsTheirOwnSideDoesNot) {
  const struct {
    ATTACKTYPE attacker;
    bool hurt;
  } cases[] = {{SHIELD, true}, {ENEMY, false}, {NONE, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.attacker);
    Projectile p;
    p.Init();
    p.HitType = FRIENDLY;  // a shot that enemies' attacks would match
    Body attacker(8, 8);
    attacker.AttackType = c.attacker;
    attacker.AttackPower = 1;
    const int hp = p.HP;
    p.HandleHit(&attacker, nullptr);
    EXPECT_EQ(p.HP < hp, c.hurt);
  }
}

TEST_F(ProjectileTest, ImmobileElementStaysPut) {
  auto map = MapFrom({"....", "....", "...."});
  auto* e = new EntElement();
  e->Init();
  e->SetImmobile();
  e->SetColBox(0, 0, 8, 8);
  e->CopyBoxValuesToData();
  e->x = 64;
  e->y = 10;
  // Over the ten frames this speed would carry a movable element 30 pixels, and no row of the map
  // offers a floor to hold it at y 10.
  e->velX = 3;
  Add(e);
  for (int i = 0; i < 10; ++i) Frame(map.get());
  EXPECT_FLOAT_EQ(e->x, 64);
  EXPECT_FLOAT_EQ(e->y, 10);
}

}  // namespace
