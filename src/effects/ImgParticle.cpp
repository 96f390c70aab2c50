// SPDX-License-Identifier: GPL-3.0-or-later
#include "effects/ImgParticle.h"

#include "engine/GameEngine.h"
#include "graphics/Sprite.h"

// Shows a particle as a tinted picture through a Sprite that it owns. Particle::Update moves only
// x and y, so Draw copies the screen position to the sprite each time.
ImgParticle::ImgParticle(GameEngine* sEngine, GImage* im, int sMaxAge, float sx, float sy, float ssize,
                         int sr, int sg, int sb)
    : ColorParticle(sEngine, sMaxAge, sx, sy, ssize, sr, sg, sb) {
  // A frame size of 0 shows the whole picture.
  sprite = new Sprite(sEngine, im, sx, sy, 0, 0, 0, 0);
}

ImgParticle::~ImgParticle() { delete sprite; }

void ImgParticle::Draw(float ScrollX, float ScrollY) {
  if (!gEngine) return;
  SetDrawColor();
  sprite->x = x - ScrollX;
  sprite->y = y - ScrollY;
  // Here size is a scale factor, not a width in pixels.
  sprite->scale = size;
  sprite->Update();
  gEngine->ResetColor();
}
