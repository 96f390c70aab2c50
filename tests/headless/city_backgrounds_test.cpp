// SPDX-License-Identifier: GPL-3.0-or-later
// The city levels' background layers on a real (offscreen) OpenGL context: the sky, the far
// city and the near buildings, each over the last, all behind the tiles.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameEngine.h"
#include "entities/EMan.h"
#include "graphics/GImage.h"
#include "graphics/RenderBackend.h"
#include "support/GameRun.h"
#include "support/TestSupport.h"
#include "world/KLevel.h"

namespace {

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

const Rgb kSky{255, 0, 0}, kFarCity{0, 255, 0}, kBuildings{0, 0, 255}, kTile{255, 255, 0};
const Rgb kSeeThrough{255, 0, 255};

// A w x h picture whose rows from `from` down are `c` and the rest see-through.
std::vector<unsigned char> LowerPart(int w, int h, int from, Rgb c) {
  std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    const Rgb& p = y >= from ? c : kSeeThrough;
    for (int x = 0; x < w; ++x) {
      unsigned char* q = &px[(static_cast<size_t>(y) * w + x) * 4];
      q[0] = static_cast<unsigned char>(p.r);
      q[1] = static_cast<unsigned char>(p.g);
      q[2] = static_cast<unsigned char>(p.b);
      q[3] = 255;
    }
  }
  return px;
}

class CityBackgrounds : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(headless.ok());
    e = headless.engine();
    workingDir.emplace(dir.path());
    ASSERT_TRUE(workingDir->ok());
    Picture("data/background/background1.png", 320, 256, 0, kSky);
    Picture("data/background/backcity.png", 320, 240, 120, kFarCity);
    Picture("data/background/buildings.png", 512, 256, 192, kBuildings);
    Picture("data/tiles/t.png", 32, 32, 0, kTile);
    // A street of 10 x 8 tiles with one tile at column 0, row 6 of the collision layer.
    std::string cells;
    for (int layer = 0; layer < 4; ++layer) {
      for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 10; ++x) cells += layer == 1 && y == 6 && x == 0 ? "00010101 " : "x ";
        cells += "\n";
      }
    }
    dir.Write("data/klevel/street.ckl",
              "street #\n10 8\nNONE NONE NONE NONE\n1 t.png\n" + cells + "0\n0\n0\n");
    level = new KLevel(e, "data/klevel/street.ckl", 0);
    ASSERT_FALSE(level->loadFailed);
  }
  void TearDown() override {
    delete level;
    EMan::Clear();
    GImage::FreeAll();
    workingDir.reset();
  }
  void Picture(const std::string& path, int w, int h, int from, Rgb c) {
    dir.Write(path, "");
    ASSERT_TRUE(WritePng(dir.path() + "/" + path, w, h, LowerPart(w, h, from, c)));
  }
  void Draw(float sx, float sy) {
    e->gfx->Clear();
    level->BefUpdate(sx, sy);
    level->BefUpdateTiles(sx, sy);
    level->MidUpdateTiles(sx, sy);
    level->AftUpdateTiles(sx, sy);
    frame = headless.ReadFrame();
  }
  Rgb At(int x, int y) const {
    const unsigned char* p = &frame[(static_cast<size_t>(y) * 640 + x) * 4];
    return {p[0], p[1], p[2]};
  }

  HeadlessEngine headless;
  GameEngine* e = nullptr;
  TempDir dir;
  std::optional<ScopedWorkingDir> workingDir;
  KLevel* level = nullptr;
  std::vector<unsigned char> frame;
};

TEST_F(CityBackgrounds, LayersStackBehindTheTilesAtTheCityCameraHeight) {
  ASSERT_EQ(EMan::GetScrollY(), 160);
  Draw(0, 160);
  // The far city starts at -51 and shows from 189; the world-fixed buildings start at -20
  // and show from 364; the tile's row 6 is at 384 - 160.
  EXPECT_EQ(At(300, 100), kSky);
  EXPECT_EQ(At(300, 188), kSky);
  EXPECT_EQ(At(300, 189), kFarCity);
  EXPECT_EQ(At(300, 363), kFarCity);
  EXPECT_EQ(At(300, 364), kBuildings);
  EXPECT_EQ(At(300, 479), kBuildings);
  EXPECT_EQ(At(32, 250), kTile);
  EXPECT_EQ(At(100, 250), kFarCity);
}

TEST_F(CityBackgrounds, CopiesJoinWithoutGapsWhenTheCameraMoves) {
  // 2000 / 9 = 222 for the sky, 2000 / 4 = 500 for the far city, 2000 for the buildings.
  Draw(2000, 160);
  for (int x = 0; x < 640; x += 7) {
    ASSERT_EQ(At(x, 100), kSky) << x;
    ASSERT_EQ(At(x, 300), kFarCity) << x;
    ASSERT_EQ(At(x, 400), kBuildings) << x;
  }
}

// The real first level, as the game starts: the sky layer covers the clear colour.
TEST(FirstLevel, ItsSkyCoversTheClearColour) {
  TempDir dir;
  GameRun r =
      RunGameIn(dir.path(), "--headless --fast --skip-intro --seed 1 --frames 31 --screenshot 30:shot.bmp");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output.find("data/background"), std::string::npos) << r.output;

  SDL_Surface* shot = SDL_LoadBMP((dir.path() + "/shot.bmp").c_str());
  ASSERT_NE(shot, nullptr);
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(shot);
  ASSERT_NE(rgb, nullptr);
  // The clear colour 11, 29, 115 of 256, as the frame buffer rounds it.
  int clearPixels = 0;
  const auto* px = static_cast<const unsigned char*>(rgb->pixels);
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 640; ++x) {
      const unsigned char* q = px + y * rgb->pitch + x * 3;
      if (std::abs(q[0] - 11) <= 1 && std::abs(q[1] - 29) <= 1 && std::abs(q[2] - 115) <= 1) ++clearPixels;
    }
  }
  SDL_FreeSurface(rgb);
  EXPECT_EQ(clearPixels, 0);
}

}  // namespace
