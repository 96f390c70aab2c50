// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An emitter of coloured particles.

#include "effects/ParticleSystem.h"

class ColorParticleSystem : public ParticleSystem {
 public:
  static constexpr int kMaxChannel = 255;

  int r = 0, g = 0, b = 0;
  int rRange = 0, gRange = 0, bRange = 0;

  ColorParticleSystem(GameEngine* sEngine, int sx, int sy, int sMax, int ssize, int sage);

  // Ranges are cut so that no channel goes above 255.
  void SetColor(int sr, int srr, int sg, int sgr, int sb, int sbr);

 protected:
  void CreateNew() override;

  // Lifetime, place, size and colour drawn in the emitter's order.
  struct Sample {
    int age;
    int x, y;
    int size;
    int r, g, b;
  };
  Sample DrawSample();
  // Puts a new particle at the front and gives it its motion.
  void Emit(Particle* p);
};
