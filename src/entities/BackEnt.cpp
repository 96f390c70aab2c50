// SPDX-License-Identifier: GPL-3.0-or-later
#include "entities/BackEnt.h"

#include "graphics/GImage.h"
#include "graphics/Sprite.h"

namespace {
constexpr int kFrameDelay = 40;
}  // namespace

// Its boxes are never copied into their data, so they shrink to the defaults at its first
// update; nothing collides with scenery.
BackEnt::BackEnt(GameEngine* sEngine, GImage* image, float sx, float sy, int sframes, int slayers) {
  gEngine = sEngine;
  Init();
  int picW = image ? image->oW : 0;
  int picH = image ? image->oH : 0;
  // A picture that failed to load is 0 x 0; its cell stays 0 x 0 and draws nothing.
  int cellW = sframes >= 0 ? picW / (sframes + 1) : picW;
  int cellH = slayers >= 0 ? picH / (slayers + 1) : picH;
  sprite = new Sprite(sEngine, image, sx, sy, cellW, cellH, sframes, slayers);
  x = sx;
  y = sy;
  w = picW;
  h = picH;
  alive = true;
  SetColBox(0, 0, w, h);
  ignoreGravity = 1;
  ignoreSolids = 1;
  sprite->SetAnimationDelay(kFrameDelay);
  sprite->SetAnimationOn();
}
