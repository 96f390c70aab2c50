// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "effects/ParticleSystem.h"
#include "entities/EMan.h"
#include "entities/Player.h"
#include "graphics/Sprite.h"
#include "world/TileMap.h"

namespace {

// An entity with a sprite of 96-pixel frames (drawn 192 wide).
class Walker : public Entity {
 public:
  // The sprite needs neither engine nor picture here, only its cell size. The box setters mirror
  // within the drawn width of 2 * 96 = 192.
  Walker() {
    Init();
    sprite = new Sprite(nullptr, nullptr, 0, 0, 96, 96, 0, 0);
  }
};

TEST(EntityData, InitDefaults) {
  Entity e;
  e.Init();
  EXPECT_TRUE(e.alive);
  EXPECT_EQ(e.HP, 10);
  EXPECT_EQ(e.MaxHP, 10);
  EXPECT_EQ(e.mass, 20);
  EXPECT_EQ(e.pos, 1);
  EXPECT_EQ(e.drawLayer, -1);
  EXPECT_EQ(e.terminalVelX, 10.0f);
  EXPECT_TRUE(e.velXMaxOn && e.velYMaxOn && e.grounded && e.hitable && e.pushable);
  EXPECT_EQ(e.AttackType, NONE);
  EXPECT_EQ(e.HitType, NONE);
  EXPECT_EQ(e.hitTimerMax, 50);
  EXPECT_EQ(e.hitVelY, -8.0f);
  EXPECT_EQ(e.PushDelay, 20);
  EXPECT_STREQ(e.global_loc, "");
  // The live collision box starts 1 x 1; every other box and all the box data 4 x 4.
  EXPECT_EQ(e.cw, 1);
  EXPECT_EQ(e.ch, 1);
  EXPECT_EQ(e.hw, 4);
  EXPECT_EQ(e.ah, 4);
  EXPECT_EQ(e.dcw, 4);
  EXPECT_EQ(e.ddh, 4);

  // Init also sets up the water splash, complete with its settings but switched off.
  ParticleSystem* splash = e.psWaterSplash;
  ASSERT_NE(splash, nullptr);
  EXPECT_EQ(splash->maxAge, 30);
  EXPECT_EQ(splash->maxAgeRange, 5);
  EXPECT_EQ(splash->iVelX, -6.0f);
  EXPECT_EQ(splash->iVelXrange, 1200);
  EXPECT_EQ(splash->iVelY, -12.0f);
  EXPECT_EQ(splash->iAccY, 0.25f);
  EXPECT_EQ(splash->maxParticles, 10);
  EXPECT_EQ(splash->size, 5);
  EXPECT_TRUE(splash->fade);
  EXPECT_FALSE(splash->on);
}

TEST(EntityData, SettersMirrorWhenFacingLeft) {
  Walker e;
  e.pos = -1;
  // Facing left, a box's left edge becomes 192 - left - width. The hit box gives 192 - 10 - 20 =
  // 162, the attack box 192 - 0 - 192 = 0 and the defence box 192 - 100 - 50 = 42. Heights, widths
  // and y stay as given.
  e.SetColBox(68, 76, 46, 116);
  e.SetHitBox(10, 1, 20, 2);
  e.SetAttBox(0, 3, 192, 4);
  e.SetDefBox(100, 5, 50, 6);
  EXPECT_EQ(e.cx, 78);  // 192 - 68 - 46
  EXPECT_EQ(e.cy, 76);
  EXPECT_EQ(e.cw, 46);
  EXPECT_EQ(e.ch, 116);
  EXPECT_EQ(e.hx, 162);
  EXPECT_EQ(e.ax, 0);
  EXPECT_EQ(e.dx, 42);

  e.pos = 1;
  e.SetColBox(68, 76, 46, 116);
  EXPECT_EQ(e.cx, 68);
}

TEST(EntityData, TurningKeepsTheCollisionBoxInPlace) {
  Walker e;
  e.x = 300;
  e.SetColBox(68, 76, 46, 116);
  // The box data keeps the values for facing right, and ApplyFacing works out the live box from
  // them. The copy must therefore be made before the first turn.
  e.CopyBoxValuesToData();
  float worldLeft = e.x + e.cx;

  e.pos = -1;
  // Mirroring moves the box from 68 to 78 inside the sprite, so x drops by the same 10. The edge
  // stays in place: 300 + 68 = 290 + 78 = 368.
  e.ApplyFacing();
  EXPECT_EQ(e.cx, 78);
  EXPECT_EQ(e.x, 290);
  EXPECT_EQ(e.x + e.cx, worldLeft);

  // Without a turn nothing moves.
  e.ApplyFacing();
  EXPECT_EQ(e.x, 290);

  e.pos = 1;
  e.ApplyFacing();
  EXPECT_EQ(e.x, 300);
}

TEST(EntityData, BoxesNotCopiedToDataAreLostAtTheFirstUpdate) {
  Walker e;
  e.SetColBox(68, 76, 46, 116);
  e.SetHitBox(1, 2, 3, 5);
  // Update rebuilds the live boxes from the box data, which still holds Init's 4 x 4 at 0.
  // CopyBoxValuesToData after the setters is what makes a box last.
  e.Update(0, 0, nullptr);
  EXPECT_EQ(e.cx, 0);
  EXPECT_EQ(e.cw, 4);
  EXPECT_EQ(e.ch, 4);
  EXPECT_EQ(e.hw, 4);
}

TEST(EntityData, CentresAndDistances) {
  // distToPlayer looks the player up in the shared entity table, so the table has to be empty for
  // the case without a player.
  EMan::Clear();
  Entity e;
  e.Init();
  e.x = 10.5f;
  e.SetColBox(0, 0, 47, 10);
  EXPECT_FLOAT_EQ(e.GetCenterX(), 33.5f);  // half of 47 is 23
  EXPECT_FLOAT_EQ(e.GetCenterY(), 5.0f);
  EXPECT_FLOAT_EQ(e.GetLowY(), 10.0f);

  EXPECT_EQ(e.distToPlayer(), 0);  // no player
  EXPECT_EQ(e.distToEnt(nullptr), 0);
  auto* player = new Player(nullptr, 0, 0);
  player->SetColBox(0, 0, 1, 1);
  // The player's box is 1 wide and half of that is 0 in whole numbers, so its centre is its own x
  // and y. Offsets of 30 and 40 then give a distance of sqrt(900 + 1600) = 50.
  player->x = e.GetCenterX() + 30;
  player->y = e.GetCenterY() + 40;
  EMan::Add(player);
  EXPECT_FLOAT_EQ(e.distToPlayer(), 50.0f);
  EMan::Clear();
}

TEST(EntityData, BlockInWayLooksAtTheFirstBlockOnly) {
  Entity e, left, right;
  for (Entity* b : {&e, &left, &right}) {
    b->Init();
    b->SetColBox(0, 0, 64, 64);
  }
  e.x = 200;
  left.x = 100;                        // right edge 164, left of 200
  right.x = 300;                       // left edge 300, right of 264
  EXPECT_FALSE(e.isBlockInWay(LEFT));  // empty list

  e.bList = {&left, &right};
  EXPECT_TRUE(e.isBlockInWay(LEFT));
  // The block on the right does stand there, but it is second in the list and is not looked at.
  EXPECT_FALSE(e.isBlockInWay(RIGHT));
  EXPECT_FALSE(e.isBlockInWay(UP));

  e.bList = {&right};
  EXPECT_TRUE(e.isBlockInWay(RIGHT));
  EXPECT_FALSE(e.isBlockInWay(LEFT));
}

TEST(EntityData, InBoundsUsesTheLastDrawnPlace) {
  Walker e;
  e.SetColBox(0, 0, 100, 100);
  struct Case {
    float sx, sy;
    bool in;
  };
  const Case cases[] = {{0, 0, true},     {-299, 0, true},  {-300, 0, false}, {1479, 0, true},
                        {1480, 0, false}, {0, -300, false}, {0, 1159, true},  {0, 1160, false}};
  for (const Case& c : cases) {
    // Only the sprite's place is changed and e.x stays put, so the result can come only from where
    // the sprite was last drawn. The limits themselves, -300, 1480 and 1160, already count as
    // outside.
    e.sprite->x = c.sx;
    e.sprite->y = c.sy;
    EXPECT_EQ(!!e.inBounds(), c.in) << c.sx << ", " << c.sy;
  }
}

TEST(EntityData, GetTileInWorldPixels) {
  TileMap map(nullptr, 4, 4);
  map.SetTile(2, 1, new Tile(nullptr, nullptr, SOLID, 0, 0));
  Entity e;
  e.Init();
  // Tiles are 64 pixels wide and high: 130 / 64 gives column 2 and 127 / 64 gives row 1.
  EXPECT_EQ(e.GetTile(&map, 130, 127)->type, SOLID);
  EXPECT_EQ(e.GetTile(&map, 191.9f, 64)->type, SOLID);
  // Cutting -0.5 / 64 to a whole number would give column 0, so a negative place has to be caught
  // before that. It gets the shared decoy tile, as does a place past the last column.
  EXPECT_EQ(e.GetTile(&map, -0.5f, 64), TileMap::decoyTile);
  EXPECT_EQ(e.GetTile(&map, 1000, 64), TileMap::decoyTile);
}

TEST(EntityData, OneOffAnimations) {
  Walker e;
  AnimationData walk, swing;
  SetAnimationData(&walk, 0, 9, 3, 0);
  SetAnimationData(&swing, 0, 4, 3, 2);

  e.PlayAnimation(&swing, 0, 0);
  EXPECT_TRUE(e.specialAnimation);
  // The last value given to SetAnimationData is the sprite layer, so CurLayer tells which of the
  // two animations is playing.
  EXPECT_EQ(e.sprite->CurLayer, 2);
  EXPECT_TRUE(e.isSpecialAnimationNext());

  // Mid-run, a new one waits unless forced.
  e.PlayAnimation(&walk, 0, 0);
  EXPECT_EQ(e.sprite->CurLayer, 2);
  e.PlayAnimation(&walk, 1, 1);
  EXPECT_EQ(e.sprite->CurLayer, 0);
  EXPECT_TRUE(e.continueAnimation);

  e.FreezeFrame(7, 3);
  EXPECT_TRUE(e.specialAnimation);
  EXPECT_EQ(e.sprite->CurFrame, 7);
  EXPECT_EQ(e.sprite->CurLayer, 3);
  // The last frame equals the current one, so the animation has no further frame to move on to.
  EXPECT_EQ(e.sprite->NumFrames, 7);
  e.StopAnimationContinue();
  EXPECT_FALSE(e.continueAnimation);
}

TEST(EntityData, DeathIsMarkedOnceAndLeavesTheEntityAlive) {
  Entity e;
  e.Init();
  e.HP = 0;
  // Update accepts a null map here. With HP at 0 it sets deadBody and leaves alive set, so code
  // that asks whether an entity has died must look at deadBody.
  e.Update(0, 0, nullptr);
  EXPECT_TRUE(e.deadBody);
  EXPECT_TRUE(e.alive);
}

TEST(EntityData, ListContains) {
  Entity a, b;
  // The list holds pointers and the search goes by address, so b is not found although it was
  // built just like a.
  std::list<Entity*> list = {&a};
  EXPECT_EQ(listContains(list, &a), 1);
  EXPECT_EQ(listContains(list, &b), 0);
}

}  // namespace
