// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/DesktopKeys.h"

namespace {
// Turns held keys into actions that fire once per press, by comparing each reading of the key
// array with the one Read stored before it.
constexpr int kKeyEnter = 13, kKeyAlt = 18, kKeyF11 = 122, kKeyF12 = 123;
constexpr int kKeyM = 'M';
// Minus and plus: the main keyboard's (plus shares the equals key) and the keypad's.
constexpr int kKeyMinus = 189, kKeyEquals = 187, kKeypadMinus = 109, kKeypadPlus = 107;
}  // namespace

bool DesktopKeys::Pressed(const bool keys[256], int vk) { return keys[vk] && !last_[vk]; }

DesktopActions DesktopKeys::Read(const bool keys[256], bool pauseHeld) {
  DesktopActions a;
  // Alt need only be held while Enter is newly pressed; pressing Alt second does nothing.
  a.toggleFullscreen = Pressed(keys, kKeyF11) || (keys[kKeyAlt] && Pressed(keys, kKeyEnter));
  a.togglePause = pauseHeld && !lastPause_;
  a.screenshot = Pressed(keys, kKeyF12);
  a.toggleMute = Pressed(keys, kKeyM);
  // Plus and minus pressed together cancel to 0.
  a.volumeSteps = (Pressed(keys, kKeyEquals) || Pressed(keys, kKeypadPlus) ? 1 : 0) -
                  (Pressed(keys, kKeyMinus) || Pressed(keys, kKeypadMinus) ? 1 : 0);
  // Stored last, since Pressed needs the previous state throughout.
  for (int i = 0; i < 256; ++i) last_[i] = keys[i];
  lastPause_ = pauseHeld;
  return a;
}
