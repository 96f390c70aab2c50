// SPDX-License-Identifier: GPL-3.0-or-later
// Where the player comes into a level, as the game's crossings put him: the picture's
// corner, and the cell the reachability search starts from.
#include <algorithm>

#include "Rules.h"
#include "engine/Notice.h"

namespace {

constexpr int kCentreInPicture = kPlayerBox.x + kPlayerBox.w / 2;
constexpr int kFeetInPicture = kPlayerBox.y + kPlayerBox.h;

}  // namespace

std::vector<WayIn> WaysIn(CheckContext& c) {
  std::vector<WayIn> out;
  const Arrival a = ArrivalsOf(c.f.name, c.world);
  // A crossing keeps his height, and the floors meet at a junction: he stands on this
  // level's floor under the arrival.
  if (a.west) {
    const int floor = StandingFloor(c.grid, 2);
    if (floor >= 0)
      out.push_back(
          {"the west arrival", {kWestArrivalX, kTile * floor - kFeetInPicture}, {2, floor - 1, false}});
  }
  if (a.east) {
    const int floor = StandingFloor(c.grid, c.f.w - 3);
    if (floor >= 0) {
      out.push_back({"the east arrival",
                     {kTile * c.f.w - kEastArrivalFromEdge, kTile * floor - kFeetInPicture},
                     {c.f.w - 3, floor - 1, false}});
    }
  }
  // From the level above he keeps his x; taken here with his centre over the shaft column's middle.
  for (int x : a.shaftColumns) {
    out.push_back({FormatText("the drop in at column %d", x),
                   {kTile * x + kTile / 2 - kCentreInPicture, kDropInY},
                   {std::clamp(x, 1, c.f.w - 2), 0, false}});
  }
  // A death puts him back where he last came in, or at the start.
  for (const Placed& e : c.placed) {
    if (!e.start) continue;
    const int centreX = e.sprite.x + kPlayerKind.box.x + kPlayerKind.box.w / 2;
    const int centreY = e.sprite.y + kPlayerKind.box.y + kPlayerKind.box.h / 2;
    out.push_back({"the start",
                   e.sprite,
                   {std::clamp(centreX / kTile, 1, c.f.w - 2), std::max(0, centreY / kTile), false}});
  }
  return out;
}
