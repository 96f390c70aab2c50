// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One tile layer of a level: a grid of owned tiles, drawn against the camera, answering
// lookups in tile units. Everything outside the grid is the shared empty decoy tile.

#include <vector>

#include "world/Tile.h"

class GameEngine;
class GImage;

constexpr int kMaxMapW = 128;
constexpr int kMaxMapH = 80;

class TileMap {
 public:
  // The size is clamped to 0..kMaxMapW by 0..kMaxMapH.
  TileMap(GameEngine* sEngine, int sw, int sh);
  ~TileMap();
  TileMap(const TileMap&) = delete;
  TileMap& operator=(const TileMap&) = delete;

  GameEngine* gEngine = nullptr;
  int w = 0;
  int h = 0;
  // Column first; null outside w x h. Change cells through SetTile, ChangeTile and
  // ChangeTileSet, so that the map knows which of them animate.
  Tile* tiles[kMaxMapW][kMaxMapH] = {};

  static Tile* decoyTile;
  static GImage* BitGrass;

  // Draws the map with the camera at (ScrollX, ScrollY) world pixels: only the cells on
  // screen are visited; animated cells off screen only keep their pace.
  void Update(float ScrollX, float ScrollY);
  // Takes ownership of tile only when the cell is inside the map.
  void SetTile(int x, int y, Tile* tile);
  void ChangeTileSet(int x, int y, GImage* image);
  // A negative coordinate leaves that one unchanged.
  void ChangeTile(int x, int y, int cX, int cY);
  // Tile units; outside the map, and for coordinates that are not finite, the decoy tile.
  // Inline: the collision probes ask it thousands of times a frame.
  Tile* GetTile(float x, float y) {
    // Written so that NaN fails the test as well.
    if (!(x >= 0 && y >= 0 && x < static_cast<float>(w) && y < static_cast<float>(h))) return Decoy();
    return tiles[static_cast<int>(x)][static_cast<int>(y)];
  }
  BOOL TileExist(float, float) const { return 1; }

  static void InitData();
  // Ends the run's tile data (tests, shutdown).
  static void FreeData();

 private:
  struct Cell {
    int x, y;
  };
  struct Span {
    int first, last;  // inclusive; empty when first > last
  };

  bool Inside(int x, int y) const { return x >= 0 && x < w && y >= 0 && y < h; }
  static bool Drawable(const Tile* t);
  // The cells a screen of `screen` pixels with the camera at scroll can touch.
  static Span VisibleSpan(float scroll, int screen, int cells);
  void DrawCell(int x, int y, float ScrollX, float ScrollY);
  void FindAnimated();
  static Tile* Decoy();

  std::vector<Cell> animated_;
  bool animatedKnown_ = false;
};
