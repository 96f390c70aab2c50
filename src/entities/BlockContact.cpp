// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>

#include "audio/GSound.h"
#include "entities/Block.h"
#include "entities/Entity.h"
#include "entities/TileProbe.h"

namespace {
// The block's edge is felt this far ahead when moving right, one pixel when moving left.
constexpr float kRightReach = 2.0f;
constexpr int kLeftReach = 1;
constexpr int kCeilingReach = 2;
// A pusher whose top is not this far above the pushed entity's bottom hands over nothing.
constexpr float kPushOverlap = 5.0f;

// Every probe below lies within the box widened by the speed and this much.
constexpr float kProbeMargin = 4.0f;

int Divisor(int mass) { return mass > 0 ? mass : 1; }
}  // namespace

void Entity::HandleCollision_Block(Entity* b, TileMap* tMap) {
  if (ignoreSolids || !b) return;
  SanitizeMotion();
  const float left = x + static_cast<float>(cx), top = y + static_cast<float>(cy);
  const float right = left + static_cast<float>(cw), bottom = top + static_cast<float>(ch);
  const int left_i = TruncToInt(x) + cx, top_i = TruncToInt(y) + cy;
  // Every entity meets every block each frame; most blocks are far away.
  const float reachX = std::fabs(velX) + kProbeMargin, reachY = std::fabs(velY) + kProbeMargin;
  if (!b->boxCollide(left - reachX, top - reachY, static_cast<float>(cw) + 2 * reachX,
                     static_cast<float>(ch) + 2 * reachY)) {
    return;
  }
  auto record = [&] {
    if (!listContains(bList, b)) bList.push_back(b);
  };
  auto at = [](int v) { return static_cast<float>(v); };

  if (velY > 0) {
    const int start = top_i + ch;
    for (int by = start; at(by) <= at(start) + velY; ++by) {
      for (int bx = left_i; bx <= left_i + cw; ++bx) {
        if (!b->pointCollide(at(bx), at(by))) continue;
        if (b->BlockLikeHit(this, DOWN)) {
          // Land on its top and follow its vertical motion.
          velY = at(by) - bottom + b->lastVelY;
          velYterminate = 1;
          HitTile(nullptr, DOWN);
          record();
        }
        // Landing on a block is not also a side contact with it.
        return;
      }
    }
  } else if (velY < 0) {
    bool hit = false;
    for (int by = top_i; !hit && at(by) >= at(top_i) + velY; --by) {
      for (int bx = left_i; !hit && bx <= left_i + cw; ++bx) {
        if (!b->pointCollide(at(bx), at(by - kCeilingReach))) continue;
        hit = true;
        if (b->BlockLikeHit(this, UP)) {
          velY = at(by) - top + b->lastVelY;
          velYterminate = 1;
          HitTile(nullptr, UP);
          record();
        }
      }
    }
  }

  // Side probes look a pixel above each row at the height after the vertical part, so a
  // block underfoot does not stop the entity sideways.
  if (velX > 0) {
    // Counted: far out, adding one pixel to a float no longer moves it.
    for (int i = 0, n = ProbeSteps(right, right + velX, 1.0); i < n; ++i) {
      const float c = static_cast<float>(right + i);
      for (int by = top_i; by <= top_i + ch - 1; ++by) {
        if (!b->pointCollide(c + kRightReach, at(by - 1) + velY)) continue;
        Push(b, 1, tMap);
        if (b->BlockLikeHit(this, RIGHT)) {
          velX = c - right;
          velXterminate = 1;
          record();
          HitTile(nullptr, RIGHT);
        }
        return;
      }
    }
  } else if (velX < 0) {
    for (int bx = left_i; at(bx) >= at(left_i) + velX; --bx) {
      for (int by = top_i; by <= top_i + ch - 1; ++by) {
        if (!b->pointCollide(at(bx - kLeftReach), at(by - 1) + velY)) continue;
        if (b->BlockLikeHit(this, LEFT)) {
          Push(b, -1, tMap);
          velX = at(bx) - left;
          velXterminate = 1;
          HitTile(nullptr, LEFT);
          record();
        }
        return;
      }
    }
  }
}

void Entity::Push(Entity* e, int, TileMap* tMap) {
  pushCalled = 1;
  if (PushDelay >= 1 || velX == 0 || !e || !e->pushable) return;
  // Momentum is handed over unless the pusher only grazes the other's bottom.
  if (y + static_cast<float>(cy) < e->y + static_cast<float>(e->cy + e->ch) - kPushOverlap) {
    e->velX = static_cast<float>(mass) * velX / static_cast<float>(Divisor(e->mass));
  }
  // Walls shorten the push at once; e moves in its own update.
  e->TileCheck(tMap, 0);
  if (auto* block = dynamic_cast<Block*>(e); block && block->wavPush) block->wavPush->PlayIfNot();
}

BOOL Entity::BlockLikeHit(Entity*, DIRECTION) { return 1; }
