// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing savings of the OpenGL back end must not change a single pixel: every shipped
// level, and the title menu with the opening story, is played twice from the same seed and keys,
// once with the savings off, and the screenshots are compared byte for byte; and a scene of
// every kind of draw (turned, mirrored, scaled, tinted, translucent, shaken, boxes, text) is
// drawn both ways in one process.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/GameEngine.h"
#include "graphics/GImage.h"
#include "graphics/RenderBackend.h"
#include "support/TestSupport.h"

namespace {

const std::string kLevels = std::string(BOGRIN_BUILD_DIR) + "/data/klevel/";

// Every level the build made, so that a new one is compared too.
std::vector<std::string> ShippedLevels() {
  std::vector<std::string> found;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(kLevels, ec)) {
    if (entry.path().extension() == ".ckl") found.push_back(entry.path().stem().string());
  }
  std::sort(found.begin(), found.end());
  return found;
}

// A walk right with jumps, then back left: the camera scrolls, the player turns, rain and fires
// run on.
const char* kKeys =
    "5 down Right\n20 down X\n30 up X\n60 down X\n64 up X\n80 up Right\n82 down Left\n110 up Left\n";
const std::vector<int> kShotFrames = {1, 45, 95, 119};
constexpr int kFrames = 120;

// Menu, the opening scene's pictures, window text and fades.
const char* kOpeningKeys = "30 down X\n33 up X\n";
const std::vector<int> kOpeningShots = {10, 60, 120, 200, 345};
constexpr int kOpeningFrames = 346;

// Plays in dir with the savings on or off; the shots land in dir as on_N.bmp or off_N.bmp.
int Play(const TempDir& dir, const std::string& args, const std::vector<int>& shots, bool savings) {
  std::string prefix = savings ? "on_" : "off_";
  std::string cmd = "cd '" + dir.path() + "' && ASAN_OPTIONS=detect_leaks=0 BOGRIN_GL_SAVINGS=" + (savings ? "1" : "0") +
                    " '" BOGRIN_EXE "' --headless --fast --seed 11 --input keys.txt " + args;
  for (int f : shots) cmd += " --screenshot " + std::to_string(f) + ":" + prefix + std::to_string(f) + ".bmp";
  cmd += " >/dev/null 2>&1";
  int st = std::system(cmd.c_str());
  return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

void ExpectSamePictures(const std::string& args, const char* keys, const std::vector<int>& shots) {
  TempDir dir;
  dir.Write("keys.txt", keys);
  ASSERT_EQ(Play(dir, args, shots, true), 0);
  ASSERT_EQ(Play(dir, args, shots, false), 0);
  for (int f : shots) {
    std::string on = ReadWholeFile(dir.path() + "/on_" + std::to_string(f) + ".bmp");
    std::string off = ReadWholeFile(dir.path() + "/off_" + std::to_string(f) + ".bmp");
    ASSERT_FALSE(on.empty()) << "frame " << f;
    EXPECT_TRUE(on == off) << "frame " << f << " differs with the savings on";
  }
}

class RenderIdentity : public ::testing::TestWithParam<std::string> {};

// A picture of opaque, clear, keyed and half-transparent regions, none on block edges.
std::vector<unsigned char> Patchwork(int w, int h) {
  std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      unsigned char* p = &px[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = static_cast<unsigned char>(x * 7);
      p[1] = static_cast<unsigned char>(y * 5);
      p[2] = static_cast<unsigned char>((x ^ y) * 3);
      p[3] = 255;
      if (x > w / 3 && x < w / 2 && y > 5) p[3] = 0;                 // clear
      if (y > h * 2 / 3 && x < w / 4) p[3] = 128;                    // translucent
      if ((x + y) % 23 == 0) p[0] = 255, p[1] = 0, p[2] = 255;       // keyed
    }
  }
  return px;
}

struct Lcg {
  uint32_t state;
  int Next(int n) {
    state = state * 1664525u + 1013904223u;
    return static_cast<int>((state >> 8) % static_cast<uint32_t>(n));
  }
};

