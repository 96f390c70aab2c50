// SPDX-License-Identifier: GPL-3.0-or-later
// The game executable run headless from the command line, as scripts and bug reports use it.

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>

#include "support/GameRun.h"
#include "support/TestSupport.h"
#include "support/TraceLine.h"

TEST(Executable, ScriptedRunRecordsReplaysAndCaptures) {
  TempDir dir;
  const std::string input = "3 down Right\n5 down X\n7 up X\n9 up Right\n";
  dir.Write("in.txt", "# a short walk\n" + input);
  GameRun r = RunGameIn(dir.path(),
                        "--headless --fast --skip-intro --seed 1 --frames 12 --input in.txt --record rec.txt "
                        "--trace trace.jsonl --screenshot 11:shot.bmp");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(ReadWholeFile(dir.path() + "/rec.txt"), input);

  std::istringstream trace(ReadWholeFile(dir.path() + "/trace.jsonl"));
  std::string line;
  int lines = 0;
  while (std::getline(trace, line)) {
    EXPECT_EQ(line.rfind("{\"frame\":" + std::to_string(lines), 0), 0u) << line;
    ++lines;
  }
  EXPECT_EQ(lines, 12);

  SDL_Surface* shot = SDL_LoadBMP((dir.path() + "/shot.bmp").c_str());
  ASSERT_NE(shot, nullptr) << r.output;
  EXPECT_EQ(shot->w, 640);
  EXPECT_EQ(shot->h, 480);
  SDL_FreeSurface(shot);

  // The record replays to itself.
  GameRun again = RunGameIn(
      dir.path(), "--headless --no-render --fast --skip-intro --frames 12 --input rec.txt --record rec2.txt");
  ASSERT_EQ(again.status, 0) << again.output;
  EXPECT_EQ(ReadWholeFile(dir.path() + "/rec2.txt"), input);
}

TEST(Executable, EscapeInTheScriptEndsTheRun) {
  TempDir dir;
  dir.Write("in.txt", "4 down Escape\n");
  GameRun r = RunGameIn(dir.path(), "--headless --no-render --fast --input in.txt --trace t.jsonl");
  ASSERT_EQ(r.status, 0) << r.output;
  // The frame in progress finishes; the quit is taken before the next one.
  std::istringstream trace(ReadWholeFile(dir.path() + "/t.jsonl"));
  int lines = 0;
  for (std::string l; std::getline(trace, l);) ++lines;
  EXPECT_EQ(lines, 5);
}

