// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs the game executable from a folder, as a player's shell or a script would, and keeps
// what it printed. For the tests that are built with BOGRIN_EXE.

#include <signal.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

struct GameRun {
  int status = -1;  // the exit status, or -1 when it did not exit by itself
  std::string output;
};

// What a run may change beyond its arguments.
struct GameRunSetup {
  std::string env;               // "NAME=value ...", for the game alone
  std::string exe = BOGRIN_EXE;  // another copy of the game
  int timeLimitSeconds = 0;      // killed after this long; 0 for no limit
};

inline GameRun RunGameIn(const std::string& dir, const std::string& args, const GameRunSetup& setup = {}) {
  // Mesa's allocations would fail a sanitizer build's leak check; runs that draw nothing keep it.
  const bool draws = args.find("--no-render") == std::string::npos;
  const std::string leaks = draws ? "ASAN_OPTIONS=detect_leaks=0 " : "";
  const std::string limit =
      setup.timeLimitSeconds > 0 ? "timeout -s KILL " + std::to_string(setup.timeLimitSeconds) + " " : "";
  const std::string cmd =
      "cd '" + dir + "' && " + leaks + setup.env + " " + limit + "'" + setup.exe + "' " + args + " 2>&1";
  GameRun r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
  const int st = pclose(p);
  // The time limit's kill shows as the status 128 + SIGKILL.
  const bool killed = !limit.empty() && WIFEXITED(st) && WEXITSTATUS(st) == 128 + SIGKILL;
  r.status = WIFEXITED(st) && !killed ? WEXITSTATUS(st) : -1;
  return r;
}
