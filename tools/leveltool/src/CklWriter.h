// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writes a level file in the layout the converter always uses, so that a file read back and
// written again comes out byte for byte the same.

#include <string>

#include "world/LevelFile.h"

std::string WriteCkl(const LevelFile& level);

// The cell token of one layer ("x" when empty).
std::string CellToken(const std::optional<LevelCell>& cell, int layer);
