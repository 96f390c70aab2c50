// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "creature_world.h"
#include "support/Listener.h"

namespace {

// Steps the player through hits, movement, death and talk, checking his timers and flags at exact
// frames. Frames run the world, while calls to HandleHit, Walk, Jump and Dead in between take the
// place of collisions and input. A null attacker means he was hurt by a tile. The scroll position,
// the entity table and the cutscene flag are static, so the tests set or reset the ones they
// depend on.
class PlayerTest : public CreatureWorld {};

TEST_F(PlayerTest, AHitMakesHimInvincibleAndBlinkingForAHundredFrames) {
  Player* p = AddPlayer();
  p->HandleHit(nullptr, &map);  // a spike
  EXPECT_EQ(p->HP, 4);
  EXPECT_EQ(p->InvinceTimer, 100);

  int toggles = 0;
  BOOL wasHidden = p->sprite->hidden;
  for (int frame = 1; frame < 100; ++frame) {
    Frame();
    if (p->sprite->hidden != wasHidden) ++toggles;
    wasHidden = p->sprite->hidden;
    if (frame == 50) {
      // Costs no HP and does not restart the timer either, which still reaches 1 after 99 frames.
      p->HandleHit(nullptr, &map);  // still invincible
      EXPECT_EQ(p->HP, 4);
    }
  }
  EXPECT_GE(toggles, 10);
  EXPECT_EQ(p->InvinceTimer, 1);
  EXPECT_FALSE(p->sprite->hidden);  // ends visible
  Frame();
  EXPECT_EQ(p->InvinceTimer, 0);
  p->HandleHit(nullptr, &map);
  EXPECT_EQ(p->HP, 3);
}

TEST_F(PlayerTest, OnlyEnemyAndAllAttacksHurtHim) {
  Player* p = AddPlayer();
  struct Case {
    ATTACKTYPE attack;
    int wantHP;
  } cases[] = {{FRIENDLY, 5}, {NONE, 5}, {ENEMY, 4}, {ALL, 4}};
  for (const Case& c : cases) {
    p->HP = 5;
    // Without this the hit from ENEMY would leave him invincible, and the one from ALL would be
    // ignored.
    p->InvinceTimer = 0;
    p->hitTimer = 0;
    Entity attacker;
    attacker.Init();
    attacker.AttackType = c.attack;
    p->HandleHit(&attacker, &map);
    EXPECT_EQ(p->HP, c.wantHP) << "attack type " << c.attack;
  }
}

TEST_F(PlayerTest, HisBodyHurtsWhileFallingOrMovingOnTheGroundOnly) {
  Player* p = AddPlayer();
  Frames(3);
  EXPECT_FALSE(p->attackOn);  // standing still
  p->Walk(1, 0, 0.0f);
  Frame();
  EXPECT_TRUE(p->attackOn);
  Frames(20);  // comes to rest
  p->Jump(0);
  Frame();
  EXPECT_FALSE(p->attackOn);  // rising
  // Waits for the top of the jump, with a bound in case he never comes down. The extra frame after
  // it lets attackOn follow the new speed.
  for (int i = 0; i < 80 && p->velY <= 0; ++i) Frame();
  Frame();
  EXPECT_GT(p->velY, 0);
  EXPECT_TRUE(p->attackOn);  // falling
}

TEST_F(PlayerTest, HPAboveItsMaximumIsCutBack) {
  Player* p = AddPlayer();
  p->HP = 9;
  Frame();
  EXPECT_EQ(p->HP, p->MaxHP);
}

TEST_F(PlayerTest, KilledInTheAirHeCollapsesOnlyOnTheGroundAndStaysOnHisLastFrame) {
  Player* p = AddPlayer();
  p->y -= 150;  // in the air
  p->velY = 0;
  p->HP = 0;
  Frame();
  EXPECT_FALSE(p->deadBody);
  for (int i = 0; i < 60 && !p->deadBody; ++i) Frame();
  ASSERT_TRUE(p->deadBody);
  EXPECT_TRUE(p->grounded);
  EXPECT_EQ(p->sprite->CurLayer, 3);

  Frames(200);
  // The collapse plays once and holds its last frame instead of starting over.
  EXPECT_EQ(p->sprite->CurFrame, 8);
  EXPECT_FALSE(p->sprite->AnimationOn);
  EXPECT_TRUE(p->alive);  // the table keeps him
  EXPECT_EQ(EMan::GetPlayer(), p);

  // A dead man neither walks nor jumps.
  float x0 = p->x;
  p->Walk(1, 0, 0.0f);
  EXPECT_FALSE(p->Jump(0));
  Frame();
  EXPECT_EQ(p->x, x0);
}

// Pinned inside the floor or falling with no floor, he never lands: the scene comes anyway.
TEST_F(PlayerTest, AtHPZeroWithoutGroundTheDeathSceneStillComes) {
  Cutscene::Reset();
  Player* p = AddPlayer();
  p->HP = 0;
  // Calls Dead directly, with the ground taken away before each call. 179 calls are not enough;
  // the 180th starts the scene.
  for (int i = 0; i < 179; ++i) {
    p->grounded = 0;
    p->Dead();
  }
  EXPECT_FALSE(Cutscene::on);
  p->grounded = 0;
  p->Dead();
  EXPECT_TRUE(Cutscene::on);
  EXPECT_FALSE(p->deadBody);
  Cutscene::Reset();
}

TEST_F(PlayerTest, MoveToPlacesHimAndJumpsTheCameraOnlyWhenAsked) {
  Player* p = AddPlayer();
  EMan::ScrollX = 12;
  EMan::ScrollY = 34;
  p->MoveTo(1000.7f, 800.2f, 0);
  EXPECT_EQ(p->x, 1000.7f);
  EXPECT_EQ(p->y, 800.2f);
  EXPECT_EQ(EMan::ScrollX, 12);
  EXPECT_EQ(EMan::ScrollY, 34);
  p->MoveTo(1000.7f, 800.2f, 1);
  // The camera goes 300 pixels left of and above him: 1000.7 - 300 is cut to 700, and 800.2 - 300
  // to 500.
  EXPECT_EQ(EMan::ScrollX, 700);  // truncated
  EXPECT_EQ(EMan::ScrollY, 500);
}

TEST_F(PlayerTest, TalkReachesOnlyWhatIsStillInTheTable) {
  Player* p = AddPlayer();
  auto* inTable = new Listener(&engine);
  EMan::Add(inTable);
  p->collisionEnt = inTable;
  p->Talk();
  EXPECT_EQ(inTable->talks, 1);

  inTable->talkable = 0;
  p->Talk();
  EXPECT_EQ(inTable->talks, 1);

  Listener gone(&engine);  // never added, as if destroyed and forgotten
  // This listener is still a live object, so only a look into the table can tell Talk to leave it
  // alone.
  p->collisionEnt = &gone;
  p->Talk();
  EXPECT_EQ(gone.talks, 0);

  p->collisionEnt = inTable;
  // Removing an entity also clears the player's pointer to it. inTable is not read after this.
  EMan::Remove(inTable);
  EXPECT_EQ(p->collisionEnt, nullptr);
  p->Talk();  // nothing left to read
}

}  // namespace
