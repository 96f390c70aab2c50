// SPDX-License-Identifier: GPL-3.0-or-later
// Effects: how long each plays, the list's order and ownership, the grass puffs and a tile
// blown away.

#include "effects/Effect.h"

#include <gtest/gtest.h>

#include "engine/GameEngine.h"
#include "graphics/Sprite.h"
#include "support/RecordingBackend.h"
#include "world/Tile.h"
#include "world/TileMap.h"

namespace {

class EffectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameEngine::gEngine = &engine;
    engine.gfx = &rec;
    Effect::CleanUp();
  }
  void TearDown() override {
    Effect::CleanUp();
    engine.gfx = nullptr;
    GameEngine::gEngine = nullptr;
  }
  // Frames (update, then draw) an effect is drawn before the update that ends it.
  int DrawsUntilGone(EFFECTTYPE type, BOOL cont, int limit = 1000) {
    Effect::Add(new Effect(&engine, type, 0, 0, 0, cont));
    for (int draws = 0; draws < limit; ++draws) {
      Effect::UpdateAll(0, 0);
      if (Effect::eff.empty()) return draws;
      Effect::DrawAll(0, 0);
    }
    return -1;
  }
  GameEngine engine;
  RecordingBackend rec;
};

TEST_F(EffectTest, EachKindPlaysItsFramesOnce) {
  // (last frame + 1) x (delay + 1) draws, less the first frame's first tick.
  const struct {
    EFFECTTYPE type;
    int draws;
  } cases[] = {
      {TILE_EXPLOSION, 8 * 6 - 1},    {JUMP_LAND_GRASS, 20},       {SMOKEBLAST, 8 * 3 - 1},
      {SMOKEPUFF, 4 * 4 - 1},         {EYESHOTEXPLODE, 3 * 4 - 1}, {BIRDSTER_DASH, 8 * 4 - 1},
      {GRAPEMASH_EXPLODE, 8 * 6 - 1},
  };
  for (const auto& c : cases) EXPECT_EQ(DrawsUntilGone(c.type, 0), c.draws) << "kind " << c.type;
}

TEST_F(EffectTest, StillAndLoopingEffectsNeverEndByThemselves) {
  EXPECT_EQ(DrawsUntilGone(EXPLOSION1, 0, 500), -1);
  Effect::CleanUp();
  EXPECT_EQ(DrawsUntilGone(JUMP_LAND_GRASS, 1, 500), -1);
  Effect::CleanUp();
  EXPECT_TRUE(Effect::eff.empty());
}

TEST_F(EffectTest, NewestFirstAndTheOrderKept) {
  auto* older = new Effect(&engine, JUMP_LAND_GRASS, 0, 0, 0, 0);
  auto* newer = new Effect(&engine, SMOKEBLAST, 0, 0, 0, 0);
  Effect::Add(older);
  Effect::Add(newer);
  for (int i = 0; i < 21; ++i) {
    Effect::UpdateAll(0, 0);
    Effect::DrawAll(0, 0);
  }
  // The puff ended after 20 draws; the blast lives on.
  ASSERT_EQ(Effect::eff.size(), 1u);
  EXPECT_EQ(Effect::eff.front(), newer);
}

TEST_F(EffectTest, GrassPuffsSitOnTheFeetFacingAway) {
  Effect::JumpLandGrass(500, 384, nullptr);
  ASSERT_EQ(Effect::eff.size(), 2u);
  Effect* left = Effect::eff.front();
  Effect* right = Effect::eff.back();
  EXPECT_FLOAT_EQ(right->x, 500 + 40 - 32);
  EXPECT_FLOAT_EQ(left->x, 500 - 40 - 32);
  EXPECT_FLOAT_EQ(left->y, 384 - 64);
  EXPECT_EQ(right->sprite->pos, 1);
  EXPECT_EQ(left->sprite->pos, -1);
  // Drawn against the camera.
  Effect::DrawAll(100, 50);
  EXPECT_FLOAT_EQ(right->sprite->x, 500 + 40 - 32 - 100);
  EXPECT_FLOAT_EQ(right->sprite->y, 384 - 64 - 50);
}

TEST_F(EffectTest, DestroyTileEmptiesTheCellAndAnOutsideCellKeepsTheMap) {
  TileMap map(&engine, 3, 2);
  map.SetTile(1, 1, new Tile(&engine, nullptr, SOLID, 2, 3));
  Effect::DestroyTile(1, 1, &map);
  EXPECT_EQ(map.GetTile(1, 1)->type, NONSOLID);
  EXPECT_EQ(map.GetTile(1, 1)->sprite->image, nullptr);
  ASSERT_EQ(Effect::eff.size(), 1u);
  EXPECT_FLOAT_EQ(Effect::eff.front()->x, 64);
  EXPECT_FLOAT_EQ(Effect::eff.front()->y, 64);

  // Outside the map: the explosion still plays; the sanitizer build sees no lost tile.
  for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, 2}}) Effect::DestroyTile(x, y, &map);
  Effect::DestroyTile(0, 0, nullptr);
  EXPECT_EQ(Effect::eff.size(), 5u);
  EXPECT_EQ(map.w, 3);
}

}  // namespace
