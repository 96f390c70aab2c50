// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writes a level file as a Tiled map that converts back to the same level file. The tile
// sheets' cell grids and default types come from the data folder when it has them.

#include <string>

#include "world/LevelFile.h"

// Throws ToolError when the level cannot be shown in Tiled (a cell beyond its sheet).
std::string WriteTmx(const LevelFile& level, const std::string& levelPath, const std::string& dataDir,
                     const std::string& outPath);
