// SPDX-License-Identifier: GPL-3.0-or-later
// The reachability rule: from every way into the level, every place the player can get to
// must leave him a way on (an open edge, or the lake's trigger), and every open edge must be
// within his reach, unless only a drop marked one-way stands between.
#include <algorithm>
#include <map>

#include "Envelope.h"
#include "Reachability.h"
#include "Rules.h"
#include "SceneFacts.h"
#include "engine/Notice.h"

namespace {

constexpr size_t kMostReported = 6;
// The column of his centre where the lake scene stops him, and the arena floor the
// arrival walk ends on.
constexpr int kLakeStopColumn = (kLakeStopX + kPlayerBox.x + kPlayerBox.w / 2) / kTile;
constexpr int kBossWalkColumns[] = {kBossWalkToX / kTile, kBossWalkToX / kTile + 2};

bool Open(const std::string& n) { return n != kNoNeighbour; }

ReachProblem BaseProblem(CheckContext& c) {
  ReachProblem p;
  p.grid = &c.grid;
  const std::set<std::string> boots = BootsLevels(c.world);
  // The lake level is walked before the boots, so it is searched without them.
  p.boots = boots.count(c.f.name) && c.f.name != kLakeLevel;
  p.westOpen = Open(c.f.west);
  p.eastOpen = Open(c.f.east);
  p.southOpen = Open(c.f.south);
  return p;
}

void AddArrivals(CheckContext& c, ReachProblem* p) {
  for (const WayIn& e : WaysIn(c)) p->starts.push_back(e.cell);
}

enum Edge { kWest, kEast, kSouth };
constexpr const char* kEdgeNames[] = {"west", "east", "south"};

bool Reached(const ReachResult& r, Edge edge) {
  return edge == kWest ? r.westReached : edge == kEast ? r.eastReached : r.southReached;
}

// Whether he gets from the way in to the edge once drops into these areas can be climbed.
bool ReachedClimbingBack(CheckContext& c, const WayIn& e, Edge edge, std::vector<OneWayArea> areas) {
  ReachProblem p = BaseProblem(c);
  p.starts.push_back(e.cell);
  p.climbBack = std::move(areas);
  return Reached(SearchReach(p), edge);
}

// From each way in, each open edge: the world is walked both ways, but for a way back that
// only a drop marked one-way blocks.
void CheckEveryRoute(CheckContext& c) {
  const std::vector<OneWayArea> oneWay = OneWayAreas(c.placed);
  const OneWayArea wholeMap{0, 0, 0, kTile * c.f.w, kTile * c.f.h};
  for (const WayIn& e : WaysIn(c)) {
    ReachProblem p = BaseProblem(c);
    p.starts.push_back(e.cell);
    const ReachResult r = SearchReach(p);
    const bool open[] = {p.westOpen, p.eastOpen, p.southOpen};
    for (Edge edge : {kWest, kEast, kSouth}) {
      const std::string name = kEdgeNames[edge];
      if (!open[edge] || Reached(r, edge)) continue;
      if (e.name == "the " + name + " arrival") continue;  // back where he came from
      if (!oneWay.empty() && ReachedClimbingBack(c, e, edge, oneWay)) continue;
      std::string what = "from " + e.name + " the player cannot get to the " + name + " edge";
      if (ReachedClimbingBack(c, e, edge, {wholeMap})) {
        what +=
            "; a drop on the way cannot be climbed back up (mark it with a ONE_WAY area if it is meant to be "
            "one-way)";
      }
      c.Error("", what);
    }
  }
}

void Report(CheckContext& c, const ReachResult& r, const std::string& from) {
  for (const ReachCell& p : r.reached) {
    if (!p.swimming && TooHigh(c.grid, p.column, p.row)) {
      c.Error(CellWhere(p.column, p.row),
              "the player can stand here" + from +
                  ", above row 5, where a full jump crosses the top edge and pins him");
    }
  }
  for (int col : r.fallsOut) {
    c.Error(Columns(col, col),
            "the player can fall out of the bottom here" + from + ", and no south neighbour takes him");
  }
  // Pockets, as runs of columns in a row.
  std::map<std::pair<int, int>, bool> cells;
  for (const ReachCell& p : r.pockets) cells[{p.row, p.column}] = true;
  size_t reported = 0, runs = 0;
  for (auto it = cells.begin(); it != cells.end();) {
    const int row = it->first.first, first = it->first.second;
    int last = first;
    ++it;
    while (it != cells.end() && it->first.first == row && it->first.second == last + 1) {
      last = it->first.second;
      ++it;
    }
    ++runs;
    if (reported++ < kMostReported) {
      c.Error(
          Columns(first, last) + FormatText(", row %d", row),
          "the player can get here" + from + " but finds no way on (no open edge or trigger he can reach)");
    }
  }
  if (runs > kMostReported) c.Error("", FormatText("and %zu more such places", runs - kMostReported));
}

}  // namespace

