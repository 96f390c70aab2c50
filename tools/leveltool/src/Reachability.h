// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A search over the collision grid with the player's movement envelope: where he can stand
// or swim, where he can get to from where he enters, and from where he can go on.

#include <string>
#include <vector>

#include "LevelGrid.h"
#include "OneWay.h"

struct ReachCell {
  int column = 0, row = 0;
  bool swimming = false;
};

struct ReachProblem {
  const LevelGrid* grid = nullptr;
  bool boots = false;
  bool westOpen = false, eastOpen = false, southOpen = false;
  std::vector<ReachCell> starts;  // where he stands or swims on entering
  // A goal besides the open edges: a world rectangle he must touch (pixels), if any.
  bool hasTarget = false;
  int targetLeft = 0, targetTop = 0, targetRight = 0, targetBottom = 0;
  // Drops that land him in one of these areas may also be climbed back up: the search for
  // a way back that only such a drop blocks.
  std::vector<OneWayArea> climbBack;
};

struct ReachResult {
  std::vector<ReachCell> reached;
  std::vector<ReachCell> pockets;  // reached, but no goal can be reached from there
  std::vector<int> fallsOut;       // columns where he falls out of the bottom with no way south
  bool goalReached = false;
  // Which open edges he gets out by.
  bool westReached = false, eastReached = false, southReached = false;
};

ReachResult SearchReach(const ReachProblem& p);

// Where a fall down column c from row r ends: standing, swimming, or out at the bottom.
struct Landing {
  enum Kind { Stand, Swim, Bottom } kind;
  int row;
};
Landing FallDown(const LevelGrid& g, int c, int r);
