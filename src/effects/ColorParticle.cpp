// SPDX-License-Identifier: GPL-3.0-or-later
#include "effects/ColorParticle.h"

#include <cmath>

#include "engine/GameEngine.h"

namespace {
// Draws a particle as a box 25 times as tall as it is wide, in its own colour and at the opacity
// for its age. The colour is reset after drawing so that the tint does not reach whatever is drawn
// next.
constexpr float kChannelMax = 255.0f;
}

ColorParticle::ColorParticle(GameEngine* sEngine, int sMaxAge, float sx, float sy, float ssize, int sr,
                             int sg, int sb) {
  // Init clears the base fields, so it must run before the assignments below.
  Init();
  gEngine = sEngine;
  maxAge = sMaxAge;
  x = sx;
  y = sy;
  size = ssize;
  r = sr;
  g = sg;
  b = sb;
  age = 0;
}

void ColorParticle::SetDrawColor() {
  float alpha = Alpha();
  gEngine->ResetColor();
  gEngine->SetColor(static_cast<float>(r) / kChannelMax, static_cast<float>(g) / kChannelMax,
                    static_cast<float>(b) / kChannelMax, alpha);
}

void ColorParticle::Draw(float ScrollX, float ScrollY) {
  if (!gEngine) return;
  SetDrawColor();
  // The fraction is dropped: a size of 2.9 draws 2 by 50.
  int width = static_cast<int>(size);
  gEngine->DrawBox(static_cast<int>(x - ScrollX), static_cast<int>(y - ScrollY), width,
                   kStreakLength * width);
  gEngine->ResetColor();
}
