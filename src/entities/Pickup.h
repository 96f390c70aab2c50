// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Something the player collects by touching it. Unless it is permanent it vanishes after a
// while, blinking before it goes.

#include "entities/Entity.h"

class Pickup : public Entity {
 public:
  static constexpr int kPermanent = -1;  // lifeTimerMax of a pickup that never vanishes
  static constexpr int kLifeFrames = 400;
  static constexpr int kBlinkFrames = 50;  // blinks over its last frames
  static constexpr int kBlinkEvery = 5;

  int lifeTimer = 0;
  int lifeTimerMax = 0;

  Pickup() = default;

  // Entity defaults; nothing hits it and it hurts nobody.
  void Init();

  void Update(float ScrollX, float ScrollY, TileMap* tMap) override;
  // The player touched it: gone at the end of this frame's update.
  virtual void OnPickup();
};
