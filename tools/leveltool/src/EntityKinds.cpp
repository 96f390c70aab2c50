// SPDX-License-Identifier: GPL-3.0-or-later
#include "EntityKinds.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace {

// Looks names up in the game's entity table and converts between a record's position and the place
// where its sprite is drawn. SpriteOfRecord applies the snap; RecordForStand works backwards from
// the feet to a record.
constexpr int kPrefixLength = 2;

const EntityKind* Find(const std::string& name) {
  for (const EntityKind& k : EntityKinds()) {
    if (name == k.name) return &k;
  }
  return nullptr;
}

}  // namespace

KindName ParseEntityName(const std::string& name) {
  KindName out;
  if (name.size() > kPrefixLength) {
    // "05VIL" is found as "VIL" with type 5. "05TREE" is not, as TREE takes no number, and goes on
    // to the whole-name lookup.
    const EntityKind* numbered = Find(name.substr(kPrefixLength));
    if (numbered && numbered->numbered) {
      out.kind = numbered;
      out.typeNumber = std::atoi(name.substr(0, kPrefixLength).c_str());
      out.twoDigitPrefix = std::isdigit(static_cast<unsigned char>(name[0])) &&
                           std::isdigit(static_cast<unsigned char>(name[1]));
      return out;
    }
  }
  const EntityKind* whole = Find(name);
  if (whole) {
    out.kind = whole;
    // The bare "VIL" and "TRAP" are accepted as type 0, but every level writes the number.
    out.twoDigitPrefix = !whole->numbered;
  }
  return out;
}

int DrawnHeight(const EntityKind& kind, int treePictureHeight) {
  return kind.height ? kind.height : 2 * treePictureHeight;
}

Point SpriteOfRecord(const EntityKind& kind, Point record) {
  if (&kind == &kPlayerKind) return record;
  return {kind.snapX ? SnapToGrid(record.x) : record.x, SnapToGrid(record.y)};
}

Point RecordForStand(const EntityKind& kind, int spriteX, int feetY, int treePictureHeight) {
  const int height = DrawnHeight(kind, treePictureHeight);
  if (&kind == &kPlayerKind) return {spriteX, feetY - height};
  // The tile taken off makes up for the snap: feet at 640 and a height of 64 give a record y of
  // 512.
  return {kind.snapX ? spriteX - kTile : spriteX, feetY - height - kTile};
}
