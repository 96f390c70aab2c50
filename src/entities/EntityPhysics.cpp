// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <typeinfo>
#include <utility>

#include "effects/ColorParticleSystem.h"
#include "engine/Notice.h"
#include "entities/Entity.h"
#include "entities/TileProbe.h"
#include "world/TileMap.h"

namespace {

// Moves an entity through one frame: Update bounds its motion, applies gravity, carries it along
// with a block it stands on, looks for collisions, moves it and then applies friction. The order
// matters: inWater must be known before VelocityRefresh picks its limits, and lastVelX and
// lastVelY are stored just before the move, for a rider to read from its block. Tile probes supply
// friction and water, and entering water starts the splash.
constexpr float kGravity = 0.25f;
constexpr float kWaterFactorX = 0.35f;
constexpr float kWaterFactorY = 0.3f;
constexpr int kBlockCarryFrames = 5;
constexpr int kPushDelayRecovery = 2;
// The reach is 2 more than the step, so the lowest probe still falls below the box's bottom and
// finds the floor.
constexpr int kFrictionProbeStep = 16;
constexpr int kFrictionProbeReach = 18;

// The splash on entering water: heavier and faster entries throw more and faster drops.
constexpr float kSplashDivisor = 70.0f;
constexpr float kSplashSlowEntry = 6.0f;
constexpr int kSplashSlowBoost = 4;
constexpr int kSplashR = 70, kSplashG = 103, kSplashB = 140;
constexpr float kSplashVelX = -6.0f;
constexpr int kSplashVelXRange = 1200, kSplashVelYRange = 200;

// No sweep needs to cross more than the widest level in one frame.
constexpr float kMaxSweepSpeed = static_cast<float>(kMaxMapW * kTileSize);
// Far beyond any level; an entity held here is lost but its probes stay short.
constexpr float kFarAway = 1.0e8f;

float Limit(float v, float lim) { return std::min(std::max(v, -lim), lim); }

// Limit would let a NaN through, as comparisons with it are false, so that is tested first. An
// infinity becomes 0, not the limit.
float Sane(float v, float lim) { return std::isfinite(v) ? Limit(v, lim) : 0.0f; }

struct ZeroCheck {
  const char* field;
  const char* text;
  int Entity::*value;
};

const ZeroCheck kZeroChecks[] = {
    {"mass", "Mass equal to 0!", &Entity::mass}, {"cw", "cw equal to 0!", &Entity::cw},
    {"ch", "ch equal to 0!", &Entity::ch},       {"hw", "hw equal to 0!", &Entity::hw},
    {"hh", "hh equal to 0!", &Entity::hh},       {"aw", "aw equal to 0!", &Entity::aw},
    {"ah", "ah equal to 0!", &Entity::ah},
};

}  // namespace

void Entity::CheckZeroValues() {
  // A notice every frame would stop the game; once per kind of entity and field is enough.
  static std::set<std::pair<std::string, const char*>> reported;
  for (const ZeroCheck& check : kZeroChecks) {
    if (this->*check.value != 0) continue;
    // emplace reports true only for a new pair. The field is compared as a pointer, which works
    // because it comes from the same table row each time.
    if (reported.emplace(typeid(*this).name(), check.field).second) ShowNotice(check.text);
  }
}

void Entity::SanitizeMotion() {
  velX = Sane(velX, kMaxSweepSpeed);
  velY = Sane(velY, kMaxSweepSpeed);
  x = Sane(x, kFarAway);
  y = Sane(y, kFarAway);
}

void Entity::Update(float ScrollX, float ScrollY, TileMap* tMap) {
  CheckZeroValues();
  SanitizeMotion();

  // PushDelay wears down by 1 in a frame with a push and recovers by 2 in a frame without.
  if (!pushCalled) {
    if (PushDelay < PushDelayMax) PushDelay += kPushDelayRecovery;
  } else if (PushDelay > 0) {
    PushDelay -= 1;
  }
  pushCalled = 0;

  // Must come before isInWater, which starts the splash only if the previous frame was dry.
  lastInWater = inWater;
  inWater = isInWater(tMap);

  grounded = 0;
  if (!ignoreGravity) AdjustGravity();
  bool wantFriction = true;
  grounded = isGrounded(tMap);

  // Standing on exactly one block: move with it.
  if (bList.size() == 1) {
    Entity* b = bList.front();
    b->VelocityRefresh(tMap);
    if (velY == 0) velY = b->lastVelY;
    if (b->lastVelX != 0) {
      lastOnBlockMove = kBlockCarryFrames;
    } else if (lastOnBlockMove > 0) {
      lastOnBlockMove -= 1;
    }
    // After the block stops, the count runs 4, 3, 2, 1, so for four more frames the rider takes
    // the block's speed of 0 instead of sliding on. Walking overrides the carry.
    if (lastOnBlockMove > 0 && !IsWalking()) {
      wantFriction = false;
      velX = b->lastVelX;
    }
  } else if (lastOnBlockMove > 0) {
    lastOnBlockMove -= 1;
  }

  collisionEnt = nullptr;
  DetectCollision(tMap);
  VelocityRefresh(tMap);
  // Needed again because the steps since the first pass can change the velocity, and the move
  // below must get a finite one.
  SanitizeMotion();
  lastVelX = velX;
  lastVelY = velY;

  if (!ignoreSolids) {
    TileCheck(tMap, 1);
  } else {
    y += velY;
    x += velX;
  }

  if (wantFriction && !ignoreFriction) {
    // Friction stops an entity; it never turns it round.
    if (velX > 0) {
      velX -= FindFriction(tMap);
      if (velX < 0) velX = 0;
    }
    if (velX < 0) {
      velX += FindFriction(tMap);
      if (velX > 0) velX = 0;
    }
  }

  // Acts after the move, so this frame still travelled at the old speed, and lastVelX keeps it.
  if (velXterminate) {
    velX = 0;
    velXterminate = 0;
  }
  if (velYterminate) {
    velY = 0;
    velYterminate = 0;
  }

  if (psWaterSplash) psWaterSplash->Update(ScrollX, ScrollY, tMap);

  if (hitTimer > 0) {
    hitTimer -= 1;
    OnWhileHitTimer();
  }

  ApplyFacing();

  // Called again on each update while HP stays below 1; Player::Dead counts its wait by these
  // calls.
  if (HP < 1) Dead();
}

