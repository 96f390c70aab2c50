// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/LevelSetupTable.h"

#include <iterator>

#include "entities/Entity.h"  // the exits by DIRECTION

namespace {

// Keeps the look and scripted extras of levels in one constant table and picks a row for a level.
// A level file is first reduced to a row name, taken from its set-up record or else its own name,
// and that name is then searched among the named rows. The last row answers for names not found;
// it must stay last and nameless, since the searches stop just before it. Results point into the
// table itself, so callers neither free them nor see them expire.
constexpr const char* kSky = "data/background/background1.png";
constexpr const char* kCity = "data/background/backcity.png";
constexpr ClearColor kNight{11, 29, 115};
constexpr ClearColor kOvercast{155, 173, 183};  // the misty foot of the grassland sky
constexpr ClearColor kTempleGrey{87, 108, 127};

constexpr BackgroundLayer kSkyLayer{0, 0, kSky, 9.0f};
constexpr BackgroundLayer kCityLayer{0, -50, kCity, 4.0f};
// The trailing true sets worldFixed; the other shared layers leave it false.
constexpr BackgroundLayer kBuildingsLayer{0, 140, "data/background/buildings.png", 1.0f, true};
constexpr BackgroundLayer kGrasslandLayer{0, 0, "data/background/grassland/grassland_0_0.png", 9.0f};
constexpr BackgroundLayer kTempleLayer{0, 0, "data/background/watertemple/watertemple_0_0.png", 3.0f};
constexpr BackgroundLayer kForestLayer{0, 25, "data/background/forestback1.png", 4.0f};

// Fields must be given in the order LevelSetup declares them, and those left out take its
// defaults: rain stays on unless a row says false, and unused layer slots have a null image.
const LevelSetup kTable[] = {
    {.name = "Flatland", .clear = kOvercast, .layers = {kGrasslandLayer}},
    {.name = "Zone0x0", .clear = kTempleGrey, .layers = {kTempleLayer}},
    // The dead trees' hollow under the fields: the night forest far behind its trunks.
    {.name = "DeadWoods_0x0", .clear = kNight, .layers = {kSkyLayer, kForestLayer}},
    {.name = "Forest1",
     .clear = kNight,
     .layers = {kSkyLayer, kForestLayer, {0, 96, "data/background/tree.png", 1.0f, true}},
     .fadeExit = LEFT,
     .lakeTrigger = true,
     .westAfterLake = "LevelBroken.ckl"},
    {.name = "LevelBoss",
     .clear = kNight,
     .layers = {kSkyLayer, {0, 0, kCity, 4.0f}, kBuildingsLayer},
     .bootsIfMissing = true,
     .fires = true,
     .bossArrival = true,
     // High enough to show the machine's head while it stands on the street.
     .cameraBottom = 120},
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
    // Looks for new levels to ask for; no shipped level has these names.
    {.name = "Grassland", .clear = kOvercast, .layers = {kGrasslandLayer}, .rain = false},
    {.name = "WaterTemple", .clear = kTempleGrey, .layers = {kTempleLayer}, .rain = false},
    {.name = "NightForest", .clear = kNight, .layers = {kSkyLayer, kForestLayer}, .rain = false},
    {.name = "DryCity",
     .clear = kNight,
     .layers = {kSkyLayer, kCityLayer, kBuildingsLayer},
     .cityCamera = true,
     .rain = false},
    // Every other name, the first level among them.
    {.name = nullptr,
     .clear = kNight,
     .layers = {kSkyLayer, kCityLayer, kBuildingsLayer},
     .cityCamera = true},
};

}  // namespace

const LevelSetup* FindLevelSetup(const std::string& name) {
  const LevelSetup* last = std::end(kTable) - 1;
  // Stops before the last row because its name is null, and comparing a std::string with a null
  // pointer is undefined.
  for (const LevelSetup* row = std::begin(kTable); row != last; ++row) {
    if (name == row->name) return row;
  }
  return nullptr;
}

// Never fails: a name without a row gets the last one. Use FindLevelSetup where an unknown name
// must be noticed.
const LevelSetup& LevelSetupFor(const std::string& name) {
  const LevelSetup* row = FindLevelSetup(name);
  return row ? *row : *(std::end(kTable) - 1);
}

// The first set-up placement wins and later ones are ignored. A set-up definition that is never
// placed has no effect, since the walk goes over placements. Their definition indexes must already
// be in range, as LevelFileReader ensures.
std::string SetupRowName(const LevelFile& file) {
  for (const LevelPlacement& p : file.placements) {
    const LevelDefinition& d = file.definitions[p.definition];
    if (d.kind == kKindSetup) return d.name;
  }
  return file.name;
}

const LevelSetup& LevelSetupFor(const LevelFile& file) { return LevelSetupFor(SetupRowName(file)); }

// Camera and rain fields are deliberately absent from the test: DryCity passes although it sets
// both, while LevelBroken fails on its boots and fires. A new story field in LevelSetup has to be
// added here too, or rows using it would count as looks.
bool IsLook(const LevelSetup& row) {
  return row.fadeExit == kNoFadeExit && !row.lakeTrigger && !row.westAfterLake && !row.bootsIfMissing &&
         !row.fires && !row.bossArrival;
}

std::vector<const LevelSetup*> NamedLevelSetups() {
  std::vector<const LevelSetup*> out;
  for (const LevelSetup* row = std::begin(kTable); row != std::end(kTable) - 1; ++row) out.push_back(row);
  return out;
}
