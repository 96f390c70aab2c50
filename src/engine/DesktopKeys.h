// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The keys that work the window and the sound rather than the game: full screen, pause,
// screenshot, mute and volume. Read from the key array, so recorded and replayed runs press
// them the same way; each acts once per press.

struct DesktopActions {
  bool toggleFullscreen = false;  // F11, Alt+Enter
  bool togglePause = false;       // the pause control (P, Pause, the pad's Start and Back)
  bool screenshot = false;        // F12
  bool toggleMute = false;        // M
  int volumeSteps = 0;            // minus -1, plus +1
};

class DesktopKeys {
 public:
  // The actions of the keys pressed since the last call; pauseHeld is the pause control.
  DesktopActions Read(const bool keys[256], bool pauseHeld);

 private:
  bool Pressed(const bool keys[256], int vk);
  bool last_[256] = {};
  bool lastPause_ = false;
};
