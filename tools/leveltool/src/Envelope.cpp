// SPDX-License-Identifier: GPL-3.0-or-later
#include "Envelope.h"

namespace {

constexpr int kBoostFrames = 11;
constexpr double kBoostSpeed = 6.0;
constexpr double kGravity = 0.25;

}  // namespace

int AirFrames(int dy) {
  // Eleven boosted frames, then gravity slows the rise to a stop and pulls him down.
  double y = 0, v = -kBoostSpeed;
  int frames = 0;
  for (; frames < kBoostFrames; ++frames) y += v;
  for (v = -kBoostSpeed + kGravity; v < 0; v += kGravity, ++frames) y += v;
  ++frames;  // the frame at the top
  for (v = kGravity; y < dy; v += kGravity, ++frames) y += v;
  return frames;
}

int WidestGap(int dy, bool boots) {
  if (dy < -kJumpHeight) return -1;
  return static_cast<int>((boots ? kBootsWalkSpeed : kWalkSpeed) * AirFrames(dy)) + kLedgeOverhang;
}
