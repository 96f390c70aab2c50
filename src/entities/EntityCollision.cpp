// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>

#include "entities/EMan.h"
#include "entities/Entity.h"
#include "entities/Pickup.h"
#include "entities/Player.h"
#include "entities/TileProbe.h"
#include "graphics/Sprite.h"

namespace {

// One axis of a box in the world: where it starts and how long it is.
struct Extent {
  float at, size;
};

Extent Placed(float pos, int offset, int size) {
  return {pos + static_cast<float>(offset), static_cast<float>(size)};
}

// Stretched along the velocity; moving back it is shifted back and shortened.
Extent Swept(float pos, int offset, int size, float vel) {
  Extent r = Placed(pos, offset, size);
  r.size += vel;
  if (vel < 0) r.at += vel;
  return r;
}

// Touching edges count as overlap.
bool Overlap(Extent a, Extent b) {
  return (a.at >= b.at && b.at + b.size >= a.at) || (b.at >= a.at && a.at + a.size >= b.at);
}

// Boxes meet when they overlap on both axes. The tests go x first, since most pairs are
// apart along the level: the collision pass runs them for every pair of entities each frame.
bool Collides(const Entity& e, const Entity& other) {
  return Overlap(Swept(e.x, e.cx, e.cw, e.velX), Placed(other.x, other.cx, other.cw)) &&
         Overlap(Swept(e.y, e.cy, e.ch, e.velY), Placed(other.y, other.cy, other.ch));
}

bool IsHitBy(const Entity& e, const Entity& attacker) {
  return Overlap(Swept(e.x, e.hx, e.hw, e.velX), Placed(attacker.x, attacker.ax, attacker.aw)) &&
         Overlap(Swept(e.y, e.hy, e.hh, e.velY), Placed(attacker.y, attacker.ay, attacker.ah));
}

bool DefendsAgainst(const Entity& e, const Entity& attacker) {
  return Overlap(Placed(e.x, e.dx, e.dw), Placed(attacker.x, attacker.ax, attacker.aw)) &&
         Overlap(Placed(e.y, e.dy, e.dh), Placed(attacker.y, attacker.ay, attacker.ah));
}

// Rows: the victim's HitType; columns: the attack's type.
constexpr bool kHitMatch[5][5] = {
    // FRIENDLY ENEMY  ALL   NONE   SHIELD
    {false, true, true, false, false},    // FRIENDLY
    {true, false, true, false, true},     // ENEMY
    {true, true, true, true, true},       // ALL
    {false, false, false, false, false},  // NONE
    {false, false, true, false, false},   // SHIELD
};

bool IsAttackType(int t) { return t >= FRIENDLY && t <= SHIELD; }

constexpr int kBlinkEvery = 10;
constexpr int kBlinkLast = 5;
constexpr float kFootReach = 2.0f;

}  // namespace

BOOL Entity::isHit(Entity* ent) { return ent && IsHitBy(*this, *ent); }

BOOL Entity::isDefendHit(Entity* ent) { return ent && DefendsAgainst(*this, *ent); }

BOOL Entity::isCollide(Entity* ent) { return ent && Collides(*this, *ent); }

BOOL Entity::pointCollide(float sx, float sy) {
  float left = x + static_cast<float>(cx), top = y + static_cast<float>(cy);
  return left <= sx && sx <= left + static_cast<float>(cw) && top <= sy && sy <= top + static_cast<float>(ch);
}

BOOL Entity::boxCollide(float sx, float sy, float sw, float sh) {
  return Overlap(Placed(x, cx, cw), Extent{sx, sw}) && Overlap(Placed(y, cy, ch), Extent{sy, sh});
}

BOOL Entity::isDefendingAgainst(Entity* attacker) {
  return attacker && defendOn && isDefendHit(attacker) && isHitMatch(attacker->AttackType);
}

BOOL Entity::isHitMatch(ATTACKTYPE aType) {
  if (!IsAttackType(HitType) || !IsAttackType(aType)) return 0;
  return kHitMatch[HitType][aType];
}

void Entity::DetectCollision(TileMap* tMap) {
  bList.clear();
  for (int i = 0; i < EMan::GetNum(); ++i) {
    Entity* e = EMan::Get(i);
    if (!e || e == this) continue;
    Interact(e);
    if (defendOn && isDefendingAgainst(e)) {
      OnDefend(e);
    } else {
      // An ordinary entity meets every block: the block contact does its own geometry.
      if ((e->BlockLike && !BlockLike) || Collides(*this, *e)) HandleCollision(e, tMap);
      if (e->attackOn && e->HP > 0 && IsHitBy(*this, *e)) HandleHit(e, tMap);
    }
    if (e->BlockLike && !listContains(bList, e)) {
      // Feet: the left edge, the middle and the last pixel of the right edge.
      float footY = y + static_cast<float>(cy + ch) + kFootReach;
      const ProbeRow columns = ColumnsAcross(x, cx, cw);
      for (int i = 0; i < columns.count; ++i) {
        const double bx = columns[i];
        float px = static_cast<float>(bx == columns.last ? bx - 1 : bx);
        if (e->pointCollide(px, footY)) {
          bList.push_back(e);
          break;
        }
      }
    }
  }
}

void Entity::HandleCollision(Entity* ent, TileMap* tMap) {
  if (!ent) return;
  collisionEnt = ent;
  if (ent->BlockLike) HandleCollision_Block(ent, tMap);
  if (this == EMan::GetPlayer()) {
    if (auto* pickup = dynamic_cast<Pickup*>(ent)) pickup->OnPickup();
  }
  // A moving block shoves what it runs into.
  if (BlockLike && pushable) Push(ent, 1, tMap);
}

void Entity::HandleHit(Entity* ent, TileMap*) {
  if (!(hitTimer < 1 && HP > 0 && hitable && (!ent || isHitMatch(ent->AttackType)))) return;
  if (!ent) {
    // A spiked tile throws the victim the way it faces.
    hitTimer = hitTimerMax;
    velY = hitVelY;
    HP -= 1;
    velX = hitVelX * static_cast<float>(pos);
    velYterminate = velXterminate = 0;
  } else {
    ent->OnAttackSuccess(this);
    OnHit(ent);
  }
  specialAnimation = 0;
  attacking = 0;
}

void Entity::OnHit(Entity*) {}

void Entity::OnAttackSuccess(Entity* e) {
  if (!e) return;
  // The victim flies the way the attacker moves, as fast as it moves.
  e->hitVelX = std::fabs(velX);
  e->velX = e->hitVelX * static_cast<float>(VelDirX());
  e->HP -= AttackPower;
  e->hitTimer = e->hitTimerMax;
  e->velY = e->hitVelY;
}

void Entity::OnDefend(Entity* ent) {
  if (!ent || !ent->attackOn || hitTimer >= 1) return;
  ent->hitVelX = std::fabs(velX);
  ent->velX = ent->hitVelX * static_cast<float>(VelDirX());
  ent->hitTimer = ent->hitTimerMax;
  ent->velY = ent->hitVelY;
  ent->attackOn = 0;
  ent->attacking = 0;
}

void Entity::OnWhileHitTimer() {
  if (sprite && hitTimer % kBlinkEvery == 0 && hitTimer > kBlinkLast) sprite->ToggleHide();
  if (hitTimer >= hitTimerMax && grounded) {
    if (sprite) sprite->Show();
    hitTimer = 0;
  }
  if (hitTimer == 1 && sprite) sprite->Show();
}

void Entity::Interact(Entity*) {}
