// SPDX-License-Identifier: GPL-3.0-or-later
// Where the player is put down by the level itself or by a crossing: wholly on screen with
// the camera at its limits, so that he never comes in half outside the view.
#include <algorithm>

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
    c.Error(e.where,
            FormatText("the player's picture spans x %d to %d, y %d to %d, but the camera shows at most x "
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
    c.Error(way.name,
            FormatText("the player's body comes in at x %d to %d, y %d to %d, but the camera shows at most x "
                       "%d to %d, y %d to %d",
                       x, x2, y, y2, left, right, top, bottom));
  }
}

namespace {

// The camera a way in puts him under: the start jumps it to 240 above and 300 left of him; a
// crossing east or west keeps its height; the set-up of a city row sets y 160 after either.
// The game then clamps it to its limits. A standing player drags it down a quarter pixel a
// frame while his picture is more than 240 below its top, and it creeps up a pixel a frame
// while his feet are less than 240 below; the check looks at it one second after he comes in.
constexpr int kStartCameraAbove = 240;
// A sliver of floor at the screen's foot reads as feet cut off: half a tile must show.
constexpr int kFloorShownAtLeast = kTile / 2;
constexpr int kDragDownBelow = 240, kCreepUpFeetBelow = 240;
constexpr int kFramesToSettle = 60;
constexpr int kDragDownInASecond = kFramesToSettle / 4, kCreepUpInASecond = kFramesToSettle;

struct ComingIn {
  std::string name;
  Point sprite;
  int cameraY;
};

int CameraLimitsClamp(const LevelFile& f, int y) {
  y = std::max(y, kHiddenTop);
  return std::min(y, kTile * f.h - kViewH - kHiddenBottom);  // the bottom limit wins in a short level
}

int CameraAfterASecond(const LevelFile& f, int cameraY, int spriteY) {
  const int feet = spriteY + kPlayerPicture;
  if (spriteY - cameraY > kDragDownBelow) {
    cameraY = std::min(cameraY + kDragDownInASecond, spriteY - kDragDownBelow);
  } else if (feet - cameraY < kCreepUpFeetBelow) {
    cameraY = std::max(cameraY - kCreepUpInASecond, feet - kCreepUpFeetBelow);
  }
  return CameraLimitsClamp(f, cameraY);
}

// The ways in whose camera height the level decides; a drop in and a crossing into a level
// without the city camera come with a camera that has followed him there.
std::vector<ComingIn> WaysWithAKnownCamera(CheckContext& c) {
  const bool city = HasDefaultFraming(c.f);
  std::vector<ComingIn> out;
  for (const WayIn& way : WaysIn(c)) {
    const bool start = way.name == "the start";
    const bool crossing = way.name == "the west arrival" || way.name == "the east arrival";
    if (!start && !(crossing && city)) continue;
    const int cameraY = city ? kDefaultCameraY : way.sprite.y - kStartCameraAbove;
    out.push_back({way.name, way.sprite, CameraLimitsClamp(c.f, cameraY)});
  }
  return out;
}

}  // namespace

void CheckFloorInView(CheckContext& c) {
  for (const ComingIn& way : WaysWithAKnownCamera(c)) {
    const int cameraY = CameraAfterASecond(c.f, way.cameraY, way.sprite.y);
    const int bodyTop = way.sprite.y + kPlayerBox.y, feet = way.sprite.y + kPlayerPicture;
    const bool headShown = bodyTop >= cameraY, floorShown = feet + kFloorShownAtLeast <= cameraY + kViewH;
    if (headShown && floorShown) continue;
    const int lastRow = (cameraY + kViewH - 1) / kTile;
    c.Error(way.name,
            FormatText("the player stands at x %d with his feet at y %d (on row %d), but the camera comes in "
                       "at y %d and "
                       "a second later shows y %d to %d (rows %d to %d), so the picture leaves out %s; %s",
                       way.sprite.x + kPlayerBox.x, feet, feet / kTile, way.cameraY, cameraY,
                       cameraY + kViewH, cameraY / kTile, lastRow,
                       !headShown                ? "his head"
                       : feet > cameraY + kViewH ? "his feet and the floor under him"
                                                 : "the floor under him",
                       HasDefaultFraming(c.f)
                           ? "a city row's camera shows the street on row 9: put the floor there, or "
                             "pick another set-up row"
                           : "move him where the view shows him standing"));
  }
}
