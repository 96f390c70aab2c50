// SPDX-License-Identifier: GPL-3.0-or-later
// The real executable on broken data: each row copies the built data, breaks one thing and
// runs a few hundred frames headless under a time limit. Nothing may crash or hang, and the
// notice must say what is wrong.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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
  const unsigned char bytes[] = {0x89, 'P',  'N', 'G', '\r', '\n', 0x1A, '\n', 0,    0, 0,
                                 13,   'I',  'H', 'D', 'R',  0,    0,    0xEA, 0x60, 0, 0,
                                 0xEA, 0x60, 8,   6,   0,    0,    0,    0,    0,    0, 0};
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
    {"missing picture",
     [](const fs::path& d) { fs::remove(d / kPlayer); },
     "",
     1,
     {"Error Loading File: data/Player/Player_Sheet.png (no such file)"}},
    {"truncated picture",
     [](const fs::path& d) { WriteFile(d / kPlayer, ReadWholeFile(d / kPlayer).substr(0, 100)); },
     "",
     1,
     {"Error Loading File: data/Player/Player_Sheet.png ("}},
    {"oversized picture",
     [](const fs::path& d) { WriteFile(d / kPlayer, HugePng()); },
     "",
     1,
     {"Player_Sheet.png (it is 60000 x 60000 pixels, larger than the largest picture"}},
    {"folder for a picture",
     [](const fs::path& d) {
       fs::remove(d / kPlayer);
       fs::create_directory(d / kPlayer);
     },
     "",
     1,
     {"Player_Sheet.png (it is a folder)"}},
    {"dangling link for a picture",
     [](const fs::path& d) {
       fs::remove(d / kPlayer);
       fs::create_symlink("gone.png", d / kPlayer);
     },
     "",
     1,
     {"Player_Sheet.png (it is a link to nothing)"}},
    {"zero-byte level",
     [](const fs::path& d) { WriteFile(d / "klevel/level1.ckl", ""); },
     "",
     0,
     {"Level file \"data/klevel/level1.ckl\" breaks the format: the file is empty"}},
    {"huge level",
     [](const fs::path& d) { WriteFile(d / "klevel/level1.ckl", "Huge #\n2000000000 2000000000\n"); },
     "",
     0,
     {"breaks the format: the width is 2000000000, outside 1 to 128"}},
    {"negative placement",
     [](const fs::path& d) { WriteFile(d / "klevel/far.ckl", LevelWithRobotAt("-2147483648 64")); },
     "data/klevel/far.ckl",
     0,
     {"a placement's x is -2147483648, outside -100000000 to 100000000"}},
    {"random level",
     [](const fs::path& d) { WriteFile(d / "klevel/level1.ckl", RandomBytes(4096, 7)); },
     "",
     0,
     {"Level file \"data/klevel/level1.ckl\" breaks the format"}},
    {"missing font",
     [](const fs::path& d) { fs::remove(d / "font/font.cff"); },
     "",
     0,
     {"Could not open font \"data/font/font.cff\": no such file"}},
    {"garbage animated tiles",
     [](const fs::path& d) {
       WriteFile(d / "tiles/Water_Lake.cta", std::string("0 3 8\n1 \x01\xfe\xff 8\n"));
     },
     "data/klevel/Flatland.ckl",
     0,
     {"Animated tile set", "breaks the format", "\"\\x01\\xFE\\xFF\""}},
    {"missing level file",
     [](const fs::path&) {},
     "data/klevel/nowhere.ckl",
     1,
     {"Level file \"data/klevel/nowhere.ckl\": no such file."}},
    {"folder for a level file",
     [](const fs::path& d) { fs::create_directory(d / "klevel/odd.ckl"); },
     "data/klevel/odd.ckl",
     1,
     {"Level file \"data/klevel/odd.ckl\": it is a folder."}},
    {"corrupt sound",
     [](const fs::path& d) { WriteFile(d / "Player/jump.wav", RandomBytes(2000, 3)); },
     "",
     0,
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
    GameRun r = RunGameIn(dir.path(), std::string("--headless --no-render --fast --frames 300 ") + row.args,
                          Limited());
    EXPECT_EQ(r.status, row.status) << r.output;
    for (const std::string& w : row.words)
      EXPECT_NE(r.output.find(w), std::string::npos) << w << "\n" << r.output;
    // A link to nothing is not some other spelling of the file.
    EXPECT_EQ(r.output.find("Player_Sheet.png\" found as"), std::string::npos) << r.output;
  }
}

