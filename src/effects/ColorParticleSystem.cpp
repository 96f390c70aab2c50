// SPDX-License-Identifier: GPL-3.0-or-later
#include "effects/ColorParticleSystem.h"

#include "effects/ColorParticle.h"

// Emits coloured particles for the base emitter, whose Update and Start call CreateNew. That draws
// a random Sample, builds the particle and passes it to Emit.
ColorParticleSystem::ColorParticleSystem(GameEngine* sEngine, int sx, int sy, int sMax, int ssize, int sage) {
  Init(sEngine, sx, sy, sMax, ssize, sage);
  r = g = b = 0;
  rRange = gRange = bRange = 0;
  on = 0;
}

void ColorParticleSystem::SetColor(int sr, int srr, int sg, int sgr, int sb, int sbr) {
  r = sr;
  rRange = srr;
  g = sg;
  gRange = sgr;
  b = sb;
  bRange = sbr;
  // The base value is kept and the range gives way: 200 with a range of 100 becomes 200 with 55.
  if (r + rRange > kMaxChannel) rRange = kMaxChannel - r;
  if (g + gRange > kMaxChannel) gRange = kMaxChannel - g;
  if (b + bRange > kMaxChannel) bRange = kMaxChannel - b;
}

ColorParticleSystem::Sample ColorParticleSystem::DrawSample() {
  Sample d;
  d.age = RandomInt(maxAge, maxAgeRange);
  d.x = RandomInt(0, xRange);
  d.y = RandomInt(0, yRange);
  d.size = RandomInt(size, sizeRange);
  d.r = RandomInt(r, rRange);
  d.g = RandomInt(g, gRange);
  d.b = RandomInt(b, bRange);
  return d;
}

void ColorParticleSystem::Emit(Particle* p) {
  // It must go in at the front, because ParticleSystem::Update takes the front particle as the
  // newborn for its roof test.
  pList.push_front(p);
  SetMotion(p);
}

void ColorParticleSystem::CreateNew() {
  Sample d = DrawSample();
  Emit(new ColorParticle(gEngine, d.age, x + static_cast<float>(d.x), y + static_cast<float>(d.y),
                         static_cast<float>(d.size), d.r, d.g, d.b));
}
