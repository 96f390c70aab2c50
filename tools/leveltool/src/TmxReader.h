// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads a level source made in Tiled (orthogonal, 32-pixel cells, CSV layers) into the level
// file it stands for. Throws ToolError naming the map, the cell or object, and the rule.

#include <filesystem>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "world/LevelFile.h"

struct ConvertOptions {
  std::string dataDir;  // for the tree picture's height and the sheets' type maps; may be empty
  // Soft faults (a tile type that differs from its sheet's type map) go here when given.
  std::vector<std::string>* warnings = nullptr;
};

LevelFile ReadTmx(const std::string& path, const ConvertOptions& options);

// A file a map names beside it (a tileset, a template): read only when it is a plain file of a
// sensible size, so that a device or a pipe named there cannot hang the tool.
bool LoadSideFile(pugi::xml_document& doc, const std::filesystem::path& path);

// The tree picture's height in picture pixels, or 0 when it cannot be read.
int TreePictureHeight(const std::string& dataDir);