TEST(BrokenData, NoDataFolderIsSaidOnceAndEndsTheRun) {
  TempDir dir;
  fs::create_directory(fs::path(dir.path()) / "games");
  // Somebody else's "data", without the levels, is no data folder either.
  fs::create_directories(fs::path(dir.path()) / "work/data/photos");
  const std::string exe = dir.path() + "/games/bogrin";
  fs::copy_file(BOGRIN_EXE, exe);
  GameRun r = RunGameIn(dir.path() + "/work", "--headless --no-render --fast --frames 300", Limited(exe));
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_EQ(r.output.rfind("bogrin: No data folder: looked for \"data\" in \"" + dir.path() + "/work\", \"" +
                               dir.path() + "/games\" and \"" + dir.path() + "/share/games/bogrin\".",
                           0),
            0u)
      << r.output;
  // One line, nothing else.
  EXPECT_EQ(r.output.find('\n'), r.output.size() - 1) << r.output;
}

// A file system of a few KiB in a folder of dir, filled up but for what a row puts there
// first. Mounting needs the right to; without it the rows that need one are skipped.
class SmallDisk {
 public:
  explicit SmallDisk(const std::string& dir) : path_(dir + "/disk") {
    fs::create_directory(path_);
    mounted_ = mount("tmpfs", path_.c_str(), "tmpfs", 0, "size=16k") == 0;
  }
  ~SmallDisk() {
    if (mounted_) umount2(path_.c_str(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }
  void Fill() const {
    std::ofstream filler(path_ + "/filler", std::ios::binary);
    const std::string block(512, 'f');
    for (int i = 0; i < 1000 && filler.write(block.data(), block.size()); ++i) {
    }
  }
  // What is left in it besides the filler.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(path_)) {
      if (e.path().filename() != "filler") names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::string path_;
  bool mounted_ = false;
};

struct OutputRow {
  const char* label;
  bool fullDisk;                   // the output goes onto a full SmallDisk
  const char* args;                // after the headless options; "@" stands for the run's folder
  std::vector<std::string> words;  // the one notice; "@" stands for the run's folder
  std::vector<std::string> left;   // what is in the small disk afterwards besides the old file
};

const char* const kOld = "the old file";

// Every failed output is one notice naming the file and why, and the status 1; what was
// there before stays, and no half file or temporary file is left.
const OutputRow kOutputRows[] = {
    {"screenshot into a missing folder",
     false,
     "--screenshot 1:nope/s.bmp",
     {"The screenshot \"@/nope/s.bmp\" could not be written: No such file or directory."},
     {}},
    {"screenshot to a full device",
     false,
     "--screenshot 1:/dev/full",
     {"The screenshot \"/dev/full\" could not be written: No space left on device."},
     {}},
    {"screenshot onto a folder",
     false,
     "--screenshot 1:@",
     {"The screenshot \"@\" could not be written: it is a folder."},
     {}},
    {"screenshot onto a full disk",
     true,
     "--screenshot 1:disk/old.bmp",
     {"The screenshot \"@/disk/old.bmp\" could not be written: No space left on device."},
     {}},
    {"screenshot of a frame never reached",
     false,
     "--screenshot 50:late.bmp",
     {"The screenshot \"@/late.bmp\" could not be written: the run ended after 20 frames, before frame 50."},
     {}},
    {"record to a full device",
     false,
     "--record /dev/full",
     {"The record \"/dev/full\" could not be written any more (No space left on device) and stops here."},
     {}},
    {"record onto a full disk",
     true,
     "--record disk/keys.txt",
     {"The record \"disk/keys.txt\" could not be written any more (No space left on device)"},
     {"keys.txt"}},
    {"trace onto a full disk",
     true,
     "--trace disk/t.jsonl",
     {"The trace \"disk/t.jsonl\" could not be written any more (No space left on device) and stops here."},
     {"t.jsonl"}},
    {"sound into a missing folder",
     false,
     "--audio-out nope/a.raw",
     {"The sound file \"@/nope/a.raw\" could not be written: No such file or directory."},
     {}},
    {"sound onto a full disk",
     true,
     "--audio-out disk/old.bmp",
     {"The sound file \"@/disk/old.bmp\" could not be written: No space left on device."},
     {}},
};

std::string WithFolder(std::string text, const std::string& dir) {
  for (size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, dir);
  return text;
}

TEST(BrokenData, AnOutputThatCannotBeWrittenFailsTheRunAndLeavesTheOldFile) {
  for (const OutputRow& row : kOutputRows) {
    SCOPED_TRACE(row.label);
    TempDir dir;
    SmallDisk disk(dir.path());
    if (row.fullDisk && !disk.mounted()) {
      std::printf("skipped \"%s\": mounting a small file system is not permitted here\n", row.label);
      continue;
    }
    dir.Write("disk/old.bmp", kOld);
    dir.Write("keys.txt", "2 down Right\n12 up Right\n");
    if (row.fullDisk) disk.Fill();
    GameRun r = RunGameIn(
        dir.path(), "--headless --fast --frames 20 --input keys.txt " + WithFolder(row.args, dir.path()),
        Limited());
    EXPECT_EQ(r.status, 1) << r.output;
    for (const std::string& w : row.words) {
      EXPECT_NE(r.output.find(WithFolder(w, dir.path())), std::string::npos)
          << WithFolder(w, dir.path()) << "\n"
          << r.output;
    }
    EXPECT_EQ(ReadWholeFile(dir.path() + "/disk/old.bmp"), kOld);
    if (disk.mounted()) {
      std::vector<std::string> left = row.left;
      left.push_back("old.bmp");
      std::sort(left.begin(), left.end());
      EXPECT_EQ(disk.Files(), left);
    }
    EXPECT_FALSE(fs::exists(dir.path() + "/nope"));
    EXPECT_FALSE(fs::exists(dir.path() + "/late.bmp"));
  }
}

// In real time the game never waits for the trace's reader: one that stops reading without
// closing costs the trace, not the run.
TEST(BrokenData, ATraceReaderThatStopsReadingDoesNotStallTheGame) {
  TempDir dir;
  const std::string fifo = dir.path() + "/trace";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);  // open, and never read
  ASSERT_GE(reader, 0);
  const auto start = std::chrono::steady_clock::now();
  GameRun r = RunGameIn(dir.path(), "--headless --no-render --frames 400 --trace trace", Limited());
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  close(reader);
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_NE(
      r.output.find("The trace \"trace\" could not be written any more (its reader did not take the last "
                    "lines) and stops here."),
      std::string::npos)
      << r.output;
  // 400 frames at 62.5 a second, and the reader's two seconds at the end.
  EXPECT_LT(seconds, 15.0);
}

// A notice to a standard error nobody reads any more is lost, and the run goes on.
TEST(BrokenData, AClosedStandardErrorDoesNotEndTheRun) {
  int keys[2], errors[2];
  ASSERT_EQ(pipe(keys), 0);
  ASSERT_EQ(pipe(errors), 0);
  close(errors[0]);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    dup2(keys[0], STDIN_FILENO);
    dup2(errors[1], STDERR_FILENO);
    close(keys[1]);
    if (chdir(BOGRIN_BUILD_DIR) != 0) _exit(126);
    execl(BOGRIN_EXE, BOGRIN_EXE, "--headless", "--no-render", "--fast", "--frames", "30", "--input", "-",
          static_cast<char*>(nullptr));
    _exit(127);
  }
  close(keys[0]);
  close(errors[1]);
  const std::string bad = "0 down Nope\n";  // a notice
  ASSERT_EQ(write(keys[1], bad.data(), bad.size()), static_cast<ssize_t>(bad.size()));
  close(keys[1]);
  int st = 0;
  waitpid(pid, &st, 0);
  ASSERT_TRUE(WIFEXITED(st)) << "ended by signal " << WTERMSIG(st);
  EXPECT_EQ(WEXITSTATUS(st), 0);
}

// A script must tell a stop from a good run; the shut-down still closes the trace. A closed
// terminal is such a stop too.
TEST(BrokenData, TermIntAndHupEndTheRunAtTheNextFrame) {
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(sig);
    TempDir dir;
    const std::string trace = dir.path() + "/t.jsonl";
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ASSERT_EQ(chdir(BOGRIN_BUILD_DIR), 0);
      execl(BOGRIN_EXE, BOGRIN_EXE, "--headless", "--no-render", "--frames", "100000", "--trace",
            trace.c_str(), static_cast<char*>(nullptr));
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
