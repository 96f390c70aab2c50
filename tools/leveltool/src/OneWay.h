// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Drops a level means to be one-way: rectangles the author draws over them. The level file
// keeps each as a pair of records of a kind the game passes over ("S1" at the top-left
// corner, "E1" at the bottom-right), so the checks still see them after conversion.

#include <string>
#include <vector>

#include "Placed.h"

constexpr const char* kKindOneWay = "ONE_WAY";

struct OneWayArea {
  int number = 0;
  int left = 0, top = 0, right = 0, bottom = 0;  // world pixels, right and bottom excluded
  bool Holds(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// The areas of the level's records; a record without its partner, or a pair that makes no
// rectangle, is a fault, named by its record.
struct OneWayFault {
  std::string where, what;
};
std::vector<OneWayArea> OneWayAreas(const std::vector<Placed>& placed,
                                    std::vector<OneWayFault>* faults = nullptr);

// The names of an area's two records.
std::string OneWayStartName(int number);
std::string OneWayEndName(int number);
