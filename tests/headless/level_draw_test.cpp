// SPDX-License-Identifier: GPL-3.0-or-later
// A level's drawing phases on a real (offscreen) OpenGL context, read back pixel by pixel.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/GameEngine.h"
#include "entities/EMan.h"
#include "graphics/GImage.h"
#include "graphics/RenderBackend.h"
#include "support/TestSupport.h"
#include "world/AnimatedTileSet.h"
#include "world/KLevel.h"

namespace {

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

const Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kYellow{255, 255, 0};

class LevelDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(headless.ok());
    e = headless.engine();
    workingDir.emplace(dir.path());
    ASSERT_TRUE(workingDir->ok());
    // One sheet row of four 32 x 32 cells: red, green, blue, yellow.
    const Rgb cells[] = {kRed, kGreen, kBlue, kYellow};
    std::vector<unsigned char> px(128 * 32 * 4);
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 128; ++x) {
        unsigned char* p = &px[(y * 128 + x) * 4];
        const Rgb& c = cells[x / 32];
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
      }
    }
    dir.Write("data/tiles/colours.png", "");
    ASSERT_TRUE(WritePng(dir.path() + "/data/tiles/colours.png", 128, 32, px));
    level = new KLevel(e, std::string(BOGRIN_FIXTURES) + "/levels/layers.ckl", 1);
    ASSERT_FALSE(level->loadFailed);
  }
  void TearDown() override {
    delete level;
    EMan::Clear();
    AnimatedTileSet::FreeAll();
    GImage::FreeAll();
    KLevel::exitTransitionTimer = 0;
    workingDir.reset();
  }

  Rgb At(int x, int y) {
    std::vector<unsigned char> frame = headless.ReadFrame();
    const unsigned char* p = &frame[(y * 640 + x) * 4];
    return {p[0], p[1], p[2]};
  }

  HeadlessEngine headless;
  GameEngine* e = nullptr;
  TempDir dir;
  std::optional<ScopedWorkingDir> workingDir;
  KLevel* level = nullptr;
};

// Cell (0, 0) holds a tile on every layer (layer 0 red ... layer 3 yellow); cell (1, 0)
// only one on layer 3.
TEST_F(LevelDraw, EachPhaseDrawsItsLayersOverThePreviousOnes) {
  level->SetBackgroundColor(0, 0, 128);
  level->BefUpdate(0, 0);  // sets the clear colour for the frame's clear
  e->gfx->Clear();
  // 128/256 of full blue, give or take the rounding of the frame buffer.
  const Rgb clear = At(300, 300);
  EXPECT_EQ(clear.r + clear.g, 0);
  EXPECT_NEAR(clear.b, 128, 1);

  level->BefUpdateTiles(0, 0);
  EXPECT_EQ(At(32, 32), kBlue);    // layer 2 over layer 3
  EXPECT_EQ(At(96, 32), kYellow);  // layer 3 alone
  EXPECT_EQ(At(32, 100), clear);   // below the map: nothing
  level->MidUpdateTiles(0, 0);
  EXPECT_EQ(At(32, 32), kGreen);
  level->AftUpdateTiles(0, 0);
  EXPECT_EQ(At(32, 32), kRed);
  EXPECT_EQ(At(96, 32), kYellow);

  // The camera moves the tiles: one tile to the right, cell (1, 0) is at the screen's left.
  e->gfx->Clear();
  level->BefUpdateTiles(64, 0);
  EXPECT_EQ(At(32, 32), kYellow);
}

TEST_F(LevelDraw, ExitFadeDarkensTheFrame) {
  e->gfx->Clear();
  level->AftUpdateTiles(0, 0);
  KLevel::SetExitTransition(1, 0);
  KLevel::exitTransitionTimer = 15;  // half way: alpha 0.5
  KLevel::DrawExitFade(e);
  Rgb c = At(32, 32);
  EXPECT_NEAR(c.r, 128, 2);
  EXPECT_EQ(c.g, 0);
  EXPECT_EQ(KLevel::exitTransitionTimer, 14);
}

}  // namespace
