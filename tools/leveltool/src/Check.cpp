// SPDX-License-Identifier: GPL-3.0-or-later
#include "Check.h"

#include <filesystem>

#include "Rules.h"
#include "engine/Notice.h"

namespace {

// Stone blocks fall until they land; the checks treat them as solid where they come to rest.
void RestBlocks(CheckContext& c) {
  for (const Placed& p : c.placed) {
    // Unknown entities are ruled out first, before Kind is asked for, and start entries are not
    // blocks.
    if (!p.Known() || p.start || std::string(p.Kind().name) != "STONEBLOCK") continue;
    // Half a tile is added before dividing, so a block between two columns counts for the nearer
    // one: at 2.6 tiles it goes to column 3.
    const int col = (p.sprite.x + kTile / 2) / kTile;
    const int floor = c.grid.FloorFrom(col, p.sprite.y / kTile + 1);
    // The block rests in the row above the floor. A floor of 0 would put it in row -1, so nothing
    // is added then.
    if (floor > 0) c.grid.AddBlock(col, floor - 1);
  }
}

}  // namespace

// The parameter p is empty once moved, so the body reads the member path. RestBlocks has to come
// last, because it goes through placed and changes the grid.
CheckContext::CheckContext(std::string p, const LevelFile& level, World& w)
    : path(std::move(p)), f(level), world(w), grid(level) {
  base = std::filesystem::path(path).stem().string();
  placed = ListPlaced(f, world.TreeHeight());
  for (const std::string& s : f.sheets) sheets.push_back(LoadSheetInfo(world.DataDir(), s));
  RestBlocks(*this);
}

const std::vector<Rule>& CheckRules() {
  // Built on the first call and then shared. CheckLevel runs the rules in this order.
  static const std::vector<Rule> kRules = {
      {"name-is-file-name", CheckNameIsFileName},
      {"neighbours-exist", CheckNeighbours},
      {"sheets-exist", CheckSheets},
      {"setup-row", CheckSetupRow},
      {"size-and-camera", CheckSize},
      {"standable-rows", CheckStandableRows},
      {"pit-floors", CheckPitFloors},
      {"entity-names", CheckEntityNames},
      {"entity-places", CheckEntityPlaces},
      {"robot-pens", CheckRobotPens},
      {"eyebaby-ledges", CheckEyeBabies},
      {"eyebabies-avoidable", CheckEyeBabiesAvoidable},
      {"villager-spacing", CheckVillagers},
      {"trees-out-of-scenes", CheckTrees},
      {"entity-budget", CheckEntityBudget},
      {"triggers", CheckTriggers},
      {"one-way-areas", CheckOneWayAreas},
      {"starts-on-screen", CheckStartsOnScreen},
      {"arrivals-on-screen", CheckArrivalsOnScreen},
      {"floor-in-view", CheckFloorInView},
      {"junction-floors", CheckJunctionFloors},
      {"arrival-corridors", CheckArrivals},
      {"south-shafts", CheckSouthShafts},
      {"reachability", CheckReachability},
      {"story-first-level", CheckFirstLevel},
      {"story-lake", CheckLake},
      {"story-broken-city", CheckBrokenCity},
      {"story-boss-arena", CheckBossArena},
      {"story-ending", CheckEnding},
      {"fire-decorations", CheckFires},
  };
  return kRules;
}

std::vector<Finding> CheckLevel(const std::string& path, const LevelFile& level, World& world) {
  // Registers the level under its bare file name, so maps/cave.ckl becomes cave.ckl, before the
  // context and the rules use the world.
  world.Provide(std::filesystem::path(path).stem().string() + ".ckl", level);
  CheckContext c(path, level, world);
  for (const Rule& r : CheckRules()) {
    // Set before the rule runs, so the context names the rule at work. All rules share this one
    // context, and their findings gather in it.
    c.rule = r.id;
    r.run(c);
  }
  return c.findings;
}

// An error at "column 3, row 5" reads "a.ckl: error: column 3, row 5: no floor [pit-floors]". An
// empty place is dropped together with its colon.
std::string FormatFinding(const std::string& path, const Finding& f) {
  return path + (f.severity == Severity::Error ? ": error: " : ": warning: ") +
         (f.where.empty() ? "" : f.where + ": ") + f.what + " [" + f.rule + "]";
}

std::string CellWhere(int c, int r) { return FormatText("column %d, row %d", c, r); }

// Both ends are included: 4 and 4 give "column 4", 4 and 7 give "columns 4-7".
std::string Columns(int from, int to) {
  return from == to ? FormatText("column %d", from) : FormatText("columns %d-%d", from, to);
}
