// SPDX-License-Identifier: GPL-3.0-or-later
// The game driven by another program: keys sent a frame at a time through pipes, the trace
// read back before the next keys are chosen.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/KeyInput.h"
#include "support/TestSupport.h"
#include "support/TraceLine.h"

namespace {

using Clock = std::chrono::steady_clock;

// Far longer than any step needs; a game that stops answering fails the test instead of hanging it.
constexpr int kAnswerMs = 30000;
const std::vector<std::string> kQuickRun = {"--headless", "--no-render", "--skip-intro", "--seed", "1"};

// The game in its own process, its keys written and its trace read by the test. With
// fifoNames the two ends are named pipes in the folder; else standard input and output.
class DrivenGame {
 public:
  DrivenGame(const TempDir& dir, std::vector<std::string> args, bool fifoNames = false) {
    // A game gone early fails the test's writes instead of killing the test.
    signal(SIGPIPE, SIG_IGN);
    const std::string inPath = dir.path() + "/keys.fifo", outPath = dir.path() + "/trace.fifo";
    int in[2] = {-1, -1}, out[2] = {-1, -1};
    if (fifoNames) {
      mkfifo(inPath.c_str(), 0600);
      mkfifo(outPath.c_str(), 0600);
      args.insert(args.end(), {"--input", "keys.fifo", "--trace", "trace.fifo"});
    } else {
      // Close-on-exec, so that the game holds no stray end that would keep its input open.
      if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return;
      args.insert(args.end(), {"--input", "-", "--trace", "-"});
    }
    pid_ = fork();
    if (pid_ == 0) {
      if (chdir(dir.path().c_str()) != 0) _exit(127);
      if (!fifoNames) {
        dup2(in[0], 0);
        dup2(out[1], 1);
      }
      int err = open("errors.txt", O_WRONLY | O_CREAT | O_TRUNC, 0600);
      dup2(err, 2);
      std::vector<char*> argv{const_cast<char*>(BOGRIN_EXE)};
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(BOGRIN_EXE, argv.data());
      _exit(127);
    }
    errorsPath_ = dir.path() + "/errors.txt";
    if (fifoNames) {
      // The game opens its input first and blocks there until a writer comes.
      const auto until = Clock::now() + std::chrono::milliseconds(kAnswerMs);
      while ((keys_ = open(inPath.c_str(), O_WRONLY | O_NONBLOCK)) < 0 && Clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      if (keys_ >= 0) fcntl(keys_, F_SETFL, 0);
      trace_ = open(outPath.c_str(), O_RDONLY | O_NONBLOCK);
    } else {
      close(in[0]);
      close(out[1]);
      keys_ = in[1];
      trace_ = out[0];
    }
  }

  ~DrivenGame() {
    CloseKeys();
    CloseTrace();
    if (pid_ > 0 && status_ < 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }

  bool ok() const { return pid_ > 0 && keys_ >= 0 && trace_ >= 0; }

  void Send(const std::string& text) {
    ASSERT_GE(keys_, 0);
    EXPECT_EQ(write(keys_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }

  // The next trace line; false at the trace's end or when the game stops answering (and from
  // then on, so that one lost game fails a test once instead of timing out at every step).
  bool ReadLine(std::string* line) {
    if (lost_) return false;
    lost_ = true;
    const auto until = Clock::now() + std::chrono::milliseconds(kAnswerMs);
    for (;;) {
      if (size_t nl = buffer_.find('\n'); nl != std::string::npos) {
        *line = buffer_.substr(0, nl);
        buffer_.erase(0, nl + 1);
        lost_ = false;
        return true;
      }
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
      pollfd p{trace_, POLLIN, 0};
      if (left <= 0 || poll(&p, 1, static_cast<int>(left)) <= 0) return false;
      char buf[4096];
      ssize_t n = read(trace_, buf, sizeof buf);
      if (n < 0 && errno == EAGAIN) continue;
      if (n <= 0) return false;
      buffer_.append(buf, static_cast<size_t>(n));
    }
  }

  // Sends "FRAME go" after the frame's keys and reads that frame's trace line.
  std::string Step(long long frame, const std::string& keys = "") {
    Send(keys + std::to_string(frame) + " go\n");
    std::string line;
    EXPECT_TRUE(ReadLine(&line)) << "no trace for frame " << frame << "\n" << Errors();
    EXPECT_EQ(TraceNumber(line, "frame"), frame) << line;
    return line;
  }

  void CloseKeys() {
    if (keys_ >= 0) close(keys_);
    keys_ = -1;
  }
  void CloseTrace() {
    if (trace_ >= 0) close(trace_);
    trace_ = -1;
  }

  // The lines left in the trace, up to its end.
  std::vector<std::string> RestOfTrace() {
    std::vector<std::string> lines;
    for (std::string l; ReadLine(&l);) lines.push_back(l);
    return lines;
  }

  void Signal(int sig) { kill(pid_, sig); }

  // The exit code; -1 for a game killed by a signal, -2 for one still running after the wait.
  int Wait() {
    const auto until = Clock::now() + std::chrono::milliseconds(kAnswerMs);
    int st = 0;
    while (waitpid(pid_, &st, WNOHANG) == 0) {
      if (Clock::now() > until) return -2;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    status_ = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return status_;
  }

  std::string Errors() const { return ReadWholeFile(errorsPath_); }

 private:
  pid_t pid_ = -1;
  int keys_ = -1;
  int trace_ = -1;
  int status_ = -1;
  bool lost_ = false;
  std::string buffer_;
  std::string errorsPath_;
};

std::vector<std::string> With(std::vector<std::string> args, std::initializer_list<std::string> more) {
  args.insert(args.end(), more);
  return args;
}

}  // namespace

TEST(Lockstep, AStreamIsReadOnlyAsFarAsTheFrameNeeds) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  KeyInput input;
  input.OpenStream(ends[0], "standard input");
  auto send = [&](const std::string& text) {
    ASSERT_EQ(::write(ends[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
  };

  // A line for frame 3 lets frames 0..2 run without waiting for more.
  send("3 down X\n");
  for (long long frame = 0; frame < 3; ++frame)
    EXPECT_TRUE(input.EventsFor(frame, KeyInput::kWaitForever).empty());
  // Frame 3 may still get lines: with nothing more sent it is let go after the wait.
  std::vector<KeyEvent> due = input.EventsFor(3, 0);
  ASSERT_EQ(due.size(), 1u);
  EXPECT_EQ(due[0].vk, 'X');
  EXPECT_EQ(input.late(), 0);

  send("1 up X\n5 down Left\n4 go\n");
  due = input.EventsFor(4, KeyInput::kWaitForever);
  ASSERT_EQ(due.size(), 1u);
  EXPECT_FALSE(due[0].down);
  EXPECT_EQ(input.late(), 1);

  // The end of the input runs the rest of the frames with what was read.
  close(ends[1]);
  EXPECT_EQ(input.EventsFor(5, KeyInput::kWaitForever).size(), 1u);
  EXPECT_TRUE(input.ended());
  EXPECT_TRUE(input.EventsFor(100, KeyInput::kWaitForever).empty());
  close(ends[0]);
}

TEST(Lockstep, WalksPastATargetStopsNearItAndReplaysFromTheRecord) {
  TempDir dir;
  DrivenGame game(dir, With(kQuickRun, {"--fast", "--frames", "300", "--record", "rec.txt"}));
  ASSERT_TRUE(game.ok());

  std::string trace;
  auto keep = [&](const std::string& line) {
    trace += line + "\n";
    return line;
  };
  long long frame = 0;
  const double start = TraceNumber(keep(game.Step(frame, "0 down Right\n")), "x");
  const double target = start + 100;
  double x = start;
  while (x <= target && frame < 200) x = TraceNumber(keep(game.Step(++frame)), "x");
  ASSERT_GT(x, target) << "never got past " << target;
  ++frame;
  keep(game.Step(frame, std::to_string(frame) + " up Right\n"));
  while (frame < 250) x = TraceNumber(keep(game.Step(++frame)), "x");
  std::string last = trace.substr(trace.rfind('{'));
  EXPECT_EQ(TraceNumber(last, "velX"), 0) << last;
  // He slides a little after the release.
  EXPECT_GT(x, target);
  EXPECT_LT(x, target + 10);

  // Without a driver the run goes on to its last frame.
  game.CloseKeys();
  for (const std::string& line : game.RestOfTrace()) keep(line);
  EXPECT_EQ(game.Wait(), 0) << game.Errors();
  EXPECT_EQ(TraceNumber(trace.substr(trace.rfind('{')), "frame"), 299);

  std::string cmd = "cd '" + dir.path() + "' && '" BOGRIN_EXE "'";
  for (const std::string& a : kQuickRun) cmd += " " + a;
  cmd += " --fast --frames 300 --input rec.txt --trace replay.jsonl 2>/dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  EXPECT_EQ(ReadWholeFile(dir.path() + "/replay.jsonl"), trace);
}

TEST(Lockstep, NamedPipesAndAnInputThatEndsEarly) {
  TempDir dir;
  DrivenGame game(dir, With(kQuickRun, {"--fast", "--frames", "60"}), /*fifoNames=*/true);
  ASSERT_TRUE(game.ok());
  game.Send("0 down Right\n3 go\n");
  game.CloseKeys();
  std::vector<std::string> lines = game.RestOfTrace();
  EXPECT_EQ(game.Wait(), 0) << game.Errors();
  ASSERT_EQ(lines.size(), 60u);
  // Right stays held after the driver has gone.
  EXPECT_GT(TraceNumber(lines[59], "x"), TraceNumber(lines[30], "x") + 20);
}

TEST(Lockstep, ADriverThatVanishesLeavesTheRunToEnd) {
  TempDir dir;
  DrivenGame game(dir, With(kQuickRun, {"--fast", "--frames", "200"}));
  ASSERT_TRUE(game.ok());
  for (int frame = 0; frame < 5; ++frame) game.Step(frame);
  game.CloseTrace();
  game.CloseKeys();
  EXPECT_EQ(game.Wait(), 0) << game.Errors();
}

TEST(Lockstep, AStopAskedForEndsTheWaitForTheDriver) {
  TempDir dir;
  DrivenGame game(dir, With(kQuickRun, {"--fast"}));
  ASSERT_TRUE(game.ok());
  game.Step(0);
  const auto asked = Clock::now();
  game.Signal(SIGTERM);
  // The game ends itself, without a second signal or the driver's next line, and runs no
  // frame the driver did not allow.
  EXPECT_TRUE(game.RestOfTrace().empty());
  EXPECT_EQ(game.Wait(), 128 + SIGTERM) << game.Errors();
  EXPECT_LT(std::chrono::duration<double>(Clock::now() - asked).count(), 1.5);
}

TEST(Lockstep, BadLinesAreNamedAndSkipped) {
  TempDir dir;
  DrivenGame game(dir, With(kQuickRun, {"--fast", "--frames", "10", "--record", "rec.txt"}));
  ASSERT_TRUE(game.ok());
  game.Step(0, "0 down Right\n");
  game.Step(1, "1 down Nope\n");
  game.Step(2, std::string(3000, 'x') + "\n");
  game.Step(3, "3 up Right\n3 go now\n");
  game.CloseKeys();
  game.RestOfTrace();
  EXPECT_EQ(game.Wait(), 0);
  const std::string errors = game.Errors();
  EXPECT_NE(errors.find("standard input line 3: unknown key \"Nope\""), std::string::npos) << errors;
  EXPECT_NE(errors.find("standard input line 5: longer than 1024 characters"), std::string::npos) << errors;
  EXPECT_NE(errors.find("standard input line 8: unexpected \"now\" after go"), std::string::npos) << errors;
  // The good lines around them still count.
  EXPECT_EQ(ReadWholeFile(dir.path() + "/rec.txt"), "0 down Right\n3 up Right\n");
}

TEST(Lockstep, InRealTimeTheGameDoesNotWaitForItsDriver) {
  TempDir dir;
  DrivenGame game(dir, With(kQuickRun, {"--frames", "40", "--record", "rec.txt"}));
  ASSERT_TRUE(game.ok());
  std::string line;
  ASSERT_TRUE(game.ReadLine(&line)) << game.Errors();
  const auto first = Clock::now();
  for (int i = 1; i <= 5; ++i) ASSERT_TRUE(game.ReadLine(&line));
  // Meant for a frame long gone: it applies at the next frame, and that frame says so.
  game.Send("0 down Right\n");
  int lateAt = -1;
  while (game.ReadLine(&line)) {
    if (TraceNumber(line, "lateKeys") == 1) lateAt = static_cast<int>(TraceNumber(line, "frame"));
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - first).count();
  EXPECT_EQ(TraceNumber(line, "frame"), 39);
  EXPECT_LT(seconds, 5.0);  // 39 frames of 16 ms, with room for a busy machine
  ASSERT_GT(lateAt, 5);
  EXPECT_EQ(ReadWholeFile(dir.path() + "/rec.txt"), std::to_string(lateAt) + " down Right\n");
  game.CloseKeys();
  EXPECT_EQ(game.Wait(), 0);
}
