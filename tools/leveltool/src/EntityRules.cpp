// SPDX-License-Identifier: GPL-3.0-or-later
// Entities and triggers: names the game knows, where they come to stand, robots' pens,
// EyeBabies' ledges, villagers' spacing, the table's slots, and trigger pairs.
#include <algorithm>
#include <cstring>

#include "OneWay.h"
#include "Rules.h"
#include "SceneFacts.h"
#include "TileTypeNames.h"
#include "engine/Notice.h"

namespace {

// Holds the rules for what a level places. Each rule walks the placed records in the CheckContext,
// compares them with the grid or the level's name, and reports through Error and Warn. The rules
// share no state besides the findings, so none depends on another having run. Positions are pixels
// after the snap and are divided by kTile to reach grid columns and rows.
constexpr int kEntitySlots = 128;
constexpr int kVillagerGap = 7 * kTile;
constexpr int kVillagerEndGap = 5 * kTile;
constexpr int kLakeTrigger = 1;
constexpr int kLakeSceneActors = 2;  // the lake villager and the boots
constexpr int kBossActors = 1;
constexpr int kSceneVillagerType = 20;
constexpr int kSilentVillagerType = 6;
constexpr int kLakeViewColumns[] = {48, 70};
constexpr int kTreeHeightStep = 32;
constexpr int kVillagerTypes[] = {0, 1, 2, 3, 4, 5, 6, 10};

// An unknown name or the start location matches no kind, so rules that use this pass over both.
bool Is(const Placed& p, const char* kind) {
  return p.Known() && !p.start && std::strcmp(p.Kind().name, kind) == 0;
}

// Gives the floor row below the middle of the box, or a negative number when there is none. Feet
// inside a row are rounded down to the next one: a bottom of 640 searches from row 10, 650 from
// row 11.
int FloorUnder(const LevelGrid& g, const Placed& p) {
  int row = p.Bottom() / kTile;
  if (p.Bottom() % kTile) ++row;
  return g.FloorFrom((p.Left() + p.Right()) / 2 / kTile, row);
}

// "STONEBLOCK, ROBOT, ..., nnVIL, nnTRAP", from the game's table.
std::string KindList() {
  std::string out;
  for (const EntityKind& k : EntityKinds())
    out += std::string(out.empty() ? "" : ", ") + (k.numbered ? "nn" : "") + k.name;
  return out;
}

}  // namespace

bool IsHazard(const Placed& p) { return p.Known() && !p.start && p.Kind().hurts; }

void CheckEntityNames(CheckContext& c) {
  int starts = 0;
  for (const Placed& p : c.placed) {
    const std::string& kind = p.def->kind;
    if (p.entity) {
      if (!p.parsed.kind) {
        c.Error(p.where, "the game knows no entity \"" + p.def->name + "\" (" + KindList() +
                             ") and would stop on a message box");
      } else if (!p.parsed.twoDigitPrefix) {
        c.Error(p.where, "write the type number as two digits in front (\"05VIL\", \"00TRAP\")");
      } else if (std::strcmp(p.parsed.kind->name, "VIL") == 0) {
        // Tested before the list of types, so that type 20 is an error and not merely a warning.
        if (p.parsed.typeNumber == kSceneVillagerType) {
          c.Error(p.where, "villager type 20 belongs to the lake scene; never place it");
        } else if (std::find(std::begin(kVillagerTypes), std::end(kVillagerTypes), p.parsed.typeNumber) ==
                   std::end(kVillagerTypes)) {
          c.Warn(p.where,
                 FormatText("villager type %d has no picture or lines of its own", p.parsed.typeNumber));
        }
      }
    } else if (p.start) {
      // This branch has to stand before the TESTING one, since the start location is itself a
      // TESTING record.
      ++starts;
    } else if (kind == kKindTesting) {
      c.Warn(p.where, "a TESTING record other than START_LOCATION does nothing");
    } else if (!p.trigger && !p.oneWay && kind != kKindSetup) {
      c.Warn(p.where, "a record of kind \"" + kind + "\" does nothing");
    }
  }
  if (starts > 1) c.Warn("the start location", FormatText("%d start locations; the last one counts", starts));
}

