// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A parallax layer: nine copies of one picture side by side, scrolled at a fraction of the
// camera's speed.

#include <vector>

using BOOL = int;

class GameEngine;
class GImage;
class KLevel;
class Sprite;

class Background {
 public:
  Background(int sStartX, int sStartY, GameEngine* sEngine, GImage* simage, float sspeed, float sTransLevel);
  ~Background();
  Background(const Background&) = delete;
  Background& operator=(const Background&) = delete;

  GameEngine* gEngine = nullptr;
  std::vector<GImage*> imageL;  // left to right; not owned
  Sprite* sprite = nullptr;     // owned
  int StartX = 0;
  int StartY = 0;
  BOOL ScrollYon = 1;     // FALSE: fixed to the world vertically
  float scrollSpeed = 1;  // parallax divisor
  float transLevel = 1;   // alpha

  // Draws the nine copies for the camera at (ScrollX, ScrollY).
  void Update(KLevel* kl, float ScrollX, float ScrollY);

  // Screen position of the copy d pixels right of the first, for the camera at (sx, sy).
  int ScreenX(int d, int sx) const;
  int ScreenY(int sy) const;
};
