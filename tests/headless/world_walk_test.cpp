// Walks through the world's junctions with the game executable: each key script starts at a
// level's start point and leaves it by an edge; the next level must take the player in
// standing on its floor.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/TestSupport.h"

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

double Number(const std::string& line, const std::string& key) {
  size_t at = line.find("\"" + key + "\":");
  if (at == std::string::npos) return NAN;
  return std::strtod(line.c_str() + at + key.size() + 3, nullptr);
}

std::string Text(const std::string& line, const std::string& key) {
  const std::string open = "\"" + key + "\":\"";
  size_t at = line.find(open);
  if (at == std::string::npos) return "";
  at += open.size();
  return line.substr(at, line.find('"', at) - at);
}

std::vector<Frame> ReadTrace(const std::string& path) {
  std::vector<Frame> frames;
  std::ifstream in(path);
  for (std::string l; std::getline(in, l);) {
    frames.push_back({Text(l, "level"), Number(l, "x"), Number(l, "y"), static_cast<int>(Number(l, "HP")),
                      l.find("\"grounded\":true") != std::string::npos});
  }
  return frames;
}

int RunGame(const std::string& dir, const std::string& args, std::string* output) {
  std::string cmd = "cd '" + dir + "' && '" BOGRIN_EXE "' " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return -1;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) output->append(buf, n);
  int st = pclose(p);
  return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

struct Walk {
  const char* from;
  const char* script;
  int frames;
  const char* to;
  double arrivalX;  // where the crossing puts him, before he walks on
};

// East crossings arrive at x 96; west ones at the new level's width x 64 - 242.
const Walk kWalksThroughTheWorld[] = {
    {"level1", "level1_east.txt", 1650, "Level2", 96},
    {"Level2", "Level2_east.txt", 1850, "Flatland", 96},  // after the gate's fade
    {"Flatland", "Flatland_east.txt", 2100, "Forest1", 96},
    {"Forest1", "west.txt", 200, "Flatland", 64 * 64 - 242},  // the forest's fade, back to the fields
    {"Level2", "west.txt", 100, "level1", 64 * 56 - 242},
};

}  // namespace

TEST(WorldWalk, EveryJunctionTakesThePlayerInStanding) {
  for (const Walk& w : kWalksThroughTheWorld) {
    SCOPED_TRACE(std::string(w.from) + " -> " + w.to);
    const std::string level = kLevels + w.from + ".ckl";
    if (!std::filesystem::exists(level)) GTEST_SKIP() << "the world's levels are not in the build: " << level;

    TempDir dir;
    std::string output;
    int status = RunGame(dir.path(),
                         "--headless --no-render --fast --frames " + std::to_string(w.frames) + " --input '" + kWalks +
                             w.script + "' --trace t.jsonl '" + level + "'",
                         &output);
    ASSERT_EQ(status, 0) << output;
    std::vector<Frame> t = ReadTrace(dir.path() + "/t.jsonl");
    ASSERT_EQ(t.size(), static_cast<size_t>(w.frames));
    EXPECT_EQ(t.front().level, w.from);

    size_t crossed = 0;
    while (crossed < t.size() && t[crossed].level == w.from) ++crossed;
    ASSERT_LT(crossed, t.size()) << "still in " << w.from << " at x " << t.back().x << ", y " << t.back().y;
    EXPECT_EQ(t[crossed].level, w.to);
    EXPECT_NEAR(t[crossed].x, w.arrivalX, kArrivalSlack) << "frame " << crossed;

    bool standing = false;
    for (size_t i = crossed; i < t.size(); ++i) {
      EXPECT_EQ(t[i].level, w.to) << "frame " << i;
      if (i < crossed + kSettleFrames && t[i].grounded && std::fabs(t[i].y - kStandingY) < 1) standing = true;
      EXPECT_GT(t[i].hp, 0) << "frame " << i;
    }
    EXPECT_TRUE(standing) << "not standing on the floor after the crossing at frame " << crossed;
    EXPECT_TRUE(t.back().grounded);
  }
}
