// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/LevelSetupTable.h"

#include <iterator>

#include "entities/Entity.h"  // the exits by DIRECTION

namespace {

constexpr const char* kSky = "data/background/background1.png";
constexpr const char* kCity = "data/background/backcity.png";
constexpr ClearColor kNight{11, 29, 115};

constexpr BackgroundLayer kSkyLayer{0, 0, kSky, 9.0f};
constexpr BackgroundLayer kCityLayer{0, -50, kCity, 4.0f};
constexpr BackgroundLayer kBuildingsLayer{0, 140, "data/background/buildings.png", 1.0f, true};

const LevelSetup kTable[] = {
    {.name = "Flatland",
     .clear = ClearColor{239, 187, 138},
     .layers = {{0, 0, "data/background/grassland/grassland_0_0.png", 9.0f}}},
    {.name = "Zone0x0",
     .clear = ClearColor{87, 108, 127},
     .layers = {{0, 0, "data/background/watertemple/watertemple_0_0.png", 3.0f}}},
    {.name = "DeadWoods_0x0", .clear = std::nullopt, .layers = {}},  // stays black, no layers
    {.name = "Forest1",
     .clear = kNight,
     .layers = {kSkyLayer,
                {0, 25, "data/background/forestback1.png", 4.0f},
                {0, 96, "data/background/tree.png", 1.0f, true}},
     .fadeExit = LEFT,
     .lakeTrigger = true,
     .westAfterLake = "LevelBroken.ckl"},
    {.name = "LevelBoss",
     .clear = kNight,
     .layers = {kSkyLayer, {0, 0, kCity, 4.0f}, kBuildingsLayer},
     .bootsIfMissing = true,
     .fires = true,
     .bossArrival = true},
    {.name = "Level2",
     .clear = kNight,
     .layers = {kSkyLayer, kCityLayer, kBuildingsLayer},
     .fadeExit = RIGHT,
     .cityCamera = true},
    {.name = "LevelBroken",
     .clear = kNight,
     .layers = {kSkyLayer, kCityLayer, kBuildingsLayer},
     .bootsIfMissing = true,
     .fires = true,
     .cityCamera = true},
    // Every other name, the first level among them.
    {.name = nullptr, .clear = kNight, .layers = {kSkyLayer, kCityLayer, kBuildingsLayer}, .cityCamera = true},
};

}  // namespace

const LevelSetup& LevelSetupFor(const std::string& name) {
  const LevelSetup* last = std::end(kTable) - 1;
  for (const LevelSetup* row = std::begin(kTable); row != last; ++row) {
    if (name == row->name) return *row;
  }
  return *last;
}
