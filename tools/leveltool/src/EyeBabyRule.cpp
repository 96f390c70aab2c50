// SPDX-License-Identifier: GPL-3.0-or-later
// EyeBabies and the two endings: each one can be passed without a stomp, and the lake level
// keeps enough within the player's reach for the short ending to be played on purpose.
#include <algorithm>
#include <cstring>
#include <vector>

#include "Rules.h"
#include "engine/Notice.h"

namespace {

// The short ending needs three kills; one more leaves room for one out of reach by mistake.
constexpr int kReachableInLake = 4;

struct Patrol {
  int floor = -1;           // the row it walks on
  int first = 0, last = 0;  // columns it walks between
};

// It walks its floor between walls and ledges.
Patrol PatrolOf(const LevelGrid& g, const Placed& p) {
  Patrol out;
  const int col = (p.Left() + p.Right()) / 2 / kTile;
  int row = p.Bottom() / kTile;
  if (p.Bottom() % kTile) ++row;
  out.floor = g.FloorFrom(col, row);
  if (out.floor < 1) return {};
  auto walkable = [&](int c) {
    return g.Inside(c, out.floor) && g.Floor(c, out.floor) && !g.Solid(c, out.floor - 1);
  };
  if (!walkable(col)) return {};
  out.first = out.last = col;
  while (walkable(out.first - 1)) --out.first;
  while (walkable(out.last + 1)) ++out.last;
  return out;
}

// The searches one goal at a time from one way in: walling the EyeBaby's walk off must not
// take any of them away.
std::vector<ReachProblem> OneGoalEach(const ReachProblem& p) {
  std::vector<ReachProblem> out;
  for (const ReachCell& start : p.starts) {
    ReachProblem one = p;
    one.starts = {start};
    one.westOpen = one.eastOpen = one.southOpen = one.hasTarget = false;
    if (p.westOpen) out.push_back(one), out.back().westOpen = true;
    if (p.eastOpen) out.push_back(one), out.back().eastOpen = true;
    if (p.southOpen) out.push_back(one), out.back().southOpen = true;
    if (p.hasTarget) out.push_back(one), out.back().hasTarget = true;
  }
  return out;
}

bool SameGoalsWith(const LevelGrid& walled, const ReachProblem& open) {
  for (ReachProblem one : OneGoalEach(open)) {
    if (!SearchReach(one).goalReached) continue;
    one.grid = &walled;
    if (!SearchReach(one).goalReached) return false;
  }
  return true;
}

// The air over its walk walled up to the top of the map: whatever the player can still get
// to, he gets to without meeting it.
bool Avoidable(CheckContext& c, const Patrol& patrol) {
  LevelGrid walled = c.grid;
  for (int col = patrol.first; col <= patrol.last; ++col) {
    for (int r = 0; r < patrol.floor; ++r) walled.AddBlock(col, r);
  }
  if (!SameGoalsWith(walled, EntryReachProblem(c, &c.grid))) return false;
  ReachProblem back;
  return c.f.name != kLakeLevel || !LakeReturnProblem(c, &c.grid, &back) || SameGoalsWith(walled, back);
}

bool Reached(const ReachResult& r, const Patrol& patrol) {
  return std::any_of(r.reached.begin(), r.reached.end(), [&](const ReachCell& cell) {
    return !cell.swimming && cell.row == patrol.floor && cell.column >= patrol.first &&
           cell.column <= patrol.last;
  });
}

}  // namespace

void CheckEyeBabiesAvoidable(CheckContext& c) {
  if (c.grid.w < 3) return;
  const ReachProblem entry = EntryReachProblem(c, &c.grid);
  const ReachResult reach = SearchReach(entry);
  int reachable = 0;
  for (const Placed& p : c.placed) {
    if (!p.Known() || p.start || std::strcmp(p.Kind().name, "EYEBABY") != 0) continue;
    const Patrol patrol = PatrolOf(c.grid, p);
    if (patrol.floor < 0) continue;  // the places rule reports it
    if (!Avoidable(c, patrol)) {
      c.Error(p.where,
              "the way on leads through its walk, so the gentle ending needs a way past it without a stomp;"
              " put it on a ledge off the path");
    }
    reachable += Reached(reach, patrol) ? 1 : 0;
  }
  if (c.f.name == kLakeLevel && reachable < kReachableInLake) {
    c.Error("the EyeBabies",
            FormatText("%d within the player's reach; the short ending needs 3 kills, so keep at least %d",
                       reachable, kReachableInLake));
  }
}
