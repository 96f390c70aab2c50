// SPDX-License-Identifier: GPL-3.0-or-later
// The levels the story scenes were written for: the first level, the lake, the broken city,
// the boss arena and the ending. Their coordinates are fixed in the scenes.
#include <algorithm>
#include <cstring>

#include "Envelope.h"
#include "Rules.h"
#include "SceneFacts.h"
#include "TileTypeNames.h"
#include "engine/Notice.h"

namespace {

// The lake scene.
constexpr int kLakeWalkEndColumn = 57;  // his body's right edge after the run-out
constexpr int kLakeMinWidth = 67;       // the camera must reach x 3456
constexpr int kLakeGoodWidth = 68;
constexpr int kLakeVillagerColumns[] = {52, 53};
constexpr int kLakeVillagerRows[] = {5, 6};
constexpr int kBootsColumn = 60, kBootsRow = 11;
constexpr int kStartClear = 4 * kTile;
// The boss arena.
constexpr int kBossWalkColumn = kBossWalkToX / kTile;
constexpr int kBossDropColumns[] = {31, 32};
constexpr int kBossMinWidth = 30;
// The middle of a robot's body from the left of its picture.
constexpr int kRobotBodyCentre = 32 + 62 / 2;
// The ending.
constexpr int kEndingColumn = 10;  // the player is put at x 576
constexpr int kEndingMinWidth = 21;
constexpr int kFireMinWidth = 37;

// Known() is asked before Kind(), and a start record never matches, whatever the name.
bool Is(const Placed& p, const char* kind) {
  return p.Known() && !p.start && std::strcmp(p.Kind().name, kind) == 0;
}

// True when every column from..to is a floor at `row` with room to walk.
int FirstBrokenColumn(const LevelGrid& g, int from, int to, int row) {
  // Goes left to right and returns the first column that cannot be stood on at this row, or -1
  // when there is none. A range whose from lies beyond its to is empty and gives -1 too.
  for (int x = from; x <= to; ++x) {
    if (!g.Standable(x, row)) return x;
  }
  return -1;
}

void NoHazards(CheckContext& c, const char* why) {
  for (const Placed& p : c.placed) {
    if (IsHazard(p)) c.Error(p.where, why);
  }
  for (int r = 0; r < c.grid.h; ++r) {
    for (int x = 0; x < c.grid.w; ++x) {
      if (IsSpikeType(c.grid.At(x, r))) c.Error(CellWhere(x, r), why);
    }
  }
}

// Rows count downward, so the lowest floor is the largest standable row; -1 means the grid has
// nowhere to stand.
int LowestFloor(const LevelGrid& g) {
  int lowest = -1;
  for (int r = 0; r < g.h; ++r) {
    for (int x = 0; x < g.w; ++x) {
      if (g.Standable(x, r)) lowest = std::max(lowest, r);
    }
  }
  return lowest;
}

}  // namespace

void CheckFirstLevel(CheckContext& c) {
  if (c.f.name != kFirstLevel) return;
  if (std::none_of(c.placed.begin(), c.placed.end(), [](const Placed& p) { return p.start; })) {
    c.Error("the start location",
            "the first level needs a START_LOCATION, or the player starts inside the ground");
  }
  if (c.f.west != kNoNeighbour)
    c.Error("the west neighbour", "a death before any crossing respawns at the west edge; keep it NONE");
  // The opening scene plays over the start with collisions on.
  for (const Placed& start : c.placed) {
    if (!start.start) continue;
    for (const Placed& p : c.placed) {
      // The start's span is widened by 4 tiles on each side and compared sideways only, so a
      // hazard high above the start counts too. One whose edge lies exactly 4 tiles away passes.
      if (IsHazard(p) && p.Right() > start.Left() - kStartClear && p.Left() < start.Right() + kStartClear) {
        c.Error(p.where, "it hurts, and stands within 4 tiles of the start, where the opening scene plays");
      }
    }
  }
  // That respawn drops the player down column 1 from the top.
  const int floor = c.grid.FloorFrom(1, 1);
  // A floor further down is not enough: rows 1 and 2 are tested as well, since he enters the
  // column there.
  if (floor < 0 || c.grid.Solid(1, 1) || c.grid.Solid(1, 2)) {
    c.Error("column 1",
            "a death before any crossing drops the player down column 1 from row 1; it needs open air and a "
            "floor");
  }
}