void Entity::AdjustGravity() {
  if (velY < terminalVelY) velY += kGravity;
}

// Cuts the speed to what the surroundings allow. With terminalVelX 4 the limit in water is 1.4,
// and a hitVelX of 2 raises that to 2.8 while hurt. Out of water velY is not cut here;
// AdjustGravity just stops adding to it at terminalVelY.
void Entity::VelocityRefresh(TileMap*) {
  float factorX = 1, factorY = 1;
  if (inWater) {
    factorX = kWaterFactorX;
    factorY = kWaterFactorY;
  }
  // A hurt entity may be thrown faster than it could move by itself.
  if (hitTimer > 0) factorX *= hitVelX;
  if (inWater) velY = Limit(velY, terminalVelY * factorY);
  if (velXMaxOn) velX = Limit(velX, terminalVelX * factorX);
}

namespace {

// Calls probe(tile, tx, ty) for the friction probes: the column of the collision box's left
// edge, from its top down to a little below its bottom.
template <class Probe>
void ForFrictionProbes(Entity& e, TileMap* tMap, Probe probe) {
  float tx = (e.x + static_cast<float>(e.cx)) / kTileSize;
  const double first = std::trunc(static_cast<double>(e.y + static_cast<float>(e.cy)));
  const double end =
      std::trunc(static_cast<double>(e.y + static_cast<float>(e.cy + e.ch + kFrictionProbeReach)));
  for (int i = 0, n = ProbeSteps(first, end, kFrictionProbeStep, false); i < n; ++i) {
    const double fH = first + static_cast<double>(i) * kFrictionProbeStep;
    float ty = static_cast<float>(std::trunc(fH / kTileSize));
    probe(ProbeTile(tMap, tx, ty), tx, ty);
  }
}

}  // namespace

float Entity::FindFriction(TileMap* tMap) {
  float highest = 0;
  ForFrictionProbes(*this, tMap, [&](Tile* t, float, float) { highest = std::max(highest, t->fric); });
  // Heavier entities brake harder: mass 50 on a friction of 0.01 loses 0.5 of speed per frame.
  return static_cast<float>(mass) * highest;
}

float Entity::FindMaxSpeed(TileMap* tMap) {
  float highest = 0, bestX = 0, bestY = 0;
  ForFrictionProbes(*this, tMap, [&](Tile* t, float tx, float ty) {
    // On a tie the higher probe keeps its place, as they run from the top down.
    if (t->fric > highest) {
      highest = t->fric;
      bestX = tx;
      bestY = ty;
    }
  });
  return ProbeTile(tMap, bestX, bestY)->maxSpeed;
}

void Entity::ApplyForce(float force, double radDir) {
  // A mass of 0 or less counts as 1, which avoids dividing by zero. Force 100 at angle 0 on mass
  // 50 adds 2 to velX.
  double m = mass > 0 ? mass : 1;
  velX = static_cast<float>(velX + std::cos(radDir) * force / m);
  velY = static_cast<float>(velY + std::sin(radDir) * force / m);
}

void Entity::RequestVelocityX(float svelX, float rspeed) {
  // Only the size of the speed is compared; the direction comes from rspeed. The last step may
  // overshoot: 1.9 with a goal of 2 and a step of 0.5 ends at 2.4.
  if (std::fabs(velX) < std::fabs(svelX)) velX += rspeed;
}

BOOL Entity::isInWater(TileMap* tMap) {
  float ty = (y + static_cast<float>(cy + ch / 2)) / kTileSize;
  const ProbeRow columns = ColumnsAcross(x, cx, cw);
  for (int i = 0; i < columns.count; ++i) {
    Tile* t = ProbeTile(tMap, static_cast<float>(std::trunc(columns[i] / kTileSize)), ty);
    if (t->type == WATER) {
      if (!lastInWater) JustHitWater(t);
      return 1;
    }
  }
  return 0;
}

void Entity::JustHitWater(Tile*) {
  auto* splash = dynamic_cast<ColorParticleSystem*>(psWaterSplash);
  if (!splash) return;
  splash->SetColor(kSplashR, 0, kSplashG, 0, kSplashB, 0);
  float speed = std::fabs(velY);
  splash->SetMax(std::max(0, TruncToInt(static_cast<float>(mass) * std::fabs(velY + 1) / kSplashDivisor)));
  int v = -TruncToInt(speed);
  // Negative is upward. Falling at 4 gives -8 and falling at 6 gives -6, so a gentle entry still
  // makes a visible splash.
  if (speed < kSplashSlowEntry) v -= kSplashSlowBoost;
  splash->SetVelocity(kSplashVelX, kSplashVelXRange, static_cast<float>(v), kSplashVelYRange);
  splash->SetPosition(TruncToInt(x) + cx, cw, TruncToInt(y) + cy + ch, 0);
  splash->StartOnce();
}
