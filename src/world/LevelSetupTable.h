// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a level gets beyond its file: one row per name, the last row for every other name. A
// level picks its row by its own name, or by the name its file gives in a set-up record.

#include <optional>
#include <string>
#include <vector>

#include "world/LevelFile.h"
#include "world/Tile.h"

constexpr int kSetupLayers = 3;     // background slots 3, 4 and 5
constexpr int kFirstSetupSlot = 3;  // behind everything
constexpr int kNoFadeExit = -1;
// The city levels frame the street from the camera's height 160: ten rows down less a screen.
constexpr float kCityCameraY = 10 * kTileSize - 480;
constexpr int kNoCameraBottom = -1;

struct ClearColor {
  int r, g, b;
};

struct BackgroundLayer {
  int x = 0, y = 0;
  const char* image = nullptr;  // none
  float speed = 1;
  bool worldFixed = false;  // fixed to the world vertically
};

struct LevelSetup {
  const char* name;                 // null: every other name
  std::optional<ClearColor> clear;  // none keeps black
  BackgroundLayer layers[kSetupLayers];
  int fadeExit = kNoFadeExit;  // the exit that fades, by direction
  bool lakeTrigger = false;    // triggers numbered 1 start the lake scene
  // The west neighbour once the lake scene has played: the file's own name would undo it
  // at every rebuild.
  const char* westAfterLake = nullptr;
  bool bootsIfMissing = false;
  bool fires = false;
  bool bossArrival = false;
  bool cityCamera = false;
  bool rain = true;
  // The lowest the camera's top edge goes, in world pixels, when the level's own floor would
  // take it lower; none keeps the level's own.
  int cameraBottom = kNoCameraBottom;
};

// The row of a level name (exact, case-sensitive); unknown names get the last row.
const LevelSetup& LevelSetupFor(const std::string& name);
// The row a level file asks for by a set-up record, else the row of its name.
const LevelSetup& LevelSetupFor(const LevelFile& file);
std::string SetupRowName(const LevelFile& file);
// The row of exactly this name, or null.
const LevelSetup* FindLevelSetup(const std::string& name);
// A row without story actions, which any level may ask for by name: its look, camera and rain.
bool IsLook(const LevelSetup& row);
// Every named row, in table order.
std::vector<const LevelSetup*> NamedLevelSetups();
