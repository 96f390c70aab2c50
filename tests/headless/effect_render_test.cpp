// SPDX-License-Identifier: GPL-3.0-or-later
// Effects from the shipped sheets on a real (offscreen) OpenGL context: each shows its own art.

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "effects/Effect.h"
#include "engine/GameEngine.h"
#include "graphics/GImage.h"
#include "graphics/RenderBackend.h"
#include "support/TestSupport.h"

namespace {

const std::string kBuild = BOGRIN_BUILD_DIR;

// A hard landing on grass throws up leaves: green in every frame, however it is drawn.
TEST(EffectRender, TheGrassPuffThrowsUpLeaves) {
  if (!std::filesystem::exists(kBuild + "/data/fx/effectsSheet1.png")) GTEST_SKIP() << "no data in the build";
  HeadlessEngine headless;
  ASSERT_TRUE(headless.ok());
  GameEngine* e = headless.engine();
  ScopedWorkingDir inBuild(kBuild);
  ASSERT_TRUE(inBuild.ok());
  Effect::InitData();
  Effect::Add(new Effect(e, JUMP_LAND_GRASS, 300, 200, 0, 0));
  e->SetClearColor(GColor(0, 0, 0, 1));
  int frames = 0;
  for (; frames < 100; ++frames) {
    Effect::UpdateAll(0, 0);
    if (Effect::eff.empty()) break;
    e->gfx->Clear();
    Effect::DrawAll(0, 0);
    const std::vector<unsigned char> frame = headless.ReadFrame();
    int lit = 0, green = 0;
    for (size_t i = 0; i < frame.size(); i += 4) {
      const int r = frame[i], g = frame[i + 1], b = frame[i + 2];
      lit += r + g + b > 0;
      green += g > r + 16 && g > b + 16;
    }
    EXPECT_GT(lit, 0) << "frame " << frames;
    EXPECT_GT(green * 10, lit) << "frame " << frames;
  }
  EXPECT_GT(frames, 0);
  Effect::FreeData();
  GImage::FreeAll();
}

}  // namespace
