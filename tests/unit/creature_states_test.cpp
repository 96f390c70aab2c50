// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "creature_world.h"
#include "effects/Effect.h"
#include "enemies/Character.h"
#include "enemies/Enemy.h"
#include "entities/Block.h"
#include "entities/Creature.h"
#include "graphics/Sprite.h"
#include "world/Tile.h"

namespace {

// A plain 32 x 32 creature with a sprite, standing where it is put.
template <class Base>
class Body : public Base {
 public:
  // Sets up the base through Init first, then puts its own sprite, position and boxes in place.
  // The members need this-> because they belong to a base that depends on the template parameter.
  Body(GameEngine* e, float sx, float sy) {
    this->gEngine = e;
    this->Init();
    this->sprite = new Sprite(e, nullptr, sx, sy, 16, 16, 0, 0);
    this->x = sx;
    this->y = sy;
    this->SetColBox(0, 0, 32, 32);
    this->SetHitBox(0, 0, 32, 32);
    this->SetAttBox(0, 0, 32, 32);
    // Without this copy the boxes set above would give way to the defaults at the first update.
    this->CopyBoxValuesToData();
  }
};

// Counts the calls of AI, so a test can see in which frames an enemy was allowed to think.
class Thinker : public Body<Enemy> {
 public:
  using Body::Body;
  void AI() override { ++thoughts; }
  int thoughts = 0;
};

class CreatureStates : public CreatureWorld {
 protected:
  // Adds a creature whose 32-pixel box ends exactly at the floor's top. T needs a constructor
  // taking engine, x and y, as Body has.
  template <class T>
  T* AddOnFloor(float x) {
    auto* c = new T(&engine, x, kFloorY - 32);
    EMan::Add(c);
    return c;
  }
};

// The match is case-sensitive, must begin at the first character and needs the whole prefix:
// "Grasslands" without the underscore is too short.
TEST(CreatureNames, GrassSheetPrefix) {
  struct Case {
    const char* name;
    BOOL match;
  } cases[] = {
      {"Grasslands_01.png", 1},   {"Grasslands_", 1}, {"grasslands_01.png", 0}, {"Grasslands", 0}, {"", 0},
      {"City_Grasslands_.png", 0}};
  for (const Case& c : cases) EXPECT_EQ(MatchFirstChars(c.name, "Grasslands_"), c.match) << c.name;
}

TEST_F(CreatureStates, LongIdleAfterAHundredIdleFramesUntilItMoves) {
  auto* c = AddOnFloor<Body<Creature>>(300);
  c->useIdle2 = 1;
  Frames(100);
  // After 100 idle frames the normal idle row still shows; the next frame switches to the second
  // one.
  EXPECT_EQ(c->sprite->NumFrames, c->aIdle.end);
  Frame();
  EXPECT_EQ(c->sprite->NumFrames, c->aIdle2.end);
  EXPECT_EQ(c->sprite->AnimationDelay, c->aIdle2.delay);

  c->Walk(1, 0, 0.0f);
  Frame();
  Frame();
  // One walking frame and one without Walk leave the count at 1, so the walk started it afresh.
  EXPECT_EQ(c->idle2Timer, 1);
  EXPECT_EQ(c->sprite->NumFrames, c->aIdle.end);
}

TEST_F(CreatureStates, AnAttackRunsItsAnimationToTheEndAndHoldsTheWalk) {
  auto* c = AddOnFloor<Body<Creature>>(300);
  Frame();
  c->Attack();
  EXPECT_TRUE(c->attacking);
  EXPECT_EQ(c->sprite->CurLayer, c->aAttack.layer);
  // The control is tried in the middle of the attack: the speed stays 0 until the animation is
  // over.
  c->Walk(1, 0, 0.0f);
  EXPECT_EQ(c->velX, 0.0f);
  int frames = 0;
  while (c->attacking && frames < 200) Frame(), ++frames;
  EXPECT_EQ(frames, 48);  // eight frames of the attack row, six frames each
  c->Walk(1, 0, 0.0f);
  EXPECT_GT(c->velX, 0.0f);
}

TEST_F(CreatureStates, APusherLeansOnABlockBeforeItMovesAndHoldsThePoseABit) {
  // The creature's right side is at 362 and the block at 400, so it has 38 pixels to walk before
  // the leaning starts.
  auto* c = AddOnFloor<Body<Creature>>(330);
  c->mass = 70;
  auto* block = new Block(&engine, 400, kFloorY - 64);
  EMan::Add(block);
  Frame();
  const float blockX = block->x;
  // Walk comes before each frame, like a control held down. Twenty frames cover the approach and
  // part of the block's push delay.
  for (int i = 0; i < 20; ++i) c->Walk(1, 0, 0.0f), Frame();
  EXPECT_EQ(block->x, blockX);  // reached it, still leaning
  EXPECT_FALSE(c->pushing);
  for (int i = 0; i < 60; ++i) c->Walk(1, 0, 0.0f), Frame();
  EXPECT_GT(block->x, blockX + 5);
  EXPECT_TRUE(c->pushing);
  EXPECT_EQ(c->sprite->CurLayer, c->aPush.layer);
  EXPECT_LT(c->GetCenterX(), block->x);  // never inside it

  // Without Walk the pushing pose may linger for a moment, but it has to be gone after ten frames.
  Frames(10);
  EXPECT_FALSE(c->pushing);
}

TEST_F(CreatureStates, HoldingJumpInWaterSwimsUpWithoutEnd) {
  // Water fills columns 3 to 9, x 192 to 640, from the top down to the floor. The player at 400 is
  // well inside it.
  for (int col = 3; col < 10; ++col) {
    for (int row = 0; row < kFloorRow; ++row) Solid(col, row, WATER);
  }
  Player* p = AddPlayer(400);
  Frames(5);
  ASSERT_TRUE(p->inWater);
  // Thirty frames are far beyond the 11 that a boost lasts on land. At 3 pixels a frame he rises
  // 90 in all.
  for (int i = 0; i < 30; ++i) {
    float y0 = p->y;
    EXPECT_TRUE(p->Jump(0)) << "frame " << i;  // no boost limit in water
    Frame();
    EXPECT_NEAR(p->y - y0, -3.0f, 1e-4f) << "frame " << i;  // the water's speed limit
  }
}

TEST_F(CreatureStates, EnemiesThinkOnlyWhileAliveAndIgnoreEachOthersAttacks) {
  AddPlayer(1200);
  auto* e = AddOnFloor<Thinker>(300);
  Frames(3);
  EXPECT_EQ(e->thoughts, 3);

  Entity enemyShot, blast;
  enemyShot.Init();
  blast.Init();
  enemyShot.AttackType = ENEMY;
  blast.AttackType = ALL;
  // The enemy can be hit by anything, yet a shot of type ENEMY does nothing to it, while one of
  // type ALL costs a point.
  e->HitType = ALL;
  e->HandleHit(&enemyShot, &map);
  EXPECT_EQ(e->HP, 10);
  EXPECT_EQ(e->hitTimer, 0);
  e->HandleHit(&blast, &map);
  EXPECT_EQ(e->HP, 9);
  // Clears the hurt time left by the blast, so that the next hit is judged on its own.
  e->hitTimer = 0;
  e->HandleHit(nullptr, &map);  // a spike reaches it
  EXPECT_EQ(e->HP, 8);

  // Killed by hand and lifted 100 pixels, so the frames below must still run its physics while AI
  // stays silent. The count remains at the 3 from the start, as no frame ran in between.
  e->HP = 0;
  e->y -= 100;
  e->velY = 0;
  Frames(60);
  EXPECT_EQ(e->thoughts, 3);
  EXPECT_NEAR(e->GetLowY(), kFloorY, 1.0f);  // still falls and lands
  EXPECT_TRUE(e->deadBody);
  EXPECT_EQ(EMan::FindNum(e), 1);  // dying does not remove it
}

TEST_F(CreatureStates, CharactersAreNeverHurtAndPaceOnlyOneStepAtATime) {
  auto* c = AddOnFloor<Body<Character>>(300);
  Frame();
  Entity blast;
  blast.Init();
  blast.AttackType = ALL;
  c->HitType = ALL;
  c->HandleHit(&blast, &map);
  c->HandleHit(nullptr, &map);
  EXPECT_EQ(c->HP, 10);

  struct Case {
    int dir;
    int hitTimer;
    float wantVelX;
  } cases[] = {{2, 0, 0.0f}, {0, 0, 0.0f}, {-1, 5, 0.0f}, {-1, 0, -1.0f}, {1, 0, 1.0f}};
  for (const Case& k : cases) {
    c->velX = 0;
    c->hitTimer = k.hitTimer;
    c->Pace(k.dir);
    EXPECT_EQ(c->velX, k.wantVelX) << "dir " << k.dir << " hurt " << k.hitTimer;
  }
  // Left over from the last case, which paced to the right.
  EXPECT_EQ(c->pos, 1);
  EXPECT_EQ(c->sprite->CurLayer, c->aWalk.layer);
}

// A puff takes both a solid tile and a sheet whose name has the grass prefix; either alone gives
// none. One landing adds two effects.
TEST_F(CreatureStates, OnlyWalkableGrassThrowsUpAPuffOnLanding) {
  auto* c = AddOnFloor<Body<Creature>>(300);
  const struct {
    TILETYPE type;
    const char* sheet;
    size_t puffs;
  } cases[] = {
      {SOLID, "Grasslands_01.png", 2},
      {WATER, "Grasslands_01.png", 0},  // grass on the sheet, but nothing to stand on
      {NONSOLID, "Grasslands_01.png", 0},
      {SOLID, "Street.png", 0},
  };
  for (const auto& k : cases) {
    // The effects are in a shared list, so it is emptied before each case to count the puffs of
    // one landing.
    Effect::CleanUp();
    Tile t(&engine, nullptr, k.type, 0, 0);
    t.setName = k.sheet;
    c->ActivateLandEffect(&t);
    EXPECT_EQ(Effect::eff.size(), k.puffs) << k.sheet << " type " << k.type;
  }
  Effect::CleanUp();
  c->ActivateLandEffect(nullptr);  // no tile at all under the feet
  EXPECT_TRUE(Effect::eff.empty());
}

}  // namespace
