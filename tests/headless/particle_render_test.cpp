// SPDX-License-Identifier: GPL-3.0-or-later
// Particles on a real (offscreen) OpenGL context, read back pixel by pixel.

#include <gtest/gtest.h>

#include <vector>

#include "effects/ColorParticle.h"
#include "effects/ImgParticle.h"
#include "engine/GameEngine.h"
#include "graphics/GImage.h"
#include "graphics/RenderBackend.h"
#include "support/TestSupport.h"

namespace {

TEST(ParticleRender, StreaksAndTintedPictures) {
  TempDir dir;
  HeadlessEngine headless;
  ASSERT_TRUE(headless.ok());
  GameEngine* e = headless.engine();
  std::string path = dir.path() + "/drop.png";
  ASSERT_TRUE(WritePng(path, 2, 8, std::vector<unsigned char>(2 * 8 * 4, 255)));
  GImage* drop = GImage::CreateNew(path.c_str());

  e->SetClearColor(GColor(0, 0, 0, 1));
  e->gfx->Clear();
  // Red, halfway through a fading life: a 5 x 125 streak at (100, 50), half bright.
  ColorParticle streak(e, 30, 110.9f, 60, 5.5f, 255, 0, 0);
  streak.fade = 1;
  streak.age = 15;
  streak.Draw(10, 10);
  // A white picture tinted blue, drawn doubled: 4 x 16 at (300, 100).
  ImgParticle tinted(e, drop, 30, 320, 110, 1.0f, 0, 0, 255);
  tinted.Draw(20, 10);

  std::vector<unsigned char> frame = headless.ReadFrame();
  auto at = [&](int x, int y) { return &frame[(y * 640 + x) * 4]; };
  struct Probe {
    int x, y;
    int r, g, b;
  };
  const Probe probes[] = {
      {100, 50, 128, 0, 0},  {104, 174, 128, 0, 0}, {105, 60, 0, 0, 0},
      {102, 175, 0, 0, 0},   {99, 60, 0, 0, 0},     {300, 100, 0, 0, 255},
      {303, 115, 0, 0, 255}, {304, 100, 0, 0, 0},   {300, 116, 0, 0, 0},
  };
  for (const Probe& p : probes) {
    const unsigned char* px = at(p.x, p.y);
    EXPECT_NEAR(px[0], p.r, 2) << p.x << ", " << p.y;
    EXPECT_NEAR(px[1], p.g, 2) << p.x << ", " << p.y;
    EXPECT_NEAR(px[2], p.b, 2) << p.x << ", " << p.y;
  }
  GImage::FreeAll();
}

}  // namespace