// The neighbour, hazard and size checks need nothing from the trigger and run first. The walk,
// villager and boots checks follow the trigger lookup and are left out when trigger 1 or the floor
// under it is missing.
void CheckLake(CheckContext& c) {
  if (c.f.name != kLakeLevel) return;
  const LevelGrid& g = c.grid;
  for (const std::string* n : {&c.f.north, &c.f.south, &c.f.east}) {
    if (*n != kNoNeighbour)
      c.Error("the neighbours",
              "only the west edge may lead on; a return would lose the way to the broken city");
  }
  for (const Placed& p : c.placed) {
    if (Is(p, "ROBOT")) c.Error(p.where, "nothing here may hurt a player who wears the boots: no robots");
  }
  for (int r = 0; r < g.h; ++r) {
    for (int x = 0; x < g.w; ++x) {
      if (IsSpikeType(g.At(x, r)))
        c.Error(CellWhere(x, r), "nothing here may hurt a player who wears the boots: no spikes");
    }
  }
  if (c.f.w < kLakeMinWidth) {
    c.Error("the size",
            FormatText("the scene's camera needs x 3456, so the level is at least %d wide", kLakeMinWidth));
  } else if (c.f.w < kLakeGoodWidth) {
    c.Warn("the size", FormatText("%d wide leaves the camera no margin; use %d", c.f.w, kLakeGoodWidth));
  }
  const Placed* start = nullptr;
  const Placed* end = nullptr;
  for (const Placed& p : c.placed) {
    // Pairs the first start record of trigger 1 with the first end record listed after it, the
    // order in which the map reader places the two.
    if (p.trigger && p.def->triggerNum == 1 && p.def->triggerStart && !start) start = &p;
    if (p.trigger && p.def->triggerNum == 1 && !p.def->triggerStart && start && !end) end = &p;
  }
  if (!start || !end) return;  // the trigger rule reports it
  // An end record holds the top-left corner of the trigger's last tile, so one tile is added to
  // get the outer edge: a trigger 3 tiles wide has its end record 2 tiles right of its start.
  const int left = start->record.x, top = start->record.y;
  const int right = end->record.x + kTile, bottom = end->record.y + kTile;
  // A record may lie left of the map at a negative x; the floor is then looked for in column 0.
  const int col = std::max(0, left / kTile);
  const int floor = StandingFloor(g, col);
  const std::string where = FormatText("trigger 1 (%d, %d)-(%d, %d)", left, top, right, bottom);
  if (floor < 0) {
    c.Error(where, "no floor under the trigger's left edge");
    return;
  }
  // The floor's top is at y kTile * floor, and a smaller y is higher. The trigger's top may not
  // lie below the top of his body at the height of a jump, nor its bottom above the top of his
  // body as he stands.
  if (top > kTile * floor - kPlayerBox.h - kJumpHeight || bottom < kTile * floor - kPlayerBox.h) {
    c.Error(where, "the trigger must cover the path's whole height, from a jump's top down to the floor");
  }
  if (left + kPlayerKind.box.x > kLakeStopX)
    c.Warn(where, "the trigger lies beyond the scene's stop point x 3552");
  // The walk's end is held inside the map. A trigger that begins beyond column 57 leaves an empty
  // range and so no error here.
  const int broken = FirstBrokenColumn(g, col, std::min(kLakeWalkEndColumn, g.w - 1), floor);
  if (broken >= 0) {
    c.Error(Columns(broken, broken),
            FormatText("the scene walks the player from the trigger to x 3552 on flat, clear floor row %d",
                       floor));
  }
  for (const Placed& p : c.placed) {
    // A thing is in the way when it overlaps the walk sideways and reaches below the top of the
    // standing player's body. What ends higher is passed over, and so are trees.
    if (p.Known() && !p.start && p.Right() > left && p.Left() < kLakeWalkEndColumn * kTile + kTile &&
        !Is(p, "TREE") && p.Bottom() > kTile * floor - kPlayerBox.h) {
      c.Error(p.where, "it stands on the scene's walk from the trigger to x 3552");
    }
  }
  for (int x : kLakeVillagerColumns) {
    for (int r : kLakeVillagerRows) {
      if (g.Solid(x, r)) c.Error(CellWhere(x, r), "the lake scene drops its villager here; keep it open");
    }
    // The villager is dropped through rows 5 and 6, so the search for his floor starts at row 7.
    if (g.FloorFrom(x, kLakeVillagerRows[1] + 1) < 0)
      c.Error(Columns(x, x), "the lake scene's villager needs a floor below");
  }
  if (!g.Water(kBootsColumn, kBootsRow))
    c.Warn(CellWhere(kBootsColumn, kBootsRow), "the boots rise from here; make it lake water");
}

