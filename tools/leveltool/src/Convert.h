// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Both directions of the conversion between a Tiled level source and a level file.

#include <string>

#include "world/LevelFile.h"

// Reads a level from either kind of file (by its extension). Throws ToolError.
LevelFile LoadLevel(const std::string& path, const std::string& dataDir);

// Converts IN to OUT, the direction given by the extensions. Throws ToolError.
void ConvertFile(const std::string& in, const std::string& out, const std::string& dataDir);

// Writes a whole file. Throws ToolError.
void WriteFile(const std::string& path, const std::string& text);

bool HasExtension(const std::string& path, const char* ext);
