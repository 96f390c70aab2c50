// SPDX-License-Identifier: GPL-3.0-or-later
#include "enemies/Trap.h"

#include <gtest/gtest.h>

#include "creature_world.h"
#include "cutscenes/Cutscene.h"

namespace {

class TrapTest : public CreatureWorld {
 protected:
  void TearDown() override {
    Cutscene::Reset();
    CreatureWorld::TearDown();
  }
  Trap* AddTrap(float x) {
    auto* t = new Trap(&engine, x, kFloorY - 64, 0);
    EMan::Add(t);
    return t;
  }
  // Walks him right over the trap at x 600 (he starts 150 px short of it).
  void WalkOver(Player* p, int frames) {
    for (int i = 0; i < frames; ++i) {
      p->Walk(1, 0, 0.0f);
      Frame();
    }
  }
};

TEST_F(TrapTest, TacksHurtBareFeetAndStay) {
  Player* p = AddPlayer(450);
  Trap* t = AddTrap(600);
  WalkOver(p, 120);
  EXPECT_LT(p->HP, p->MaxHP);
  EXPECT_EQ(t->HP, 1);
  EXPECT_TRUE(t->attackOn);
  EXPECT_EQ(t->y, kFloorY - 64) << "still lying on the floor";
}

TEST_F(TrapTest, BootedFeetSmashThemAndTheyFallThroughTheFloor) {
  for (bool landing : {false, true}) {
    SCOPED_TRACE(landing ? "landing on them" : "walking into them");
    EMan::Clear();
    Player* p = AddPlayer(450);
    p->GiveBoots();
    Trap* t = AddTrap(600);
    if (landing) {
      p->MoveTo(600 + 22 - 68, kFloorY - 192 - 150, 0);  // his body over the tacks
      for (int i = 0; i < 120 && t->HP > 0; ++i) Frame();
    } else {
      WalkOver(p, 120);
    }
    EXPECT_EQ(p->HP, p->MaxHP);
    EXPECT_EQ(t->HP, 0);
    EXPECT_FALSE(t->attackOn);
    EXPECT_TRUE(t->ignoreSolids);
    Frames(60);
    EXPECT_GT(t->y, kFloorY + 64) << "through the floor, not resting on it";
    EXPECT_EQ(t->sprite->CurLayer, t->aDead.layer);
  }
}

// The smashed tacks fly off ahead of him at about half his pace.
TEST_F(TrapTest, SmashedTacksFlyOffAtHalfHisPace) {
  Player* p = AddPlayer(450);
  p->GiveBoots();
  Trap* t = AddTrap(600);
  float hisPace = 0;
  for (int i = 0; i < 120 && t->HP > 0; ++i) {
    p->Walk(1, 0, 0.0f);
    hisPace = p->velX;
    Frame();
  }
  ASSERT_EQ(t->HP, 0);
  ASSERT_GT(hisPace, 0);
  EXPECT_GT(t->velX, 0.3f * hisPace);
  EXPECT_LT(t->velX, 0.6f * hisPace);
}

TEST_F(TrapTest, ItsAIWaitsForAPlayerAndForTheEndOfAScene) {
  Trap* t = AddTrap(600);
  t->AI();  // no player in the table: nothing happens
  EXPECT_TRUE(t->attackOn);
  EXPECT_EQ(t->HitType, NONE);

  // Boots given during a scene: the tacks still hurt until it ends.
  EMan::Clear();
  Player* p = AddPlayer(450);
  t = AddTrap(600);
  p->GiveBoots();
  Cutscene::on = 1;
  Frame();
  EXPECT_TRUE(t->attackOn);
  Cutscene::on = 0;
  Frame();
  EXPECT_FALSE(t->attackOn);
  EXPECT_EQ(t->HitType, ENEMY);
}

}  // namespace
