// SPDX-License-Identifier: GPL-3.0-or-later
#include "enemies/Character.h"

#include <cstdlib>

namespace {
// Lets a subclass pace a figure by calling Pace() from its AI(), which Update() runs ahead of the
// creature physics; hits are dropped, so they cost no HP.
constexpr int kLegFrames = 100;  // a pacing leg or pause
}  // namespace

void Character::Init() {
  Creature::Init();
  walkPause = 1;
  walkDir = 1;
  walkTimer = kLegFrames;
  walkTimerMax = kLegFrames;
  AIon = 1;
}

void Character::Update(float ScrollX, float ScrollY, TileMap* tMap) {
  if (HP >= 1 && !SceneRunning() && AIon) AI();
  Creature::Update(ScrollX, ScrollY, tMap);
}

void Character::HandleHit(Entity*, TileMap*) {}

void Character::AI() {}

void Character::Pace(int dir) {
  if (attacking || hitTimer > 0 || std::abs(dir) != 1) return;
  // Compares the row before it is changed below, so on the ground the walk restarts once, not
  // every frame.
  if (sprite && sprite->CurLayer != aWalk.layer && !pushing) sprite->RestartAnimation();
  if (sprite && !pushing && grounded) {
    sprite->CurLayer = aWalk.layer;
    sprite->NumFrames = aWalk.end;
    sprite->SetAnimationDelay(aWalk.delay);
    sprite->SetAnimationOn();
    sprite->pos = dir;
  }
  pos = dir;
  velX = static_cast<float>(dir);
  walking = 1;
}

// Pace() reads neither walkPause nor walkTimer, so an AI() override must honour them itself.
void Character::WalkStop() {
  walkTimer = walkTimerMax;
  walkPause = 1;
}
