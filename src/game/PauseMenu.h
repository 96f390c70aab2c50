// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pause menu over the held, dimmed picture: Resume, Restart level, Options, Quit.

#include <string>
#include <vector>

#include "game/MenuKeys.h"

class GameEngine;
class GFont;

class PauseMenu {
 public:
  enum Entry { kResume, kRestart, kOptions, kQuit, kEntries };
  static constexpr int kNone = -1;

  void Open();
  // One frame of keys: the entry chosen, or kNone.
  int Update();
  void Draw(GameEngine* engine) const;

 private:
  MenuKeys keys_;
  int pos_ = kResume;
};

// A menu page: a title and lines of entries, one of them pointed at, on a plate in the middle
// of the picture. values, when given, stand beside the entries; the footer's lines under them.
struct MenuPage {
  const char* title;
  const char* const* entries;
  const std::string* values;
  int count;
  int pointed;
  std::vector<std::string> footer = {};
};
void DrawMenuPage(GameEngine* engine, const MenuPage& page);
// Where a page's row stands, so that a screen can draw more beside its values.
constexpr int kMenuValueX = 300, kMenuTitleY = 90, kMenuFirstY = 140, kMenuLineH = 26;
constexpr int MenuRowY(int row) { return kMenuFirstY + kMenuLineH * row; }

// While it lives, drawing is in picture pixels, unshaken, in the menus' font.
class MenuScope {
 public:
  explicit MenuScope(GameEngine* engine);
  ~MenuScope();
  MenuScope(const MenuScope&) = delete;
  MenuScope& operator=(const MenuScope&) = delete;
  // The height of a line of the menus' text.
  float lineH() const;

 private:
  GameEngine* engine_;
  GFont* font_;
  float shakeX_, shakeY_;
};
