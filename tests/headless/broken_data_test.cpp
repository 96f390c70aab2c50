// SPDX-License-Identifier: GPL-3.0-or-later
// The real executable on broken data: each row copies the built data, breaks one thing and
// runs a few hundred frames headless under a time limit. Nothing may crash or hang, and the
// notice must say what is wrong.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/GameRun.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

constexpr int kTimeLimitSeconds = 120;

// Nothing may hang: a run past the limit is killed and has no exit status.
GameRunSetup Limited(const std::string& exe = BOGRIN_EXE) {
  GameRunSetup setup;
  setup.exe = exe;
  setup.timeLimitSeconds = kTimeLimitSeconds;
  return setup;
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  fs::remove_all(path);
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string RandomBytes(size_t n, unsigned seed) {
  std::mt19937 gen(seed);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(gen() & 0xFF);
  return s;
}

// A PNG of the few bytes of its header, declaring 60000 x 60000.
std::string HugePng() {
  const unsigned char bytes[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                 0, 0, 0xEA, 0x60, 0, 0, 0xEA, 0x60, 8, 6, 0, 0, 0, 0, 0, 0, 0};
  return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// A level of two by two empty tiles with one robot placed.
std::string LevelWithRobotAt(const std::string& place) {
  std::string cells;
  for (int i = 0; i < 16; ++i) cells += "x ";
  return "Broken #\n2 2\nNONE NONE NONE NONE\n0\n" + cells + "\n0\n1\n0 ENTITY ROBOT\n1\n0 " + place + "\n";
}

struct BrokenRow {
  const char* label;
  std::function<void(const fs::path& data)> breakIt;
  const char* args;  // after the headless options
  int status;
  std::vector<std::string> words;  // each in the output
};

const char* const kPlayer = "Player/Player_Sheet.png";

const BrokenRow kRows[] = {
    {"missing picture", [](const fs::path& d) { fs::remove(d / kPlayer); }, "", 1,
     {"Error Loading File: data/Player/Player_Sheet.png (no such file)"}},
    {"truncated picture",
     [](const fs::path& d) { WriteFile(d / kPlayer, ReadWholeFile(d / kPlayer).substr(0, 100)); }, "", 1,
     {"Error Loading File: data/Player/Player_Sheet.png ("}},
    {"oversized picture", [](const fs::path& d) { WriteFile(d / kPlayer, HugePng()); }, "", 1,
     {"Player_Sheet.png (it is 60000 x 60000 pixels, larger than the largest picture"}},
    {"folder for a picture",
     [](const fs::path& d) {
       fs::remove(d / kPlayer);
       fs::create_directory(d / kPlayer);
     },
     "", 1, {"Player_Sheet.png (it is a folder)"}},
    {"dangling link for a picture",
     [](const fs::path& d) {
       fs::remove(d / kPlayer);
       fs::create_symlink("gone.png", d / kPlayer);
     },
     "", 1, {"Player_Sheet.png (it is a link to nothing)"}},
    {"zero-byte level", [](const fs::path& d) { WriteFile(d / "klevel/level1.ckl", ""); }, "", 0,
     {"Level file \"data/klevel/level1.ckl\" breaks the format: the file is empty"}},
    {"huge level", [](const fs::path& d) { WriteFile(d / "klevel/level1.ckl", "Huge #\n2000000000 2000000000\n"); },
     "", 0, {"breaks the format: the width is 2000000000, outside 1 to 128"}},
    {"negative placement",
     [](const fs::path& d) { WriteFile(d / "klevel/far.ckl", LevelWithRobotAt("-2147483648 64")); },
     "data/klevel/far.ckl", 0, {"a placement's x is -2147483648, outside -100000000 to 100000000"}},
    {"random level", [](const fs::path& d) { WriteFile(d / "klevel/level1.ckl", RandomBytes(4096, 7)); }, "", 0,
     {"Level file \"data/klevel/level1.ckl\" breaks the format"}},
    {"missing font", [](const fs::path& d) { fs::remove(d / "font/font.cff"); }, "", 0,
     {"Could not open font \"data/font/font.cff\": no such file"}},
    {"garbage animated tiles",
     [](const fs::path& d) { WriteFile(d / "tiles/Water_Lake.cta", std::string("0 3 8\n1 \x01\xfe\xff 8\n")); },
     "data/klevel/Flatland.ckl", 0, {"Animated tile set", "breaks the format", "\"\\x01\\xFE\\xFF\""}},
    {"missing level file", [](const fs::path&) {}, "data/klevel/nowhere.ckl", 1,
     {"Level file \"data/klevel/nowhere.ckl\": no such file."}},
    {"folder for a level file", [](const fs::path& d) { fs::create_directory(d / "klevel/odd.ckl"); },
     "data/klevel/odd.ckl", 1, {"Level file \"data/klevel/odd.ckl\": it is a folder."}},
    {"corrupt sound", [](const fs::path& d) { WriteFile(d / "Player/jump.wav", RandomBytes(2000, 3)); }, "", 0,
     {"Could not load sound \"data/Player/jump.wav\""}},
};

TEST(BrokenData, EveryRowEndsWithItsStatusAndSaysWhatIsWrong) {
  const fs::path built = fs::path(BOGRIN_BUILD_DIR) / "data";
  ASSERT_TRUE(fs::is_directory(built));
  for (const BrokenRow& row : kRows) {
    SCOPED_TRACE(row.label);
    TempDir dir;
    fs::copy(built, fs::path(dir.path()) / "data", fs::copy_options::recursive);
    row.breakIt(fs::path(dir.path()) / "data");
    GameRun r =
        RunGameIn(dir.path(), std::string("--headless --no-render --fast --frames 300 ") + row.args, Limited());
    EXPECT_EQ(r.status, row.status) << r.output;
    for (const std::string& w : row.words) EXPECT_NE(r.output.find(w), std::string::npos) << w << "\n" << r.output;
    // A link to nothing is not some other spelling of the file.
    EXPECT_EQ(r.output.find("Player_Sheet.png\" found as"), std::string::npos) << r.output;
  }
}

TEST(BrokenData, NoDataFolderIsSaidOnceAndEndsTheRun) {
  TempDir dir;
  fs::create_directory(fs::path(dir.path()) / "bin");
  // Somebody else's "data", without the levels, is no data folder either.
  fs::create_directories(fs::path(dir.path()) / "work/data/photos");
  const std::string exe = dir.path() + "/bin/bogrin";
  fs::copy_file(BOGRIN_EXE, exe);
  GameRun r = RunGameIn(dir.path() + "/work", "--headless --no-render --fast --frames 300", Limited(exe));
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_EQ(r.output.rfind("bogrin: No data folder: looked for \"data\" in \"" + dir.path() + "/work\", \"" +
                               dir.path() + "/bin\" and \"" + dir.path() + "/share/bogrin\".",
                           0),
            0u)
      << r.output;
  // One line, nothing else.
  EXPECT_EQ(r.output.find('\n'), r.output.size() - 1) << r.output;
}

// A script must tell a stop from a good run; the shut-down still closes the trace.
TEST(BrokenData, TermAndIntEndTheRunAtTheNextFrame) {
  for (int sig : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(sig);
    TempDir dir;
    const std::string trace = dir.path() + "/t.jsonl";
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ASSERT_EQ(chdir(BOGRIN_BUILD_DIR), 0);
      execl(BOGRIN_EXE, BOGRIN_EXE, "--headless", "--no-render", "--frames", "100000", "--trace", trace.c_str(),
            static_cast<char*>(nullptr));
      _exit(127);
    }
    // Wait until frames run, so the signal meets the main loop and not the start-up.
    for (int i = 0; i < 200 && ReadWholeFile(trace).find("\"frame\":3") == std::string::npos; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, sig);
    auto sent = std::chrono::steady_clock::now();
    int st = 0;
    for (int i = 0; i < 100 && waitpid(pid, &st, WNOHANG) == 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count();
    if (waitpid(pid, &st, WNOHANG) == 0 && !WIFEXITED(st)) {
      kill(pid, SIGKILL);
      waitpid(pid, &st, 0);
      FAIL() << "still running " << seconds << " s after the signal";
    }
    ASSERT_TRUE(WIFEXITED(st));
    EXPECT_EQ(WEXITSTATUS(st), 128 + sig);
    EXPECT_LT(seconds, 2.0);
    std::string t = ReadWholeFile(trace);
    EXPECT_EQ(t.back(), '\n');  // whole lines: the run shut down, it was not cut off
  }
}

}  // namespace
