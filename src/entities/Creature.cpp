// SPDX-License-Identifier: GPL-3.0-or-later
#include "entities/Creature.h"

#include <cmath>
#include <cstring>

#include "audio/GSound.h"
#include "cutscenes/Cutscene.h"
#include "effects/Effect.h"
#include "entities/Block.h"
#include "world/Tile.h"

namespace {

// Tile sheets whose tiles throw up grass under a hard landing.
constexpr const char* kGrassSheetPrefix = "Grasslands_";

// The push pose outlasts the last push by this many frames.
constexpr int kPushPoseFrames = 4;

// Masses are divisors; a kind that forgot to set one must not send anything flying.
float Divisor(int mass) { return mass > 0 ? static_cast<float>(mass) : 1.0f; }

bool SameSign(float v, int dir) { return (v > 0 && dir > 0) || (v < 0 && dir < 0); }

// A pushed stone block grinds.
void PlayPushSound(Entity* e) {
  auto* block = dynamic_cast<Block*>(e);
  if (block && block->wavPush) block->wavPush->PlayIfNot();
}

}  // namespace

bool SceneRunning() { return Cutscene::on; }

BOOL MatchFirstChars(const char* str1, const char* str2) {
  if (!str1 || !str2) return 0;
  size_t n = std::strlen(str2);
  return std::strlen(str1) >= n && std::strncmp(str1, str2, n) == 0;
}

void Creature::Init() {
  Entity::Init();
  walkAcc = 0.8f;
  SetAnimationData(&aIdle, 0, 1, 35, 0);
  SetAnimationData(&aIdle2, 0, 7, 10, 0);
  SetAnimationData(&aWalk, 0, 5, 5, 1);
  SetAnimationData(&aJump, 0, 0, 5, 0);
  SetAnimationData(&aJumpDec, 0, 0, 5, 0);
  SetAnimationData(&aPush, 0, 0, 10, 0);
  SetAnimationData(&aAttack, 0, 7, 5, 5);
  SetAnimationData(&aDead, 0, 0, 5, 0);
  holdJump = 0;
  jumpStrength = 8.0f;
  canPush = 1;
  walking = 0;
  pushing = 0;
  walkMaxVelX = 4.0f;
  walkMaxVelY = 4.0f;
  idleing = 0;
  jumpCount = 0;
  jumpLetOff = 1;
  tryJump = 0;
  lastJumpAccTime = 0;
  jumpAccTime = 0;
  attemptJump = 0;
  attemptedJumpTimer = -1;
  attemptedJumpTimerMax = 15;
  idle2Timer = 0;
  idle2TimerMax = 100;
  useIdle2 = 0;
  jumpAccTimeMax = 10;
  pushDelay = 5;
  strength = 2.0f;
  attacking = 0;
}

void Creature::RestartIfOtherRow(const AnimationData& anim) {
  if (sprite && sprite->CurLayer != anim.layer) sprite->RestartAnimation();
}

// Turning back brakes by walkAcc a frame; something already faster than the cap (pushed,
// knocked back) keeps its speed.
void Creature::Accelerate(float* vel, int dir, float speed, BOOL capOn) const {
  float step = static_cast<float>(dir) * walkAcc;
  if (!SameSign(*vel, dir)) {
    *vel += step;
  } else if (std::fabs(*vel + step) <= std::fabs(speed) || !capOn) {
    *vel += step;
  } else if (std::fabs(*vel) < std::fabs(speed)) {
    *vel = static_cast<float>(dir) * speed;
  }
}

void Creature::Walk(int dir, BOOL sforceAnimation, float speed) {
  if (dir == 0 || attacking || hitTimer > 0) return;
  if (sprite && sprite->CurLayer != aWalk.layer && !pushing && !specialAnimation) {
    sprite->RestartAnimation();
  }
  if (speed == 0) speed = walkMaxVelX;
  if (sprite && ((!pushing && grounded && !specialAnimation) || sforceAnimation)) {
    sprite->PlayAnimation(&aWalk);
    sprite->pos = dir;
  }
  pos = dir;  // faces the way it walks, in the air too
  Accelerate(&velX, dir, speed, velXMaxOn);
  walking = 1;
}

void Creature::WalkY(int dir) { Accelerate(&velY, dir, walkMaxVelY, velYMaxOn); }

// Jump does not look at the ground: landing resets the boost counter, and every airborne
// frame without a boost uses it up, so a held-jump creature cannot jump in the air.
BOOL Creature::Jump(BOOL sIgnoreGrounded) {
  tryJump = 1;
  if (HP < 1 || !jumpLetOff) return 0;
  if (jumpAccTime == 0) jumpCount += 1;
  attemptJump = 1;
  if (attemptedJumpTimer == -1) attemptedJumpTimer = attemptedJumpTimerMax;
  if (deadBody) return 0;
  if (!holdJump || jumpAccTime < jumpAccTimeMax || inWater || sIgnoreGrounded) {
    if (velY > -jumpStrength) velY = -jumpStrength;
    if (holdJump) jumpAccTime += 1;
    attemptedJumpTimer = 0;
    return 1;
  }
  return 0;
}

