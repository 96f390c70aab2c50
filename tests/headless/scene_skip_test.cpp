// SPDX-License-Identifier: GPL-3.0-or-later
// A scene seen before in the run skips on Return to the very state its own last frame
// leaves, and a skipped run replays frame for frame from its record. The boss's level is
// reloaded with K to see its arrival a second time.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/GameRun.h"
#include "support/TestSupport.h"
#include "support/TraceLine.h"

namespace {

const std::string kArena = std::string(BOGRIN_BUILD_DIR) + "/data/klevel/LevelBoss.ckl";

constexpr int kReload = 700;  // K: the arrival begins again
constexpr int kSkip = 760;    // Return, while the boss falls
constexpr int kFrames = 1200;

std::vector<std::string> Lines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// The line without its frame number.
std::string State(const std::string& line) { return line.substr(line.find(',')); }

// X now and then reads both arrivals' lines; the second arrival plays out unless skipped.
std::string Keys(bool skip) {
  std::string keys;
  auto press = [&keys](int frame, const char* key) {
    keys += std::to_string(frame) + " down " + key + "\n" + std::to_string(frame + 2) + " up " + key + "\n";
  };
  for (int f = 0; f < kFrames; f += 12) {
    if (f < kReload - 60 || f > kReload + 20) press(f, "X");
  }
  press(kReload, "K");
  press(100, "Enter");  // the first arrival is new to the player: no skip
  if (skip) press(kSkip, "Enter");
  return keys;
}

std::vector<std::string> Play(const TempDir& dir, const std::string& name, const std::string& keys,
                              const std::string& extra = "") {
  if (!keys.empty()) std::ofstream(dir.path() + "/" + name + ".txt") << keys;
  const GameRun r = RunGameIn(dir.path(), "--headless --no-render --fast --seed 1 --skip-intro --frames " +
                                              std::to_string(kFrames) + " --input " + name + ".txt --trace " +
                                              name + ".jsonl " + extra + " '" + kArena + "'");
  EXPECT_EQ(r.status, 0) << r.output;
  return Lines(dir.path() + "/" + name + ".jsonl");
}

int FirstFrameFrom(const std::vector<std::string>& t, int from, bool inScene) {
  for (int f = from; f < static_cast<int>(t.size()); ++f) {
    if ((TraceNumber(t[f], "scene") >= 0) == inScene) return f;
  }
  return -1;
}

TEST(SceneSkip, ASeenArrivalSkipsToTheStateItsLastFrameLeavesAndReplaysExactly) {
  if (!std::filesystem::exists(kArena)) GTEST_SKIP() << "the world's levels are not in the build";
  TempDir dir;
  const std::vector<std::string> played = Play(dir, "played", Keys(false));
  const std::vector<std::string> skipped = Play(dir, "skipped", Keys(true), "--record record.txt");
  ASSERT_EQ(played.size(), static_cast<size_t>(kFrames));
  ASSERT_EQ(skipped.size(), static_cast<size_t>(kFrames));

  // Up to the reload both runs are one: Return did nothing to the first arrival.
  for (int f = 0; f < kReload; ++f) ASSERT_EQ(played[f], skipped[f]) << "frame " << f;
  ASSERT_GE(TraceNumber(played[kSkip], "scene"), 0) << "the second arrival runs at the skip";

  const int playedEnd = FirstFrameFrom(played, kSkip, false);
  ASSERT_GT(playedEnd, kSkip + 100) << "the played arrival takes its time";
  EXPECT_EQ(FirstFrameFrom(skipped, kReload, false), kSkip) << "the skip ends the scene on its own frame";
  EXPECT_EQ(State(skipped[kSkip]), State(played[playedEnd]));

  std::filesystem::rename(dir.path() + "/record.txt", dir.path() + "/replay.txt");
  EXPECT_EQ(Play(dir, "replay", ""), skipped) << "the replay of the skipped run differs";
}

}  // namespace
