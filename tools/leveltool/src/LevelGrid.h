// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The collision layer as the checks see it: types by cell, open air outside the map, and
// stone blocks counted as solid where they come to rest.

#include <vector>

#include "world/LevelFile.h"

class LevelGrid {
 public:
  explicit LevelGrid(const LevelFile& f);

  int w = 0, h = 0;
  TILETYPE At(int c, int r) const;
  bool Inside(int c, int r) const { return c >= 0 && r >= 0 && c < w && r < h; }
  bool Solid(int c, int r) const;  // stops a body moving sideways or up
  bool Floor(int c, int r) const;  // can be landed on
  bool Water(int c, int r) const { return At(c, r) == WATER; }
  bool Block(int c, int r) const;
  // A floor with two free rows above it, out of the water: room for the player to stand.
  bool Standable(int c, int r) const;
  // The first floor at or below row r, or -1.
  int FloorFrom(int c, int r) const;
  void AddBlock(int c, int r);

 private:
  std::vector<TILETYPE> types_;
  std::vector<bool> blocks_;
};
