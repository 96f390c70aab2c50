// SPDX-License-Identifier: GPL-3.0-or-later
// Leaving a level through an edge: a closed edge puts the player back, an open one loads the
// neighbour and places him at its matching edge.

#include "cutscenes/Cutscene.h"
#include "entities/EMan.h"
#include "entities/Entity.h"
#include "entities/Player.h"
#include "graphics/Quad.h"
#include "world/KLevel.h"
#include "world/Tile.h"

namespace {

// How far inside each edge the lines lie that the player's centre may not cross.
constexpr int kEastMargin = 128, kWestLine = 96, kSouthMargin = 128, kNorthLine = 127;
// Where an arriving player and the camera are put.
constexpr int kArrivalInset = 96, kViewRightMargin = 768, kArrivalEastMargin = 128;
constexpr int kViewBottomMargin = 608;

// A scene keeps the player in the level it is told in.
bool Open(const std::string& neighbour) {
  return !Cutscene::on && !EMan::lockedBorders && neighbour != kNoNeighbour;
}

// Loads the neighbour. True when the player now stands in it; false when an exit fade has
// just started (he stays where he is) or the file could not be read (the edge holds).
bool Cross(const std::string& neighbour, DIRECTION dir, bool* failed) {
  BOOL switched = KLevel::SwitchLevel(kShippedLevelFolder + neighbour, dir);
  *failed = !switched && KLevel::switchFailed;
  return switched;
}

void RecordEntry(Player* p) {
  KLevel::enterX = static_cast<int>(p->x);
  KLevel::enterY = static_cast<int>(p->y);
  KLevel::enterScrollX = EMan::GetScrollX();
  KLevel::enterScrollY = EMan::GetScrollY();
}

}  // namespace

void KLevel::Borders() {
  EMan::FollowPlayer();
  KLevel* level = curLevel;
  Player* p = EMan::GetPlayer();
  if (!level || !p) return;
  const int W = kTileSize * level->w, H = kTileSize * level->h;
  bool failed = false;

  if (p->GetCenterX() > W - kEastMargin) {
    if (Open(level->EastLevel) && Cross(level->EastLevel, RIGHT, &failed)) {
      p->MoveTo(kArrivalInset, p->y, 0);
      EMan::MoveScrollTo(kArrivalInset, -1);
      RecordEntry(p);
    } else if (!Open(level->EastLevel) || failed) {
      p->x = static_cast<float>(W - p->cx - p->cw / 2 - kEastMargin);
    }
  } else if (p->GetCenterX() < kWestLine) {
    if (Open(level->WestLevel) && Cross(level->WestLevel, LEFT, &failed)) {
      const int newW = kTileSize * curLevel->w;
      p->MoveTo(static_cast<float>(newW - p->cx - p->cw - kArrivalEastMargin), p->y, 0);
      EMan::MoveScrollTo(static_cast<float>(newW - kViewRightMargin), -1);
      RecordEntry(p);
    } else if (!Open(level->WestLevel) || failed) {
      p->x = static_cast<float>(kWestLine - p->cx - p->cw / 2);
    }
  } else if (p->GetCenterY() > H - kSouthMargin) {
    if (Open(level->SouthLevel) && Cross(level->SouthLevel, DOWN, &failed)) {
      p->MoveTo(static_cast<float>(static_cast<int>(p->x)), kArrivalInset, 0);
      EMan::MoveScrollTo(-1, kArrivalInset);
      RecordEntry(p);
    } else if (!Open(level->SouthLevel) || failed) {
      p->y = static_cast<float>(H - kSouthMargin);
    }
  } else if (!level->NoRoof && p->GetCenterY() < kNorthLine) {
    if (Open(level->NorthLevel) && Cross(level->NorthLevel, UP, &failed)) {
      const int newH = kTileSize * curLevel->h;
      // His centre lands just inside the new level's south line, or he would go straight back.
      p->MoveTo(static_cast<float>(static_cast<int>(p->x)),
                static_cast<float>(newH - kSouthMargin - (p->cy + p->ch / 2) - 1), 0);
      EMan::SetScrollY(static_cast<float>(newH - kViewBottomMargin));
      RecordEntry(p);
    } else if (!Open(level->NorthLevel) || failed) {
      p->y = kNorthLine;
    }
  }
  // Beyond a corner the east or west edge is handled and never the south one: a screen below
  // a bottom with nothing under it, he is lost as in a pit. A crossing may have replaced the
  // level.
  const KLevel* now = curLevel;
  if (now && now->SouthLevel == kNoNeighbour && p->y > kTileSize * now->h + kScreenH && p->HP > 0) p->HP = 0;
}

void KLevel::BordersAll(Entity* bE) {
  KLevel* level = curLevel;
  if (!level || !bE || bE == EMan::Get(0)) return;
  const float W = static_cast<float>(kTileSize * level->w), H = static_cast<float>(kTileSize * level->h);
  if (bE->x > W - kTileSize) bE->x = W - kTileSize;
  if (bE->x < 0) bE->x = 0;
  if (bE->y > H - kTileSize) bE->y = H - kTileSize;
  if (bE->y < kTileSize && !level->NoRoof) bE->y = kTileSize;
}