void CheckEntityPlaces(CheckContext& c) {
  const LevelGrid& g = c.grid;
  for (const Placed& p : c.placed) {
    // The tree is drawn at twice its picture's height, so 32 picture pixels make one tile. A
    // picture of 96 gives 192, three whole tiles; one of 100 gives 200 and ends 8 pixels off the
    // grid.
    if (Is(p, "TREE") && c.world.TreeHeight() % kTreeHeightStep) {
      c.Warn(
          p.where,
          FormatText("the tree picture is %d pixels high, not a multiple of %d, so it cannot meet the floor",
                     c.world.TreeHeight(), kTreeHeightStep));
    }
    if (!p.Known() || !p.Kind().hasBox) continue;
    if (p.Left() < 0 || p.Right() > kTile * g.w) {
      c.Error(p.where,
              FormatText("after the snap it stands at (%d, %d), outside the map", p.sprite.x, p.sprite.y));
      // Skipping the rest keeps the columns looked up below within 0 to w - 1.
      continue;
    }
    bool inside = false;
    // Rows are clamped to the map because a box may reach above or below it. The comparisons are
    // strict, so a box whose bottom is exactly 640 does not touch row 10 and may stand on a solid
    // tile there.
    for (int y = std::max(0, p.Top() / kTile); y * kTile < p.Bottom() && y < g.h && !inside; ++y) {
      for (int x = p.Left() / kTile; x * kTile < p.Right() && !inside; ++x) inside = IsSolidType(g.At(x, y));
    }
    if (inside) {
      c.Error(
          p.where,
          FormatText(
              "after the snap it stands at (%d, %d), inside a solid tile; write its feet on the floor row",
              p.sprite.x, p.sprite.y));
    } else if (FloorUnder(g, p) < 0) {
      c.Error(p.where, "nothing is under it; it falls out of the map");
    }
  }
}

void CheckRobotPens(CheckContext& c) {
  // Robots are only held to this in the levels that BootsLevels names.
  if (!BootsLevels(c.world).count(c.f.name)) return;
  const LevelGrid& g = c.grid;
  for (const Placed& p : c.placed) {
    if (!Is(p, "ROBOT")) continue;
    const int floor = FloorUnder(g, p);
    if (floor < 0) continue;
    const int start = (p.Left() + p.Right()) / 2 / kTile;
    for (int dir : {-1, 1}) {
      // Walks column by column from the robot's middle until a wall ends the search without a
      // finding, or the map's edge or a missing floor ends it with an error. Each side is searched
      // by itself, so one robot can get two errors.
      for (int x = start;;) {
        const int next = x + dir;
        if (next < 0 || next >= g.w) {
          c.Error(p.where, "with the boots it walks off the edge of the map; pen it between walls");
          break;
        }
        // A solid tile in either of the two rows above the floor is wall enough. This comes before
        // the floor test, so a wall column needs no floor of its own.
        if (g.Solid(next, floor - 1) || g.Solid(next, floor - 2)) break;
        if (!g.Floor(next, floor)) {
          c.Error(
              p.where,
              FormatText("with the boots it walks off the ledge at column %d; pen it between walls", next));
          break;
        }
        x = next;
      }
    }
  }
}

void CheckEyeBabies(CheckContext& c) {
  const LevelGrid& g = c.grid;
  for (const Placed& p : c.placed) {
    if (!Is(p, "EYEBABY")) continue;
    const int floor = FloorUnder(g, p);
    if (floor < 0) continue;
    const int col = (p.Left() + p.Right()) / 2 / kTile;
    if (g.At(col, floor) == THROUGH_TOP) {
      c.Warn(p.where, "on a through-top ledge it can be killed by a jump from below; use a solid ledge");
    }
    // One neighbouring column to stand on is enough, on either side.
    if (!g.Standable(col - 1, floor) && !g.Standable(col + 1, floor)) {
      c.Warn(p.where, "its ledge is one tile wide, so it stands still");
    }
  }
}

