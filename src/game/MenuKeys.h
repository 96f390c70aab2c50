// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The presses a menu over the game reads: each control acts once per press, and a control
// already held when the menu opens acts only after it is let go.

#include "engine/Controls.h"

class MenuKeys {
 public:
  enum Key { kUp, kDown, kLeft, kRight, kConfirm, kKeys };

  // Whatever is held now waits for its release.
  void Reset() {
    for (bool& h : held_) h = true;
  }
  // Once a frame; then pressed() answers for this frame.
  void Read() {
    const bool now[kKeys] = {HKActivateUp() != 0, HKActivateDown() != 0, HKActivateLeft() != 0,
                             HKActivateRight() != 0, HKActivateActKey1() != 0};
    for (int k = 0; k < kKeys; ++k) {
      pressed_[k] = now[k] && !held_[k];
      held_[k] = now[k];
    }
  }
  bool pressed(Key k) const { return pressed_[k]; }
  // -1, 0 or 1 for Left and Right, Up and Down.
  int Sideways() const { return (pressed_[kRight] ? 1 : 0) - (pressed_[kLeft] ? 1 : 0); }
  int Upright() const { return (pressed_[kDown] ? 1 : 0) - (pressed_[kUp] ? 1 : 0); }

 private:
  bool held_[kKeys] = {true, true, true, true, true};
  bool pressed_[kKeys] = {};
};
