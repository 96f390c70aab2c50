// SPDX-License-Identifier: GPL-3.0-or-later
#include "enemies/Robot.h"

#include "audio/GSound.h"
#include "enemies/GrapeMasher.h"
#include "entities/EMan.h"
#include "entities/Player.h"
#include "graphics/GImage.h"
#include "world/Tile.h"
#include "world/TileMap.h"

namespace {

constexpr const char* kSheetPath = "data/enemy/robot/robot.png";
constexpr const char* kExplodePath = "data/enemy/robot/explode.wav";
constexpr const char* kCrushPath = "data/enemy/robot/crush.wav";

constexpr int kCell = 64;  // drawn twice as large
constexpr int kDrawnSize = 2 * kCell;
constexpr int kBodyX = 32, kBodyY = 60, kBodyW = 62, kBodyH = 68;
// The attack is a low strip around the feet: it reaches whoever stands on the same floor,
// not whoever comes down from above.
constexpr int kAttackX = kBodyX - 10, kAttackY = kBodyY + 65;
constexpr int kAttackW = kBodyW + 32, kAttackH = kBodyH - 25;
// A squashed robot is hit over the lower half of its body, this much wider on each side.
constexpr int kSquashedWiden = 30;

constexpr int kMass = 25;
constexpr float kWalkSpeed = 2.0f;
constexpr float kJumpStrength = 8.0f;
// It walks only while the player is closer than this.
constexpr float kWakeDistance = 600.0f;
// The blast hurts from entering this explosion frame to entering the next-but-one.
constexpr int kBlastStartFrame = 2, kBlastEndFrame = 4;

void FreeSound(GSound*& s) {
  delete s;
  s = nullptr;
}

// The boss crushes robots even when the ordinary hit rules refuse.
bool IsBossHitter(Entity* ent) { return dynamic_cast<GrapeMasher*>(ent) != nullptr; }

// Wholly below the bottom row nothing can ever stop its fall again.
bool FellOutOf(const Entity& e, const TileMap* tMap) {
  return tMap && e.y + static_cast<float>(e.cy) > static_cast<float>(tMap->h * kTileSize);
}

}  // namespace

GImage* Robot::SpriteSheet = nullptr;
GSound* Robot::wavExplode = nullptr;
GSound* Robot::wavCrush = nullptr;

void Robot::InitData() {
  SpriteSheet = GImage::CreateNew(kSheetPath);
  FreeData();
  wavExplode = new GSound(kExplodePath);
  wavCrush = new GSound(kCrushPath);
}

void Robot::FreeData() {
  FreeSound(wavExplode);
  FreeSound(wavCrush);
}

Robot::Robot(GameEngine* sEngine, float sx, float sy) {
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
  smasher = nullptr;
  jumpStrength = kJumpStrength;
  holdJump = 0;
  MaxHP = HP = kIntact;
  SetAnimationData(&aIdle, 0, 5, 5, 0);
  SetAnimationData(&aWalk, 0, 10, 5, 1);
  SetAnimationData(&aDead, 0, 5, 6, 0);
  AttackType = ENEMY;
  HitType = ALL;
  canPush = 0;
  SetHitBox(kBodyX, kBodyY, kBodyW, kBodyH);
  SetAttBox(kAttackX, kAttackY, kAttackW, kAttackH);
  attackOn = 1;
  aiWalkDir = 1;
  pos = -1;
  CopyBoxValuesToData();
}

// The last blast frame ran out: the robot is gone before it updates again. One that fell out
// of the level leaves the table too, or the boss's calls would fill it.
void Robot::Update(float ScrollX, float ScrollY, TileMap* tMap) {
  if (HP == kExploding && !isSpecialAnimationNext()) {
    HP = 0;
    Dead();
    alive = false;
    return;
  }
  if (FellOutOf(*this, tMap)) {
    alive = false;
    return;
  }
  Enemy::Update(ScrollX, ScrollY, tMap);
}

void Robot::AI() {
  if (HP == kIntact) {
    // Without a player in the table there is nobody to wake it.
    Player* player = EMan::GetPlayer();
    if (player && player->bootsOn && distToPlayer() < kWakeDistance) Walk(aiWalkDir, 0, 0.0f);
  }
  if (HP == kExploding && sprite) {
    if (sprite->onFrameEnter(kBlastStartFrame)) attackOn = 1;
    if (sprite->onFrameEnter(kBlastEndFrame)) attackOn = 0;
  }
}

// It patrols between walls and blocks; it walks off ledges.
void Robot::HitTile(Tile* tile, DIRECTION direction) {
  if (direction == LEFT || direction == RIGHT) aiWalkDir = -aiWalkDir;
  Entity::HitTile(tile, direction);
}

void Robot::Squash(Entity* ent) {
  SetAnimationData(&aIdle, 0, 4, 4, 2);
  attackOn = 0;
  HitType = ALL;
  dhy += dhh / 2;
  dhh = dhh / 2;
  dhx -= kSquashedWiden;
  dhw += 2 * kSquashedWiden;
  smasher = ent;
  if (wavCrush) wavCrush->Play();
}

// Only something coming down on it, or the player himself, sets off a squashed robot. A
// spike has no hitter to ask, so it never does.
BOOL Robot::Explode(Entity* ent) {
  if (!ent || !(ent->velY > 0 || ent == EMan::Get(0))) return 0;
  AnimationData blast;
  SetAnimationData(&blast, 0, 7, 4, 3);
  PlayAnimation(&blast, 0, 0);
  attackOn = 0;
  HitType = NONE;
  AttackType = ALL;
  HP = kExploding;
  if (wavExplode) wavExplode->Play();
  return 1;
}

void Robot::HandleHit(Entity* ent, TileMap* tMap) {
  bool gate = hitTimer <= 0 && HP > kExploding && hitable && (!ent || isHitMatch(ent->AttackType));
  auto* robotHitter = dynamic_cast<Robot*>(ent);
  bool byIntactRobot = robotHitter && robotHitter->HP == kIntact;
  if (!gate || byIntactRobot) {
    if (!(IsBossHitter(ent) && ent != smasher)) return;
  }
  if (HP == kIntact) {
    Squash(ent);
  } else if (HP == kSquashed) {
    if (!Explode(ent)) return;
  }
  Enemy::HandleHit(ent, tMap);
  velY = 0;
}

// A robot never blinks while hurt.
void Robot::OnWhileHitTimer() {}

void Robot::Dead() {
  Creature::Dead();
  velY = 0;
}
