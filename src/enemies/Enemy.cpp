// SPDX-License-Identifier: GPL-3.0-or-later
#include "enemies/Enemy.h"

#include "entities/EMan.h"

// Puts an AI gate and a hit filter in front of the shared creature code.
void Enemy::Init() {
  Creature::Init();
  AIon = 1;
}

void Enemy::Update(float ScrollX, float ScrollY, TileMap* tMap) {
  if (HP >= 1 && !SceneRunning() && AIon && this != EMan::GetPlayer2()) AI();
  Creature::Update(ScrollX, ScrollY, tMap);
}

void Enemy::HandleHit(Entity* ent, TileMap* tMap) {
  // An attack of type ALL, such as a robot's blast, still gets through, as does a null hitter.
  if (ent && ent->AttackType == ENEMY) return;
  Entity::HandleHit(ent, tMap);
}

void Enemy::AI() {}
