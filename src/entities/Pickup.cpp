// SPDX-License-Identifier: GPL-3.0-or-later
#include "entities/Pickup.h"

#include "graphics/Sprite.h"

// Counts down a pickup's life and ends it at zero, unless lifeTimerMax marks it permanent; Init
// must run first to fill both timers.
void Pickup::Init() {
  Entity::Init();
  hitable = 0;
  HitType = NONE;
  attackOn = 0;
  lifeTimerMax = kLifeFrames;
  lifeTimer = kLifeFrames;
}

void Pickup::OnPickup() { alive = false; }

void Pickup::Update(float ScrollX, float ScrollY, TileMap* tMap) {
  if (lifeTimer < 1 || lifeTimerMax == kPermanent) {
    if (lifeTimerMax != kPermanent) alive = false;
  } else {
    // Toggles at 45, 40 and so on down to 5, nine times in all.
    if (lifeTimer < kBlinkFrames && lifeTimer % kBlinkEvery == 0 && sprite) sprite->ToggleHide();
    lifeTimer -= 1;
  }
  // A hanging pickup set moving starts to fall.
  if (velX != 0) ignoreGravity = 0;
  Entity::Update(ScrollX, ScrollY, tMap);
}
