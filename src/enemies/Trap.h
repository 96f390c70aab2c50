// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A heap of tacks on the ground. It hurts bare feet and cannot be broken; once the player
// wears the boots it is harmless, and his step smashes it: the tacks fly up with a crunch and
// fall through the floor.

#include "enemies/Enemy.h"

class GImage;
class GSound;

class Trap : public Enemy {
 public:
  static constexpr const char* kSheetPath = "data/enemy/Trap/Trap.png";
  static constexpr int kCell = 32;  // picture pixels, drawn twice as large

  int type = 0;  // from the level; all traps look alike once idle

  static GImage* SpriteSheet;
  static GSound* wavCrush;

  static void InitData();
  // Ends the run's sound (shutdown, tests); the sheet belongs to the image cache.
  static void FreeData();

  Trap(GameEngine* sEngine, float sx, float sy, int stype);

  void OnHit(Entity* ent) override;
  void AI() override;
};