BOOL Creature::AttemptedJump() {
  return attemptedJumpTimer > 0 && attemptedJumpTimer < attemptedJumpTimerMax;
}

void Creature::Landed() {
  if (deadBody || velY < 0) return;
  jumpAccTime = 0;
  lastJumpAccTime = 0;
  grounded = 1;
}

void Creature::Idle() {
  if (deadBody || attacking || specialAnimation) return;
  AnimationData* anim = idle2Timer >= idle2TimerMax ? &aIdle2 : &aIdle;
  if (sprite) {
    RestartIfOtherRow(*anim);
    sprite->PlayAnimation(anim);
  }
  walking = 0;
  attacking = 0;
  pushing = 0;
  idleing = 1;
  if (idle2Timer < idle2TimerMax && useIdle2) idle2Timer += 1;
}

void Creature::Attack() {
  if (attacking) return;
  if (sprite) {
    RestartIfOtherRow(aAttack);
    sprite->PlayAnimation(&aAttack);
  }
  attacking = 1;
}

BOOL Creature::IdleCheck() {
  if (walking || pushing || attacking || specialAnimation) return 0;
  return (grounded && !ignoreSolids) || (ignoreGravity && !isFlyingType());
}

BOOL Creature::AirAnimationCheck() {
  if (attacking || specialAnimation) return 0;
  BOOL flying = isFlyingType();
  return (!grounded && !flying && !ignoreGravity) || (!grounded && flying) || (flying && ignoreSolids);
}

void Creature::AirAnimation() {
  if (deadBody || !sprite) return;
  if (velY < 0) sprite->PlayAnimation(&aJump);
  if (velY > 0) sprite->PlayAnimation(&aJumpDec);
  sprite->SetAnimationOn();
}

void Creature::AdjustAirTime() {
  if (jumpAccTime <= lastJumpAccTime) jumpAccTime = jumpAccTimeMax;
}

// A creature is not removed by dying; the body stays on the last frame of its death.
void Creature::Dead() {
  if (!deadBody) {
    if (sprite) sprite->PlayAnimation(&aDead);
    hitTimer = 0;
  } else if (sprite && sprite->CurFrame == aDead.end) {
    sprite->SetAnimationOff();
  }
  Entity::Dead();
}

void Creature::HandleCollision(Entity* ent, TileMap* tMap) { Entity::HandleCollision(ent, tMap); }

void Creature::Push(Entity* e, int dir, TileMap* tMap) {
  if (!grounded || attacking || !canPush || velX == 0) return;
  pushCalled = 1;
  if (PushDelay >= 1) return;
  if (e) {
    if (dir != 0) {
      e->velX = static_cast<float>(dir) * (static_cast<float>(mass) * walkAcc * strength / Divisor(e->mass));
    }
    e->TileCheck(tMap, 0);
  }
  if (sprite) {
    RestartIfOtherRow(aPush);
    sprite->PlayAnimation(&aPush);
  }
  pushing = 1;
  pushDelay = kPushPoseFrames;
  PlayPushSound(e);
}

void Creature::ActivateLandEffect(Tile* t) {
  if (!t || !t->sprite) return;
  if (!t->IsWalkable(GetCenterX(), GetLowY())) return;
  if (!MatchFirstChars(t->GetSetName(), kGrassSheetPrefix)) return;
  Effect::JumpLandGrass(static_cast<int>(std::trunc(x + static_cast<float>(cx + cw / 2))),
                        static_cast<int>(std::trunc(y + static_cast<float>(cy + ch))), nullptr);
}

void Creature::Update(float ScrollX, float ScrollY, TileMap* tMap) {
  if (!idleing) idle2Timer = 0;
  idleing = 0;

  // Testing here makes the entry splash; the entity's own test then finds lastInWater set.
  inWater = isInWater(tMap);

  BOOL wasGrounded = grounded;
  if (!isGrounded(tMap)) {
    AdjustAirTime();
    lastJumpAccTime = jumpAccTime;
  } else {
    Landed();
  }

  if (attacking && sprite && sprite->isAnimationFinished()) attacking = 0;
  if (specialAnimation && sprite && sprite->isAnimationFinished() && !continueAnimation) {
    specialAnimation = 0;
  }

  if (!specialAnimation) {
    if (IdleCheck()) Idle();
    if (AirAnimationCheck()) AirAnimation();
  }

  Entity::Update(ScrollX, ScrollY, tMap);

  if (pushDelay < 1) {
    pushing = 0;
  } else {
    pushDelay -= 1;
  }
  walking = 0;

  if (!attemptJump) attemptedJumpTimer = -1;
  if (attemptedJumpTimer > 0) attemptedJumpTimer -= 1;
  attemptJump = 0;

  if (!jumpLetOff && !tryJump) jumpLetOff = 1;
  if (!grounded && jumpCount < 1) jumpCount = 1;  // a fall counts as a jump
  // Landing with the control still held: no new jump until it is let go for a frame.
  if (!wasGrounded && grounded) {
    jumpLetOff = 0;
    jumpCount = 0;
  }
  tryJump = 0;
}
