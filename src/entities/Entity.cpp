// SPDX-License-Identifier: GPL-3.0-or-later
#include "entities/Entity.h"

#include <cmath>

#include "audio/GSound.h"
#include "effects/ColorParticleSystem.h"
#include "entities/EMan.h"
#include "entities/Player.h"
#include "entities/TileProbe.h"
#include "graphics/Sprite.h"
#include "world/TileMap.h"

namespace {

// Sounds are heard only while the entity's centre is this close to the view.
constexpr float kHearingMargin = 100;
constexpr float kViewW = 640;
constexpr float kViewH = 480;

// Where a collision box, at its last drawn screen position, still counts as in bounds.
constexpr float kBoundsLeft = -300;
// These limits are in screen pixels, compared with the sprite's position by inBounds.
constexpr float kBoundsTop = -300;
constexpr float kBoundsRight = 1580;
constexpr float kBoundsBottom = 1260;

// The water splash every entity carries.
constexpr int kSplashAge = 30, kSplashAgeRange = 5;
// y points down, so a negative vertical speed throws the drops up and the positive acceleration
// pulls them back.
constexpr float kSplashVelX = -6.0f, kSplashVelY = -12.0f;
constexpr int kSplashVelXRange = 1200, kSplashVelYRange = 400;
constexpr float kSplashAccY = 0.25f;
constexpr int kSplashMax = 10;
constexpr int kSplashSize = 5, kSplashSizeRange = 1;

// Size of the boxes an entity starts with.
constexpr int kDefaultBox = 4;

// A held frame of FreezeFrame.
constexpr int kFreezeDelay = 50;

}  // namespace

// Only the sprite and the splash are owned. The blocks in bList and the sound wavDead belong to
// others and are left alone.
Entity::~Entity() {
  delete sprite;
  delete psWaterSplash;
  bList.clear();
}

// Not virtual: a derived Init calls it first and then sets its own values. It leaves x, y and the
// sprite as they are.
void Entity::Init() {
  velX = velY = 0;
  velXterminate = velYterminate = 0;
  lastVelX = lastVelY = 0;
  terminalVelX = terminalVelY = 10.0f;
  velXMaxOn = velYMaxOn = 1;
  grounded = 1;
  inWater = lastInWater = 0;
  lastOnBlockMove = 0;

  HP = MaxHP = 10;
  alive = true;
  mass = 20;
  deadBody = 0;
  wavDead = nullptr;

  w = h = 0;
  // The facing must be set before the boxes, because MirrorX reads pos when they are placed.
  pos = lastPos = 1;
  drawLayer = -1;

  // Live boxes: the collision box starts 1 x 1, the others 4 x 4; all box data 4 x 4.
  SetColBox(0, 0, 1, 1);
  SetHitBox(0, 0, kDefaultBox, kDefaultBox);
  SetAttBox(0, 0, kDefaultBox, kDefaultBox);
  SetDefBox(0, 0, kDefaultBox, kDefaultBox);
  dax = day = dcx = dcy = dhx = dhy = ddx = ddy = 0;
  // The collision data is 4 x 4 although the live box is 1 x 1, so the first ApplyFacing enlarges
  // it unless a derived class sets its own data.
  daw = dah = dcw = dch = dhw = dhh = ddw = ddh = kDefaultBox;

  attackOn = 0;
  AttackPower = 1;
  // With HitType NONE, isHitMatch refuses every attack, so an entity cannot be hurt by another
  // until its type is set.
  AttackType = HitType = NONE;
  defendOn = 0;
  defendStrength = 5.0f;
  hitTimer = 0;
  // Copied into hitTimer on a hit; HandleHit accepts no further hit until the timer is below 1.
  hitTimerMax = 50;
  hitVelY = -8.0f;
  hitVelX = 3.0f;
  hitable = 1;
  attacking = 0;

  collisionEnt = nullptr;
  onThroughTop = 0;
  flyingType = 0;
  forceFront = forceBack = 0;
  specialAnimation = continueAnimation = 0;
  talkable = 0;
  ignoreSolids = ignoreGravity = ignoreFriction = 0;
  BlockLike = 0;
  pushable = 1;
  global = 0;
  global_loc[0] = '\0';

  PushDelayMax = 20;
  PushDelay = 20;
  pushCalled = 0;

  // Init may run again on the same entity, so the previous emitter is freed first.
  delete psWaterSplash;
  auto* splash = new ColorParticleSystem(gEngine, 1, 1, 1, 1, 1);
  splash->SetAge(kSplashAge, kSplashAgeRange);
  splash->SetVelocity(kSplashVelX, kSplashVelXRange, kSplashVelY, kSplashVelYRange);
  splash->SetAcceleration(0, 0, kSplashAccY, 0);
  splash->SetMax(kSplashMax);
  splash->SetSize(kSplashSize, kSplashSizeRange);
  splash->SetFadeOn();
  psWaterSplash = splash;
}

