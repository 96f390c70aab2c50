// SPDX-License-Identifier: GPL-3.0-or-later
#include "enemies/GrapeMasher.h"

#include <cmath>

#include "audio/GSound.h"
#include "cutscenes/Cutscene.h"
#include "cutscenes/Scenes.h"
#include "enemies/Robot.h"
#include "engine/GameEngine.h"
#include "entities/EMan.h"
#include "entities/Player.h"
#include "graphics/GImage.h"
#include "hud/HealthManager.h"
#include "world/KLevel.h"
#include "world/Tile.h"
#include "world/TileMap.h"

namespace {

constexpr const char* kSheetPath = "data/enemy/GrapeMasher/GrapeMasher.png";
constexpr const char* kLandPath = "data/enemy/grapemasher/grapemash_land.wav";
constexpr const char* kJumpPath = "data/enemy/grapemasher/grapemash_jump.wav";

constexpr int kCellW = 200, kCellH = 300;  // drawn twice as large
constexpr int kBodyX = 142, kBodyY = 172, kBodyW = 56, kBodyH = 424;
// It is hit over a box this much wider on each side than the column it attacks with.
constexpr int kHitWiden = 50;
constexpr int kMass = 25;
constexpr float kWalkSpeed = 2.0f;
constexpr float kJumpStrength = 8.0f;

// The landing shake: up and down only.
constexpr float kShakeAmpX = 0, kShakeAmpY = 5, kShakeSpeed = 5, kShakeFrames = 10;

constexpr float kHopVelY = -8.0f;
// Near an end of the level, facing it, it hops high enough to turn back over the player.
constexpr float kHighHopVelY = -14.0f;
constexpr float kMinHopVelX = 4.0f;
// It aims this far short of the player's centre.
constexpr float kAimShort = 20.0f;
// Closer than this it keeps the way it faces.
constexpr float kTurnDistance = 200.0f;
// Robots come in this far beyond the player, on the side the boss faces.
constexpr float kRobotCallDistance = 400.0f;
// The idle row whose end starts a hop.
constexpr int kIdleLayer = 0;

// The hurt tint changes on every tenth frame of the hit timer and is gone for its last ones.
constexpr int kTintStep = 10;
constexpr int kTintFrom = 5;
constexpr int kTintUntil = 4;

// The nameplate on the vat, where each frame that shows it has it (the vat bobs as the arm
// winds up). Facing left the sheet is drawn mirrored, and the plate is drawn again over it
// the right way round, so that its name reads.
struct Nameplate {
  int layer, frame, x, y;
};
constexpr Nameplate kNameplates[] = {
    {0, 0, 57, 154}, {0, 1, 57, 157}, {0, 2, 57, 161}, {0, 3, 57, 166}, {1, 0, 57, 154},
};
constexpr int kNameplateW = 34, kNameplateH = 18;

const Nameplate* NameplateOn(const Sprite& s) {
  for (const Nameplate& n : kNameplates) {
    if (n.layer == s.CurLayer && n.frame == s.CurFrame) return &n;
  }
  return nullptr;
}

void FreeSound(GSound*& s) {
  delete s;
  s = nullptr;
}

void Play(GSound* s) {
  if (s) s->Play();
}

TileMap* CollisionMap() { return KLevel::curLevel ? KLevel::curLevel->GetColTMap() : nullptr; }

float LevelWidth() { return KLevel::curLevel ? static_cast<float>(KLevel::curLevel->w * kTileSize) : 0.0f; }

// The speed from which friction brings a body to rest after `distance` pixels, in direction
// `dir`, but never slower than the least hop.
float JumpSpeed(float friction, float distance, int dir) {
  const float speed = std::sqrt(2.0f * std::fmax(friction, 0.0f) * std::fabs(distance));
  return static_cast<float>(dir) * std::fmax(speed, kMinHopVelX);
}

}  // namespace

GImage* GrapeMasher::SpriteSheet = nullptr;
GSound* GrapeMasher::wavLand = nullptr;
GSound* GrapeMasher::wavJumpL = nullptr;

void GrapeMasher::InitData() {
  SpriteSheet = GImage::CreateNew(kSheetPath);
  FreeData();
  wavLand = new GSound(kLandPath);
  wavJumpL = new GSound(kJumpPath);
}

void GrapeMasher::FreeData() {
  FreeSound(wavLand);
  FreeSound(wavJumpL);
}

GrapeMasher::GrapeMasher(GameEngine* sEngine, float sx, float sy) {
  gEngine = sEngine;
  Init();
  sprite = new Sprite(sEngine, SpriteSheet, sx, sy, kCellW, kCellH, 0, 0);
  x = sx;
  y = sy;
  w = 2 * kCellW;
  h = 2 * kCellH;
  SetColBox(kBodyX, kBodyY, kBodyW, kBodyH);
  mass = kMass;
  alive = true;
  drawColor = kNoTint;
  walkMaxVelX = kWalkSpeed;
  jumpStrength = kJumpStrength;
  holdJump = 0;
  MaxHP = HP = kMaxHP;
  SetAnimationData(&aIdle, 0, 3, 10, 0);
  SetAnimationData(&aWalk, 0, 0, 5, 0);
  SetAnimationData(&aJump, 0, 0, 5, 1);
  SetAnimationData(&aJumpDec, 0, 0, 5, 1);
  SetAnimationData(&aDead, 0, 4, 6, 2);
  AttackType = ALL;
  HitType = ALL;
  canPush = 0;
  SetHitBox(kBodyX - kHitWiden, kBodyY, kBodyW + 2 * kHitWiden, kBodyH);
  SetAttBox(kBodyX, kBodyY, kBodyW, kBodyH);
  attackOn = 1;
  robotDelayMax = kRobotDelayMax;
  robotDelay = 0;
  lastGrounded = 1;
  sceneCalled = 0;
  pos = -1;
  CopyBoxValuesToData();
}

