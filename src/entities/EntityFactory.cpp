// SPDX-License-Identifier: GPL-3.0-or-later
#include "entities/EntityFactory.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

#include "enemies/EyeBaby.h"
#include "enemies/Robot.h"
#include "enemies/Trap.h"
#include "enemies/Villager.h"
#include "engine/Notice.h"
#include "entities/BackEnt.h"
#include "entities/Block.h"
#include "entities/EMan.h"
#include "graphics/GImage.h"
#include "world/Tile.h"

namespace {

// Turns an entity name from a level file into a live entity. One table row per kind holds both its
// facts and the function that builds it, so what EntityKinds hands out and what EMan::Add makes
// come from the same list. Add snaps the point, splits a type number off the name, finds the row,
// runs its builder and offers the result to the entity table.
constexpr size_t kTypeDigits = 2;
constexpr const char* kTreePicture = "data/backent/tree.png";

struct Placement {
  float x, y;        // snapped
  float unsnappedX;  // traps keep the x they were placed at
  int type;          // villagers' and traps' number
};

using MakeFn = Entity* (*)(GameEngine*, const Placement&);

struct Kind {
  EntityKindFacts facts;
  MakeFn make;
};

// Names are matched exactly, case and all. Facts: name, numbered, drawn height, snapX, hasBox,
// collision box, hurts.
const Kind kKinds[] = {
    {{"STONEBLOCK", false, 64, true, true, {0, 0, 64, 64}, false},
     [](GameEngine* e, const Placement& p) -> Entity* { return new Block(e, p.x, p.y); }},
    {{"ROBOT", false, 128, true, true, {32, 60, 62, 68}, true},
     [](GameEngine* e, const Placement& p) -> Entity* { return new Robot(e, p.x, p.y); }},
    {{"TREE", false, 0, true, false, {}, false},
     [](GameEngine* e, const Placement& p) -> Entity* {
       return new BackEnt(e, GImage::CreateNew(kTreePicture), p.x, p.y, 0, 0);
     }},
    {{"VIL", true, 128, true, true, {32, 34, 62, 94}, false},
     [](GameEngine* e, const Placement& p) -> Entity* { return new Villager(e, p.x, p.y, p.type); }},
    {{"TRAP", true, 64, false, true, {22, 58, 20, 6}, true},
     [](GameEngine* e, const Placement& p) -> Entity* { return new Trap(e, p.unsnappedX, p.y, p.type); }},
    {{"EYEBABY", false, 64, true, true, {20, 10, 38, 54}, false},
     [](GameEngine* e, const Placement& p) -> Entity* { return new EyeBaby(e, p.x, p.y); }},
};

const Kind* FindKind(const std::string& name) {
  for (const Kind& k : kKinds) {
    if (name == k.facts.name) return &k;
  }
  return nullptr;
}

}  // namespace

// Wide enough that no placement a file can hold overflows on the way.
int SnapToGrid(int v) {
  // The division drops the remainder: with tiles of size T, the points 0 and T - 1 both give T,
  // and the point T gives 2T.
  long long snapped = static_cast<long long>(kTileSize) * (v / kTileSize) + kTileSize;
  return static_cast<int>(std::min<long long>(snapped, INT_MAX));
}

std::span<const EntityKindFacts> EntityKinds() {
  static const std::vector<EntityKindFacts> facts = [] {
    // The rows also hold builders, so the facts are copied once into a list of their own. It is
    // static, so the returned span stays valid after the call.
    std::vector<EntityKindFacts> out;
    for (const Kind& k : kKinds) out.push_back(k.facts);
    return out;
  }();
  return facts;
}

EntityName ReadEntityName(const std::string& name) {
  if (name.size() > kTypeDigits) {
    std::string rest = name.substr(kTypeDigits);
    const Kind* kind = FindKind(rest);
    // "07VIL" gives VIL and 7. "07ROBOT" stays whole, since robots take no number, and then
    // matches no row.
    if (kind && kind->facts.numbered) return {rest, std::atoi(name.substr(0, kTypeDigits).c_str())};
  }
  return {name, 0};
}

BOOL EMan::Add(GameEngine* gEngine, const char* name, int sx, int sy) {
  Placement p{};
  p.unsnappedX = static_cast<float>(sx);
  p.x = static_cast<float>(SnapToGrid(sx));
  p.y = static_cast<float>(SnapToGrid(sy));
  // A full table ends the call before anything is built, and without a notice.
  if (GetNum() >= kMaxEntities) return 0;

  EntityName read = ReadEntityName(name ? name : "");
  p.type = read.type;
  const Kind* kind = FindKind(read.name);
  if (!kind) {
    ShowNotice(FormatText("Could not find Entity \"%s\"!", read.name.c_str()));
    return 0;
  }
  Entity* e = kind->make(gEngine, p);
  if (Add(e)) return 1;
  // The table did not take the entity, so it still belongs to this function.
  delete e;
  return 0;
}
