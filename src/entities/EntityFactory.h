// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Entities named by level files. EMan::Add(engine, name, x, y) builds them; these are the
// rules it reads names and places by, and what each kind is before it is made.

#include <span>
#include <string>

// A placement goes one tile right of and below the tile holding the point.
int SnapToGrid(int v);

// Villagers and traps carry a two-digit type number in front of their name ("07VIL"); every
// other name is taken whole, with type 0.
struct EntityName {
  std::string name;
  int type = 0;
};
EntityName ReadEntityName(const std::string& name);

struct EntityBox {
  int x = 0, y = 0, w = 0, h = 0;  // offsets from the sprite's top-left, facing right, and size
};

// What the level tool needs of a kind without making one. The factory's own rows, so the
// tool and the game cannot differ; a test holds each row to an entity the factory makes.
struct EntityKindFacts {
  const char* name;  // as matched, after a type number is taken off
  bool numbered;     // written with a two-digit type number in front
  int height;        // drawn height in world pixels; 0: twice its picture's height
  bool snapX;        // false: keeps the x it was placed at
  bool hasBox;       // collides with tiles
  EntityBox box;     // its collision box
  bool hurts;        // its attack hurts a player without the boots
};

// Every kind a level can name, in the factory's order.
std::span<const EntityKindFacts> EntityKinds();
// The player, whom the start record places as it stands, without a snap.
inline constexpr EntityKindFacts kPlayerFacts = {"START_LOCATION",  false, 192, false, true,
                                                 {68, 76, 46, 116}, false};
