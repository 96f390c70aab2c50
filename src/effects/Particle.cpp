// SPDX-License-Identifier: GPL-3.0-or-later
#include "effects/Particle.h"

#include "world/TileMap.h"

void Particle::Init() {
  gEngine = nullptr;
  x = y = 0;
  velX = velY = 0;
  accX = accY = 0;
  age = 0;
  maxAge = 0;
  size = 0;
  fade = 0;
}

// Drops die on the frame they enter ground or a platform; water and air let them through.
void Particle::Update(float, float, TileMap* tMap) {
  if (age >= maxAge) return;
  velX += accX;
  velY += accY;
  x += velX;
  y += velY;
  age += 1;
  if (tMap && !tMap->GetTile(x / kTileSize, y / kTileSize)->IsPassable(0, 0)) age = maxAge;
  if (age >= maxAge) Terminate();
}

void Particle::SetVel(float sVelX, float sVelY) {
  velX = sVelX;
  velY = sVelY;
}

void Particle::SetAcc(float sAccX, float sAccY) {
  accX = sAccX;
  accY = sAccY;
}

float Particle::Alpha() {
  if (maxAge == 0) maxAge = 1;
  return 1.0f - static_cast<float>(fade) * static_cast<float>(age) / static_cast<float>(maxAge);
}
