#include <cmath>

#include "entities/EMan.h"
#include "entities/Entity.h"
#include "entities/Pickup.h"
#include "entities/Player.h"
#include "entities/TileProbe.h"
#include "graphics/Sprite.h"

namespace {

// Touching edges count as overlap.
bool Overlap(float a, float wa, float b, float wb) {
  return (a >= b && b + wb >= a) || (b >= a && a + wa >= b);
}

struct Rect {
  float x, y, w, h;
};

bool Overlap(const Rect& r, const Rect& s) {
  return Overlap(r.x, r.w, s.x, s.w) && Overlap(r.y, r.h, s.y, s.h);
}

Rect Place(const Entity& e, int bx, int by, int bw, int bh) {
  return {e.x + static_cast<float>(bx), e.y + static_cast<float>(by), static_cast<float>(bw),
          static_cast<float>(bh)};
}

// A box stretched along the velocity; moving left or up it is shifted back and shortened.
Rect Swept(const Entity& e, int bx, int by, int bw, int bh) {
  Rect r = Place(e, bx, by, bw, bh);
  r.w += e.velX;
  r.h += e.velY;
  if (e.velX < 0) r.x += e.velX;
  if (e.velY < 0) r.y += e.velY;
  return r;
}

Rect AttackBox(const Entity& e) { return Place(e, e.ax, e.ay, e.aw, e.ah); }

// The pair tests, shared by the members below and the collision pass, where they run for
// every pair of entities each frame.
bool Collides(const Entity& e, const Entity& other) {
  return Overlap(Swept(e, e.cx, e.cy, e.cw, e.ch), Place(other, other.cx, other.cy, other.cw, other.ch));
}

bool IsHitBy(const Entity& e, const Entity& attacker) {
  return Overlap(Swept(e, e.hx, e.hy, e.hw, e.hh), AttackBox(attacker));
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

BOOL Entity::isDefendHit(Entity* ent) {
  return ent && Overlap(Place(*this, dx, dy, dw, dh), AttackBox(*ent));
}

BOOL Entity::isCollide(Entity* ent) { return ent && Collides(*this, *ent); }

BOOL Entity::pointCollide(float sx, float sy) {
  float left = x + static_cast<float>(cx), top = y + static_cast<float>(cy);
  return left <= sx && sx <= left + static_cast<float>(cw) && top <= sy && sy <= top + static_cast<float>(ch);
}

BOOL Entity::boxCollide(float sx, float sy, float sw, float sh) {
  return Overlap(Place(*this, cx, cy, cw, ch), Rect{sx, sy, sw, sh});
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
      const double first = std::trunc(static_cast<double>(x)) + cx;
      const double right = x + static_cast<float>(cx + cw);
      const int step = cw / 2 > 0 ? cw / 2 : 1;
      for (int i = 0, n = ProbeSteps(first, right, step); i < n; ++i) {
        const double bx = first + static_cast<double>(i) * step;
        float px = static_cast<float>(bx == right ? bx - 1 : bx);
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
