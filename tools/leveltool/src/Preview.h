// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture of a whole level at a reduced scale: the real tile sheets, the hidden margins,
// entity markers, trigger rectangles and the scene lines of the story levels.

#include <string>

#include "World.h"

// Throws ToolError when the picture cannot be written.
void DrawPreview(const LevelFile& level, World& world, const std::string& outPath, int scale);
