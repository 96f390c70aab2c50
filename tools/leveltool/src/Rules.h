// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rule functions, grouped by file: names and files, geometry, entities, junctions,
// reachability and the story levels.

#include <set>
#include <string>

#include "Check.h"
#include "Reachability.h"

// Names and files
void CheckNameIsFileName(CheckContext& c);
void CheckNeighbours(CheckContext& c);
void CheckSheets(CheckContext& c);
void CheckSetupRow(CheckContext& c);
// Geometry
void CheckSize(CheckContext& c);
void CheckStandableRows(CheckContext& c);
void CheckPitFloors(CheckContext& c);
// Entities and triggers
void CheckEntityNames(CheckContext& c);
void CheckEntityPlaces(CheckContext& c);
void CheckRobotPens(CheckContext& c);
void CheckEyeBabies(CheckContext& c);
void CheckVillagers(CheckContext& c);
void CheckTrees(CheckContext& c);
void CheckEntityBudget(CheckContext& c);
void CheckTriggers(CheckContext& c);
void CheckOneWayAreas(CheckContext& c);
void CheckStartsOnScreen(CheckContext& c);
void CheckArrivalsOnScreen(CheckContext& c);
void CheckFloorInView(CheckContext& c);
// Junctions
void CheckJunctionFloors(CheckContext& c);
void CheckArrivals(CheckContext& c);
void CheckSouthShafts(CheckContext& c);
// Reachability
void CheckReachability(CheckContext& c);
void CheckEyeBabiesAvoidable(CheckContext& c);
// Story levels
void CheckFirstLevel(CheckContext& c);
void CheckLake(CheckContext& c);
void CheckBrokenCity(CheckContext& c);
void CheckBossArena(CheckContext& c);
void CheckEnding(CheckContext& c);
void CheckFires(CheckContext& c);

// Levels the player may visit wearing the boots (robots walk there).
std::set<std::string> BootsLevels(World& world);
// Where the player comes into a level: which sides and from which levels.
struct Arrival {
  bool west = false;  // arrives at the west side (crossing east from another level)
  bool east = false;
  std::vector<int> shaftColumns;  // columns he drops in through from the level above
};
Arrival ArrivalsOf(const std::string& name, World& world);
// Where a crossing puts his picture: x 96 from the west, this far left of the east edge
// (his box's right side 128 inside it), and y 96 dropping in from above.
constexpr int kWestArrivalX = 96;
constexpr int kEastArrivalFromEdge = kPlayerBox.x + kPlayerBox.w + 128;
constexpr int kDropInY = 96;
// Every way into the level, named for the messages: arrivals, drop-ins and the start. A
// restart is at one of these, the last he came in by.
struct WayIn {
  std::string name;
  Point sprite;  // his picture's top-left corner
  ReachCell cell;
};
std::vector<WayIn> WaysIn(CheckContext& c);
// The floor row under a column that the player stands on, scanning down from row 2.
int StandingFloor(const LevelGrid& g, int column);
bool IsHazard(const Placed& p);
// A floor from which a full jump crosses the top edge of the map.
constexpr int kHighestSurfaceRow = 5;
bool TooHigh(const LevelGrid& g, int c, int r);

// The searches the reachability rule runs, over a grid of the caller's: from every way into
// the level to its goals, and (in the lake level) back from the scene's stop to the west edge.
ReachProblem EntryReachProblem(CheckContext& c, const LevelGrid* grid);
bool LakeReturnProblem(CheckContext& c, const LevelGrid* grid, ReachProblem* after);
bool HasGoal(const ReachProblem& p);
