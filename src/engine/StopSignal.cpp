// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/StopSignal.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace {

// Time the frame under way gets to finish before SIGALRM ends it.
constexpr unsigned kGraceSeconds = 2;

volatile sig_atomic_t gStopSignal = 0;

void Handle(int sig, void (*handler)(int)) {
  struct sigaction sa = {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sigaction(sig, &sa, nullptr);
}

// "/proc/self/task/PID/children", built without anything a signal handler may not call.
void ChildrenListPath(char* out) {
  const char head[] = "/proc/self/task/", tail[] = "/children";
  char digits[24];
  int n = 0;
  for (long pid = getpid(); pid > 0 && n < 23; pid /= 10) digits[n++] = static_cast<char>('0' + pid % 10);
  char* at = out;
  for (const char* c = head; *c;) *at++ = *c++;
  while (n > 0) *at++ = digits[--n];
  for (const char* c = tail; *c;) *at++ = *c++;
  *at = '\0';
}

// A message box may run in a process of its own, forked from the game's main thread, and
// wait there for a click: it goes with the game instead of staying on the screen.
void EndChildren() {
  char path[64];
  ChildrenListPath(path);
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  char list[512];
  const ssize_t size = read(fd, list, sizeof list);
  close(fd);
  long pid = 0;
  for (ssize_t i = 0; i <= size; ++i) {
    if (i < size && list[i] >= '0' && list[i] <= '9') {
      pid = pid * 10 + (list[i] - '0');
    } else if (pid > 0) {
      kill(static_cast<pid_t>(pid), SIGKILL);
      pid = 0;
    }
  }
}

[[noreturn]] void EndNow(int status) {
  EndChildren();
  _exit(status);
}

void OnGraceOver(int) { EndNow(128 + gStopSignal); }

void OnStopSignal(int sig) {
  if (gStopSignal != 0) EndNow(128 + sig);  // asked twice: no more waiting
  gStopSignal = sig;
  Handle(SIGALRM, OnGraceOver);
  alarm(kGraceSeconds);
}

}  // namespace

void InstallStopSignals() {
  Handle(SIGTERM, OnStopSignal);
  Handle(SIGINT, OnStopSignal);
  // The terminal closed: the same orderly end, settings kept and trace lines whole.
  Handle(SIGHUP, OnStopSignal);
}

void IgnoreOutputSignals() {
  // A closed pipe or standard error, or a file size limit, makes the write fail instead, and
  // the output that failed says so.
  Handle(SIGPIPE, SIG_IGN);
  Handle(SIGXFSZ, SIG_IGN);
}

int StopSignal() { return gStopSignal; }