void CheckVillagers(CheckContext& c) {
  if (c.f.name == kClearLevel) return;  // the ending's townspeople stand together and never speak
  std::vector<const Placed*> vils;
  for (const Placed& p : c.placed) {
    // Silent villagers are left out altogether, so they do not count as anyone's neighbour in the
    // spacing test either.
    if (Is(p, "VIL") && p.parsed.typeNumber != kSilentVillagerType) vils.push_back(&p);
  }
  // Records come in file order; sorting by x makes the entry before each villager its nearest one
  // to the left.
  std::sort(vils.begin(), vils.end(),
            [](const Placed* a, const Placed* b) { return a->sprite.x < b->sprite.x; });
  for (size_t i = 0; i < vils.size(); ++i) {
    const Placed& v = *vils[i];
    // x is the left edge, and the right side keeps two tiles more. In a level 50 tiles wide, x may
    // run from 320 to 3200 - 320 - 128 = 2752.
    if (v.sprite.x < kVillagerEndGap || v.sprite.x > kTile * c.f.w - kVillagerEndGap - kTile * 2) {
      c.Warn(v.where, "within 5 tiles of the level's end the camera cuts its speech window off");
    }
    // Only x counts, even for villagers at different heights: 447 pixels apart warns, 448 does
    // not.
    if (i && v.sprite.x - vils[i - 1]->sprite.x < kVillagerGap) {
      c.Warn(v.where, "less than 7 tiles from the previous villager; its line replaces the other's");
    }
  }
}

void CheckTrees(CheckContext& c) {
  // A tree is drawn over everything; the scenes' views must stay clear of it.
  for (const Placed& p : c.placed) {
    if (!Is(p, "TREE")) continue;
    // The column of the tree's left edge; the lake view takes in both of its end columns, 48 and
    // 70.
    const int column = p.sprite.x / kTile;
    const bool inLakeView =
        c.f.name == kLakeLevel && column >= kLakeViewColumns[0] && column <= kLakeViewColumns[1];
    if (inLakeView || c.f.name == kBossLevel || c.f.name == kClearLevel) {
      c.Warn(p.where, "a tree is drawn over everything; keep it out of the scene's view");
    }
  }
}

void CheckEntityBudget(CheckContext& c) {
  int used = 1;  // the player
  // The start location is left out because the player is already counted, and unknown names take
  // no slot. In a lake level without fires, 125 entities make 1 + 125 + 2 = 128, which just fits.
  for (const Placed& p : c.placed) used += (p.Known() && !p.start) ? 1 : 0;
  if (LevelSetupFor(c.f).fires) used += kFireCount;
  if (c.f.name == kLakeLevel) used += kLakeSceneActors;
  if (c.f.name == kBossLevel) used += kBossActors;
  if (used > kEntitySlots) {
    c.Error("the entities",
            FormatText("%d entities with the player and the automatic ones; the table has %d slots", used,
                       kEntitySlots));
  }
}

void CheckTriggers(CheckContext& c) {
  std::vector<const Placed*> records;
  for (const Placed& p : c.placed) {
    if (p.trigger) records.push_back(&p);
  }
  if (c.f.name != kLakeLevel) {
    for (const Placed* p : records) {
      c.Error(p->where, "only the lake level has a trigger action; touching this one shows a message box");
    }
    // Outside the lake level each record is already an error, so pairing is not looked at.
    return;
  }
  // Records are taken in placement order. An end that comes before any start is reported and not
  // counted, so the order end, start gives that error and then a second one for 1 start and 0
  // ends.
  int starts = 0, ends = 0;
  for (const Placed* p : records) {
    if (p->def->triggerNum != kLakeTrigger) {
      c.Error(p->where, "only trigger 1 has an action; touching this one shows a message box");
    } else if (p->def->triggerStart) {
      ++starts;
    } else if (starts == 0) {
      c.Error(p->where, "an end record before its start record pairs with nothing");
    } else {
      ++ends;
    }
  }
  // A lake level without any trigger records fails here as well, with 0 and 0.
  if (starts != 1 || ends != 1) {
    c.Error("trigger 1",
            FormatText("%d start and %d end records; the lake needs exactly one of each, start first", starts,
                       ends));
  }
}

void CheckOneWayAreas(CheckContext& c) {
  std::vector<OneWayFault> faults;
  // Called for its faults alone; the areas it works out are not used here.
  OneWayAreas(c.placed, &faults);
  for (const OneWayFault& f : faults) c.Error(f.where, f.what);
}
