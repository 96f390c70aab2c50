// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The options, from the pause menu: music and effects volume, full screen, window scale,
// text speed, screen shake, and a page of key bindings for the keyboard and the pad with
// the defaults to restore. It edits a Settings; the caller applies what changed.

#include <string>
#include <vector>

#include "engine/Settings.h"
#include "game/MenuKeys.h"

class GameEngine;

class OptionsScreen {
 public:
  enum Entry { kMusic, kEffects, kFullscreen, kScale, kTextSpeed, kShake, kBindings, kBack, kEntries };
  // The bindings page: one row a control, then these two.
  static constexpr int kRestoreRow = kControls, kBindingsBackRow = kControls + 1,
                       kBindingRows = kControls + 2;
  static constexpr int kVolumeStep = 10;
  static constexpr int kMaxWindowScale = 8;
  // A binding waits this long for its key or button (5 s), then stays as it was.
  static constexpr int kBindWaitFrames = 312;

  void Open();
  // One frame of keys over s. False once the player leaves the options.
  bool Update(GameEngine* engine, Settings* s);
  void Draw(GameEngine* engine, const Settings& s) const;

 private:
  void UpdateMain(Settings* s);
  void UpdateBindings(GameEngine* engine, Settings* s);
  void DrawMain(GameEngine* engine, const Settings& s, float lineH) const;
  void DrawBindings(GameEngine* engine, const Settings& s) const;
  std::vector<std::string> BindingsFooter(const Settings& s) const;
  // The key or pad button newly down this frame, or -1.
  int NewKey(GameEngine* engine);
  int NewButton(GameEngine* engine);

  MenuKeys keys_;
  int pos_ = kMusic;
  bool bindings_ = false;
  int row_ = 0;
  bool pad_ = false;
  int waitFrames_ = 0;
  bool lastKeys_[256] = {};
  bool lastButtons_[kMaxButton + 1] = {};
  bool leave_ = false;
};
