// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The common enemy: a walking machine that hurts on contact at floor level. Its HP is its
// state: 3 intact, 2 squashed flat and harmless, 1 exploding (the blast hurts everyone
// around), 0 gone. Robots only start walking once the player wears the boots.

#include "enemies/Enemy.h"

class GImage;
class GSound;

class Robot : public Enemy {
 public:
  static constexpr int kIntact = 3;
  static constexpr int kSquashed = 2;
  static constexpr int kExploding = 1;

  int aiWalkDir = 0;          // 1 right, -1 left; turns at walls
  Entity* smasher = nullptr;  // who squashed it; only ever compared, never followed

  static GImage* SpriteSheet;
  static GSound* wavExplode;
  static GSound* wavCrush;

  static void InitData();
  // Ends the run's sounds (shutdown, tests); the sheet belongs to the image cache.
  static void FreeData();

  Robot(GameEngine* sEngine, float sx, float sy);

  void Update(float ScrollX, float ScrollY, TileMap* tMap) override;
  void HitTile(Tile* tile, DIRECTION direction) override;
  void HandleHit(Entity* ent, TileMap* tMap) override;
  void OnWhileHitTimer() override;
  void Dead() override;
  void AI() override;

 private:
  void Squash(Entity* ent);
  // FALSE when the hitter cannot set off the blast (it is not falling and not the player).
  BOOL Explode(Entity* ent);
};
