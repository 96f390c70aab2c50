// SPDX-License-Identifier: GPL-3.0-or-later
#include "effects/ImgParticleSystem.h"

#include "effects/ImgParticle.h"

// Emits particles that all show one borrowed picture; timing, ranges and motion come from the base
// emitters.
ImgParticleSystem::ImgParticleSystem(GameEngine* sEngine, GImage* im, int sx, int sy, int sMax, int ssize,
                                     int sage)
    : ColorParticleSystem(sEngine, sx, sy, sMax, ssize, sage), image(im) {}

void ImgParticleSystem::CreateNew() {
  // The sampled size is a whole number, so pictures scale by whole factors only.
  Sample d = DrawSample();
  Emit(new ImgParticle(gEngine, image, d.age, x + static_cast<float>(d.x), y + static_cast<float>(d.y),
                       static_cast<float>(d.size), d.r, d.g, d.b));
}
