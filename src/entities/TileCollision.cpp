// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>

#include "entities/EMan.h"
#include "entities/Entity.h"
#include "entities/Player.h"
#include "entities/TileProbe.h"
#include "world/KLevel.h"
#include "world/TileMap.h"

namespace {

// A ceiling is felt this far above the head.
constexpr int kCeilingReach = 2;
// Ground counts up to this far under the feet.
constexpr float kGroundReach = 2.0f;

// The tile at world pixel (px, py) and whether it stops an entity whose bottom is at
// `bottom`: a through-top platform stops only what has not sunk more than a pixel into it.
struct Probe {
  Tile* tile;
  bool blocked;
};

// Probes along one sweep. The answer depends only on the tile and on the tile row (through
// it, the bottom's height in the tile), so neighbouring pixels of one tile ask it once.
class Prober {
 public:
  Prober(TileMap* tMap, float bottom) : tMap_(tMap), bottom_(bottom) {}

  Probe At(float px, float py) {
    // Down the same column and still within the last tile row: nothing new to ask.
    if (rowKnown_ && px == lastX_ && py >= rowTop_ && py < rowTop_ + kTileSize) return last_;
    const float tx = px / kTileSize, ty = py / kTileSize;
    Tile* t = ProbeTile(tMap_, tx, ty);
    const float row = std::trunc(ty);
    if (t != last_.tile || row != lastRow_) {
      const float fromX = px - kTileSize * std::trunc(tx);
      const float fromY = bottom_ - kTileSize * row;
      last_ = {t, !t->IsPassable(fromX, fromY)};
      lastRow_ = row;
    }
    lastX_ = px;
    rowTop_ = row * kTileSize;
    rowKnown_ = ty >= 0;  // above the map, truncation and tile rows part ways
    return last_;
  }

 private:
  TileMap* tMap_;
  float bottom_;
  Probe last_{nullptr, false};
  float lastRow_ = 0;
  float lastX_ = 0;
  float rowTop_ = 0;
  bool rowKnown_ = false;
};

// The next column a row of probes needs to look at: the columns of one tile (and all those
// left of the map, which meet the decoy) answer alike, so the row jumps to the next tile.
int NextTileColumn(int bx) { return bx < 0 ? 0 : (bx / kTileSize + 1) * kTileSize; }

// The spiked faces, by the direction of the motion that struck them.
constexpr TILETYPE kSpikedFaces[4][3] = {
    {SPIKE_RIGHT, SPIKE_TOPRIGHT, SPIKE_BOTTOMRIGHT},     // LEFT: the tile's right face
    {SPIKE_LEFT, SPIKE_TOPLEFT, SPIKE_BOTTOMLEFT},        // RIGHT: its left face
    {SPIKE_BOTTOM, SPIKE_BOTTOMLEFT, SPIKE_BOTTOMRIGHT},  // UP: its underside
    {SPIKE_TOP, SPIKE_TOPLEFT, SPIKE_TOPRIGHT},           // DOWN: its top
};

bool IsSpikedFace(TILETYPE type, DIRECTION direction) {
  if (direction < LEFT || direction > DOWN) return false;
  for (TILETYPE t : kSpikedFaces[direction]) {
    if (t == type) return true;
  }
  return false;
}

}  // namespace

BOOL Entity::TileCheck(TileMap* tMap, BOOL updateVel) {
  SanitizeMotion();
  const float left = x + static_cast<float>(cx), top = y + static_cast<float>(cy);
  const float right = left + static_cast<float>(cw), bottom = top + static_cast<float>(ch);
  const int left_i = TruncToInt(x) + cx, top_i = TruncToInt(y) + cy;
  const int right_i = left_i + cw, bottom_i = top_i + ch;
  const bool isPlayer = this == static_cast<Entity*>(EMan::GetPlayer());

  // Vertical first, so that horizontal probes look at the rows the box will occupy.
  if (velY > 0) {
    Prober probe(tMap, bottom);
    for (int by = bottom_i; static_cast<float>(by) <= static_cast<float>(bottom_i) + velY; ++by) {
      bool hit = false;
      for (int bx = left_i + 1; bx <= right_i && !hit; bx = NextTileColumn(bx)) {
        Probe p = probe.At(static_cast<float>(bx), static_cast<float>(by));
        if (!p.blocked) continue;
        velY = static_cast<float>(by - bottom_i);
        velYterminate = 1;
        HitTile(p.tile, DOWN);
        hit = true;
      }
      if (hit) break;
    }
  } else if (velY < 0) {
    Prober probe(tMap, bottom);
    for (int by = top_i; static_cast<float>(by) >= static_cast<float>(top_i) + velY; --by) {
      bool hit = false;
      for (int bx = left_i + 1; bx <= right_i && !hit; bx = NextTileColumn(bx)) {
        Probe p = probe.At(static_cast<float>(bx), static_cast<float>(by - kCeilingReach));
        if (!p.blocked) continue;
        velY = static_cast<float>(by) - top;
        velYterminate = 1;
        HitTile(p.tile, UP);
        hit = true;
      }
      if (hit) break;
    }
  }

  if (velX > 0) {
    Prober probe(tMap, bottom);
    for (int bx = right_i; static_cast<float>(bx) <= right + velX + 1.0f; ++bx) {
      bool hit = false;
      for (int by = top_i; by <= bottom_i - 1 && !hit; ++by) {
        Probe p = probe.At(static_cast<float>(bx), static_cast<float>(by) + velY);
        if (!p.blocked) continue;
        if (grounded && isPlayer) Push(nullptr, 1, tMap);
        velX = static_cast<float>(bx) - right - 1.0f;
        velXterminate = 1;
        HitTile(p.tile, RIGHT);
        hit = true;
      }
      if (hit) break;
    }
  } else if (velX < 0) {
    Prober probe(tMap, bottom);
    for (int bx = left_i; static_cast<float>(bx) >= left + velX; --bx) {
      bool hit = false;
      for (int by = top_i; static_cast<float>(by) <= bottom - 1.0f && !hit; ++by) {
        Probe p = probe.At(static_cast<float>(bx), static_cast<float>(by) + velY);
        if (!p.blocked) continue;
        if (grounded && isPlayer) Push(nullptr, -1, tMap);
        velX = static_cast<float>(bx) - left;
        velXterminate = 1;
        HitTile(p.tile, LEFT);
        hit = true;
      }
      if (hit) break;
    }
  }

  if (updateVel) {
    y += velY;
    x += velX;
  }
  return 1;
}

BOOL Entity::isGrounded(TileMap* tMap) {
  onThroughTop = 0;
  if (velY < 0) return 0;
  const float bottom = y + static_cast<float>(cy + ch);
  const int left_i = TruncToInt(x) + cx, right_i = left_i + cw;
  const float py = static_cast<float>(TruncToInt(bottom + kGroundReach));
  bool ground = false;
  Prober probe(tMap, bottom);
  // Every column is probed: any of them may be a through-top platform.
  for (int bx = left_i + 1; bx <= right_i; bx = NextTileColumn(bx)) {
    Probe p = probe.At(static_cast<float>(bx), py);
    if (!p.blocked) continue;
    ground = true;
    if (p.tile->type == THROUGH_TOP) onThroughTop = 1;
  }
  return ground || !bList.empty();
}

void Entity::HitTile(Tile* tile, DIRECTION direction) {
  if (!tile || !IsSpikedFace(tile->type, direction)) return;
  HandleHit(nullptr, KLevel::curLevel ? KLevel::curLevel->GetColTMap() : nullptr);
}
