// SPDX-License-Identifier: GPL-3.0-or-later
#include "entities/HealthRestore.h"

#include "engine/GameRandom.h"
#include "graphics/GImage.h"
#include "graphics/Sprite.h"

namespace {

// Builds a fruit pickup, turns it while it moves up or down, and knocks it loose when hit.
// InitData must run before the first fruit is made, since the constructor takes its picture from
// the shared sheets. The life timer and the motion itself are left to Pickup and Entity.
constexpr const char* kSheetPath = "data/pickups/HealthRestore/HealthRestore_Sheet.png";
constexpr const char* kPearPath = "data/pickups/HealthRestore/HealthRestore_Pear.png";

constexpr int kCellW = 11;
constexpr int kCellH = 12;
constexpr int kPearCellH = 18;
constexpr int kFrameDelay = 20;
constexpr int kDrawnSize = 64;
constexpr int kMass = 50;
constexpr int kMaxTilt = 90;  // a dropped fruit starts tilted up to this many degrees
constexpr int kSpinPerFrame = 5;
constexpr float kKnockUp = -5.0f;

}  // namespace

GImage* HealthRestore::spriteSheet = nullptr;
GImage* HealthRestore::pearSheet = nullptr;

void HealthRestore::InitData() {
  spriteSheet = GImage::CreateNew(kSheetPath);
  pearSheet = GImage::CreateNew(kPearPath);
}

HealthRestore::HealthRestore(GameEngine* sEngine, int sx, int sy, HEALTH_OBJECT_TYPE ht, BOOL sLevelPlaced) {
  gEngine = sEngine;
  Init();
  type = ht;
  const bool pear = ht == PEAR;
  // Drawn at twice the cell, so the boxes below come to 22 by 24, or 22 by 36 for the pear.
  const int cellH = pear ? kPearCellH : kCellH;
  sprite = new Sprite(sEngine, pear ? pearSheet : spriteSheet, static_cast<float>(sx), static_cast<float>(sy),
                      kCellW, cellH, 0, 0);
  sprite->SetAnimationDelay(kFrameDelay);
  // A remainder of 0 becomes -90 and one of 180 becomes 90, so both ends can occur.
  sprite->rotation = static_cast<float>(GameRandom() % (2 * kMaxTilt + 1) - kMaxTilt);

  alive = true;
  x = static_cast<float>(sx);
  y = static_cast<float>(sy);
  w = h = kDrawnSize;
  // The box is the drawn cell.
  SetColBox(0, 0, 2 * kCellW, 2 * cellH);
  SetHitBox(0, 0, 2 * kCellW, 2 * cellH);
  mass = kMass;
  HitType = ALL;
  if (sLevelPlaced) {
    ignoreGravity = 1;
    lifeTimerMax = kPermanent;
    sprite->rotation = 0;
  }
  MaxHP = HP = 1;
  rotateDir = 1;
  pos = 1;
  CopyBoxValuesToData();
}

void HealthRestore::Update(float ScrollX, float ScrollY, TileMap* tMap) {
  if (velY != 0 && sprite) sprite->Rotate(kSpinPerFrame * rotateDir);
  Pickup::Update(ScrollX, ScrollY, tMap);
}

void HealthRestore::HandleHit(Entity* ent, TileMap*) {
  // Spikes (no hitter) leave fruit alone.
  if (!ent || !isHitMatch(ent->AttackType)) return;
  velY = kKnockUp;
  // Pickup::Update releases a hanging fruit only if velX is not 0, so without this a hit from a
  // motionless attacker would send it up for good.
  ignoreGravity = 0;
  // Ends permanence. A hanging fruit's lifeTimer never ran, so it starts from the full 400; a
  // dropped fruit gains no extra time.
  lifeTimerMax = kLifeFrames;
  velX = ent->velX;
  if (velX > 0) rotateDir = 1;
  if (velX < 0) rotateDir = -1;
}

void HealthRestore::OnPickup() { Pickup::OnPickup(); }
