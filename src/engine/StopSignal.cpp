#include "engine/StopSignal.h"

#include <signal.h>
#include <unistd.h>

namespace {

// Time the frame under way gets to finish before the default action of SIGALRM ends it.
constexpr unsigned kGraceSeconds = 2;

volatile sig_atomic_t gStopSignal = 0;

void OnStopSignal(int sig) {
  if (gStopSignal != 0) _exit(128 + sig);  // asked twice: no more waiting
  gStopSignal = sig;
  alarm(kGraceSeconds);
}

}  // namespace

void InstallStopSignals() {
  struct sigaction sa = {};
  sa.sa_handler = OnStopSignal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGINT, &sa, nullptr);
}

int StopSignal() { return gStopSignal; }
