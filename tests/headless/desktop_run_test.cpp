// SPDX-License-Identifier: GPL-3.0-or-later
// The game run as a player runs it: pause, screenshots and the settings file, through the
// executable with scripted keys.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "support/GameRun.h"
#include "support/TestSupport.h"
#include "support/TraceLine.h"

namespace fs = std::filesystem;

namespace {

// env: "NAME=value ..." for the game alone. Leak checks stay off: Mesa's own allocations.
GameRun Game(const std::string& dir, const std::string& env, const std::string& args) {
  GameRunSetup setup;
  setup.env = "ASAN_OPTIONS=detect_leaks=0 " + env;
  return RunGameIn(dir, args, setup);
}

std::vector<std::string> Lines(const std::string& path) {
  std::vector<std::string> lines;
  std::istringstream in(ReadWholeFile(path));
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// A trace line without its frame number and pause mark: the game's state alone.
std::string State(std::string line) {
  line.erase(0, line.find(',') + 1);
  const std::string paused = "\"paused\":true,";
  if (line.rfind(paused, 0) == 0) line.erase(0, paused.size());
  return line;
}

const std::string kLevel = "'" + std::string(BOGRIN_FIXTURES) + "/levels/e2e_gap.ckl'";

}  // namespace

TEST(DesktopRun, PauseFreezesThePlayAndARecordingPausesTheSame) {
  TempDir dir;
  dir.Write("in.txt", "5 down Right\n30 down P\n31 up P\n60 down P\n61 up P\n90 up Right\n");
  GameRun r = Game(dir.path(), "",
                   "--headless --no-render --fast --skip-intro --frames 100 --input in.txt "
                   "--record rec.txt --trace t.jsonl " +
                       kLevel);
  ASSERT_EQ(r.status, 0) << r.output;
  std::vector<std::string> t = Lines(dir.path() + "/t.jsonl");
  ASSERT_EQ(t.size(), 100u);
  // P on frame 30: that frame plays, the next ones hold until P again on frame 60.
  EXPECT_EQ(t[30].find("paused"), std::string::npos);
  for (int f = 31; f < 60; ++f) {
    EXPECT_NE(t[f].find("\"paused\":true"), std::string::npos) << f;
    EXPECT_EQ(State(t[f]), State(t[30])) << f;
  }
  EXPECT_EQ(t[60].find("paused"), std::string::npos);
  EXPECT_GT(TraceNumber(t[60], "x"), TraceNumber(t[30], "x")) << "he walks on";
  EXPECT_GT(TraceNumber(t[30], "x"), TraceNumber(t[6], "x"));

  GameRun again = Game(dir.path(), "",
                       "--headless --no-render --fast --skip-intro --frames 100 --input rec.txt "
                       "--trace t2.jsonl " +
                           kLevel);
  ASSERT_EQ(again.status, 0) << again.output;
  EXPECT_EQ(ReadWholeFile(dir.path() + "/t2.jsonl"), ReadWholeFile(dir.path() + "/t.jsonl"));
}

TEST(DesktopRun, F12WritesAReadablePictureIntoThePicturesFolder) {
  TempDir dir;
  dir.Write("home/.config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Shots\"\n");
  fs::create_directories(dir.path() + "/home/Shots");
  dir.Write("in.txt", "10 down 123\n11 up 123\n");
  GameRun r = Game(dir.path(), "HOME='" + dir.path() + "/home' XDG_CONFIG_HOME=",
                   "--headless --fast --skip-intro --frames 14 --input in.txt " + kLevel);
  ASSERT_EQ(r.status, 0) << r.output;
  std::vector<fs::path> shots;
  for (const auto& e : fs::directory_iterator(dir.path() + "/home/Shots")) shots.push_back(e.path());
  ASSERT_EQ(shots.size(), 1u) << r.output;
  EXPECT_EQ(shots[0].extension(), ".png");
  EXPECT_EQ(shots[0].filename().string().rfind("bogrin-", 0), 0u);
  EXPECT_NE(r.output.find(shots[0].string()), std::string::npos) << "the path goes to standard error";
  SDL_Surface* picture = IMG_Load(shots[0].c_str());
  ASSERT_NE(picture, nullptr) << IMG_GetError();
  EXPECT_EQ(picture->w, 640);
  EXPECT_EQ(picture->h, 480);
  SDL_FreeSurface(picture);
}

TEST(DesktopRun, SettingsAreKeptOptionsWinAndABrokenFileIsSurvived) {
  TempDir dir;
  const std::string env = "XDG_CONFIG_HOME='" + dir.path() + "/conf'";
  const std::string file = dir.path() + "/conf/bogrin/settings.txt";
  dir.Write("mute.txt", "2 down M\n3 up M\n");
  // A run the player sees (on the offscreen driver, so without a display).
  const std::string play = "--fast --skip-intro --frames 6 " + kLevel;

  GameRun r = Game(dir.path(), env, play + " --input mute.txt");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(ReadWholeFile(file).find("mute yes"), std::string::npos) << ReadWholeFile(file);

  // A one-off option is not kept; changing nothing leaves the file as it is.
  std::string before = ReadWholeFile(file);
  r = Game(dir.path(), env, play + " --volume 90 --windowed");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(ReadWholeFile(file), before);

  // Broken: one notice, the game plays, and the file is left for the player to mend.
  dir.Write("conf/bogrin/settings.txt", "volume 300\n");
  r = Game(dir.path(), env, play);
  ASSERT_EQ(r.status, 0) << r.output;
  size_t first = r.output.find("settings file");
  ASSERT_NE(first, std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("settings file", first + 1), std::string::npos) << "one notice";
  EXPECT_EQ(ReadWholeFile(file), "volume 300\n");

  // Headless runs neither read nor write it.
  r = Game(dir.path(), env, "--headless " + play + " --input mute.txt");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output.find("settings file"), std::string::npos) << r.output;
  EXPECT_EQ(ReadWholeFile(file), "volume 300\n");
}

