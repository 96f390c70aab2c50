// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures the game can do without: with the menu, pointer, health icon and a story
// picture missing, each is reported once and the game plays on.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/GameRun.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// Runs the game for 120 frames in a temporary copy of the build's data with four pictures removed,
// then checks the exit status, the printed notices and the trace. Deleting from a copy leaves the
// build's own data whole for other tests.
TEST(MissingPictures, EachIsReportedAndTheGameGoesOn) {
  const fs::path data = fs::path(BOGRIN_BUILD_DIR) / "data";
  if (!fs::exists(data / "hud/menu.png")) GTEST_SKIP() << "no data in the build";
  TempDir dir;
  fs::copy(data, fs::path(dir.path()) / "data", fs::copy_options::recursive);
  const char* missing[] = {"data/hud/menu.png", "data/hud/pointer.png", "data/hud/health.png",
                           "data/screens/opening0.png"};
  for (const char* m : missing) fs::remove(fs::path(dir.path()) / m);
  dir.Write("in.txt", "30 down X\n32 up X\n");

  GameRun r =
      RunGameIn(dir.path(), "--headless --no-render --fast --frames 120 --input in.txt --trace t.jsonl");
  EXPECT_EQ(r.status, 0) << r.output;
  const std::string& output = r.output;

  for (const char* m : missing) {
    std::string notice = std::string("Error Loading File: ") + m;
    size_t at = output.find(notice);
    EXPECT_NE(at, std::string::npos) << m << "\n" << output;
    // If the notice was never found, at + 1 wraps to 0 and this search finds nothing either, so a
    // missing notice fails only the check above.
    EXPECT_EQ(output.find(notice, at + 1), std::string::npos) << "reported once: " << m;
  }
  std::ifstream trace(dir.path() + "/t.jsonl");
  std::vector<std::string> lines;
  for (std::string l; std::getline(trace, l);) lines.push_back(l);
  // Stops the test here on a short trace, before lines[10] and back() are read.
  ASSERT_EQ(lines.size(), 120u) << "the run went on to its last frame";
  EXPECT_NE(lines[10].find("\"menu\":true"), std::string::npos);
  EXPECT_NE(lines.back().find("\"menu\":false"), std::string::npos);
}

}  // namespace