void Entity::Draw(float ScrollX, float ScrollY) {
  if (sprite) {
    // World position minus scroll gives the screen position: x 700 at scroll 500 is drawn at 200.
    // inBounds reads these values later, so it judges by the last draw.
    sprite->x = x - ScrollX;
    sprite->y = y - ScrollY;
    sprite->pos = pos;
    sprite->Update();
  }
  if (psWaterSplash) psWaterSplash->Draw(ScrollX, ScrollY);
}

void Entity::Dead() {
  // deadBody is still clear on the first call only, so repeated calls do not repeat the sound.
  if (!deadBody) PlaySoundA(wavDead);
  deadBody = 1;
}

void Entity::OnTalk() {}

// Without a sprite there is no frame to mirror about; the box then mirrors about x.
int Entity::MirrorX(int sx, int sw) const {
  if (pos != -1) return sx;
  int framew = sprite ? sprite->framew : 0;
  // The drawn sprite is twice framew wide. With framew 32, a box at 10 of width 20 covers 10 to 30
  // of 64 and mirrors to 34 to 54. Mirroring 34 again gives 10.
  return 2 * framew - sx - sw;
}

// All four setters take offsets as designed for facing right and mirror only x, so pass unmirrored
// values whatever the current facing.
void Entity::SetColBox(int sx, int sy, int sw, int sh) {
  cx = MirrorX(sx, sw);
  cy = sy;
  cw = sw;
  ch = sh;
}

void Entity::SetHitBox(int sx, int sy, int sw, int sh) {
  hx = MirrorX(sx, sw);
  hy = sy;
  hw = sw;
  hh = sh;
}

void Entity::SetAttBox(int sx, int sy, int sw, int sh) {
  ax = MirrorX(sx, sw);
  ay = sy;
  aw = sw;
  ah = sh;
}

void Entity::SetDefBox(int sx, int sy, int sw, int sh) {
  dx = MirrorX(sx, sw);
  dy = sy;
  dw = sw;
  dh = sh;
}

void Entity::CopyBoxValuesToData() { CopyBoxValuesToData(this); }

// Copies the live offsets as they stand. The data is meant for facing right, so ent should face
// right when this is called.
void Entity::CopyBoxValuesToData(Entity* ent) {
  if (!ent) return;
  dax = ent->ax;
  day = ent->ay;
  daw = ent->aw;
  dah = ent->ah;
  dcx = ent->cx;
  dcy = ent->cy;
  dcw = ent->cw;
  dch = ent->ch;
  dhx = ent->hx;
  dhy = ent->hy;
  dhw = ent->hw;
  dhh = ent->hh;
  ddx = ent->dx;
  ddy = ent->dy;
  ddw = ent->dw;
  ddh = ent->dh;
}

void Entity::ApplyFacing() {
  // Keep the old offset before SetColBox overwrites it; the shift below needs both.
  int oldCx = cx;
  SetAttBox(dax, day, daw, dah);
  SetColBox(dcx, dcy, dcw, dch);
  SetHitBox(dhx, dhy, dhw, dhh);
  SetDefBox(ddx, ddy, ddw, ddh);
  // With framew 32 and a box at 10 of width 20, turning left moves cx from 10 to 34, so x goes
  // from 100 to 76 and the box still starts at 110. Without a turn, x is left alone even if the
  // box data changed.
  if (lastPos != pos) x -= static_cast<float>(cx - oldCx);
  lastPos = pos;
}

// Half the width is an integer division, so a box 5 wide has its centre 2 from its left edge.
float Entity::GetCenterX() { return x + static_cast<float>(cx + cw / 2); }

