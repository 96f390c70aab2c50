// SPDX-License-Identifier: GPL-3.0-or-later
// The camera: the world position of the view's top-left corner. It follows the player
// loosely: he moves freely inside a box on the screen, and when he leaves it the camera takes
// his speed, which then decays.

#include <cmath>

#include "entities/EMan.h"
#include "entities/Player.h"
#include "world/KLevel.h"

namespace {

// The screen box the player moves in without scrolling (his position, not his centre).
constexpr float kFollowLeft = 172, kFollowRight = 272;
constexpr float kFollowTop = 48, kFollowBottom = 240;
// The view never shows this much of a level's edges.
constexpr float kEdgeLeft = 96, kEdgeTop = 96;
constexpr int kViewRightMargin = 768;
// Feet higher on the screen than this make a standing player's camera creep up.
constexpr float kRecentreFeetY = 240;

struct Limits {
  float left, top, right, bottom;
};

Limits LevelLimits(KLevel& level) {
  return {kEdgeLeft, kEdgeTop, static_cast<float>(64 * level.w - kViewRightMargin), level.GetMaxScrollY()};
}

// Whether a camera moving at v and slowing by decel a frame would reach a border dist away.
bool WouldReach(float v, float decel, float dist) { return v * v - 2 * decel * std::fabs(dist) >= 0; }

void Decay(float& v, float decel) {
  if (v > 0) {
    v -= decel;
    if (v < 0) v = 0;
  } else if (v < 0) {
    v += decel;
    if (v > 0) v = 0;
  }
}

}  // namespace

int EMan::GetScrollX() { return static_cast<int>(ScrollX); }

int EMan::GetScrollY() { return static_cast<int>(ScrollY); }

void EMan::SetScrollY(float sy) { ScrollY = sy; }

void EMan::MoveScrollTo(float sScrollX, float sScrollY) {
  if (sScrollX != -1.0f) ScrollX = sScrollX;
  if (sScrollY != -1.0f) ScrollY = sScrollY;
  tsVelX = tsVelY = tsDecelX = tsDecelY = 0;
}

void EMan::Scroll(float xSpeed, float ySpeed) {
  const float oldVelX = tsVelX, oldVelY = tsVelY;
  if (std::fabs(xSpeed) > std::fabs(tsVelX)) tsVelX = xSpeed;
  if (std::fabs(ySpeed) > std::fabs(tsVelY)) tsVelY = ySpeed;
  tsDecelX = std::fabs(tsVelX) / 20;
  tsDecelY = std::fabs(tsVelY) / 5;

  KLevel* level = KLevel::curLevel;
  if (!level) return;
  const Limits lim = LevelLimits(*level);
  if (xSpeed < 0) {
    if (WouldReach(tsVelX, tsDecelX, ScrollX - lim.left)) tsVelX = oldVelX;
  } else if (xSpeed > 0) {
    if (WouldReach(tsVelX, tsDecelX, ScrollX - lim.right)) tsVelX = oldVelX;
  }
  if (ySpeed < 0) {
    if (WouldReach(tsVelY, tsDecelY, ScrollY - lim.top) && !level->NoRoof) tsVelY = oldVelY;
  } else if (ySpeed > 0) {
    if (WouldReach(tsVelY, tsDecelY, ScrollY - lim.bottom)) tsVelY = oldVelY;
  }
}

void EMan::ScrollUpdate() {
  ScrollX += tsVelX;
  ScrollY += tsVelY;

  Player* p = GetPlayer();
  if (p && tsVelY == 0 && p->grounded && p->y + p->cy + p->ch - ScrollY < kRecentreFeetY) ScrollY -= 1;

  Decay(tsVelX, tsDecelX);
  Decay(tsVelY, tsDecelY);

  KLevel* level = KLevel::curLevel;
  if (!level) return;
  // Right and bottom come last: in a level smaller than the view they win.
  const Limits lim = LevelLimits(*level);
  if (ScrollX < lim.left) ScrollX = lim.left;
  if (ScrollX > lim.right) ScrollX = lim.right;
  if (ScrollY < lim.top && !level->NoRoof) ScrollY = lim.top;
  if (ScrollY > lim.bottom) ScrollY = lim.bottom;
}

void EMan::FollowPlayer() {
  Player* p = GetPlayer();
  if (!p) return;
  if (p->x - GetScrollX() > kFollowRight && p->lastVelX > 0) Scroll(p->lastVelX, 0);
  if (p->x - GetScrollX() < kFollowLeft && p->lastVelX < 0) Scroll(p->lastVelX, 0);
  if (p->y - GetScrollY() > kFollowBottom && p->lastVelY > 0) Scroll(0, p->lastVelY);
  if (p->y - GetScrollY() < kFollowTop && p->lastVelY < 0) Scroll(0, p->lastVelY);
}
