// SPDX-License-Identifier: GPL-3.0-or-later
// Every picture the game opens, spelled as the code spells it, is found through the game's
// path rule and loads.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "DataPicture.h"
#include "engine/DataPath.h"

namespace {

// Resolves each path with ResolveDataPath, as seen from the folder that holds the data folder, and
// loads the result. The spelling must stay as it is, including its letter case: the list has both
// data/HUD and data/hud, and the lookup has to cope with that.
const char* const kCodePaths[] = {
    "data/rain.png",
    "data/Player/Player_Sheet.png",
    "data/enemy/robot/robot.png",
    "data/enemy/villager/villager.png",
    "data/enemy/Trap/Trap.png",
    "data/enemy/EyeBaby/EyeBaby.png",
    "data/enemy/GrapeMasher/GrapeMasher.png",
    "data/blocks/stoneblock.png",
    "data/backent/tree.png",
    "data/backent/fire.png",
    "data/backent/boot.png",
    "data/background/grassland/grassland_0_0.png",
    "data/background/watertemple/watertemple_0_0.png",
    "data/background/background1.png",
    "data/background/forestback1.png",
    "data/background/tree.png",
    "data/background/backcity.png",
    "data/background/buildings.png",
    "data/fx/effectsSheet1.png",
    "data/fx/effectsSheet2.png",
    "data/hud/health.png",
    "data/hud/menu.png",
    "data/hud/pointer.png",
    "data/hud/MWinTop.png",
    "data/hud/MWinBottom.png",
    "data/hud/MWinMid.png",
    "data/hud/MWinMore.png",
    "data/hud/MWinFaceBox.png",
    "data/HUD/infoFaceSet.png",
    "data/screens/opening0.png",
    "data/screens/opening1.png",
    "data/screens/opening2.png",
    "data/screens/closing.png",
    "data/screens/closing2.png",
    "data/screens/closing3.png",
    "data/screens/closing4.png",
    "data/pickups/HealthRestore/HealthRestore_Sheet.png",
    "data/pickups/HealthRestore/HealthRestore_Pear.png",
    "data/tiles/GrassTS.png",
};

TEST(PicturePaths, EveryPictureTheCodeOpensIsFoundAndLoads) {
  const std::filesystem::path before = std::filesystem::current_path();
  // The listed paths start with "data/", so they only make sense from the parent of the data
  // folder.
  std::filesystem::current_path(std::filesystem::path(DATA_DIR).parent_path());
  // Cached results may stem from another working directory, so the cache is cleared before the
  // lookups and again before the old directory returns.
  ClearDataPathCache();
  for (const char* path : kCodePaths) {
    const std::string found = ResolveDataPath(path);
    const LoadedPicture pic(found);
    // An EXPECT lets the loop go on after a failure, so every bad path is reported and the working
    // directory is still restored below.
    EXPECT_TRUE(pic.ok) << path << " (looked up as " << found << "): " << IMG_GetError();
  }
  ClearDataPathCache();
  std::filesystem::current_path(before);
}

}  // namespace
