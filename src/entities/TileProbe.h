#pragma once
// Small helpers shared by the entity physics: truncation that never overflows, and tile
// lookups that also work without a map.

class Tile;
class TileMap;

// Toward zero, like a C cast, but NaN gives 0 and huge values are held to a billion.
int TruncToInt(float v);

// The tile at tile coordinates (tx, ty); without a map, or outside it, the empty decoy.
Tile* ProbeTile(TileMap* tMap, float tx, float ty);
