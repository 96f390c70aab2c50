// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A coloured particle, drawn as a thin vertical streak.

#include "effects/Particle.h"

class ColorParticle : public Particle {
 public:
  // A streak is this many times its width tall.
  static constexpr int kStreakLength = 25;

  int r = 0, g = 0, b = 0;

  ColorParticle(GameEngine* sEngine, int sMaxAge, float sx, float sy, float ssize, int sr, int sg, int sb);

  void Draw(float ScrollX, float ScrollY) override;

 protected:
  // Sets the draw colour for the particle's colour and age.
  void SetDrawColor();
};
