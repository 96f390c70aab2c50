// SPDX-License-Identifier: GPL-3.0-or-later
// Geometry: the level's size and camera limits, the rows a player may stand on, and floors.
#include "Rules.h"
#include "SceneFacts.h"
#include "engine/Notice.h"

namespace {

// Reports runs of flagged columns in one row as one finding.
template <typename Flag, typename Report>
void RowRuns(const LevelGrid& g, Flag flag, Report report) {
  for (int x = 0; x < g.w;) {
    if (!flag(x)) {
      ++x;
      continue;
    }
    int end = x;
    while (end + 1 < g.w && flag(end + 1)) ++end;
    report(x, end);
    x = end + 1;
  }
}

}  // namespace

bool TooHigh(const LevelGrid& g, int c, int r) {
  if (r >= kHighestSurfaceRow) return false;
  // A ceiling low enough over the floor stops the jump before the top edge.
  for (int k = 1; k <= r - 3; ++k) {
    if (g.Solid(c, k)) return false;
  }
  return true;
}

void CheckSize(CheckContext& c) {
  const LevelFile& f = c.f;
  if (f.w < 1 || f.w > 128 || f.h < 1 || f.h > 80) {
    c.Error("the size", FormatText("%d x %d: a level is 1 to 128 tiles wide and 1 to 80 high", f.w, f.h));
    return;
  }
  if (kTile * f.w - kHiddenLeft - kHiddenRight < kViewW) {
    c.Warn("the size",
           FormatText("%d tiles wide: the view (%d px) is wider than the visible level", f.w, kViewW));
  }
  if (kTile * f.h - kHiddenTop - kHiddenBottom < kViewH) {
    c.Warn("the size",
           FormatText("%d tiles high: the view (%d px) is taller than the visible level", f.h, kViewH));
  }
  if (HasDefaultFraming(f) && kTile * f.h - kViewH - kHiddenBottom < kDefaultCameraY) {
    c.Error("the size",
            FormatText("\"%s\" sets the camera to y %d on load, which needs at least 12 rows; it has %d",
                       f.name.c_str(), kDefaultCameraY, f.h));
  }
}

void CheckStandableRows(CheckContext& c) {
  const LevelGrid& g = c.grid;
  for (int r = 0; r < g.h; ++r) {
    auto standable = [&](int x) { return g.Standable(x, r) && !g.Block(x, r); };
    if (r == g.h - 1) {
      RowRuns(g, standable, [&](int a, int b) {
        c.Error(Columns(a, b) + FormatText(", row %d", r),
                "a floor in the last row leaves the player below the view, where he cannot jump; the lowest "
                "floor is row h-2");
      });
    } else if (r == g.h - 2) {
      RowRuns(g, standable, [&](int a, int b) {
        c.Warn(Columns(a, b) + FormatText(", row %d", r),
               "a floor in row h-2 shows no ground under the feet; use row h-3 or higher");
      });
    } else if (r > 0 && r < kHighestSurfaceRow) {  // a wall's top at row 0 is out of reach
      // Only a warning here: the reachability search says whether he can get up there.
      auto open = [&](int x) { return standable(x) && TooHigh(g, x, r); };
      RowRuns(g, open, [&](int a, int b) {
        c.Warn(Columns(a, b) + FormatText(", row %d", r),
               "a jump from a floor above row 5 crosses the top edge and pins the player; cap it with a "
               "ceiling or lower it");
      });
    }
  }
}

void CheckPitFloors(CheckContext& c) {
  const LevelGrid& g = c.grid;
  const int bottom = g.h - 1;
  auto open = [&](int x) { return !g.Floor(x, bottom); };
  if (c.f.south == kNoNeighbour) {
    RowRuns(g, open, [&](int a, int b) {
      c.Error(Columns(a, b) + FormatText(", row %d", bottom),
              "open to the bottom of the map with no south neighbour: a fall there pins the player below the "
              "view");
    });
    return;
  }
  bool any = false;
  for (int x = 0; x < g.w; ++x) any = any || open(x);
  if (!any) c.Warn("the south neighbour", "there is a south neighbour but no shaft open to the bottom row");
}
