// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Entities named by level files. EMan::Add(engine, name, x, y) builds them; these are the
// rules it reads names and places by.

#include <string>

// A placement goes one tile right of and below the tile holding the point.
int SnapToGrid(int v);

// Villagers and traps carry a two-digit type number in front of their name ("07VIL"); every
// other name is taken whole, with type 0.
struct EntityName {
  std::string name;
  int type = 0;
};
EntityName ReadEntityName(const std::string& name);
