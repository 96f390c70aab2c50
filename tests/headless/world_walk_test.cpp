// SPDX-License-Identifier: GPL-3.0-or-later
// Walks through the world's junctions with the game executable: each key script starts at a
// level's start point and leaves it by an edge; the next level must take the player in
// standing on its floor.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/GameRun.h"
#include "support/TestSupport.h"
#include "support/TraceLine.h"

namespace {

const std::string kLevels = std::string(BOGRIN_BUILD_DIR) + "/data/klevel/";
const std::string kWalks = std::string(BOGRIN_FIXTURES) + "/walks/";

// The feet of a player standing on row 9, where every junction's floor is.
constexpr double kStandingY = 9 * 64 - 192;
// How long after a crossing he must be standing again.
constexpr int kSettleFrames = 40;
// Walking west his box is mirrored inside the picture, 10 pixels further right, and he has
// taken a step or two by the first frame traced in the new level.
constexpr double kArrivalSlack = 16;

struct Frame {
  std::string level;
  double x = 0, y = 0;
  int hp = 0;
  bool grounded = false;
};

std::vector<Frame> ReadTrace(const std::string& path) {
  std::vector<Frame> frames;
  std::ifstream in(path);
  for (std::string l; std::getline(in, l);) {
    frames.push_back({TraceText(l, "level"), TraceNumber(l, "x"), TraceNumber(l, "y"),
                      static_cast<int>(TraceNumber(l, "HP")), TraceFlag(l, "grounded")});
  }
  return frames;
}

enum class Edge { East, West, South };

struct Crossing {
  const char* to;
  Edge edge;
  double arrival;  // x after an east or west crossing, y after a south one
  double standY;   // where he comes to stand
  int settle;      // within this many frames
};

struct Walk {
  const char* from;
  const char* script;
  int frames;
  std::vector<Crossing> crossings;
};

// East crossings arrive at x 96; west ones at the new level's width x 64 - 242; south ones
// at y 96, over a shaft's landing.
constexpr double kEast = 96, kSouth = 96;
constexpr double kWestIntoLevel1 = 64 * 56 - 242, kWestIntoFlatland = 64 * 64 - 242;
constexpr double kWestIntoBroken = 64 * 60 - 242, kWestIntoBoss = 64 * 40 - 242;
constexpr double kCisternFloorY = 17 * 64 - 192, kHollowFloorY = 12 * 64 - 192;
constexpr int kSinkThroughWater = 250;

const Walk kWalksThroughTheWorld[] = {
    {"level1", "level1_east.txt", 1650, {{"Level2", Edge::East, kEast, kStandingY, kSettleFrames}}},
    {"Level2",
     "Level2_east.txt",
     1850,
     {{"Flatland", Edge::East, kEast, kStandingY, kSettleFrames}}},  // the gate fades
    {"Flatland", "Flatland_east.txt", 2150, {{"Forest1", Edge::East, kEast, kStandingY, kSettleFrames}}},
    {"Forest1", "west.txt", 200, {{"Flatland", Edge::West, kWestIntoFlatland, kStandingY, kSettleFrames}}},
    {"Level2", "west.txt", 100, {{"level1", Edge::West, kWestIntoLevel1, kStandingY, kSettleFrames}}},
    {"level1",
     "level1_cistern.txt",
     1960,
     {{"Zone0x0", Edge::South, kSouth, kCisternFloorY, kSinkThroughWater},
      {"Level2", Edge::East, kEast, kStandingY, kSettleFrames}}},
    {"Flatland",
     "Flatland_deadwoods.txt",
     1980,
     {{"DeadWoods_0x0", Edge::South, kSouth, kHollowFloorY, kSettleFrames * 2},
      {"Forest1", Edge::East, kEast, kStandingY, kSettleFrames}}},
    // With the boots from the lake, the forest's west edge leads to the burning city.
    {"Forest1",
     "Forest1_lake.txt",
     5600,
     {{"LevelBroken", Edge::West, kWestIntoBroken, kStandingY, kSettleFrames},
      {"LevelBoss", Edge::West, kWestIntoBoss, kStandingY, kSettleFrames}}},
    {"LevelBroken",
     "LevelBroken_west.txt",
     1300,
     {{"LevelBoss", Edge::West, kWestIntoBoss, kStandingY, kSettleFrames}}},
    // No way back east to the forest, or its changed west edge would be lost with it.
    {"LevelBroken", "east.txt", 300, {}},
};

}  // namespace

TEST(WorldWalk, EveryJunctionTakesThePlayerInStanding) {
  for (const Walk& w : kWalksThroughTheWorld) {
    SCOPED_TRACE(std::string("from ") + w.from + " with " + w.script);
    const std::string level = kLevels + w.from + ".ckl";
    ASSERT_TRUE(std::filesystem::exists(level)) << "the world's levels are not in the build: " << level
                                                << " (configure with -DBOGRIN_DATA=ON, the default, or point "
                                                   "-DBOGRIN_DATA_FROM at a build's data folder)";

    TempDir dir;
    const GameRun r = RunGameIn(dir.path(), "--headless --no-render --fast --skip-intro --frames " +
                                                std::to_string(w.frames) + " --input '" + kWalks + w.script +
                                                "' --trace t.jsonl '" + level + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    std::vector<Frame> t = ReadTrace(dir.path() + "/t.jsonl");
    ASSERT_EQ(t.size(), static_cast<size_t>(w.frames));
    EXPECT_EQ(t.front().level, w.from);

    size_t at = 0;
    std::string here = w.from;
    for (const Crossing& c : w.crossings) {
      SCOPED_TRACE(here + " -> " + c.to);
      while (at < t.size() && t[at].level == here) ++at;
      ASSERT_LT(at, t.size()) << "still in " << here << " at x " << t.back().x << ", y " << t.back().y;
      ASSERT_EQ(t[at].level, c.to) << "frame " << at;
      EXPECT_NEAR(c.edge == Edge::South ? t[at].y : t[at].x, c.arrival, kArrivalSlack) << "frame " << at;
      bool standing = false;
      for (size_t i = at; i < t.size() && i < at + c.settle && t[i].level == c.to; ++i) {
        standing = standing || (t[i].grounded && std::fabs(t[i].y - c.standY) < 1);
      }
      EXPECT_TRUE(standing) << "not standing on the floor within " << c.settle
                            << " frames of the crossing at frame " << at;
      here = c.to;
    }
    size_t stayed = at;
    while (stayed < t.size() && t[stayed].level == here) ++stayed;
    EXPECT_EQ(stayed, t.size()) << "left " << here << " again at frame " << stayed;
    int lowestHp = t.front().hp;
    for (const Frame& f : t) lowestHp = std::min(lowestHp, f.hp);
    EXPECT_GT(lowestHp, 0) << "he died on the way";
    EXPECT_TRUE(t.back().grounded) << "the walk ends standing in " << here;
  }
}
