// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small level sources drawn as text, for the checker's tests: one character per collision
// cell ('#' solid, '=' through-top, '^' spikes, '~' water, '.' air), written as a Tiled map
// into a scratch data folder and converted there.

#include <string>
#include <vector>

#include "Check.h"

struct LevelSource {
  std::string file = "Plain";  // the file's base name
  std::string name;            // the level name; the file's when empty
  std::vector<std::string> rows;
  std::string properties;  // extra <property> elements
  std::string tilesets;    // extra <tileset> elements
  std::string objects;     // <object> elements
};

// Sixteen by twelve, ground from row 9 down.
std::vector<std::string> PlainRows(int w = 16, int h = 12, int floor = 9);

// Writes the source under root/src and its level file under root/data/klevel, with the
// fixture tile sheets in root/data/tiles. Returns the level file's path.
std::string AddLevel(const std::string& root, const LevelSource& source);

// Checks a level added with AddLevel.
std::vector<Finding> CheckAdded(const std::string& root, const std::string& file);

// An object element at map pixels (x, y).
std::string Rect(const std::string& type, int x, int y, int w, int h, const std::string& name);
std::string Object(const std::string& type, int x, int y, const std::string& inner = "<point/>",
                   const std::string& name = "");