TEST(DesktopRun, WithoutASoundDeviceTheGamePlaysSilentWithOneNotice) {
  TempDir dir;
  GameRun r = Game(dir.path(), "SDL_AUDIODRIVER=nonesuch XDG_CONFIG_HOME='" + dir.path() + "/conf'",
                   "--fast --skip-intro --frames 300 --trace t.jsonl " + kLevel);
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(Lines(dir.path() + "/t.jsonl").size(), 300u);
  size_t notices = 0;
  for (size_t at = r.output.find("bogrin:"); at != std::string::npos; at = r.output.find("bogrin:", at + 1))
    ++notices;
  EXPECT_EQ(notices, 1u) << r.output;
  EXPECT_NE(r.output.find("Could Not Open SDL_Mixer!"), std::string::npos) << r.output;
}

// The volume sign is the window's: a screenshot of the frame shows the game alone.
TEST(DesktopRun, SignsNeverReachAScreenshot) {
  TempDir dir;
  dir.Write("plus.txt", "5 down 187\n6 up 187\n");
  dir.Write("none.txt", "");
  const std::string env = "XDG_CONFIG_HOME='" + dir.path() + "/conf'";
  const std::string run = "--fast --skip-intro --seed 1 --frames 12 " + kLevel;
  GameRun a = Game(dir.path(), env, run + " --input plus.txt --screenshot 10:a.bmp");
  GameRun b = Game(dir.path(), env, run + " --input none.txt --screenshot 10:b.bmp");
  ASSERT_EQ(a.status, 0) << a.output;
  ASSERT_EQ(b.status, 0) << b.output;
  const std::string shotA = ReadWholeFile(dir.path() + "/a.bmp");
  ASSERT_FALSE(shotA.empty());
  EXPECT_TRUE(shotA == ReadWholeFile(dir.path() + "/b.bmp"));
}

namespace {

// Key presses from frame `from` on, one every four frames, each held two.
std::string Presses(long long from, const std::vector<std::string>& keys) {
  std::string script;
  for (const std::string& k : keys) {
    script += std::to_string(from) + " down " + k + "\n" + std::to_string(from + 2) + " up " + k + "\n";
    from += 4;
  }
  return script;
}

}  // namespace

TEST(DesktopRun, ThePauseMenuResumesAndQuits) {
  const struct {
    std::vector<std::string> keys;
    size_t frames;  // the trace's length
    bool pausedAtEnd;
  } cases[] = {
      {{"P", "Enter"}, 60, false},                         // Resume
      {{"P", "Down", "Down", "Down", "Enter"}, 47, true},  // Quit, on frame 46
      {{"P", "Down", "Down", "Down", "Up", "Up", "Up"}, 60, true},
  };
  for (const auto& c : cases) {
    TempDir dir;
    dir.Write("in.txt", Presses(30, c.keys));
    GameRun r = Game(
        dir.path(), "",
        "--headless --no-render --fast --skip-intro --frames 60 --input in.txt --trace t.jsonl " + kLevel);
    ASSERT_EQ(r.status, 0) << r.output;
    std::vector<std::string> t = Lines(dir.path() + "/t.jsonl");
    ASSERT_EQ(t.size(), c.frames) << c.keys.size();
    EXPECT_EQ(TraceFlag(t.back(), "paused"), c.pausedAtEnd) << c.keys.size();
  }
}

// Through the pause menu's options: jump bound to C, then the game goes on with it.
TEST(DesktopRun, TheOptionsBindAKeyForTheRestOfTheRun) {
  TempDir dir;
  std::vector<std::string> keys = {"P", "Down", "Down", "Enter"};                    // Options
  for (int i = 0; i < 6; ++i) keys.push_back("Down");                                // Key bindings
  keys.insert(keys.end(), {"Enter", "Down", "Down", "Down", "Down", "Enter", "C"});  // Jump: C
  keys.push_back("P");                                                               // back to the game
  const std::string script = Presses(30, keys) + "150 down X\n160 up X\n200 down C\n210 up C\n";
  dir.Write("in.txt", script);
  GameRun r = Game(
      dir.path(), "",
      "--headless --no-render --fast --skip-intro --frames 260 --input in.txt --trace t.jsonl " + kLevel);
  ASSERT_EQ(r.status, 0) << r.output;
  std::vector<std::string> t = Lines(dir.path() + "/t.jsonl");
  ASSERT_EQ(t.size(), 260u);
  ASSERT_FALSE(TraceFlag(t[140], "paused"));
  auto highest = [&](size_t from, size_t to) {
    double y = 1e9;
    for (size_t i = from; i < to; ++i) y = std::min(y, TraceNumber(t[i], "y"));
    return y;
  };
  EXPECT_EQ(highest(150, 195), 384) << "X jumps no more";
  EXPECT_LT(highest(200, 260), 384 - 50) << "C jumps";
}
