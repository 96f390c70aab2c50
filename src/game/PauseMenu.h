// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pause menu over the held, dimmed picture: Resume, Restart level, Options, Quit.

#include <string>

#include "game/MenuKeys.h"

class GameEngine;

class PauseMenu {
 public:
  enum Entry { kResume, kRestart, kOptions, kQuit, kEntries };
  static constexpr int kNone = -1;

  void Open();
  // One frame of keys: the entry chosen, or kNone.
  int Update();
  void Draw(GameEngine* engine) const;
  int pos() const { return pos_; }

 private:
  MenuKeys keys_;
  int pos_ = kResume;
};

// The menus' text: a title and lines of entries, one of them pointed at, in the middle of
// the picture. value, when given, stands beside each entry.
void DrawMenuPage(GameEngine* engine, const char* title, const char* const* entries,
                  const std::string* values, int count, int pointed);
