// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The level's placements as the game will create them: entities after the grid snap, the
// start location, and trigger records.

#include <string>
#include <vector>

#include "EntityKinds.h"
#include "world/LevelFile.h"

struct Placed {
  int index = 0;  // placement number in the file
  const LevelDefinition* def = nullptr;
  KindName parsed;  // for entities
  bool entity = false, start = false, trigger = false, oneWay = false;
  Point record, sprite;
  int height = 0;     // drawn height
  std::string where;  // "placement 3 \"ROBOT\" at (2496, 384)"

  // The collision box in world pixels (left, top, right and bottom, ends excluded).
  int Left() const { return sprite.x + Kind().box.x; }
  int Top() const { return sprite.y + Kind().box.y; }
  int Right() const { return Left() + Kind().box.w; }
  int Bottom() const { return Top() + Kind().box.h; }
  const EntityKind& Kind() const { return start ? kPlayerKind : *parsed.kind; }
  bool Known() const { return start || (entity && parsed.kind); }
};

std::vector<Placed> ListPlaced(const LevelFile& f, int treePictureHeight);
