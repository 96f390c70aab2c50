// SPDX-License-Identifier: GPL-3.0-or-later
#include "enemies/Trap.h"

#include "audio/GSound.h"
#include "entities/EMan.h"
#include "entities/Player.h"
#include "graphics/GImage.h"

namespace {

// A trap starts out attacking and with HitType NONE. Each AI frame looks at the player's boots,
// and once they are on it swaps the two: the attack goes off and hits are let in, which OnHit()
// turns into the smash. InitData() has to run before the first trap is built, since the
// constructor hands SpriteSheet to its sprite.
constexpr const char* kCrushPath = "data/enemy/trap/tacksmash.wav";

constexpr int kDrawnSize = 2 * Trap::kCell;
// A thin strip at the bottom: only feet on the same floor reach it.
constexpr int kStripX = 22, kStripY = 58, kStripW = 20, kStripH = 6;
constexpr int kMass = 25;
constexpr float kWalkSpeed = 2.0f;
constexpr float kJumpStrength = 8.0f;
constexpr float kSmashUp = -5.0f;

}  // namespace

GImage* Trap::SpriteSheet = nullptr;
GSound* Trap::wavCrush = nullptr;

void Trap::InitData() {
  SpriteSheet = GImage::CreateNew(kSheetPath);
  // Drops the sound of an earlier InitData(), so loading twice leaks nothing.
  FreeData();
  wavCrush = new GSound(kCrushPath);
}

void Trap::FreeData() {
  delete wavCrush;
  wavCrush = nullptr;
}

Trap::Trap(GameEngine* sEngine, float sx, float sy, int stype) {
  gEngine = sEngine;
  // Also turns AIon on; without it AI() would never disarm the trap.
  Init();
  sprite = new Sprite(sEngine, SpriteSheet, sx, sy, kCell, kCell, 0, 0);
  x = sx;
  y = sy;
  w = h = kDrawnSize;
  SetColBox(kStripX, kStripY, kStripW, kStripH);
  mass = kMass;
  alive = true;
  type = stype;
  sprite->CurLayer = stype;
  walkMaxVelX = kWalkSpeed;
  jumpStrength = kJumpStrength;
  holdJump = 0;
  MaxHP = HP = 1;
  SetAnimationData(&aIdle, 0, 0, 15, 0);
  SetAnimationData(&aWalk, 0, 0, 5, 1);
  SetAnimationData(&aDead, 0, 4, 6, 2);
  AttackType = ENEMY;
  HitType = NONE;
  canPush = 0;
  SetHitBox(kStripX, kStripY, kStripW, kStripH);
  SetAttBox(kStripX, kStripY, kStripW, kStripH);
  attackOn = 1;
  pos = -1;
  CopyBoxValuesToData();
}

// Booted feet are safe, and break it.
void Trap::AI() {
  Player* player = EMan::GetPlayer();
  if (!player || !player->bootsOn) return;
  // One way: nothing here arms it again.
  attackOn = 0;
  HitType = ENEMY;
}

void Trap::OnHit(Entity* ent) {
  if (wavCrush) wavCrush->Play();
  // The tacks take half the hitter's sideways speed, 4 giving 2; without a hitter velX stays as it
  // was.
  if (ent) velX = ent->velX / 2;
  velY = kSmashUp;
  ignoreSolids = 1;
}
