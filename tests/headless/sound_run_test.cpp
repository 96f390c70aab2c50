// SPDX-License-Identifier: GPL-3.0-or-later
// The sound a player hears from the first frame, as a headless run writes it with --audio-out.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "support/GameRun.h"
#include "support/TestSupport.h"

namespace {

// 44100 samples a second at 62.5 frames a second.
constexpr double kSamplesPerFrame = 705.6;
constexpr int kChannels = 2;
// Far below anything a tune plays, far above rounding noise.
constexpr double kAudibleRms = 200;

std::vector<int16_t> Samples(const std::string& bytes) {
  std::vector<int16_t> out(bytes.size() / 2);
  for (size_t i = 0; i < out.size(); ++i) {
    out[i] = static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * i]) |
                                  (static_cast<uint8_t>(bytes[2 * i + 1]) << 8));
  }
  return out;
}

double Rms(const std::vector<int16_t>& s, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
  return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0;
}

}  // namespace

TEST(SoundRun, EveryStartIsHeardFromItsFirstSecondsAndEachFrameWritesItsShare) {
  const struct {
    std::string args;
    long long frames;
  } cases[] = {
      {"", 600},  // the title menu, then the opening's first pictures
      {"--skip-intro", 300},
      {"--skip-intro data/klevel/LevelBoss.ckl", 300},  // test mode, the boss's arrival
      {"data/klevel/LevelBoss.ckl", 300},               // test mode behind the menu
  };
  for (const auto& c : cases) {
    TempDir dir;
    GameRun r = RunGameIn(BOGRIN_BUILD_DIR, "--headless --no-render --fast --seed 1 --frames " +
                                                std::to_string(c.frames) + " --audio-out '" + dir.path() +
                                                "/out.raw' " + c.args);
    ASSERT_EQ(r.status, 0) << c.args << r.output;
    std::vector<int16_t> s = Samples(ReadWholeFile(dir.path() + "/out.raw"));
    EXPECT_EQ(s.size(), static_cast<size_t>(std::llround(c.frames * kSamplesPerFrame)) * kChannels) << c.args;
    // Not silent in any two seconds.
    const size_t window = static_cast<size_t>(125 * kSamplesPerFrame) * kChannels;
    for (size_t at = 0; at + window <= s.size(); at += window) {
      EXPECT_GT(Rms(s, at, at + window), kAudibleRms)
          << c.args << " from frame " << at / kChannels / kSamplesPerFrame;
    }
  }
}
