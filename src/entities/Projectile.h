// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An enemy shot: flies straight with no gravity, friction or speed limit, hurts what it
// meets and dies on hitting anything or when its time runs out.

#include "entities/Entity.h"

class Projectile : public Entity {
 public:
  int projLife = 0;  // updates left

  // The shooter calls this, then sets the sprite, position, boxes and velocity.
  void Init();

  void Update(float ScrollX, float ScrollY, TileMap* tMap) override;
  void HitTile(Tile* tile, DIRECTION direction) override;
  // Shots are not hurt by their own side, nor by what does not attack.
  void HandleHit(Entity* ent, TileMap* tMap) override;
  void VelocityRefresh(TileMap* tMap) override;
  void OnAttackSuccess(Entity* e) override;
  // Shields break shots.
  BOOL isHitMatch(ATTACKTYPE aType) override;
  virtual void Die();
};
