// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/DrawSets.h"

#include "entities/EMan.h"
#include "entities/Entity.h"

// Picks each entity's place in the draw order. An explicit drawLayer wins; at -1 the flags decide,
// forceFront before forceBack before ignoreSolids. SortIntoDrawSets leaves out whatever gets -1
// here, such as layer 5.
int DrawSetOf(const Entity& e) {
  if (e.drawLayer == -1) {
    if (e.forceFront) return kForceFrontSet;
    if (e.forceBack) return kForceBackSet;
    if (e.ignoreSolids) return kFrontSet;
    return e.onThroughTop ? kBackSet : kMidSet;
  }
  return e.drawLayer >= 0 && e.drawLayer < kDrawSetCount ? e.drawLayer : -1;
}

const DrawSets& SortIntoDrawSets() {
  static DrawSets sets;
  for (auto& set : sets) set.clear();
  for (int i = EMan::GetNum() - 1; i >= 0; --i) {
    Entity* e = EMan::Get(i);
    if (!e) continue;
    int set = DrawSetOf(*e);
    if (set >= 0) sets[set].push_back(e);
  }
  // The sets only borrow their entities, so use them before one is deleted.
  return sets;
}
