// SPDX-License-Identifier: GPL-3.0-or-later
// The stop signals, sent to a child process whose frame never comes to an end.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

#include "engine/StopSignal.h"

namespace {

struct Ended {
  int status = -1;     // the exit status, or -1 when the child did not exit by itself
  double seconds = 0;  // from the first signal
};

// Forks a child that installs the handlers and then hangs, sends it each signal in turn,
// gap apart, and waits (at most 10 s) for it to end.
Ended StopHungChild(const std::vector<int>& signals, std::chrono::milliseconds gap) {
  int ready[2];
  if (pipe(ready) != 0) return {};
  const pid_t pid = fork();
  if (pid < 0) return {};
  if (pid == 0) {
    InstallStopSignals();
    char c = 1;
    if (write(ready[1], &c, 1) != 1) _exit(127);
    for (;;) pause();  // a frame that never ends
  }
  close(ready[1]);
  char c;
  const bool childReady = read(ready[0], &c, 1) == 1;
  close(ready[0]);
  const auto start = std::chrono::steady_clock::now();
  for (size_t i = 0; childReady && i < signals.size(); ++i) {
    if (i > 0) std::this_thread::sleep_for(gap);
    kill(pid, signals[i]);
  }
  int st = 0;
  while (waitpid(pid, &st, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() - start > std::chrono::seconds(10)) {
      kill(pid, SIGKILL);
      waitpid(pid, &st, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  Ended e;
  e.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  e.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return e;
}

TEST(StopSignal, AHungFrameIsEndedAfterItsGraceWithTheSignalsStatus) {
  Ended e = StopHungChild({SIGTERM}, {});
  EXPECT_EQ(e.status, 128 + SIGTERM);
  EXPECT_GE(e.seconds, 1.8);
  EXPECT_LT(e.seconds, 5.0);
}

TEST(StopSignal, ASecondSignalEndsAHungFrameAtOnce) {
  Ended e = StopHungChild({SIGTERM, SIGINT}, std::chrono::milliseconds(200));
  EXPECT_EQ(e.status, 128 + SIGINT);
  EXPECT_LT(e.seconds, 1.5);
}

}  // namespace
