// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A harmless pacing figure: the same AI hook as an enemy, but nothing ever hurts it.

#include "entities/Creature.h"

class Character : public Creature {
 public:
  int walkDir = 0;  // -1 left, 1 right
  int walkTimer = 0;
  int walkTimerMax = 0;
  BOOL walkPause = 0;
  BOOL AIon = 0;

  Character() = default;

  void Init();

  void Update(float ScrollX, float ScrollY, TileMap* tMap) override;
  void HandleHit(Entity* ent, TileMap* tMap) override;

  virtual void AI();

  // One frame of pacing at a slow constant speed; only dir -1 or 1 walks.
  void Pace(int dir);
  void WalkStop();
  void SetAIOn() { AIon = 1; }
  void SetAIOff() { AIon = 0; }
};
