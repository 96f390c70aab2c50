// SPDX-License-Identifier: GPL-3.0-or-later
#include "EntityKinds.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace {

constexpr int kPrefixLength = 2;

constexpr EntityKind kKinds[] = {
    {"STONEBLOCK", false, 64, true, true, {0, 0, 64, 64}, false},
    {"ROBOT", false, 128, true, true, {32, 60, 62, 68}, true},
    {"TREE", false, 0, true, false, {}, false},
    {"EYEBABY", false, 64, true, true, {20, 10, 38, 54}, false},
    {"VIL", true, 128, true, true, {32, 34, 62, 94}, false},
    {"TRAP", true, 64, false, true, {22, 58, 20, 6}, true},
};

const EntityKind* Find(const std::string& name) {
  for (const EntityKind& k : kKinds) {
    if (name == k.name) return &k;
  }
  return nullptr;
}

}  // namespace

const EntityKind kPlayerKind = {"START_LOCATION", false, kPlayerPicture, false, true, kPlayerBox, false};

KindName ParseEntityName(const std::string& name) {
  KindName out;
  if (name.size() > kPrefixLength) {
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
  return {kind.snapX ? spriteX - kTile : spriteX, feetY - height - kTile};
}