ReachProblem EntryReachProblem(CheckContext& c, const LevelGrid* grid) {
  ReachProblem p = BaseProblem(c);
  p.grid = grid;
  AddArrivals(c, &p);
  const Placed* trigger = nullptr;
  const Placed* end = nullptr;
  for (const Placed& e : c.placed) {
    if (e.trigger && e.def->triggerNum == 1 && e.def->triggerStart && !trigger) trigger = &e;
    if (e.trigger && e.def->triggerNum == 1 && !e.def->triggerStart && trigger && !end) end = &e;
  }
  if (c.f.name == kLakeLevel && trigger && end) {
    p.hasTarget = true;
    p.targetLeft = trigger->record.x;
    p.targetTop = trigger->record.y;
    p.targetRight = end->record.x + kTile;
    p.targetBottom = end->record.y + kTile;
  }
  if (c.f.name == kBossLevel) {
    const int floor = StandingFloor(*grid, kBossWalkColumns[0]);
    p.hasTarget = floor >= 0;
    p.targetLeft = kBossWalkColumns[0] * kTile;
    p.targetRight = (kBossWalkColumns[1] + 1) * kTile;
    p.targetTop = floor * kTile - kTile;
    p.targetBottom = floor * kTile;
  }
  return p;
}

bool LakeReturnProblem(CheckContext& c, const LevelGrid* grid, ReachProblem* after) {
  *after = BaseProblem(c);
  after->grid = grid;
  after->westOpen = true;
  const int floor = StandingFloor(*grid, kLakeStopColumn);
  if (floor < 0) return false;
  after->starts.push_back({kLakeStopColumn, floor - 1, false});
  return true;
}

bool HasGoal(const ReachProblem& p) { return p.westOpen || p.eastOpen || p.southOpen || p.hasTarget; }

void CheckReachability(CheckContext& c) {
  if (c.f.name == kClearLevel || c.grid.w < 3) return;  // the ending moves the player itself
  const ReachProblem p = EntryReachProblem(c, &c.grid);
  if (p.starts.empty()) return;
  if (!HasGoal(p)) return;  // nowhere to go: nothing to search for
  const ReachResult r = SearchReach(p);
  if (!r.goalReached) c.Error("", "from where the player enters, no open edge or trigger can be reached");
  Report(c, r, "");
  if (c.f.name != kLakeLevel && c.f.name != kBossLevel) CheckEveryRoute(c);
  if (c.f.name != kLakeLevel) return;
  // After the scene he walks back from the lake to the west edge, which leads on.
  ReachProblem after;
  if (!LakeReturnProblem(c, &c.grid, &after)) return;  // the lake rule reports it
  const ReachResult back = SearchReach(after);
  if (!back.goalReached) c.Error("", "after the lake scene the player cannot get back to the west edge");
  Report(c, back, " after the lake scene");
}