void CheckBrokenCity(CheckContext& c) {
  if (c.f.name != kBrokenLevel) return;
  if (c.f.east != kNoNeighbour)
    c.Error("the east neighbour", "a way back east would rebuild the lake level and lose the way on");
  if (c.f.w < kFireMinWidth) c.Warn("the size", "the fires reach column 37; a narrower level cuts them off");
}

// The floor row found at the arrival column is the measure for the walk, the drop columns and both
// end walls, so the check stops early when the level is too narrow or that floor is missing.
void CheckBossArena(CheckContext& c) {
  if (c.f.name != kBossLevel) return;
  const LevelGrid& g = c.grid;
  if (c.f.w < kBossMinWidth) {
    c.Error(
        "the size",
        FormatText("the player arrives from the east and walks left to x 1664; the arena needs %d columns",
                   kBossMinWidth));
    return;
  }
  const int floor = StandingFloor(g, c.f.w - 3);
  if (floor < 0) {
    c.Error("the east arrival", "no floor where the player arrives");
    return;
  }
  const int broken = FirstBrokenColumn(g, kBossWalkColumn, c.f.w - 3, floor);
  if (broken >= 0) c.Error(Columns(broken, broken), "the arrival walk to x 1664 needs a flat, clear floor");
  for (const Placed& p : c.placed) {
    if (IsHazard(p)) c.Error(p.where, "the arrival scene runs with collisions on: no placed robots or tacks");
  }
  for (int x : kBossDropColumns) {
    for (int r = 0; r < floor; ++r) {
      // A through-top platform is tested beside the solid tiles because it can be landed on from
      // above. Only the topmost block of a column is reported.
      if (g.Solid(x, r) || g.At(x, r) == THROUGH_TOP) {
        c.Error(CellWhere(x, r), "the boss drops down these columns from above the map; keep them open");
        break;
      }
    }
  }
  // Walls at both ends, from the top down to the floor, keep the boss's high hops in.
  int wallLeft = -1, wallRight = -1;
  // Each search goes outward from the column where the walk ends to the nearest tile that is solid
  // in the row just above the floor; -1 stays when it runs off the map.
  for (int x = kBossWalkColumn; x >= 0 && wallLeft < 0; --x) {
    if (g.Solid(x, floor - 1)) wallLeft = x;
  }
  for (int x = kBossWalkColumn; x < g.w && wallRight < 0; ++x) {
    if (g.Solid(x, floor - 1)) wallRight = x;
  }
  for (int wall : {wallLeft, wallRight}) {
    if (wall < 0) {
      c.Error("the arena", "an end has no wall; the boss hops out of the map and the fight cannot be won");
      continue;
    }
    for (int r = 0; r < floor; ++r) {
      if (!g.Solid(wall, r)) {
        c.Error(CellWhere(wall, r),
                "the end wall must reach from row 0 to the floor, or the boss hops over it");
        break;
      }
    }
  }
  if (wallLeft >= 0 && wallRight >= 0) {
    // The first robot comes 400 px beyond the player where the walk leaves him, on the side the
    // boss faces; it must land on the arena floor to walk back to him and become ammunition.
    for (int side : {-1, 1}) {
      // The middle of the robot's body lies 32 + 31 = 63 px right of its picture's left edge, and
      // that point decides the column. Both sides are tried, and a wall's own column counts as
      // outside.
      const int x = (kPlayerCentreAfterWalk + side * kBossRobotCall + kRobotBodyCentre) / kTile;
      if (x <= wallLeft || x >= wallRight) {
        c.Error(
            Columns(x, x),
            "the boss calls its robots 400 px beyond the player; they must land inside the arena's walls");
      }
    }
    const int gap = FirstBrokenColumn(g, wallLeft + 1, wallRight - 1, floor);
    if (gap >= 0) c.Error(Columns(gap, gap), "the arena floor must run unbroken between the walls");
    for (int x = wallLeft + 1; x < wallRight; ++x) {
      for (int r = 0; r < floor; ++r) {
        if (g.Solid(x, r)) c.Warn(CellWhere(x, r), "a solid tile over the arena stops the boss's hops");
      }
    }
  }
}

