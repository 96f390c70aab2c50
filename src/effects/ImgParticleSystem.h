// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An emitter of picture particles, all on one picture.

#include "effects/ColorParticleSystem.h"

class GImage;

class ImgParticleSystem : public ColorParticleSystem {
 public:
  GImage* image = nullptr;  // not owned

  ImgParticleSystem(GameEngine* sEngine, GImage* im, int sx, int sy, int sMax, int ssize, int sage);

 protected:
  void CreateNew() override;
};