TEST(Executable, BadCommandLinesExitWithUsage) {
  TempDir dir;
  dir.Write("bad.txt", "1 squeeze X\n");
  const char* bad[] = {"--frobnicate", "--frames x", "--input missing.txt", "--input bad.txt",
                       "--headless --no-render --screenshot 1:a.bmp"};
  for (const char* args : bad) {
    GameRun r = RunGameIn(dir.path(), args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_NE(r.output.find("usage: bogrin"), std::string::npos) << r.output;
  }
  GameRun help = RunGameIn(dir.path(), "--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.output.find("--screenshot"), std::string::npos);
}

int TraceLines(const std::string& path) {
  std::istringstream trace(ReadWholeFile(path));
  int lines = 0;
  for (std::string l; std::getline(trace, l);) ++lines;
  return lines;
}

double SecondsOf(const std::function<void()>& run) {
  auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST(Executable, LongNoRenderRunIsFast) {
  TempDir dir;
  GameRun r;
  double seconds = SecondsOf([&] {
    r = RunGameIn(dir.path(), "--headless --no-render --fast --skip-intro --frames 20000 --trace t.jsonl");
  });
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(TraceLines(dir.path() + "/t.jsonl"), 20000);
  // In real time these frames would take 320 seconds.
  EXPECT_LT(seconds, 60);
}

TEST(Executable, RealTimeRunsAtSixtyTwoAndAHalfFramesASecond) {
  TempDir dir;
  GameRun r;
  double seconds =
      SecondsOf([&] { r = RunGameIn(dir.path(), "--headless --no-render --frames 100 --trace t.jsonl"); });
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(TraceLines(dir.path() + "/t.jsonl"), 100);
  // 100 frames 16 ms apart; the start-up before the first frame adds a little.
  EXPECT_GT(seconds, 1.5);
  EXPECT_LT(seconds, 4.0);
}

TEST(Executable, SkipIntroPlaysFromTheFirstFrameAndTheMenuHoldsTheWorldOtherwise) {
  TempDir dir;
  dir.Write("in.txt", "0 down Right\n");
  const std::string level = " '" + std::string(BOGRIN_FIXTURES) + "/levels/e2e_gap.ckl'";
  for (bool skip : {true, false}) {
    GameRun r =
        RunGameIn(dir.path(), std::string("--headless --no-render --fast --frames 30 --input in.txt ") +
                                  (skip ? "--skip-intro " : "") + "--trace t.jsonl" + level);
    ASSERT_EQ(r.status, 0) << r.output;
    std::vector<std::string> lines;
    std::istringstream trace(ReadWholeFile(dir.path() + "/t.jsonl"));
    for (std::string l; std::getline(trace, l);) lines.push_back(l);
    ASSERT_EQ(lines.size(), 30u);
    EXPECT_EQ(lines[0].find(skip ? "\"menu\":false" : "\"menu\":true") != std::string::npos, true)
        << lines[0];
    EXPECT_EQ(TraceNumber(lines[0], "scene"), skip ? -1 : 0) << lines[0];
    if (skip) {
      EXPECT_GT(TraceNumber(lines[0], "velX"), 0) << "steered on frame 0";
    } else {
      EXPECT_EQ(TraceNumber(lines[29], "x"), TraceNumber(lines[0], "x")) << "the menu holds the world";
    }
  }
}

TEST(Executable, WalkRightAndJumpAGap) {
  TempDir dir;
  // He starts on the floor at x 300; the one-tile gap begins at x 896.
  dir.Write("in.txt", "60 down Right\n293 down X\n305 up X\n420 up Right\n");
  GameRun r = RunGameIn(dir.path(),
                        "--headless --no-render --fast --skip-intro --frames 460 --input in.txt "
                        "--trace t.jsonl '" +
                            std::string(BOGRIN_FIXTURES) + "/levels/e2e_gap.ckl'");
  ASSERT_EQ(r.status, 0) << r.output;
  std::vector<std::string> lines;
  std::istringstream trace(ReadWholeFile(dir.path() + "/t.jsonl"));
  for (std::string l; std::getline(trace, l);) lines.push_back(l);
  ASSERT_EQ(lines.size(), 460u);
  EXPECT_NE(lines[0].find("\"level\":\"gap run\""), std::string::npos);
  EXPECT_EQ(TraceNumber(lines[59], "x"), 300);
  EXPECT_NE(lines[59].find("\"grounded\":true"), std::string::npos);

  double highest = 1e9;
  for (size_t i = 293; i < 360; ++i) highest = std::min(highest, TraceNumber(lines[i], "y"));
  EXPECT_LT(highest, 384 - 100) << "a held jump rises over 100 pixels";

  const std::string& last = lines.back();
  EXPECT_GT(TraceNumber(last, "x") + 68, 960) << "his body is past the gap";
  EXPECT_EQ(TraceNumber(last, "y"), 384) << "standing on the far floor";
  EXPECT_NE(last.find("\"grounded\":true"), std::string::npos);
  EXPECT_EQ(TraceNumber(last, "HP"), 5);
}

TEST(Executable, AStartFromTheFirstLevelFindsEveryFile) {
  TempDir dir;
  GameRun r = RunGameIn(dir.path(), "--headless --fast --frames 300");
  ASSERT_EQ(r.status, 0) << r.output;
  // Nor does it speak of the game's own spellings of its folders.
  for (const char* missing : {"Error Loading File", "Could not open", "Could not load", "found as"}) {
    EXPECT_EQ(r.output.find(missing), std::string::npos) << r.output;
  }
}

TEST(Executable, ASheetALevelNamesInAnotherCaseIsFoundAndToldOnce) {
  TempDir dir;
  dir.Write("mine.ckl", "Mine #\n2 1\nNONE NONE NONE NONE\n1 grassts.PNG\nx x\nx x\nx x\nx x\n0\n0\n0\n");
  GameRun r = RunGameIn(dir.path(), "--headless --no-render --fast --frames 2 mine.ckl");
  ASSERT_EQ(r.status, 0) << r.output;
  const std::string line = "\"data/tiles/grassts.PNG\" found as \"data/tiles/GrassTS.png\"";
  const size_t at = r.output.find(line);
  ASSERT_NE(at, std::string::npos) << r.output;
  EXPECT_EQ(r.output.find(line, at + 1), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("Error Loading File"), std::string::npos) << r.output;
}

TEST(Executable, ALevelNamedFromAnotherFolderOpens) {
  // The game moves to its own folder for the data; the level is still the player's file.
  TempDir dir;
  dir.Write("mine.ckl", ReadWholeFile(std::string(BOGRIN_FIXTURES) + "/levels/e2e_gap.ckl"));
  GameRun r = RunGameIn(dir.path(), "--headless --no-render --fast --frames 2 --trace t.jsonl mine.ckl");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output.find("Could not open level"), std::string::npos) << r.output;
  EXPECT_NE(ReadWholeFile(dir.path() + "/t.jsonl").find("\"level\":\"gap run\""), std::string::npos);
}

TEST(Executable, VersionAndTheNewOptions) {
  TempDir dir;
  GameRun v = RunGameIn(dir.path(), "--version");
  EXPECT_EQ(v.status, 0);
  EXPECT_EQ(v.output.rfind("bogrin ", 0), 0u) << v.output;
  for (const char* bad : {"--scale 0", "--scale 17", "--volume 101", "--volume -1", "--volume loud"}) {
    EXPECT_EQ(RunGameIn(dir.path(), bad).status, 2) << bad;
  }
}
