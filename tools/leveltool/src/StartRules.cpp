// SPDX-License-Identifier: GPL-3.0-or-later
// Where the player is put down by the level itself or by a crossing: wholly on screen with
// the camera at its limits, so that he never comes in half outside the view.
#include "Placed.h"
#include "Rules.h"
#include "SceneFacts.h"
#include "engine/Notice.h"

namespace {

struct Shown {
  int left, right, top, bottom;
};
Shown ShownWorld(const LevelFile& f) {
  return {kHiddenLeft, kTile * f.w - kHiddenRight, kHiddenTop, kTile * f.h - kHiddenBottom};
}

}  // namespace

void CheckStartsOnScreen(CheckContext& c) {
  const auto [left, right, top, bottom] = ShownWorld(c.f);
  for (const Placed& e : c.placed) {
    if (!e.start) continue;
    const int x = e.sprite.x, y = e.sprite.y;
    if (x >= left && x + kPlayerPicture <= right && y >= top && y + kPlayerPicture <= bottom) continue;
    c.Error(e.where, FormatText("the player's picture spans x %d to %d, y %d to %d, but the camera shows at most x "
                                "%d to %d, y %d to %d; move the start inside",
                                x, x + kPlayerPicture, y, y + kPlayerPicture, left, right, top, bottom));
  }
}

// An east arrival puts his box flush with the camera's right limit, so for arrivals it is
// his box, not the whole picture, that must show.
void CheckArrivalsOnScreen(CheckContext& c) {
  const auto [left, right, top, bottom] = ShownWorld(c.f);
  for (const WayIn& way : WaysIn(c)) {
    if (way.name == "the start") continue;  // the start has its own rule
    const int x = way.sprite.x + kPlayerBox.x, y = way.sprite.y + kPlayerBox.y;
    if (x >= kTile * c.f.w) continue;  // a drop in beyond the map, which the shaft rule names
    const int x2 = x + kPlayerBox.w, y2 = y + kPlayerBox.h;
    if (x >= left && x2 <= right && y >= top && y2 <= bottom) continue;
    c.Error(way.name, FormatText("the player's body comes in at x %d to %d, y %d to %d, but the camera shows at most x "
                                 "%d to %d, y %d to %d",
                                 x, x2, y, y2, left, right, top, bottom));
  }
}
