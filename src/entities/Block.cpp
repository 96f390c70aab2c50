// SPDX-License-Identifier: GPL-3.0-or-later
#include "entities/Block.h"

#include "audio/GSound.h"
#include "graphics/GImage.h"
#include "graphics/Sprite.h"

namespace {
// Sets up a 64 by 64 block drawn from a 32 by 32 cell. All blocks share one push sound, whose
// pointer the constructor copies: InitData has to run before the first block is made, and FreeData
// after the last is gone.
constexpr const char* kSheet = "data/blocks/stoneblock.png";
constexpr const char* kPushSound = "data/blocks/block_push.wav";
constexpr int kCell = 32;
constexpr int kSize = 64;
constexpr int kMass = 120;
}  // namespace

GSound* Block::wavPushDefault = nullptr;

Block::Block(GameEngine* sEngine, float sx, float sy) {
  gEngine = sEngine;
  Init();
  x = sx;
  y = sy;
  sprite = new Sprite(gEngine, GImage::CreateNew(kSheet), x, y, kCell, kCell, 0, 0);
  mass = kMass;
  w = h = kSize;
  SetColBox(0, 0, kSize, kSize);
  SetHitBox(0, 0, kSize, kSize);
  type = SOLID;
  // Without this copy the boxes would shrink to the defaults at the first update.
  CopyBoxValuesToData();
  wavPush = wavPushDefault;
  // A block shoves at once.
  PushDelayMax = 0;
  PushDelay = 0;
  BlockLike = 1;
}

void Block::InitData() {
  if (!wavPushDefault) wavPushDefault = new GSound(kPushSound);
}

void Block::FreeData() {
  delete wavPushDefault;
  wavPushDefault = nullptr;
}

void Block::HandleHit(Entity*, TileMap*) {}
