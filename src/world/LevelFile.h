// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A level file as read, before anything of it is built. Reading it whole first means a
// broken file is known as broken before the current level is torn down.

#include <optional>
#include <string>
#include <vector>

#include "world/TileType.h"

constexpr int kLevelLayers = 4;
constexpr int kCollisionLayer = 1;
constexpr int kMaxSheets = 40;
constexpr int kMaxDefinitions = 128;
constexpr int kMaxTriggerRecords = 128;
constexpr int kMaxWordLength = 255;
// Placements, the start and trigger corners lie within this many pixels of the origin: far
// beyond any map, yet far enough from the int limits that boxes and probes around them can
// be worked out.
constexpr int kMaxRecordReach = 100000000;
constexpr const char* kNoNeighbour = "NONE";
constexpr const char* kKindEntity = "ENTITY";
constexpr const char* kKindTrigger = "TRIGGER";
constexpr const char* kKindTesting = "TESTING";
constexpr const char* kStartLocation = "START_LOCATION";
// A record naming the row of the level set-up table the level asks for, instead of its name's.
constexpr const char* kKindSetup = "SETUP";

struct LevelCell {
  int sheet = 0;  // index into LevelFile::sheets
  TILETYPE type = SOLID;
  int column = 0;  // 1-based sheet cell; 0 = not drawn
  int row = 0;
};

struct LevelDefinition {
  std::string kind;  // "ENTITY", "TRIGGER", "TESTING" or anything else (ignored)
  std::string name;
  // For a trigger: the number after the name's first letter, and whether it is a start
  // corner (the name begins with 'S').
  int triggerNum = 0;
  bool triggerStart = false;
};

struct LevelPlacement {
  int definition = 0;  // index into LevelFile::definitions
  int x = 0, y = 0;    // world pixels
};

struct LevelFile {
  std::string name;
  int w = 0, h = 0;
  std::string north = kNoNeighbour, south = kNoNeighbour, east = kNoNeighbour, west = kNoNeighbour;
  std::vector<std::string> sheets;  // file names inside data/tiles/
  // Per layer, w * h cells row by row; empty for an "x" cell.
  std::vector<std::optional<LevelCell>> layers[kLevelLayers];
  std::vector<LevelDefinition> definitions;
  std::vector<LevelPlacement> placements;

  const std::optional<LevelCell>& Cell(int layer, int x, int y) const { return layers[layer][y * w + x]; }
};
