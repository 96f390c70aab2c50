// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The animation descriptions of animated tile sheets (".cta" files beside the sheet), each
// read once per run and kept. A sheet whose description is missing or broken still draws;
// its tiles just do not animate.

#include <list>
#include <memory>
#include <string>

#include "world/AnimatedTileData.h"

constexpr int kAnimatedRows = 8;

class AnimatedTileSet {
 public:
  explicit AnimatedTileSet(std::string sfilename) : filename(std::move(sfilename)) {}

  std::string filename;                                       // the description's path
  std::unique_ptr<AnimatedTileData> tileData[kAnimatedRows];  // entry k: sheet row k + 1

  // Newest first.
  static std::list<AnimatedTileSet*> animationList;

  // The entry for sheet row index sLayer (0..7) of the sheet at imagePath, or null.
  static AnimatedTileData* Get(const std::string& imagePath, int sLayer);
  // Reads a description into a new set and stores it; a file that cannot be read gives an
  // empty set, so that it is not tried again.
  static AnimatedTileSet* Read(const std::string& filename);
  // The description path of a sheet: its last four characters replaced by "cta"; empty
  // when the path is too short to have one.
  static std::string DescriptionPath(const std::string& imagePath);

  static void FreeAll();
};
