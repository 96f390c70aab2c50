// SPDX-License-Identifier: GPL-3.0-or-later
#include "enemies/EyeBaby.h"

#include "audio/GSound.h"
#include "entities/EMan.h"
#include "graphics/GImage.h"
#include "story/StoryState.h"
#include "world/TileMap.h"

namespace {

constexpr const char* kDiePath = "data/enemy/EyeBaby/die.wav";

constexpr int kDrawnSize = 2 * EyeBaby::kCell;
constexpr int kBodyX = 20, kBodyY = 10, kBodyW = 38, kBodyH = 54;
// Only a low band across the body can be hit: a stomp, not a brush past.
constexpr int kHitBandTop = 20, kHitBandH = 10;
constexpr int kMass = 25;
constexpr float kWalkSpeed = 2.0f;
constexpr float kJumpStrength = 8.0f;
// It looks this far beyond its body for a wall or a ledge.
constexpr float kLookAhead = 2.0f;

// A floor under the next step and room beside it.
bool CanStep(Tile* below, Tile* beside, float fromX, float half) {
  return below && beside && below->IsWalkable(fromX, 0.0f) && beside->IsPassable(fromX, half);
}

}  // namespace

GImage* EyeBaby::SpriteSheet = nullptr;
GSound* EyeBaby::wavDie = nullptr;

void EyeBaby::InitData() {
  SpriteSheet = GImage::CreateNew(kSheetPath);
  FreeData();
  wavDie = new GSound(kDiePath);
}

void EyeBaby::FreeData() {
  delete wavDie;
  wavDie = nullptr;
}

EyeBaby::EyeBaby(GameEngine* sEngine, float sx, float sy) {
  gEngine = sEngine;
  Init();
  sprite = new Sprite(sEngine, SpriteSheet, sx, sy, kCell, kCell, 0, 0);
  x = sx;
  y = sy;
  w = h = kDrawnSize;
  SetColBox(kBodyX, kBodyY, kBodyW, kBodyH);
  mass = kMass;
  alive = true;
  walkMaxVelX = kWalkSpeed;
  jumpStrength = kJumpStrength;
  holdJump = 0;
  MaxHP = HP = 1;
  wavDead = wavDie;
  SetAnimationData(&aIdle, 0, 0, 15, 0);
  SetAnimationData(&aWalk, 0, 3, 5, 0);
  SetAnimationData(&aDead, 0, 6, 2, 1);
  AttackType = ENEMY;
  HitType = ENEMY;
  canPush = 0;
  SetHitBox(kBodyX, kBodyY + kHitBandTop, kBodyW, kHitBandH);
  SetAttBox(kBodyX, kBodyY, kBodyW, kBodyH);
  countedDeath = 0;
  aiWalkDir = -1;
  pos = -1;
  CopyBoxValuesToData();
}

void EyeBaby::Update(float ScrollX, float ScrollY, TileMap* tMap) {
  walkMap = tMap;
  Enemy::Update(ScrollX, ScrollY, tMap);
}

void EyeBaby::AI() {
  if (!grounded || !walkMap) return;
  const float row = GetCenterY() / kTileSize;
  const float leftCol = (x + static_cast<float>(cx) - kLookAhead) / kTileSize;
  const float rightCol = (x + static_cast<float>(cx + cw) + kLookAhead) / kTileSize;
  Tile* belowLeft = walkMap->GetTile(leftCol, row + 1);
  Tile* left = walkMap->GetTile(leftCol, row);
  Tile* belowRight = walkMap->GetTile(rightCol, row + 1);
  Tile* right = walkMap->GetTile(rightCol, row);
  const float half = static_cast<float>(ch / 2);
  const float tileEdge = static_cast<float>(kTileSize);

  const bool canLeft = CanStep(belowLeft, left, 0.0f, half);
  const bool canRight = CanStep(belowRight, right, tileEdge, half);
  if (aiWalkDir == 1 && !canRight) {
    aiWalkDir = -1;
  } else if (aiWalkDir == -1 && !canLeft) {
    aiWalkDir = 1;
  }
  // Closed in on both sides it stands still; so does it on a platform a single tile wide,
  // where it would only shuffle to and fro.
  if ((canLeft || canRight) && !OnSingleTile(half)) Walk(aiWalkDir, 0, 0.0f);
}

bool EyeBaby::OnSingleTile(float half) {
  const float row = GetCenterY() / kTileSize;
  const float col = GetCenterX() / kTileSize;
  const float tileEdge = static_cast<float>(kTileSize);
  auto roomAt = [&](float c, float fromX) {
    return CanStep(walkMap->GetTile(c, row + 1), walkMap->GetTile(c, row), fromX, half);
  };
  return !roomAt(col - 1, tileEdge) && !roomAt(col + 1, 0.0f);
}

void EyeBaby::HitTile(Tile* tile, DIRECTION direction) {
  if (direction == LEFT || direction == RIGHT) aiWalkDir = -aiWalkDir;
  Entity::HitTile(tile, direction);
}

// Bumping into the player turns it; a hit that lands turns it back in OnHit.
void EyeBaby::HandleHit(Entity* ent, TileMap* tMap) {
  if (ent && ent == EMan::Get(0)) aiWalkDir = -aiWalkDir;
  Enemy::HandleHit(ent, tMap);
}

void EyeBaby::OnHit(Entity* ent) {
  if (ent && ent == EMan::Get(0)) aiWalkDir = -aiWalkDir;
}

// Called every frame of the dead body; the story hears of the death once.
void EyeBaby::Dead() {
  if (!countedDeath) {
    Data::EyeBabyKills += 1;
    countedDeath = 1;
  }
  Creature::Dead();
  velY = 0;
}
