// SPDX-License-Identifier: GPL-3.0-or-later
// Every way of drawing must give the same pixels as the fixed pipeline with its savings off
// (every quad on its own through the matrices, with blending): the fixed pipeline with the
// savings, and the shader back end on desktop OpenGL and on OpenGL ES. Every shipped level,
// and the title menu with the opening story, is played from the same seed and keys each way
// and the screenshots are compared byte for byte; and a scene of every kind of draw (turned,
// mirrored, scaled, tinted, translucent, shaken, boxes, text) is drawn each way.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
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
// run on; on the boss's level the machine lands and shakes the screen at frame 56.
const char* kKeys =
    "5 down Right\n20 down X\n30 up X\n60 down X\n64 up X\n80 up Right\n82 down Left\n110 up Left\n";
const std::vector<int> kShotFrames = {1, 45, 56, 95, 119};
constexpr int kFrames = 120;

// Menu, the opening scene's pictures, a typed line in the message window, and fades.
const char* kOpeningKeys = "30 down X\n33 up X\n";
const std::vector<int> kOpeningShots = {10, 60, 120, 200, 345};
constexpr int kOpeningFrames = 346;

struct Way {
  const char* name;
  const char* env;
  const char* args;
};
// The first is the reference.
const Way kWays[] = {{"plain", "BOGRIN_GL=fixed BOGRIN_GL_SAVINGS=0", ""},
                     {"planned", "BOGRIN_GL=fixed", ""},
                     {"shader", "BOGRIN_GL=shader", ""},
                     {"shader-es", "BOGRIN_GL=shader", "--gl es"}};
constexpr const char* kNoES = "Could not create the OpenGL ES context";

// Plays in dir one way; the shots land in dir as WAY_N.bmp. Returns the exit status.
int Play(const TempDir& dir, const std::string& args, const std::vector<int>& shots, const Way& way) {
  std::string cmd = "cd '" + dir.path() + "' && ASAN_OPTIONS=detect_leaks=0 " + way.env +
                    " '" BOGRIN_EXE "' --headless --fast --seed 11 --input keys.txt " + way.args + " " + args;
  for (int f : shots)
    cmd += " --screenshot " + std::to_string(f) + ":" + way.name + "_" + std::to_string(f) + ".bmp";
  cmd += std::string(" >/dev/null 2>") + way.name + ".err";
  int st = std::system(cmd.c_str());
  return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

void ExpectSamePictures(const std::string& args, const char* keys, const std::vector<int>& shots) {
  TempDir dir;
  dir.Write("keys.txt", keys);
  for (const Way& way : kWays) {
    const int status = Play(dir, args, shots, way);
    const std::string errors = ReadWholeFile(dir.path() + "/" + way.name + ".err");
    if (status != 0 && errors.find(kNoES) != std::string::npos) {
      std::printf("no OpenGL ES context here: the %s way is not compared\n", way.name);
      continue;
    }
    ASSERT_EQ(status, 0) << way.name << ": " << errors;
    if (&way == &kWays[0]) continue;
    for (int f : shots) {
      std::string ref = ReadWholeFile(dir.path() + "/" + kWays[0].name + "_" + std::to_string(f) + ".bmp");
      std::string got = ReadWholeFile(dir.path() + "/" + way.name + "_" + std::to_string(f) + ".bmp");
      ASSERT_FALSE(ref.empty()) << "frame " << f;
      EXPECT_TRUE(ref == got) << "frame " << f << " differs drawn the " << way.name << " way";
    }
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
      if (x > w / 3 && x < w / 2 && y > 5) p[3] = 0;            // clear
      if (y > h * 2 / 3 && x < w / 4) p[3] = 128;               // translucent
      if ((x + y) % 23 == 0) p[0] = 255, p[1] = 0, p[2] = 255;  // keyed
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

// True when a cell drawn at (x, y), w x h before its turn, may reach past the screen's edge.
bool MayCrossEdge(float x, float y, float w, float h) {
  const float r = 0.5f * std::hypot(w, h), cx = x + w / 2, cy = y + h / 2;
  return cx - r < 0 || cy - r < 0 || cx + r > 640 || cy + r > 480;
}

// With insideOnly the draws that may cross the screen's edge are left out: there the shader
// back end may take a neighbouring texel where a pixel centre falls on a texel edge.
void DrawScene(GameEngine* e, GImage* small, GImage* big, uint32_t seed, bool insideOnly) {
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
      int x = rng.Next(700) - 30, y = rng.Next(540) - 30, w = rng.Next(300), h = rng.Next(200);
      if (!insideOnly || !MayCrossEdge(x + e->ShakeX, y + e->ShakeY, w, h)) e->DrawBox(x, y, w, h);
    } else {
      int cx = rng.Next(img->oW), cy = rng.Next(img->oH);
      int cw = 1 + rng.Next(img->oW - cx), ch = 1 + rng.Next(img->oH - cy);
      int x = rng.Next(700) - 60, y = rng.Next(540) - 60;
      float scale = scales[rng.Next(5)], turn = turns[rng.Next(8)], mx = mirrors[rng.Next(4)],
            my = mirrors[rng.Next(4)];
      if (!insideOnly || !MayCrossEdge(x + e->ShakeX, y + e->ShakeY, 2 * cw * scale, 2 * ch * scale)) {
        e->DrawImagePart(img, x, y, cx, cy, cw, ch, scale, turn, mx, my);
      }
    }
    if (n % 97 == 0)
      e->DrawWinText(static_cast<float>(rng.Next(600)), static_cast<float>(rng.Next(460)), "%s", "Say 100%");
  }
  e->ShakeX = e->ShakeY = 0;
  e->ResetColor();
}

}  // namespace

