// SPDX-License-Identifier: GPL-3.0-or-later
// Walks through every town level, east and back west past its villagers with the camera
// following: on every frame a remark is open its window lies wholly on the screen.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/GameRun.h"
#include "support/TestSupport.h"
#include "support/TraceLine.h"

namespace {

const std::string kLevels = std::string(BOGRIN_BUILD_DIR) + "/data/klevel/";
constexpr int kScreenW = 640, kScreenH = 480;
constexpr int kJumpEvery = 50;  // over the kerbs and crates on the way

struct Leg {
  const char* key;
  int frames;
};

// Each walk turns back before the level's edge, so that it stays in its level.
struct TownWalk {
  const char* level;
  std::vector<Leg> legs;
} const kTownWalks[] = {
    {"level1", {{"Right", 800}, {"Left", 800}}},        {"Level2", {{"Right", 1000}, {"Left", 800}}},
    {"Flatland", {{"Right", 1250}, {"Left", 1000}}},    {"Forest1", {{"Right", 600}, {"Left", 500}}},
    {"LevelBroken", {{"Left", 1120}, {"Right", 1200}}}, {"LevelClear", {{"Right", 400}, {"Left", 700}}},
};

std::string Keys(const TownWalk& w, int* frames) {
  std::string keys;
  int f = 0;
  for (const Leg& leg : w.legs) {
    keys += std::to_string(f) + " down " + leg.key + "\n";
    for (int j = f + 30; j < f + leg.frames - 30; j += kJumpEvery) {
      keys += std::to_string(j) + " down X\n" + std::to_string(j + 25) + " up X\n";
    }
    f += leg.frames;
    keys += std::to_string(f) + " up " + leg.key + "\n";
    ++f;
  }
  *frames = f;
  return keys;
}

// [x,y,w,h] after "mwinRect":
std::vector<int> Rect(const std::string& line) {
  std::vector<int> r;
  size_t at = line.find("\"mwinRect\":[");
  if (at == std::string::npos) return r;
  const char* p = line.c_str() + at + 12;
  for (int i = 0; i < 4; ++i) {
    char* end = nullptr;
    r.push_back(static_cast<int>(std::strtol(p, &end, 10)));
    p = end + 1;
  }
  return r;
}

TEST(RemarkWalk, EveryOpenRemarkLiesWhollyOnTheScreenAsTheCameraMoves) {
  for (const TownWalk& w : kTownWalks) {
    SCOPED_TRACE(w.level);
    const std::string level = kLevels + w.level + ".ckl";
    if (!std::filesystem::exists(level)) GTEST_SKIP() << "the world's levels are not in the build";
    TempDir dir;
    int frames = 0;
    std::ofstream(dir.path() + "/keys.txt") << Keys(w, &frames);
    const GameRun r = RunGameIn(dir.path(), "--headless --no-render --fast --seed 1 --skip-intro --frames " +
                                                std::to_string(frames) +
                                                " --input keys.txt --trace t.jsonl '" + level + "'");
    ASSERT_EQ(r.status, 0) << r.output;

    std::ifstream in(dir.path() + "/t.jsonl");
    int open = 0, openWhileWalking = 0, frame = 0;
    double lastX = NAN;
    for (std::string l; std::getline(in, l); ++frame) {
      ASSERT_EQ(TraceText(l, "level"), w.level) << "frame " << frame << ": the walk left its level";
      const double x = TraceNumber(l, "x");
      if (TraceFlag(l, "mwin")) {
        const std::vector<int> rect = Rect(l);
        ASSERT_EQ(rect.size(), 4u) << "frame " << frame << ": " << l;
        EXPECT_TRUE(rect[0] >= 0 && rect[1] >= 0 && rect[0] + rect[2] <= kScreenW &&
                    rect[1] + rect[3] <= kScreenH)
            << "frame " << frame << ": the remark at " << rect[0] << "," << rect[1] << " " << rect[2] << " x "
            << rect[3] << " leaves the screen";
        ++open;
        if (x != lastX) ++openWhileWalking;
      }
      lastX = x;
    }
    EXPECT_EQ(frame, frames);
    EXPECT_GT(open, 0) << "nobody said anything";
    EXPECT_GT(openWhileWalking, 100) << "the remarks were read standing still";
  }
}

}  // namespace
