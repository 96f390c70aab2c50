// SPDX-License-Identifier: GPL-3.0-or-later
#include "graphics/Sprite.h"
#include "unit/physics_fixture.h"

namespace {

using EntityCollision = PhysicsTest;

// A floating body, so that a frame changes nothing but what the collision pass does.
class Floater : public Body {
 public:
  Floater(int w, int h) : Body(w, h) { ignoreGravity = ignoreFriction = 1; }
};

// The two bodies are set up without a position for a, which stands at 0, 0, so its box runs from 0
// to 10 on both axes. Sharing an edge or a single corner counts as a collision, and half a pixel
// of gap does not.
TEST_F(EntityCollision, BoxTestsIncludeTheirEdgesAndSweepAlongTheVelocity) {
  Body a(10, 10), b(10, 10);
  b.x = 10;  // touching edge to edge
  EXPECT_TRUE(a.isCollide(&b));
  EXPECT_TRUE(a.boxCollide(10, 10, 5, 5));  // corner to corner
  EXPECT_FALSE(a.boxCollide(10.5f, 0, 5, 5));
  EXPECT_TRUE(a.pointCollide(10, 10));
  EXPECT_FALSE(a.pointCollide(10.01f, 5));

  // Moving left at 4, a 40-wide hit box covers [left - 4, left + 32].
  Body victim(40, 10);
  victim.x = 100;
  victim.velX = -4;
  Body attacker(1, 10);
  struct Case {
    float x;
    bool hit;
  };
  // The attacker is 1 wide and the victim's swept box is 96 to 132. At 95 the attacker's right
  // edge is 96 and touches, at 94.5 it ends at 95.5 and misses. At 132 its left edge is still on
  // the box, at 132.5 it is past it.
  for (const Case& c : {Case{94.5f, false}, Case{95, true}, Case{132, true}, Case{132.5f, false}}) {
    attacker.x = c.x;
    attacker.SetAttBox(0, 0, 1, 10);
    EXPECT_EQ(!!victim.isHit(&attacker), c.hit) << c.x;
  }

  // Along y, for the collision box: rising at 4, a 40-high box at 200 is shifted back and
  // shortened to [196, 232]. A 20-wide box touching its left edge meets it.
  Body riser(30, 40);
  riser.x = 5;
  riser.y = 200;
  riser.velY = -4;
  struct Place {
    float x, y;
    bool meets;
  };
  // The riser spans x 5 to 35. A 20-high box at 176 ends at 196 and touches, at 175.5 it ends at
  // 195.5 and misses. At x -15 the right edge lands on 5, while 35.5 lies beyond the right side.
  for (const Place& c : {Place{0, 175.5f, false}, Place{0, 176, true}, Place{0, 232, true},
                         Place{0, 232.5f, false}, Place{-15, 200, true}, Place{35.5f, 200, false}}) {
    Body other(20, 20);
    other.x = c.x;
    other.y = c.y;
    EXPECT_EQ(!!riser.isCollide(&other), c.meets) << c.x << ", " << c.y;
  }
}

TEST_F(EntityCollision, AttackMatching) {
  struct Case {
    ATTACKTYPE hitType, attack;
    bool hurts;
  };
  // The first value belongs to the victim, the second to the attacker, and the match is not
  // symmetric: ALL is hurt by NONE, yet NONE is not hurt by ALL. A SHIELD attack hurts an ENEMY
  // but spares a FRIENDLY.
  const Case cases[] = {
      {FRIENDLY, ENEMY, true}, {FRIENDLY, FRIENDLY, false}, {FRIENDLY, SHIELD, false},
      {ENEMY, FRIENDLY, true}, {ENEMY, SHIELD, true},       {ENEMY, ENEMY, false},
      {ALL, NONE, true},       {NONE, ALL, false},          {SHIELD, ALL, true},
      {SHIELD, ENEMY, false},
  };
  for (const Case& c : cases) {
    Body e(1, 1);
    e.HitType = c.hitType;
    EXPECT_EQ(!!e.isHitMatch(c.attack), c.hurts) << c.hitType << " by " << c.attack;
  }
  Body odd(1, 1);
  odd.HitType = static_cast<ATTACKTYPE>(9);
  EXPECT_FALSE(odd.isHitMatch(ALL));
}

TEST_F(EntityCollision, AHitKnocksTheVictimTheWayTheAttackerMoves) {
  auto* victim = Add(new Floater(40, 40));
  auto* attacker = Add(new Floater(40, 40));
  victim->HitType = FRIENDLY;
  attacker->AttackType = ENEMY;
  attacker->attackOn = 1;
  attacker->AttackPower = 2;
  attacker->x = 30;
  attacker->velX = -5;

  // Only the victim is updated: its own collision pass finds the attacker among the added entities
  // and applies the damage, so HP falls from 10 by the AttackPower of 2.
  victim->Update(0, 0, nullptr);
  EXPECT_EQ(victim->HP, 8);
  EXPECT_EQ(victim->entityHits, 1);
  // The timer is set to its maximum and counted down once within the same update.
  EXPECT_EQ(victim->hitTimer, victim->hitTimerMax - 1);
  // hitVelX is a size without a sign, the horizontal limit while hurt; the direction shows in
  // velX, which follows the attacker to the left.
  EXPECT_FLOAT_EQ(victim->hitVelX, 5.0f);
  EXPECT_FLOAT_EQ(victim->velX, -5.0f);
  EXPECT_FLOAT_EQ(victim->velY, -8.0f);

  // While the hurt timer runs nothing hurts it again.
  victim->x = 0;
  victim->y = 0;
  // The victim is back over the attacker, which is never updated and still stands at 30, so only
  // the running timer can keep HP at 8.
  victim->Update(0, 0, nullptr);
  EXPECT_EQ(victim->HP, 8);
}

TEST_F(EntityCollision, AMotionlessAttackerPinsItsVictimSideways) {
  auto* victim = Add(new Floater(40, 40));
  auto* attacker = Add(new Floater(40, 40));
  victim->HitType = FRIENDLY;
  attacker->AttackType = ENEMY;
  attacker->attackOn = 1;
  victim->Update(0, 0, nullptr);
  EXPECT_EQ(victim->HP, 9);
  EXPECT_EQ(victim->velX, 0.0f);
  EXPECT_FLOAT_EQ(victim->velY, -8.0f);

  // With the attack off, the second update cannot land a new hit, so the loss of the speed of 5
  // comes from the limit left by the first one.
  attacker->attackOn = 0;
  victim->velX = 5;
  victim->Update(0, 0, nullptr);
  EXPECT_EQ(victim->velX, 0.0f);  // its horizontal limit is 0 while hurt
}

TEST_F(EntityCollision, NoHitFromTheDeadOrWithoutAMatch) {
  struct Case {
    int attackerHP;
    ATTACKTYPE attack;
    ATTACKTYPE victimType;
    bool hurt;
  };
  const Case cases[] = {
      {10, NONE, ALL, true}, {0, ALL, ALL, false}, {10, FRIENDLY, FRIENDLY, false}, {10, ALL, NONE, false}};
  for (const Case& c : cases) {
    // Without this the attacker of the case before would still stand on the same spot and could
    // hit the new victim.
    EMan::Clear();
    auto* victim = Add(new Floater(40, 40));
    auto* attacker = Add(new Floater(40, 40));
    victim->HitType = c.victimType;
    attacker->AttackType = c.attack;
    attacker->attackOn = 1;
    attacker->HP = c.attackerHP;
    victim->Update(0, 0, nullptr);
    EXPECT_EQ(victim->HP < 10, c.hurt) << c.attackerHP << " " << c.attack << " " << c.victimType;
  }
}

TEST_F(EntityCollision, DefenceStopsTheAttackerInsteadOfTheHit) {
  auto* defender = Add(new Floater(40, 40));
  auto* attacker = Add(new Floater(40, 40));
  defender->HitType = FRIENDLY;
  defender->defendOn = 1;
  defender->SetDefBox(0, 0, 40, 40);
  // This copies the boxes as they stand, so it has to come after SetDefBox.
  defender->CopyBoxValuesToData();
  defender->velX = 3;
  attacker->AttackType = ENEMY;
  attacker->attackOn = attacker->attacking = 1;
  attacker->x = 20;

  defender->Update(0, 0, nullptr);
  EXPECT_EQ(defender->HP, 10);
  EXPECT_EQ(defender->entityHits, 0);
  EXPECT_EQ(attacker->HP, 10);  // stopped, not hurt
  EXPECT_FALSE(attacker->attackOn);
  EXPECT_FALSE(attacker->attacking);
  // The timer is still full because the attacker itself has not been updated; a victim hit in its
  // own update is already one lower. The velocity of 3 is the defender's, so the roles of a normal
  // hit are swapped.
  EXPECT_EQ(attacker->hitTimer, attacker->hitTimerMax);
  EXPECT_FLOAT_EQ(attacker->velX, 3.0f);
  EXPECT_FLOAT_EQ(attacker->velY, -8.0f);
}

TEST_F(EntityCollision, HurtEntityBlinksHiddenInTwoStretches) {
  Floater b(10, 10);
  b.sprite = new Sprite(nullptr, nullptr, 0, 0, 5, 5, 0, 0);
  b.hitTimer = 50;
  b.grounded = 0;
  std::string seen;
  for (int frame = 0; frame < 50; ++frame) {
    b.Update(0, 0, nullptr);
    seen += b.sprite->hidden ? 'h' : '.';
  }
  // Timer 49 .. 0: hidden from 40 to 31 and from 20 to 11, visible at the end.
  std::string expected = std::string(9, '.') + std::string(10, 'h') + std::string(10, '.') +
                         std::string(10, 'h') + std::string(11, '.');
  EXPECT_EQ(seen, expected);
}

TEST_F(EntityCollision, FeetFindBlocksAtTheLeftTheMiddleAndTheLastPixel) {
  struct Case {
    float blockLeft;
    bool under;
  };
  // A 46-wide box at x 100 probes x 100, 123 and 145, two pixels below its bottom.
  const Case cases[] = {{145, true}, {145.5f, false}, {123, true}, {36, true}, {35.5f, false}};
  // The block is 64 wide. At 36 its right edge is 100, on the first probe, and at 35.5 it ends at
  // 99.5, just short. At 145 it starts on the last probe, 100 + 46 - 1, and at 145.5 just past it.
  for (const Case& c : cases) {
    EMan::Clear();
    auto* walker = Add(new Floater(46, 50));
    walker->x = 100;
    walker->y = 0;
    auto* block = Add(new Floater(64, 64));
    block->BlockLike = 1;
    block->x = c.blockLeft;
    block->y = 52;  // its top is at the probes' height
    walker->Update(0, 0, nullptr);
    EXPECT_EQ(listContains(walker->bList, static_cast<Entity*>(block)), c.under ? 1 : 0) << c.blockLeft;
  }
}

}  // namespace