TEST_P(RenderIdentity, EveryWayDrawsTheSamePixels) {
  ExpectSamePictures(
      "--skip-intro --frames " + std::to_string(kFrames) + " '" + kLevels + GetParam() + ".ckl'", kKeys,
      kShotFrames);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, RenderIdentity, ::testing::ValuesIn(ShippedLevels()));

TEST(RenderIdentityOpening, MenuStoryAndFadesDrawTheSamePixelsEveryWay) {
  ExpectSamePictures("--frames " + std::to_string(kOpeningFrames), kOpeningKeys, kOpeningShots);
}

// Where the desktop context is older than OpenGL 2.0 (the software rasteriser told to say 1.4),
// the window takes OpenGL ES instead of drawing nothing.
TEST(RenderIdentityOpening, AnOldDesktopOpenGLGivesWayToOpenGLES) {
  TempDir dir;
  dir.Write("keys.txt", kKeys);
  const std::string args = "--skip-intro --frames 46 '" + kLevels + "level1.ckl'";
  const Way old{"old", "BOGRIN_GL=shader MESA_GL_VERSION_OVERRIDE=1.4", ""};
  ASSERT_EQ(Play(dir, args, {45}, kWays[0]), 0);
  const int status = Play(dir, args, {45}, old);
  const std::string errors = ReadWholeFile(dir.path() + "/old.err");
  if (status != 0 && errors.find(kNoES) != std::string::npos) GTEST_SKIP() << "no OpenGL ES context here";
  ASSERT_EQ(status, 0) << errors;
  EXPECT_TRUE(ReadWholeFile(dir.path() + "/plain_45.bmp") == ReadWholeFile(dir.path() + "/old_45.bmp"));
}

// An empty list would compare nothing and pass.
TEST(RenderIdentityOpening, TheLevelsAreInTheBuild) {
  const std::vector<std::string> levels = ShippedLevels();
  EXPECT_NE(std::find(levels.begin(), levels.end(), "level1"), levels.end()) << kLevels;
}

// The scene's three pictures drawn one way (back end and savings), rows top first.
std::vector<std::vector<unsigned char>> DrawScenes(const char* gl, const char* savings, bool insideOnly,
                                                   bool* ok) {
  setenv("BOGRIN_GL", gl, 1);
  setenv("BOGRIN_GL_SAVINGS", savings, 1);
  std::vector<std::vector<unsigned char>> frames;
  HeadlessEngine headless;
  // The back end is chosen as the engine starts; later tests must not inherit the choice.
  unsetenv("BOGRIN_GL");
  unsetenv("BOGRIN_GL_SAVINGS");
  *ok = headless.ok();
  if (!*ok) return frames;
  GameEngine* e = headless.engine();
  TempDir dir;
  EXPECT_TRUE(WritePng(dir.path() + "/small.png", 45, 37, Patchwork(45, 37)));
  EXPECT_TRUE(WritePng(dir.path() + "/big.png", 300, 200, Patchwork(300, 200)));
  GImage* small = GImage::CreateNew(dir.path() + "/small.png");
  GImage* big = GImage::CreateNew(dir.path() + "/big.png");
  for (uint32_t seed : {7u, 8u, 9u}) {
    DrawScene(e, small, big, seed, insideOnly);
    frames.push_back(headless.ReadFrame());
  }
  GImage::FreeAll();
  return frames;
}

void ExpectSameScenes(const std::vector<std::vector<unsigned char>>& reference,
                      const std::vector<std::vector<unsigned char>>& frames, const char* way) {
  ASSERT_EQ(frames.size(), reference.size()) << way;
  for (size_t n = 0; n < frames.size(); ++n) {
    size_t differing = 0;
    for (size_t i = 0; i < frames[n].size(); i += 4)
      differing += std::memcmp(&frames[n][i], &reference[n][i], 4) != 0;
    EXPECT_EQ(differing, 0u) << "pixels differ drawn by " << way << ", scene " << n;
  }
}

TEST(RenderIdentityScene, EveryKindOfDrawGivesTheSamePixelsEveryWay) {
  bool ok = false;
  ExpectSameScenes(DrawScenes("fixed", "0", false, &ok), DrawScenes("fixed", "1", false, &ok),
                   "the planned fixed pipeline");
  ASSERT_TRUE(ok);
  ExpectSameScenes(DrawScenes("fixed", "0", true, &ok), DrawScenes("shader", "1", true, &ok),
                   "the shader back end");
  ASSERT_TRUE(ok);
}
