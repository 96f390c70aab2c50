// SPDX-License-Identifier: GPL-3.0-or-later
#include "LevelGrid.h"

#include "TileTypeNames.h"

// Cells start as NONSOLID, and a collision layer shorter than the map leaves the rest that way.
// Blocks start empty and come only through AddBlock, after which Solid, Floor and Standable all
// count them.
LevelGrid::LevelGrid(const LevelFile& f) : w(f.w), h(f.h) {
  types_.assign(static_cast<size_t>(w) * h, NONSOLID);
  blocks_.assign(types_.size(), false);
  for (size_t i = 0; i < types_.size() && i < f.layers[kCollisionLayer].size(); ++i) {
    if (f.layers[kCollisionLayer][i]) types_[i] = f.layers[kCollisionLayer][i]->type;
  }
}

TILETYPE LevelGrid::At(int c, int r) const {
  return Inside(c, r) ? types_[static_cast<size_t>(r) * w + c] : NONSOLID;
}

bool LevelGrid::Block(int c, int r) const { return Inside(c, r) && blocks_[static_cast<size_t>(r) * w + c]; }
bool LevelGrid::Solid(int c, int r) const { return IsSolidType(At(c, r)) || Block(c, r); }
bool LevelGrid::Floor(int c, int r) const { return IsFloorType(At(c, r)) || Block(c, r); }

// Rows above the map read as open air, so a floor at row 0 or 1 can be standable.
bool LevelGrid::Standable(int c, int r) const {
  return Floor(c, r) && !Solid(c, r - 1) && !Solid(c, r - 2) && !Water(c, r - 1);
}

int LevelGrid::FloorFrom(int c, int r) const {
  for (int y = r < 0 ? 0 : r; y < h; ++y) {
    if (Floor(c, y)) return y;
  }
  return -1;
}

// A block outside the map is dropped silently.
void LevelGrid::AddBlock(int c, int r) {
  if (Inside(c, r)) blocks_[static_cast<size_t>(r) * w + c] = true;
}
