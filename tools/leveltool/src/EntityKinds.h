// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the level tool knows of each thing a level places, from the game's factory table: the
// names it accepts, how big each one is drawn, its collision box, and how a standing position
// turns into the record that the factory's grid snap puts there.

#include <optional>
#include <string>

#include "entities/EntityFactory.h"

constexpr int kTile = 64;  // world pixels per tile
constexpr int kNoTypeNumber = -1;

// The game's factory table, read as it stands.
using Box = EntityBox;
using EntityKind = EntityKindFacts;

// The player's picture is this wide and high; his body inside it.
constexpr int kPlayerPicture = kPlayerFacts.height;
constexpr Box kPlayerBox = kPlayerFacts.box;

struct KindName {
  const EntityKind* kind = nullptr;  // null: the factory knows no such name
  int typeNumber = 0;
  bool twoDigitPrefix = true;  // false when a numbered name's prefix is not two digits
};

// Applies the factory's own rule: a name longer than two characters whose text from the
// third character on is "VIL" or "TRAP" is numbered; every other name is looked up whole.
KindName ParseEntityName(const std::string& name);

// What a name the game does not know is taken as, so that its record still reads back.
inline constexpr EntityKind kUnknownKind = {"", false, 64, true, true, {0, 0, 64, 64}, false};

// The player, placed by the start location record without any snap.
inline const EntityKind& kPlayerKind = kPlayerFacts;

// The drawn height of a kind; the tree's comes from its picture.
int DrawnHeight(const EntityKind& kind, int treePictureHeight);

// Sprite position of a record after the factory's snap.
struct Point {
  int x = 0, y = 0;
};
Point SpriteOfRecord(const EntityKind& kind, Point record);
// The record to write for a sprite whose left edge and feet are given (world pixels).
Point RecordForStand(const EntityKind& kind, int spriteX, int feetY, int treePictureHeight);
