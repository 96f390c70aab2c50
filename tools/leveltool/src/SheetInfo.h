// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the tool learns of a tile sheet from the data folder: whether its picture exists and
// its size, its cell-type map (the `.types` file beside it), and for an animated sheet its
// `.cta` description.

#include <string>
#include <vector>

#include "world/TileType.h"

constexpr int kSheetCell = 32;  // picture pixels per sheet cell

struct SheetInfo {
  std::string name;
  std::string imagePath;
  bool imageFound = false;
  int imageW = 0, imageH = 0;
  bool typesFound = false;
  std::string typesError;  // a `.types` file that is there but broken
  int columns = 0, rows = 0;
  std::vector<TILETYPE> types;  // row by row
  bool animated = false;        // the game animates a sheet whose path ends in 'a'
  std::string ctaPath;
  bool ctaFound = false;
  int ctaRows = 0;  // sheet rows the description covers

  TILETYPE TypeOf(int column, int row) const;  // 1-based; SOLID outside the map
};

SheetInfo LoadSheetInfo(const std::string& dataDir, const std::string& sheet);

// Width and height from a PNG header; false when the file is not a PNG.
bool ReadPngSize(const std::string& path, int* w, int* h);
