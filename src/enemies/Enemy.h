// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The base of every hostile kind: an AI hook that decides before the physics of each
// frame, and immunity to the enemies' own attacks.

#include "entities/Creature.h"

class Enemy : public Creature {
 public:
  BOOL AIon = 0;

  Enemy() = default;

  // Creature defaults, AI on.
  void Init();

  // The AI decides only while alive, outside scenes and when not steered as the second
  // player; the physics runs in every case.
  void Update(float ScrollX, float ScrollY, TileMap* tMap) override;
  void HandleHit(Entity* ent, TileMap* tMap) override;

  virtual void AI();
};
