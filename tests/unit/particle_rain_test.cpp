// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <unistd.h>

#include <vector>

#include "effects/ImgParticle.h"
#include "effects/ImgParticleSystem.h"
#include "effects/Rain.h"
#include "engine/DataPath.h"
#include "engine/GameEngine.h"
#include "graphics/GImage.h"
#include "graphics/Sprite.h"
#include "support/RecordingBackend.h"
#include "support/TestSupport.h"
#include "world/TileMap.h"

namespace {

class Rain : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.Write("data/rain.png", "");
    ASSERT_TRUE(WritePng(dir.path() + "/data/rain.png", 2, 8, std::vector<unsigned char>(2 * 8 * 4, 255)));
    ASSERT_TRUE(getcwd(oldDir, sizeof oldDir));
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    ClearDataPathCache();
    engine.gfx = &gfx;
    GameEngine::gEngine = &engine;
  }
  void TearDown() override {
    GImage::FreeAll();
    GameEngine::gEngine = nullptr;
    engine.gfx = nullptr;
    ASSERT_EQ(chdir(oldDir), 0);
    ClearDataPathCache();
  }

  TempDir dir;
  char oldDir[4096] = {};
  RecordingBackend gfx;
  GameEngine engine;
};

TEST_F(Rain, FallsAcrossTheViewAndStopsOnTheGround) {
  ImgParticleSystem* rain = CreateRain(&engine);
  ASSERT_NE(rain->image, nullptr);
  EXPECT_EQ(rain->image->oW, 2);
  EXPECT_EQ(rain->maxParticles, 500);
  EXPECT_TRUE(rain->on);
  EXPECT_TRUE(rain->pList.empty());

  // Ground at tile row 6 (world y 384 to 447) across the whole level.
  TileMap map(&engine, 20, 12);
  for (int x = 0; x < 20; ++x) map.SetTile(x, 6, new Tile(&engine, nullptr, SOLID, 0, 0));

  const float scrollX = 100, scrollY = 0;
  size_t mostAlive = 0;
  for (int frame = 0; frame < 300; ++frame) {
    // What the level does every frame.
    rain->Move(scrollX, scrollY);
    rain->Update(scrollX, scrollY, &map);
    rain->Draw(scrollX, scrollY);
    for (Particle* p : rain->pList) {
      ASSERT_LT(p->y, 384) << "frame " << frame;
      ASSERT_GE(p->velY, 12.0f);
      ASSERT_LE(p->velY, 16.0f);
    }
    mostAlive = std::max(mostAlive, rain->pList.size());
  }
  // A drop reaches the ground within 32 frames, long before its lifetime of 200.
  EXPECT_GT(mostAlive, 20u);
  EXPECT_LT(mostAlive, 40u);
  for (Particle* p : rain->pList) {
    EXPECT_GE(p->x, scrollX);
    EXPECT_LE(p->x, scrollX + 740);
  }
  EXPECT_FALSE(gfx.quads.empty());
  delete rain;
}

// A roof over part of the level keeps the rain out below it, though the view starts under
// the roof: only the open columns get wet.
TEST_F(Rain, NoneFallsUnderARoof) {
  ImgParticleSystem* rain = CreateRain(&engine);
  TileMap map(&engine, 20, 12);
  for (int x = 0; x < 20; ++x) {
    map.SetTile(x, 10, new Tile(&engine, nullptr, SOLID, 0, 0));
    if (x < 8 || x > 9) map.SetTile(x, 0, new Tile(&engine, nullptr, SOLID, 0, 0));  // a shaft at 8 and 9
  }
  const float scrollX = 100, scrollY = 200;  // drops start at y 100, under the roof
  int fell = 0;
  for (int frame = 0; frame < 300; ++frame) {
    rain->Move(scrollX, scrollY);
    rain->Update(scrollX, scrollY, &map);
    for (Particle* p : rain->pList) {
      const int column = static_cast<int>(p->x / 64);
      ASSERT_TRUE(column == 8 || column == 9) << "a drop at x " << p->x << " under the roof";
      ++fell;
    }
  }
  EXPECT_GT(fell, 0) << "the shaft lets it in";
  delete rain;
}

TEST_F(Rain, PictureParticleDrawsItsWholePictureTinted) {
  GImage* drop = GImage::CreateNew("data/rain.png");
  ImgParticle p(&engine, drop, 10, 300.5f, 200, 2.0f, 255, 255, 255);
  EXPECT_EQ(p.sprite->framew, 2);
  EXPECT_EQ(p.sprite->frameh, 8);
  p.Draw(100, 50);
  EXPECT_EQ(p.sprite->x, 200.5f);
  EXPECT_EQ(p.sprite->y, 150);
  EXPECT_EQ(p.sprite->scale, 2.0f);
  EXPECT_EQ(gfx.quads.size(), 1u);
}

}  // namespace
