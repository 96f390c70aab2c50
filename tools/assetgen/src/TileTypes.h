// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A tile sheet's cell-type map: one character per cell in the source, the game's tile type
// names in the ".types" file beside the sheet.

#include <string>
#include <vector>

struct TypeMapError {
  size_t row = 0;       // row of the map at fault, from 0
  std::string message;  // empty when the map is sound
};

// Checks `rows` against a sheet of cols x count cells and writes the ".types" text.
TypeMapError WriteTypeMap(const std::vector<std::string>& rows, int cols, int count, std::string& text);
