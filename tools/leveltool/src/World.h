// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The levels of a data folder, read on demand, so a level can be checked against the
// levels it leads to and the levels that lead to it.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "world/LevelFile.h"
#include "world/LevelSetupTable.h"

// Names the game gives its own meaning to.
constexpr const char* kFirstLevel = "level1";
constexpr const char* kLakeLevel = "Forest1";
constexpr const char* kBrokenLevel = "LevelBroken";
constexpr const char* kBossLevel = "LevelBoss";
constexpr const char* kClearLevel = "LevelClear";

class World {
 public:
  explicit World(std::string dataDir);

  const std::string& DataDir() const { return dataDir_; }
  // A level by its file name ("Forest1.ckl"); null when it is missing or broken.
  const LevelFile* Level(const std::string& file);
  bool Exists(const std::string& file) const;
  // Every level file in the folder, sorted.
  std::vector<std::string> Files() const;
  int TreeHeight() const { return treeHeight_; }
  // The level being checked stands in for its file (it may be a source not yet converted).
  void Provide(const std::string& file, const LevelFile& level);

 private:
  std::string dataDir_;
  int treeHeight_ = 0;
  std::map<std::string, std::unique_ptr<LevelFile>> cache_;
};

std::string LevelFolder(const std::string& dataDir);
// The level's set-up row lowers the camera to frame the street on row 9.
bool HasDefaultFraming(const LevelFile& f);
// The lowest the game's camera goes in the level: its own bottom, or its set-up row's limit.
int MaxCameraY(const LevelFile& f);
// What a row of the game's level set-up does with a level, in words.
std::string SetUpText(const LevelSetup& s);
