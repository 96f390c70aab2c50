// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The head-up display: the player's health as one large icon in the bottom-left corner and,
// when one is registered, the boss's health bar.

class GameEngine;
class GImage;
class Sprite;

extern Sprite* hudSprite;  // the health icon

constexpr int kHudFrames = 6;  // full health .. none

// The icon's frame for a number of hit points: 0 at full health (5), 5 at none; values
// outside the picture's range show its nearest end.
int HudFrameFor(int hp);

void InitHUD(GameEngine* gEngine);
void DrawHUD(GameEngine* gEngine);
// Ends the HUD's sprite (end of run, tests).
void FreeHUD();