GrapeMasher::~GrapeMasher() { DropBar(); }

void GrapeMasher::ShowBar() {
  if (bar) return;
  bar = std::make_unique<HealthManager>(kMaxHP, APPLE, NO_HEALTH_OBJ, 0, NO_HEALTH_OBJ, 0);
  bar->TakeDamage(kMaxHP - HP);
  EMan::SetBossHealth(bar.get(), kBarX, kBarY);
}

void GrapeMasher::DropBar() {
  if (bar && EMan::bossHealth == bar.get()) EMan::SetBossHealth(nullptr, 0, 0);
  bar.reset();
}

void GrapeMasher::AI() {
  // Nobody to chase: it stands this frame.
  Player* player = EMan::GetPlayer();
  if (!player) return;
  ShowBar();
  if (grounded && !lastGrounded) Land();
  if (sprite && sprite->isAnimationFinishedNext() && sprite->CurLayer == kIdleLayer) Hop(player);
  Face(player);
  lastGrounded = grounded;
  if (robotDelay <= 0) CallRobot(player);
  robotDelay -= 1;
}

void GrapeMasher::Land() {
  if (gEngine) gEngine->Shake(kShakeAmpX, kShakeAmpY, kShakeSpeed, kShakeFrames);
  Play(wavLand);
}

void GrapeMasher::Hop(Entity* player) {
  Play(wavJumpL);
  velY = kHopVelY;
  const float levelW = LevelWidth();
  if ((x < static_cast<float>(w) && pos == -1) || (x > levelW - 2.0f * static_cast<float>(w) && pos == 1)) {
    velY = kHighHopVelY;
  }
  const float target = player->GetCenterX() - kAimShort * static_cast<float>(pos);
  TileMap* map = CollisionMap();
  const float friction = map ? FindFriction(map) : 0.0f;
  velX = JumpSpeed(friction, target - GetCenterX(), pos);
}

void GrapeMasher::Face(Entity* player) {
  if (distToPlayer() > kTurnDistance) pos = GetCenterX() > player->GetCenterX() ? -1 : 1;
}

// A full table only costs this call; the next comes after the usual delay.
void GrapeMasher::CallRobot(Entity* player) {
  auto* robot =
      new Robot(gEngine, player->GetCenterX() + kRobotCallDistance * static_cast<float>(pos), player->y);
  robot->aiWalkDir = -pos;
  if (!EMan::Add(robot)) delete robot;
  robotDelay = robotDelayMax;
}

void GrapeMasher::Draw(float ScrollX, float ScrollY) {
  if (gEngine) {
    switch (drawColor) {
      case kRedTint: gEngine->SetColor(1, 0, 0, 1); break;
      case kYellowTint: gEngine->SetColor(1, 1, 0, 1); break;
      default: gEngine->ResetColor(); break;
    }
  }
  Entity::Draw(ScrollX, ScrollY);
  DrawNameplate(ScrollX, ScrollY);
  if (gEngine) gEngine->ResetColor();
}

void GrapeMasher::DrawNameplate(float ScrollX, float ScrollY) {
  if (pos != -1 || !gEngine || !sprite || sprite->hidden) return;
  const Nameplate* n = NameplateOn(*sprite);
  if (!n) return;
  const int left = static_cast<int>(x - ScrollX) + 2 * (sprite->framew - n->x - kNameplateW);
  const int top = static_cast<int>(y - ScrollY) + 2 * n->y;
  gEngine->DrawImagePart(sprite->image, left, top, kNameplateW, kNameplateH, n->frame * sprite->framew + n->x,
                         n->layer * sprite->frameh + n->y, kNameplateW, kNameplateH, sprite->scale, 0, 1, 1);
}

void GrapeMasher::HandleHit(Entity* ent, TileMap* tMap) {
  auto* robot = dynamic_cast<Robot*>(ent);
  if (!robot || robot->HP != Robot::kExploding) return;
  const int before = HP;
  Enemy::HandleHit(ent, tMap);
  if (bar) bar->TakeDamage(before - HP);
  if (HP <= 0) DropBar();
  if (HP <= 0 && !sceneCalled) {
    sceneCalled = 1;
    SetAnimationData(&aIdle, 0, 0, 10, 0);  // rests on its first idle frame
    Cutscene::StartScene(gEngine, CutScene_BossEnd);
  }
}

void GrapeMasher::OnWhileHitTimer() {
  if (hitTimer % kTintStep == 0 && hitTimer > kTintFrom) drawColor += 1;
  if (hitTimer <= kTintUntil) drawColor = kNoTint;
  if (drawColor > kYellowTint) drawColor = kNoTint;
}

// It does not fall apart by itself: the ending blows it up.
void GrapeMasher::Dead() {}
