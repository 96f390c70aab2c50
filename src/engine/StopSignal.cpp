// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/StopSignal.h"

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

void OnGraceOver(int) { _exit(128 + gStopSignal); }

void OnStopSignal(int sig) {
  if (gStopSignal != 0) _exit(128 + sig);  // asked twice: no more waiting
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
