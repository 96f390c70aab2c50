// SPDX-License-Identifier: GPL-3.0-or-later
#include "TileTypes.h"

#include <sstream>

namespace {

// In the order of the game's tile type numbers.
struct TileType {
  char code;
  const char* name;
};
constexpr TileType kTileTypes[] = {
    {'.', "NONSOLID"},
    {'#', "SOLID"},
    {'~', "WATER"},
    {'=', "THROUGH_TOP"},
    {'^', "SPIKE_TOP"},
    {'v', "SPIKE_BOTTOM"},
    {'<', "SPIKE_LEFT"},
    {'>', "SPIKE_RIGHT"},
    {'L', "SPIKE_TOPLEFT"},
    {'R', "SPIKE_TOPRIGHT"},
    {'l', "SPIKE_BOTTOMLEFT"},
    {'r', "SPIKE_BOTTOMRIGHT"},
};

// Returns null for an unknown character, which WriteTypeMap turns into an error for that row.
const TileType* Find(char code) {
  for (const TileType& t : kTileTypes)
    if (t.code == code) return &t;
  return nullptr;
}

}  // namespace

// `text` is assigned only after all rows have passed, so on an error it keeps its old value. A
// wrong number of rows is reported as row 0.
TypeMapError WriteTypeMap(const std::vector<std::string>& rows, int cols, int count, std::string& text) {
  if (rows.size() != static_cast<size_t>(count))
    return {0, "the cell-type map needs " + std::to_string(count) + " rows, one per sheet row; it has " +
                   std::to_string(rows.size())};
  std::ostringstream out;
  out << "cells " << cols << ' ' << count << '\n';
  for (size_t y = 0; y < rows.size(); ++y) {
    // Checked before the loop below, which indexes the row up to cols.
    if (rows[y].size() != static_cast<size_t>(cols))
      return {y, "this row of the cell-type map needs " + std::to_string(cols) + " characters"};
    for (int x = 0; x < cols; ++x) {
      const TileType* type = Find(rows[y][x]);
      if (!type) return {y, std::string("'") + rows[y][x] + "' is not a cell type (see assets/README.md)"};
      // Names are split by spaces and each row ends its line: "#.~" becomes "SOLID NONSOLID
      // WATER".
      out << type->name << (x + 1 < cols ? ' ' : '\n');
    }
  }
  text = out.str();
  // An empty message with row 0 tells the caller that the map was accepted.
  return {};
}
