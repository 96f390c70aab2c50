// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One 64 x 64 cell of a tile layer: a collision type and, optionally, a 32 x 32 cell of a
// tile sheet (drawn doubled). Sheet coordinates are 1-based; 0 means "not drawn", which
// with a solid type makes an invisible wall.

#include <string>

#include "world/TileType.h"

class GameEngine;
class GImage;
class Sprite;

constexpr int kTileSize = 64;       // world pixels
constexpr int kSheetCellSize = 32;  // sheet pixels
constexpr float kTileFriction = 0.004f;
constexpr float kTileMaxSpeed = 1.0f;

class Tile {
 public:
  Tile(GameEngine* gEngine, GImage* image, TILETYPE stype, int cX, int cY);
  ~Tile();
  Tile(const Tile&) = delete;
  Tile& operator=(const Tile&) = delete;

  Sprite* sprite = nullptr;  // owned; the image is the cache's
  TILETYPE type = NONSOLID;
  BOOL animated = 0;
  int sheetX = 0;
  int sheetY = 0;
  int animationDelay = 0;
  int animationFrame = 0;  // last frame index of the animation
  std::string setName;     // sheet file name without its folder; empty without an image
  float maxSpeed = kTileMaxSpeed;
  float fric = kTileFriction;

  // fromX is accepted for symmetry and not consulted.
  BOOL IsWalkable(float fromX, float fromY) const;
  BOOL IsPassable(float fromX, float fromY) const;
  BOOL IsSpikes(float fromX, float fromY) const;

  void SetAnimation(int sAnimationFrame, int sAnimationDelay);
  const char* GetSetName() const { return setName.c_str(); }
};