float Entity::GetCenterY() { return y + static_cast<float>(cy + ch / 2); }

float Entity::GetLowY() { return y + static_cast<float>(cy + ch); }

int Entity::VelDirX() { return velX > 0 ? 1 : (velX < 0 ? -1 : 0); }

BOOL Entity::isFlyingType() { return flyingType; }

float Entity::distToPlayer() { return distToEnt(EMan::GetPlayer()); }

float Entity::distToEnt(Entity* ent) {
  // No target, or no player in distToPlayer, also gives 0, the same result as two centres that
  // coincide.
  if (!ent) return 0;
  float ddX = ent->GetCenterX() - GetCenterX();
  float ddY = ent->GetCenterY() - GetCenterY();
  return std::sqrt(ddX * ddX + ddY * ddY);
}

// An entity never drawn has no screen position and counts as out of bounds.
BOOL Entity::inBounds() {
  if (!sprite) return 0;
  float left = sprite->x + static_cast<float>(cx);
  float top = sprite->y + static_cast<float>(cy);
  float right = left + static_cast<float>(cw);
  float bottom = top + static_cast<float>(ch);
  return kBoundsLeft < left && right < kBoundsRight && kBoundsTop < top && bottom < kBoundsBottom;
}

BOOL Entity::isBlockInWay(DIRECTION dir) {
  if (bList.empty()) return 0;
  // Only the first block recorded in this update is examined.
  const Entity* b = bList.front();
  float bLeft = b->x + static_cast<float>(b->cx);
  float bRight = bLeft + static_cast<float>(b->cw);
  float left = x + static_cast<float>(cx);
  float right = left + static_cast<float>(cw);
  // The block must lie strictly to that side: one ending at 132 counts for an entity starting at
  // 133, but not for one starting at 132. UP and DOWN give 0.
  if (dir == LEFT) return bRight < left;
  if (dir == RIGHT) return right < bLeft;
  return 0;
}

Tile* Entity::GetTile(TileMap* tMap, float px, float py) {
  // Truncation rounds toward zero, so a point just left of or above the map would otherwise land
  // in column or row 0.
  if (px < 0 || py < 0) return ProbeTile(tMap, -10, -10);
  return ProbeTile(tMap, std::trunc(px / kTileSize), std::trunc(py / kTileSize));
}

bool Entity::NearView() const {
  float centerX = x + static_cast<float>(cx + cw / 2);
  float centerY = y + static_cast<float>(cy + ch / 2);
  // At ScrollX 500 the centre must lie between 400 and 1240, both ends excluded.
  return EMan::ScrollX - kHearingMargin < centerX && centerX < EMan::ScrollX + kViewW + kHearingMargin &&
         EMan::ScrollY - kHearingMargin < centerY && centerY < EMan::ScrollY + kViewH + kHearingMargin;
}

void Entity::PlaySoundA(GSound* sound) {
  if (sound && NearView()) sound->Play();
}

void Entity::PlaySoundIfNot(GSound* sound) {
  if (sound && NearView()) sound->PlayIfNot();
}

void Entity::PlayAnimation(AnimationData* aD, BOOL contA, BOOL force) {
  if (!aD || !sprite) return;
  // Without force, a running one-off is replaced only once it is finishing. A refused call changes
  // nothing, not even continueAnimation.
  if (force || !specialAnimation || sprite->isAnimationFinishedNext()) {
    continueAnimation = contA;
    sprite->PlayAnimation(aD);
    sprite->RestartAnimation();
    specialAnimation = 1;
  }
}

void Entity::FreezeFrame(int sFrame, int sLayer) {
  // Clearing the flag first lets the call below replace a running one-off although it does not
  // force.
  specialAnimation = 0;
  AnimationData held;
  // The first and last frame are the same, so the animation holds a single frame.
  SetAnimationData(&held, sFrame, sFrame, kFreezeDelay, sLayer);
  PlayAnimation(&held, 1, 0);
}

void Entity::StopAnimationContinue() { continueAnimation = 0; }

BOOL Entity::isSpecialAnimationNext() {
  // While this is true, PlayAnimation without force refuses a new one-off.
  return specialAnimation && sprite && !sprite->isAnimationFinishedNext();
}
