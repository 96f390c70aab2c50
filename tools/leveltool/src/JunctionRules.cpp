// SPDX-License-Identifier: GPL-3.0-or-later
// Junctions: floors that meet at every open east-west edge, clear arrival corridors, and
// south shafts that open onto a landing in the level below.
#include <algorithm>
#include <set>

#include "Reachability.h"
#include "Rules.h"
#include "TileTypeNames.h"
#include "engine/Notice.h"
#include "world/LevelSetupTable.h"

namespace {

// Checks that the player can cross from one level to the next and land well. East and west
// crossings compare the standing floor under the two edge columns here with the same in the
// neighbour, while ArrivalsOf asks every other level which of them lead in, and CheckCorridor then
// tests the space at those edges. South crossings follow each open bottom column down into the
// level below. StandingFloor settles what counts as the floor for the edge checks.
constexpr int kTopCheckedRow = 2;
constexpr int kJumpRows = 4;  // rows above the floor a jumping arrival passes through
constexpr int kHazardReach = 4 * kTile;
constexpr int kShaftClearRows = 5;  // he arrives at y 96, his body down to row 4

// Cuts four characters without looking at them, so the caller must know that the file name ends in
// ".ckl" or is at least longer than that.
std::string Name(const std::string& file) { return file.substr(0, file.size() - 4); }

// Columns under the body when the player crosses an edge or arrives at it.
struct EdgeColumns {
  int a, b;
};
EdgeColumns WestColumns() { return {1, 2}; }
EdgeColumns ArrivalWestColumns() { return {2, 3}; }
EdgeColumns EastColumns(int w) { return {w - 3, w - 2}; }

// Gives the shared floor row of both columns, -1 if neither has a floor, and -2 if they differ,
// which includes a floor under just one of them. Callers tell -1 from -2 to word their messages.
int EdgeFloor(const LevelGrid& g, EdgeColumns e) {
  int a = StandingFloor(g, e.a), b = StandingFloor(g, e.b);
  return a == b ? a : -2;
}

// With arriveWest the player leaves by the east edge here and appears at the west end of the other
// level, so the columns to compare there are 2 and 3; otherwise they are the other level's east
// columns.
void CompareFloors(CheckContext& c, const std::string& side, EdgeColumns here, const std::string& file,
                   bool arriveWest) {
  const LevelFile* other = c.world.Level(file);
  if (!other) return;  // reported by the neighbour rule
  LevelGrid og(*other);
  EdgeColumns there = arriveWest ? ArrivalWestColumns() : EastColumns(other->w);
  const int mine = EdgeFloor(c.grid, here), theirs = EdgeFloor(og, there);
  const std::string where = "the " + side + " edge, " + Columns(here.a, here.b);
  if (mine == -1) {
    c.Error(where, "no floor to walk to the " + side + " edge on");
  } else if (mine == -2) {
    c.Error(where, "the floor is not flat where the player crosses the " + side + " edge");
  } else if (theirs != mine) {
    c.Error(where, FormatText("the floor is row %d here but %s in %s (%s); a crossing keeps his height", mine,
                              theirs < 0 ? "not level" : FormatText("row %d", theirs).c_str(), file.c_str(),
                              Columns(there.a, there.b).c_str()));
  }
}

void CheckCorridor(CheckContext& c, const std::string& side, EdgeColumns cols, int bodyLeft) {
  const LevelGrid& g = c.grid;
  const std::string where = "the " + side + " arrival, " + Columns(cols.a, cols.b);
  const int floor = EdgeFloor(g, cols);
  if (floor < 0) {
    c.Error(where, "the player arrives here but finds no flat floor to stand on");
    return;
  }
  for (int x : {cols.a, cols.b}) {
    for (int r = kTopCheckedRow; r < floor; ++r) {
      if (!g.Solid(x, r)) continue;
      // With the floor at row 9, solid tiles in rows 5 to 8 are errors and those in rows 2 to 4
      // only warnings.
      if (r >= floor - kJumpRows) {
        c.Error(where, FormatText("a solid tile at row %d is where an arriving jump puts his body", r));
      } else {
        c.Warn(where, FormatText("a solid tile at row %d; keep rows 2 to the floor clear", r));
      }
    }
  }
  const int bodyRight = bodyLeft + kPlayerKind.box.w;
  for (const Placed& p : c.placed) {
    if (!IsHazard(p)) continue;
    // Only the horizontal distance counts, at any height. For a body from x 100 to 148 and a reach
    // of 256, a hazard is reported when its right side is beyond -156 and its left side is before
    // 404.
    if (p.Right() > bodyLeft - kHazardReach && p.Left() < bodyRight + kHazardReach) {
      c.Error(p.where, "it hurts, and stands within 4 tiles of the " + side +
                           " arrival, where the player also respawns");
    }
  }
  // Near the west edge the first column can be negative; LevelGrid::At answers NONSOLID outside
  // the map, so those columns find nothing.
  for (int x = (bodyLeft - kHazardReach) / kTile; x * kTile < bodyRight + kHazardReach; ++x) {
    for (int r = 0; r < g.h; ++r) {
      if (IsSpikeType(g.At(x, r)))
        c.Error(CellWhere(x, r), "spikes within 4 tiles of the " + side + " arrival");
    }
  }
}

}  // namespace

