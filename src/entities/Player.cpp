// SPDX-License-Identifier: GPL-3.0-or-later
#include "entities/Player.h"

#include <cmath>

#include "audio/GSound.h"
#include "cutscenes/Cutscene.h"
#include "cutscenes/Scenes.h"
#include "entities/EMan.h"
#include "graphics/GImage.h"
#include "world/KLevel.h"
#include "world/TileMap.h"

namespace {

constexpr const char* kSheetPath = "data/Player/Player_Sheet.png";
constexpr const char* kLandPath = "data/Player/land.wav";
constexpr const char* kJumpPath = "data/Player/jump.wav";
constexpr const char* kHitPath = "data/Player/hit.wav";
constexpr const char* kWalkPath = "data/Player/walk.wav";

constexpr int kCell = 96;  // drawn twice as large
constexpr int kDrawnSize = 2 * kCell;
constexpr int kBodyX = 68, kBodyY = 76, kBodyW = 46, kBodyH = 116;

constexpr int kMass = 70;
// About three seconds at HP 0 without ground under him.
constexpr int kMostDeathWait = 180;
constexpr float kJumpStrength = 6.25f;
constexpr float kWalkSpeed = 2.0f;
constexpr float kBootsWalkSpeed = 3.5f;
constexpr int kJumpBoostFrames = 11;
constexpr int kHurtFrames = 30;
constexpr int kMaxHP = 5;
constexpr int kInvincibleFrames = 100;
constexpr int kLongIdleFrames = 300;

// He blinks at this pace while invincible.
constexpr int kBlinkEvery = 5;
// The two frames of the walk cycle on which a foot strikes the ground.
constexpr int kStepFrameA = 3, kStepFrameB = 8;
// A landing this close to the terminal speed throws up grass.
constexpr float kHardLandingMargin = 0.5f;
// How far the camera sits up and left of him after a jump of the view.
constexpr float kViewOffset = 300.0f;

// The jump boost of a second jump is left alone while it is held.
constexpr int kSecondJump = 2;

void FreeSound(GSound*& s) {
  delete s;
  s = nullptr;
}

}  // namespace

GImage* Player::SpriteSheet = nullptr;
GSound* Player::wavLand = nullptr;
GSound* Player::wavJump = nullptr;
GSound* Player::wavHit = nullptr;
GSound* Player::wavWalk = nullptr;

void Player::InitData() {
  SpriteSheet = GImage::CreateNew(kSheetPath);
  FreeData();
  wavLand = new GSound(kLandPath);
  wavJump = new GSound(kJumpPath);
  wavHit = new GSound(kHitPath);
  wavWalk = new GSound(kWalkPath);
}

void Player::FreeData() {
  FreeSound(wavLand);
  FreeSound(wavJump);
  FreeSound(wavHit);
  FreeSound(wavWalk);
}

Player::Player(GameEngine* sEngine, float sx, float sy) {
  gEngine = sEngine;
  Creature::Init();
  sprite = new Sprite(sEngine, SpriteSheet, sx, sy, kCell, kCell, 0, 0);
  x = sx;
  y = sy;
  w = h = kDrawnSize;
  SetColBox(kBodyX, kBodyY, kBodyW, kBodyH);
  SetAttBox(kBodyX, kBodyY, kBodyW, kBodyH);
  SetHitBox(kBodyX, kBodyY, kBodyW, kBodyH);

  alive = true;
  mass = kMass;
  jumpStrength = kJumpStrength;
  walkMaxVelX = kWalkSpeed;
  holdJump = 1;
  jumpAccTimeMax = kJumpBoostFrames;
  jumpAccTime = 0;
  canPush = 0;
  bootsOn = 0;
  hitTimerMax = kHurtFrames;
  MaxHP = HP = kMaxHP;
  InvinceTimer = 0;
  InvinceTimerMax = kInvincibleFrames;
  idle2Timer = 0;
  idle2TimerMax = kLongIdleFrames;
  useIdle2 = 0;
  AttackType = HitType = FRIENDLY;

  SetAnimationData(&aIdle, 0, 0, 35, 0);
  SetAnimationData(&aWalk, 0, 9, 5, 0);
  SetAnimationData(&aJump, 0, 0, 5, 1);
  SetAnimationData(&aJumpDec, 1, 1, 5, 1);
  SetAnimationData(&aPush, 0, 0, 10, 0);
  SetAnimationData(&aIdle2, 0, 0, 30, 0);
  SetAnimationData(&aDead, 0, 8, 10, 3);
  CopyBoxValuesToData();
}

