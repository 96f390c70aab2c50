// The drawing savings of the OpenGL back end must not change a single pixel: every shipped
// level, and the title menu with the opening story, is played twice from the same seed and keys,
// once with the savings off, and the screenshots are compared byte for byte.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace {

const std::string kLevels = std::string(BOGRIN_BUILD_DIR) + "/data/klevel/";

const std::vector<std::string> kShippedLevels = {"DeadWoods_0x0", "Flatland", "Forest1", "Level2",   "LevelBoss",
                                                 "LevelBroken",   "LevelClear", "Zone0x0", "level1"};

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

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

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
    std::string on = Slurp(dir.path() + "/on_" + std::to_string(f) + ".bmp");
    std::string off = Slurp(dir.path() + "/off_" + std::to_string(f) + ".bmp");
    ASSERT_FALSE(on.empty()) << "frame " << f;
    EXPECT_TRUE(on == off) << "frame " << f << " differs with the savings on";
  }
}

class RenderIdentity : public ::testing::TestWithParam<std::string> {};

}  // namespace

TEST_P(RenderIdentity, SavingsDrawTheSamePixels) {
  ExpectSamePictures("--skip-intro --frames " + std::to_string(kFrames) + " '" + kLevels + GetParam() + ".ckl'", kKeys,
                     kShotFrames);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, RenderIdentity, ::testing::ValuesIn(kShippedLevels));

TEST(RenderIdentityOpening, MenuStoryAndFadesDrawTheSamePixels) {
  ExpectSamePictures("--frames " + std::to_string(kOpeningFrames), kOpeningKeys, kOpeningShots);
}

// A new level must join the list above.
TEST(RenderIdentityOpening, EveryShippedLevelIsCompared) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(kLevels)) {
    if (entry.path().extension() == ".ckl") found.push_back(entry.path().stem().string());
  }
  std::sort(found.begin(), found.end());
  std::vector<std::string> listed = kShippedLevels;
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(found, listed);
}