void DrawScene(GameEngine* e, GImage* small, GImage* big, uint32_t seed) {
  const float scales[] = {1, 1, 0.5f, 1.5f, 2};
  const float turns[] = {0, 0, 0, 90, 180, 270, 45, -30};
  const float mirrors[] = {1, 1, -1, 0.5f};
  const float alphas[] = {1, 1, 1, 0.5f, 0};
  Lcg rng{seed};
  e->SetClearColor(GColor(0.2f, 0.3f, 0.4f, 1));
  e->gfx->Clear();
  for (int n = 0; n < 300; ++n) {
    GImage* img = rng.Next(3) == 0 ? big : small;
    e->ShakeX = rng.Next(4) == 0 ? static_cast<float>(rng.Next(9) - 4) * 0.75f : 0;
    e->ShakeY = rng.Next(4) == 0 ? static_cast<float>(rng.Next(9) - 4) : 0;
    e->SetColor(1, rng.Next(2) ? 1.0f : 0.6f, 1, alphas[rng.Next(5)]);
    if (rng.Next(12) == 0) {
      e->DrawBox(rng.Next(700) - 30, rng.Next(540) - 30, rng.Next(300), rng.Next(200));
    } else {
      int cx = rng.Next(img->oW), cy = rng.Next(img->oH);
      int cw = 1 + rng.Next(img->oW - cx), ch = 1 + rng.Next(img->oH - cy);
      e->DrawImagePart(img, rng.Next(700) - 60, rng.Next(540) - 60, cx, cy, cw, ch, scales[rng.Next(5)],
                       turns[rng.Next(8)], mirrors[rng.Next(4)], mirrors[rng.Next(4)]);
    }
    if (n % 97 == 0) e->DrawWinText(static_cast<float>(rng.Next(600)), static_cast<float>(rng.Next(460)), "%s", "Say 100%");
  }
  e->ShakeX = e->ShakeY = 0;
  e->ResetColor();
}

}  // namespace

TEST_P(RenderIdentity, SavingsDrawTheSamePixels) {
  ExpectSamePictures("--skip-intro --frames " + std::to_string(kFrames) + " '" + kLevels + GetParam() + ".ckl'", kKeys,
                     kShotFrames);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, RenderIdentity, ::testing::ValuesIn(ShippedLevels()));

TEST(RenderIdentityOpening, MenuStoryAndFadesDrawTheSamePixels) {
  ExpectSamePictures("--frames " + std::to_string(kOpeningFrames), kOpeningKeys, kOpeningShots);
}

// An empty list would compare nothing and pass.
TEST(RenderIdentityOpening, TheLevelsAreInTheBuild) {
  const std::vector<std::string> levels = ShippedLevels();
  EXPECT_NE(std::find(levels.begin(), levels.end(), "level1"), levels.end()) << kLevels;
}

TEST(RenderIdentityScene, EveryKindOfDrawGivesTheSamePixels) {
  HeadlessEngine headless;
  ASSERT_TRUE(headless.ok());
  GameEngine* e = headless.engine();
  TempDir dir;
  ASSERT_TRUE(WritePng(dir.path() + "/small.png", 45, 37, Patchwork(45, 37)));
  ASSERT_TRUE(WritePng(dir.path() + "/big.png", 300, 200, Patchwork(300, 200)));
  GImage* small = GImage::CreateNew(dir.path() + "/small.png");
  GImage* big = GImage::CreateNew(dir.path() + "/big.png");

  for (uint32_t seed : {7u, 8u, 9u}) {
    DrawScene(e, small, big, seed);
    std::vector<unsigned char> on = headless.ReadFrame();
    e->gfx->SetSavings(false);
    DrawScene(e, small, big, seed);
    std::vector<unsigned char> off = headless.ReadFrame();
    e->gfx->SetSavings(true);

    size_t differing = 0;
    for (size_t i = 0; i < on.size(); i += 4) differing += std::memcmp(&on[i], &off[i], 4) != 0;
    EXPECT_EQ(differing, 0u) << "pixels differ with the savings on, scene " << seed;
  }
  GImage::FreeAll();
}
