#include "entities/TileProbe.h"

#include "world/TileMap.h"

namespace {
constexpr float kIntLimit = 1.0e9f;
}

int TruncToInt(float v) {
  if (!(v > -kIntLimit)) return v < 0 ? -static_cast<int>(kIntLimit) : 0;
  if (!(v < kIntLimit)) return static_cast<int>(kIntLimit);
  return static_cast<int>(v);
}

Tile* ProbeTile(TileMap* tMap, float tx, float ty) {
  // A map of no size answers the decoy for everything.
  static TileMap empty(nullptr, 0, 0);
  return (tMap ? tMap : &empty)->GetTile(tx, ty);
}
