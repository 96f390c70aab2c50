#pragma once
// Runs the game executable from a folder, as a player's shell or a script would, and keeps
// what it printed. For the tests that are built with BOGRIN_EXE.

#include <sys/wait.h>

#include <cstdio>
#include <string>

struct GameRun {
  int status = -1;  // the exit status, or -1 when it did not exit normally
  std::string output;
};

inline GameRun RunGameIn(const std::string& dir, const std::string& args) {
  // Mesa's allocations would fail a sanitizer build's leak check; runs that draw nothing keep it.
  const std::string env = args.find("--no-render") == std::string::npos ? "ASAN_OPTIONS=detect_leaks=0 " : "";
  const std::string cmd = "cd '" + dir + "' && " + env + "'" BOGRIN_EXE "' " + args + " 2>&1";
  GameRun r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
  const int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}