// With a ledge at row 4 and standable ground at row 8 the answer is 8; if nothing standable lies
// below the ledge, it is 4. Without either it is -1.
int StandingFloor(const LevelGrid& g, int column) {
  // A through-top ledge with room under it is passed under; the ground below is the floor.
  int ledge = -1;
  for (int r = kTopCheckedRow; r < g.h; ++r) {
    if (g.Standable(column, r)) {
      if (g.At(column, r) != THROUGH_TOP) return r;
      if (ledge < 0) ledge = r;
    } else if (g.Solid(column, r)) {
      // A solid tile without standing room closes the column, so floors under it do not count.
      break;
    }
  }
  return ledge;
}

// Walks the neighbour links from the broken level and from the lake's north, south and east sides.
// The lake goes into the set first, so the walk treats it as visited and never follows its west
// link from there. Each level enters the set once, which ends the walk even where levels link in a
// circle.
std::set<std::string> BootsLevels(World& world) {
  std::set<std::string> out;
  std::vector<std::string> todo;
  if (world.Exists(std::string(kLakeLevel) + ".ckl")) out.insert(kLakeLevel);
  todo.push_back(std::string(kBrokenLevel) + ".ckl");
  if (const LevelFile* lake = world.Level(std::string(kLakeLevel) + ".ckl")) {
    for (const std::string* n : {&lake->north, &lake->south, &lake->east}) todo.push_back(*n);
  }
  while (!todo.empty()) {
    std::string file = todo.back();
    todo.pop_back();
    if (file == kNoNeighbour || file.size() < 5 || out.count(Name(file))) continue;
    const LevelFile* l = world.Level(file);
    if (!l) continue;
    out.insert(Name(file));
    for (const std::string* n : {&l->north, &l->south, &l->east, &l->west}) todo.push_back(*n);
  }
  return out;
}

// Links are read from the other levels' side: a level whose east neighbour is this one brings the
// player in at the west edge. Two levels above may both add the same shaft column.
Arrival ArrivalsOf(const std::string& name, World& world) {
  Arrival a;
  const std::string me = name + ".ckl";
  for (const std::string& file : world.Files()) {
    if (file == me) continue;
    const LevelFile* l = world.Level(file);
    if (!l) continue;
    const char* westAfterLake = LevelSetupFor(*l).westAfterLake;
    if (l->east == me) a.west = true;
    if (l->west == me || (westAfterLake && me == westAfterLake)) a.east = true;
    if (l->south == me) {
      for (int x = 0; x < l->w; ++x) {
        const auto& cell = l->Cell(kCollisionLayer, x, l->h - 1);
        if (!cell || !IsFloorType(cell->type)) a.shaftColumns.push_back(x);
      }
    }
  }
  return a;
}

void CheckJunctionFloors(CheckContext& c) {
  if (c.f.east != kNoNeighbour) CompareFloors(c, "east", EastColumns(c.f.w), c.f.east, true);
  if (c.f.west != kNoNeighbour) CompareFloors(c, "west", WestColumns(), c.f.west, false);
  // After the lake scene the lake level's west edge leads on elsewhere.
  const char* afterLake = LevelSetupFor(c.f).westAfterLake;
  // Skipped when the west neighbour is already that level, so the same edge is not reported twice.
  if (afterLake && c.f.west != afterLake && c.world.Exists(afterLake)) {
    CompareFloors(c, "west", WestColumns(), afterLake, false);
  }
}

void CheckArrivals(CheckContext& c) {
  const Arrival a = ArrivalsOf(c.f.name, c.world);
  if (a.west) CheckCorridor(c, "west", ArrivalWestColumns(), kWestArrivalX + kPlayerKind.box.x);
  if (a.east) {
    CheckCorridor(c, "east", EastColumns(c.f.w), kTile * c.f.w - kEastArrivalFromEdge + kPlayerKind.box.x);
  }
}

void CheckSouthShafts(CheckContext& c) {
  if (c.f.south == kNoNeighbour) return;
  const LevelFile* below = c.world.Level(c.f.south);
  if (!below) return;
  LevelGrid bg(*below);
  for (int x = 0; x < c.f.w; ++x) {
    if (c.grid.Floor(x, c.f.h - 1)) continue;
    const std::string where = FormatText("the shaft at column %d", x);
    if (x >= below->w) {
      c.Error(where, c.f.south + " is narrower; the player arrives outside it");
      continue;
    }
    const Landing land = FallDown(bg, x, 0);
    int blocked = -1;
    // Looks for the first solid tile on the way down. With a landing at row 9, rows 0 to 4 are
    // tested; with one at row 3, rows 0 to 2 are, and the next line then reports row 3 itself, as
    // the body needs that space.
    for (int r = 0; r < std::min(land.row, kShaftClearRows) && blocked < 0; ++r)
      blocked = bg.Solid(x, r) ? r : -1;
    if (blocked < 0 && land.kind == Landing::Stand && land.row < kShaftClearRows) blocked = land.row;
    if (blocked >= 0) {
      c.Error(where, FormatText("%s has a solid tile at column %d, row %d, where the player arrives",
                                c.f.south.c_str(), x, blocked));
    } else if (land.kind == Landing::Bottom) {
      c.Error(where, c.f.south + " has nothing to land on in this column");
    }
  }
}
