// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads a level source made in Tiled (orthogonal, 32-pixel cells, CSV layers) into the level
// file it stands for. Throws ToolError naming the map, the cell or object, and the rule.

#include <string>
#include <vector>

#include "world/LevelFile.h"

struct ConvertOptions {
  std::string dataDir;  // for the tree picture's height and the sheets' type maps; may be empty
  // Soft faults (a tile type that differs from its sheet's type map) go here when given.
  std::vector<std::string>* warnings = nullptr;
};

LevelFile ReadTmx(const std::string& path, const ConvertOptions& options);

// The tree picture's height in picture pixels, or 0 when it cannot be read.
int TreePictureHeight(const std::string& dataDir);
