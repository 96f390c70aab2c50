// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A piece of fruit to pick up. Placed by a level it hangs still for good; dropped, it falls
// tilted and vanishes after a while. Any attack knocks it loose and sets it spinning.

#include "entities/Pickup.h"
#include "hud/HealthObject.h"

class GImage;

class HealthRestore : public Pickup {
 public:
  int rotateDir = 1;  // 1 clockwise, -1 counter-clockwise
  HEALTH_OBJECT_TYPE type = APPLE;

  static GImage* spriteSheet;  // every fruit but the pear
  static GImage* pearSheet;

  static void InitData();

  HealthRestore(GameEngine* sEngine, int sx, int sy, HEALTH_OBJECT_TYPE ht, BOOL sLevelPlaced);

  void Update(float ScrollX, float ScrollY, TileMap* tMap) override;
  // Knocked up and along the hitter's way; it takes no damage, so a hitter that stays on it
  // knocks it again every frame.
  void HandleHit(Entity* ent, TileMap* tMap) override;
  void OnPickup() override;
};
