// SPDX-License-Identifier: GPL-3.0-or-later
// The frame draw's order on a real (offscreen) OpenGL context: the front tile layer covers
// the middle entities, which cover the collision layer.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/GameEngine.h"
#include "entities/EMan.h"
#include "entities/Entity.h"
#include "entities/Player.h"
#include "game/GameFlow.h"
#include "graphics/GImage.h"
#include "graphics/RenderBackend.h"
#include "graphics/Sprite.h"
#include "support/TestSupport.h"
#include "world/KLevel.h"

namespace {

std::vector<unsigned char> Solid(int w, int h, unsigned char r, unsigned char g, unsigned char b) {
  std::vector<unsigned char> px(w * h * 4);
  for (int i = 0; i < w * h; ++i) {
    px[i * 4] = r;
    px[i * 4 + 1] = g;
    px[i * 4 + 2] = b;
    px[i * 4 + 3] = 255;
  }
  return px;
}

TEST(GameDraw, FrontTilesOverMiddleEntitiesOverCollisionTiles) {
  HeadlessEngine headless;
  ASSERT_TRUE(headless.ok());
  GameEngine* e = headless.engine();
  TempDir dir;
  ScopedWorkingDir inDir(dir.path());
  ASSERT_TRUE(inDir.ok());

  // Sheet cell (1, 1): red on its left half only; cell (2, 1): green.
  std::vector<unsigned char> sheet = Solid(64, 32, 0, 255, 0);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      unsigned char* p = &sheet[(y * 64 + x) * 4];
      p[0] = 255;
      p[1] = 0;
      p[2] = x < 16 ? 0 : 255;  // the right half is magenta: see-through
    }
  }
  std::filesystem::create_directories(dir.path() + "/data/tiles");
  ASSERT_TRUE(WritePng(dir.path() + "/data/tiles/cells.png", 64, 32, sheet));
  ASSERT_TRUE(WritePng(dir.path() + "/data/rain.png", 1, 1, Solid(1, 1, 200, 200, 255)));
  ASSERT_TRUE(WritePng(dir.path() + "/blue.png", 32, 32, Solid(32, 32, 0, 0, 255)));
  // Two cells wide: layer 0 over the first cell, the collision layer under both.
  dir.Write("data/klevel/draw.ckl",
            "draw order #\n2 1\nNONE NONE NONE NONE\n1 cells.png\n"
            "000101 x\n00010201 00010201\nx x\nx x\n0\n0\n0\n");

  EMan::Clear();
  EMan::Add(new Player(e, 600, 400));
  KLevel::curLevel = new KLevel(e, "data/klevel/draw.ckl", 1);
  ASSERT_FALSE(KLevel::curLevel->loadFailed);
  EMan::MoveScrollTo(0, 0);  // the level's set-up lowers the camera to the city street
  auto* box = new Entity();
  box->gEngine = e;
  box->Init();
  box->sprite = new Sprite(e, GImage::CreateNew((dir.path() + "/blue.png").c_str()), 0, 0, 32, 32, 0, 1);
  EMan::Add(box);

  e->gfx->Clear();
  GameDraw(e);
  std::vector<unsigned char> frame = headless.ReadFrame();
  auto at = [&](int x, int y) {
    const unsigned char* p = &frame[(y * 640 + x) * 4];
    return std::vector<int>{p[0], p[1], p[2]};
  };
  EXPECT_EQ(at(10, 40), (std::vector<int>{255, 0, 0})) << "the front layer covers the entity";
  EXPECT_EQ(at(50, 40), (std::vector<int>{0, 0, 255})) << "the entity covers the collision layer";
  EXPECT_EQ(at(100, 40), (std::vector<int>{0, 255, 0})) << "the collision layer alone";

  GameEnd(e);
}

}  // namespace
