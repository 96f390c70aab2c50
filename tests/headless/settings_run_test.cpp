// SPDX-License-Identifier: GPL-3.0-or-later
// Runs that read their settings from a file named on the command line: the key bindings and
// the confirm keys as a player meets them.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/GameRun.h"
#include "support/TestSupport.h"
#include "support/TraceLine.h"

namespace {

std::vector<std::string> TraceLines(const std::string& path) {
  std::vector<std::string> lines;
  std::istringstream trace(ReadWholeFile(path));
  for (std::string l; std::getline(trace, l);) lines.push_back(l);
  return lines;
}

// Lowest y while the key is held (he stands at y 384 on the gap level's floor).
double HighestDuring(const std::vector<std::string>& lines, size_t from, size_t to) {
  double highest = 1e9;
  for (size_t i = from; i < to && i < lines.size(); ++i)
    highest = std::min(highest, TraceNumber(lines[i], "y"));
  return highest;
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

}  // namespace

// X is pressed at frame 80 and C at frame 160, each for 12 frames.
TEST(SettingsRun, TheBindingsOfTheFileSteerTheRunAndABrokenLineKeepsTheDefault) {
  const struct {
    std::string settings;
    bool xJumps, cJumps;
    size_t notices;
  } cases[] = {
      {"key-jump C\n", false, true, 0},
      {"key-jump Blorp\n", true, false, 1},
  };
  for (const auto& c : cases) {
    TempDir dir;
    dir.Write("settings.txt", c.settings);
    dir.Write("in.txt", "80 down X\n92 up X\n160 down C\n172 up C\n");
    GameRun r = RunGameIn(dir.path(),
                          "--headless --no-render --fast --skip-intro --frames 230 --input in.txt "
                          "--settings settings.txt --trace t.jsonl '" +
                              std::string(BOGRIN_FIXTURES) + "/levels/e2e_gap.ckl'");
    ASSERT_EQ(r.status, 0) << r.output;
    std::vector<std::string> lines = TraceLines(dir.path() + "/t.jsonl");
    ASSERT_EQ(lines.size(), 230u);
    EXPECT_EQ(HighestDuring(lines, 80, 150) < 384 - 50, c.xJumps) << c.settings;
    EXPECT_EQ(HighestDuring(lines, 160, 230) < 384 - 50, c.cJumps) << c.settings;
    EXPECT_EQ(Count(r.output, "bogrin:"), c.notices) << r.output;
    EXPECT_EQ(Count(r.output, "jump keeps its default"), c.notices) << r.output;
    EXPECT_EQ(ReadWholeFile(dir.path() + "/settings.txt"), c.settings) << "never written";
  }
  TempDir dir;
  EXPECT_EQ(RunGameIn(dir.path(), "--headless --no-render --frames 1 --settings missing.txt").status, 2);
}

TEST(SettingsRun, ReturnStartsTheGameFromTheMenuAndAltReturnDoesNot) {
  const struct {
    std::string keys;
    bool started;
  } cases[] = {
      {"10 down Enter\n12 up Enter\n", true},
      {"10 down Alt\n11 down Enter\n13 up Enter\n14 up Alt\n", false},
  };
  for (const auto& c : cases) {
    TempDir dir;
    dir.Write("in.txt", c.keys);
    GameRun r =
        RunGameIn(dir.path(), "--headless --no-render --fast --frames 20 --input in.txt --trace t.jsonl");
    ASSERT_EQ(r.status, 0) << r.output;
    std::vector<std::string> lines = TraceLines(dir.path() + "/t.jsonl");
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(!TraceFlag(lines.back(), "menu"), c.started) << c.keys;
  }
}