void CheckEnding(CheckContext& c) {
  if (c.f.name != kClearLevel) return;
  const LevelGrid& g = c.grid;
  if (c.f.w < kEndingMinWidth)
    c.Error("the size", "the ending's camera stands at x 526, so the level is at least 21 wide");
  const int floor = StandingFloor(g, kEndingColumn);
  if (floor < 0 || g.Solid(kEndingColumn, 1)) {
    c.Error(Columns(kEndingColumn, kEndingColumn),
            "the ending puts the player here; it needs open air and a floor");
  } else if (const LevelFile* boss = c.world.Level(std::string(kBossLevel) + ".ckl")) {
    // A larger row is lower. With the arena's floor at row 10 and this one at row 9, a player who
    // keeps his height would come in with his feet below this floor's top. Without the boss level
    // at hand the comparison is left out.
    const int lowest = LowestFloor(LevelGrid(*boss));
    if (lowest > floor) {
      c.Error(Columns(kEndingColumn, kEndingColumn),
              FormatText(
                  "the floor is row %d, above the arena's lowest floor row %d; the player keeps his height",
                  floor, lowest));
    }
  }
  NoHazards(c, "the ending has no hazards");
  for (const std::string* n : {&c.f.north, &c.f.south, &c.f.east, &c.f.west}) {
    if (*n != kNoNeighbour)
      c.Warn("the neighbours", "the ending's level leads nowhere; keep every neighbour NONE");
  }
}

// Goes by the level's set-up and not by its name, so a level that borrows a set-up row with fires
// is checked as well.
void CheckFires(CheckContext& c) {
  if (!LevelSetupFor(c.f).fires) return;
  int covered = 0;
  for (Point p : kFires) {
    const int x = p.x / kTile, y = p.y / kTile;
    if (x >= c.f.w || y >= c.f.h) continue;
    for (int layer = 0; layer < kLevelLayers; ++layer) {
      const auto& cell = c.f.Cell(layer, x, y);
      // A cell with column or row 0 has a type but no picture, as BuildCollisionTypes makes it
      // over an empty cell, and hides nothing. The break keeps a fire behind two layers from
      // counting twice.
      if (cell && cell->column && cell->row) {
        ++covered;
        break;
      }
    }
  }
  // Doubling avoids halving an odd count: of 21 fires, 11 covered give 22 and warn, while 10 give
  // 20 and do not.
  if (covered * 2 > kFireCount) {
    c.Warn("the fires",
           FormatText("%d of the 21 fires sit behind tile pictures; keep rows 3-8 of columns 2-37 open",
                      covered));
  }
}
