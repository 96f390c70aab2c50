// SPDX-License-Identifier: GPL-3.0-or-later
#include "LevelInfo.h"

#include "Placed.h"
#include "SceneFacts.h"
#include "World.h"
#include "engine/Notice.h"

// Builds the account as one string of lines from the level file, its set-up row and its
// placements. The level need not pass the checks first: where it is narrower than the view, the
// upper x limit of the camera simply comes out below the lower one.
std::string DescribeLevel(const std::string& path, const LevelFile& f, World& world) {
  const std::string row = SetupRowName(f);
  const std::string setUp = (row == f.name ? std::string("by its name: ") : "the row \"" + row + "\": ") +
                            SetUpText(LevelSetupFor(f));
  int entities = 0;
  // The start location is left out because the player is counted apart, and so are records whose
  // kind is not known.
  for (const Placed& p : ListPlaced(f, world.TreeHeight())) entities += (p.Known() && !p.start) ? 1 : 0;
  std::string out = FormatText("%s (%s): %d x %d tiles, %zu tile sheets\n", f.name.c_str(), path.c_str(), f.w,
                               f.h, f.sheets.size());
  out += FormatText("neighbours: north %s, south %s, east %s, west %s\n", f.north.c_str(), f.south.c_str(),
                    f.east.c_str(), f.west.c_str());
  out += "set-up " + setUp + "\n";
  out += FormatText("camera limits: x %d to %d, y %d to %d; visible world x %d to %d, y %d to %d\n",
                    kHiddenLeft, kTile * f.w - kViewW - kHiddenRight, kHiddenTop, MaxCameraY(f), kHiddenLeft,
                    kTile * f.w - kHiddenRight, kHiddenTop, kTile * f.h - kHiddenBottom);
  out += FormatText("entities placed: %d of the 128 slots (the player takes one more)\n", entities);
  return out;
}
