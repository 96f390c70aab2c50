// SPDX-License-Identifier: GPL-3.0-or-later
// Checks of the world as a whole: the levels the game asks for by name, the way to the
// broken city, and enough EyeBabies for both endings.
#include <cstring>

#include "Check.h"
#include "engine/Notice.h"

namespace {

// The least number of EyeBabies for the short ending: a world with 2 is refused, one with 3
// passes.
constexpr int kShortEndingKills = 3;
constexpr const char* kRequired[] = {kFirstLevel, kBrokenLevel, kClearLevel};

}  // namespace

// Findings are gathered rather than stopping at the first, so one run reports every fault. The
// world is not const because Level fills its cache while the files are walked.
std::vector<Finding> CheckWorld(World& world) {
  std::vector<Finding> out;
  auto error = [&](const char* rule, const std::string& where, const std::string& what) {
    out.push_back({Severity::Error, rule, where, what});
  };
  for (const char* name : kRequired) {
    if (!world.Exists(std::string(name) + ".ckl")) {
      error("world-required-levels", name, "the game opens this level by name, and it is missing");
    }
  }
  const std::string broken = std::string(kBrokenLevel) + ".ckl", boss = std::string(kBossLevel) + ".ckl";
  int eyeBabies = 0;
  for (const std::string& file : world.Files()) {
    const LevelFile* l = world.Level(file);
    // A file that cannot be read gives null; it takes no part in the route rules or the EyeBaby
    // count.
    if (!l) continue;
    for (const std::string* n : {&l->north, &l->south, &l->east, &l->west}) {
      if (*n == broken)
        error("world-route", file, "only the lake scene leads to the broken city; no file may name it");
      // Neighbours are compared with the ".ckl" ending, but the level's own name is compared
      // without it.
      if (*n == boss && l->name != kBrokenLevel)
        error("world-route", file, "only the broken city leads to the arena");
    }
    for (const LevelPlacement& p : l->placements) {
      const LevelDefinition& d = l->definitions[p.definition];
      // Placements are counted, not definitions: one EYEBABY definition placed three times counts
      // as 3.
      eyeBabies += (d.kind == kKindEntity && d.name == "EYEBABY") ? 1 : 0;
    }
  }
  if (eyeBabies < kShortEndingKills) {
    error(
        "world-eyebabies", "the world",
        FormatText("%d EyeBabies; the short ending needs at least %d to kill", eyeBabies, kShortEndingKills));
  }
  return out;
}
