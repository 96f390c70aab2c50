// SPDX-License-Identifier: GPL-3.0-or-later
#include "entities/Projectile.h"

namespace {
// A shot that flies straight at its launch speed until it hits something or its time runs out.
// Ending is a matter of clearing alive, at once on a successful attack or through projLife at the
// next update.
constexpr int kLifeFrames = 100;
}  // namespace

void Projectile::Init() {
  Entity::Init();
  projLife = kLifeFrames;
  mass = 1;
  AttackPower = 1;
  AttackType = ENEMY;
  attackOn = 1;
  hitable = 1;
  ignoreGravity = 1;
  ignoreFriction = 1;
}

void Projectile::Update(float ScrollX, float ScrollY, TileMap* tMap) {
  if (projLife < 1) {
    Die();
  } else {
    projLife -= 1;
  }
  Entity::Update(ScrollX, ScrollY, tMap);
}

// No spike damage: the shot just goes at its next update.
void Projectile::HitTile(Tile*, DIRECTION) { projLife = 0; }

void Projectile::HandleHit(Entity* ent, TileMap* tMap) {
  // Enemy shots do not knock each other out.
  if (ent && (ent->AttackType == ENEMY || ent->AttackType == NONE)) return;
  Entity::HandleHit(ent, tMap);
}

// Left empty so that neither the speed limits nor water slow the shot.
void Projectile::VelocityRefresh(TileMap*) {}

void Projectile::OnAttackSuccess(Entity* e) {
  Die();
  Entity::OnAttackSuccess(e);
}

BOOL Projectile::isHitMatch(ATTACKTYPE aType) { return aType == SHIELD || Entity::isHitMatch(aType); }

void Projectile::Die() { alive = false; }