void Player::Update(float ScrollX, float ScrollY, TileMap* tMap) {
  useIdle2 = !SceneRunning();

  if (InvinceTimer > 0) InvinceTimer -= 1;
  if (InvinceTimer > 0 && sprite) {
    if (InvinceTimer % kBlinkEvery == 0) sprite->ToggleHide();
    if (InvinceTimer == 1) sprite->Show();  // the blinking always ends visible
  }

  Creature::Update(ScrollX, ScrollY, tMap);

  // His body is his weapon while he falls or moves on the ground, not while he rises or
  // stands still.
  attackOn = (!grounded && velY > 0) || (velX != 0 && grounded);
  tryJump = 0;
  if (HP > MaxHP) HP = MaxHP;
}

void Player::Walk(int dir, BOOL sforceAnimation, float speed) {
  if (dir == 0 || HP <= 0) return;
  Creature::Walk(dir, sforceAnimation, speed);
  if (grounded && sprite && (sprite->onFrameEnter(kStepFrameA) || sprite->onFrameEnter(kStepFrameB))) {
    PlaySoundIfNot(wavWalk);
  }
}

BOOL Player::Jump(BOOL) { return Creature::Jump(0); }

// grounded still holds the previous frame's answer here.
void Player::Landed() {
  if (!grounded && lastVelY > 0) PlaySoundA(wavLand);
  if (!grounded && std::fabs(lastVelY) >= terminalVelY - kHardLandingMargin && KLevel::curLevel) {
    if (TileMap* colMap = KLevel::curLevel->GetColTMap()) {
      int footX = static_cast<int>(std::trunc(x + static_cast<float>(cx + cw / 2)));
      int footY = static_cast<int>(std::trunc(y + static_cast<float>(cy + ch)));
      ActivateLandEffect(
          colMap->GetTile(static_cast<float>(footX / kTileSize), static_cast<float>(footY / kTileSize)));
    }
  }
  Creature::Landed();
}

void Player::AdjustAirTime() {
  if (jumpCount == kSecondJump && tryJump) return;
  Creature::AdjustAirTime();
}

// The invincibility outlasts the hurt timer: at most one hit every InvinceTimerMax frames.
// While a scene has his controls he could not avoid a hit, so none lands.
void Player::HandleHit(Entity* ent, TileMap* tMap) {
  if (InvinceTimer != 0 || HP < 1 || SceneRunning()) return;
  if (ent && !isHitMatch(ent->AttackType)) return;
  PlaySoundA(wavHit);
  Entity::HandleHit(ent, tMap);
  InvinceTimer = InvinceTimerMax;
}

void Player::StandUp() {
  if (HP > 0) return;
  HP = MaxHP;
  deadBody = 0;
  hitTimer = 0;
  InvinceTimer = 0;
  deathWait = 0;
  if (sprite) {
    sprite->Show();
    sprite->PlayAnimation(&aIdle);
  }
}

// Killed in the air, he finishes falling before he collapses. Pinned inside the floor or
// falling where there is none, he would wait for ever: after a while the scene comes anyway.
void Player::Dead() {
  if (grounded && !deadBody && velY >= 0) {
    if (sprite) sprite->PlayAnimation(&aDead);
    hitTimer = 0;
    Entity::Dead();
  }
  if (deadBody && sprite && sprite->CurFrame == aDead.end) {
    sprite->SetAnimationOff();
    if (!SceneRunning()) Cutscene::StartScene(gEngine, CutScene_PlayerDead);
  } else if (!deadBody && ++deathWait >= kMostDeathWait && !SceneRunning()) {
    Cutscene::StartScene(gEngine, CutScene_PlayerDead);
  }
}

// What he touched may have been destroyed since: only a pointer still in the table is used.
void Player::Talk() {
  if (!collisionEnt || EMan::FindNum(collisionEnt) < 0) return;
  if (collisionEnt->talkable) collisionEnt->OnTalk();
}

void Player::MoveTo(float sx, float sy, BOOL moveScroll) {
  x = sx;
  y = sy;
  if (moveScroll) EMan::MoveScrollTo(std::trunc(x - kViewOffset), std::trunc(y - kViewOffset));
}

void Player::GiveBoots() {
  walkMaxVelX = kBootsWalkSpeed;
  bootsOn = 1;
  SetAnimationData(&aIdle, 0, 0, 35, 2);
  SetAnimationData(&aIdle2, 0, 0, 30, 2);
  SetAnimationData(&aWalk, 0, 9, 5, 2);
  SetAnimationData(&aJump, 2, 2, 5, 1);
  SetAnimationData(&aJumpDec, 3, 3, 5, 1);
}

void Player::ReadyScene() {
  if (velX > walkMaxVelX) velX = walkMaxVelX;
  if (velX < -walkMaxVelX) velX = -walkMaxVelX;
}
