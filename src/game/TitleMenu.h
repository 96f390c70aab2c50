// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The title menu: three entries (start, start in full screen, quit) chosen with Up, Down and
// the first action key, drawn as one picture with a pointer beside the chosen entry.

class GameEngine;

constexpr int kMenuPointerX = 130;
constexpr int kMenuPointerTopY = 205;
constexpr int kMenuEntrySpacing = 35;

enum MenuEntry { kMenuStart = 0, kMenuFullScreen = 1, kMenuQuit = 2 };

// One frame of menu keys; the rest of the key handling does not run while the menu is on.
void HandleMenuKeys(GameEngine* gEngine);
// The menu picture and the pointer, over everything else.
void DrawMenu(GameEngine* gEngine);
