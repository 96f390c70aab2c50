// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A stone block: solid to other entities like ground. It falls, lands, carries what stands
// on it, and can be pushed; it cannot be hurt.

#include "entities/Entity.h"
#include "world/TileType.h"

class GSound;

class Block : public Entity {
 public:
  TILETYPE type = SOLID;
  GSound* wavPush = nullptr;  // not owned

  static GSound* wavPushDefault;

  Block(GameEngine* sEngine, float sx, float sy);

  static void InitData();
  // Ends the run's block sound (tests, shutdown).
  static void FreeData();

  void HandleHit(Entity* ent, TileMap* tMap) override;
};
