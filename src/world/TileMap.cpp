// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/TileMap.h"

#include <algorithm>
#include <cmath>

#include "engine/GameEngine.h"
#include "graphics/GImage.h"
#include "graphics/Quad.h"
#include "graphics/Sprite.h"

// Owns the tiles of one layer and draws those near the camera. Update works out the visible
// columns and rows, advances animated cells outside them, and hands the rest to DrawCell. The list
// of animated cells is built on demand: edits only mark it stale, and the next Update gathers it
// again. Lookups outside the grid share one static decoy tile.
Tile* TileMap::decoyTile = nullptr;
GImage* TileMap::BitGrass = nullptr;

namespace {
constexpr const char* kGrassSheet = "data/tiles/GrassTS.png";
}

TileMap::TileMap(GameEngine* sEngine, int sw, int sh)
    : gEngine(sEngine), w(std::clamp(sw, 0, kMaxMapW)), h(std::clamp(sh, 0, kMaxMapH)) {
  // Every cell inside w x h gets a tile, even an empty one, so the other methods use tiles there
  // without a null test.
  for (int x = 0; x < w; ++x) {
    for (int y = 0; y < h; ++y) tiles[x][y] = new Tile(gEngine, nullptr, NONSOLID, 0, 0);
  }
}

TileMap::~TileMap() {
  for (auto& column : tiles) {
    for (Tile*& t : column) {
      delete t;
      t = nullptr;
    }
  }
}

void TileMap::Update(float ScrollX, float ScrollY) {
  if (!animatedKnown_) FindAnimated();
  const Span cols = VisibleSpan(ScrollX, kScreenW, w);
  const Span rows = VisibleSpan(ScrollY, kScreenH, h);
  // Off-screen cells are not drawn, but their animation keeps its pace.
  for (const Cell& c : animated_) {
    // Cells in the visible span are left to DrawCell in the same frame; handling them here as well
    // would treat them twice.
    if (c.x >= cols.first && c.x <= cols.last && c.y >= rows.first && c.y <= rows.last) continue;
    Tile* t = tiles[c.x][c.y];
    t->sprite->CurLayer = t->sheetY - 1;
    t->sprite->Advance();
  }
  // Cells of one layer never overlap, so they are walked in memory order.
  for (int x = cols.first; x <= cols.last; ++x) {
    for (int y = rows.first; y <= rows.last; ++y) DrawCell(x, y, ScrollX, ScrollY);
  }
}

TileMap::Span TileMap::VisibleSpan(float scroll, int screen, int cells) {
  // NaN or infinity cannot be converted to a cell index, so the whole row or column is taken
  // instead.
  if (!std::isfinite(scroll)) return {0, cells - 1};
  // A cell one either side is left to the exact off-screen test of DrawCell.
  double first = std::floor(static_cast<double>(scroll) / kTileSize) - 1;
  double last = std::floor((static_cast<double>(scroll) + screen) / kTileSize) + 1;
  // With scroll 100, a screen of 640 and 128 cells, the camera touches cells 1 to 11, and the
  // margin makes that 0 to 12.
  return {static_cast<int>(std::max(first, 0.0)), static_cast<int>(std::min(last, cells - 1.0))};
}

bool TileMap::Drawable(const Tile* t) { return t->sprite->image && t->sheetX > 0 && t->sheetY > 0; }

void TileMap::DrawCell(int x, int y, float ScrollX, float ScrollY) {
  Tile* t = tiles[x][y];
  if (!Drawable(t)) return;
  // An animated tile's frame belongs to its running animation; resetting it here would hold it on
  // the first picture.
  if (!t->animated) t->sprite->CurFrame = t->sheetX - 1;
  t->sprite->CurLayer = t->sheetY - 1;
  t->sprite->x = static_cast<float>(kTileSize * x) - ScrollX;
  t->sprite->y = static_cast<float>(kTileSize * y) - ScrollY;
  // Margin cells can fall wholly outside the screen. They still advance, because Update left them
  // out of its off-screen pass.
  if (IsOffScreen(t->sprite->x, t->sprite->y, kTileSize, kTileSize)) {
    t->sprite->Advance();
    return;
  }
  t->sprite->Update();
  if (gEngine) gEngine->ResetColor();
}

void TileMap::FindAnimated() {
  animated_.clear();
  for (int x = 0; x < w; ++x) {
    for (int y = 0; y < h; ++y) {
      const Tile* t = tiles[x][y];
      if (Drawable(t) && t->sprite->AnimationOn) animated_.push_back({x, y});
    }
  }
  animatedKnown_ = true;
}

// Deletes the old tile, so pointers to it from GetTile become invalid. The new one must not be
// null, since drawing uses it untested. When the cell is outside the map, the caller still owns
// the tile.
void TileMap::SetTile(int x, int y, Tile* tile) {
  if (!Inside(x, y)) return;
  delete tiles[x][y];
  tiles[x][y] = tile;
  animatedKnown_ = false;
}

void TileMap::ChangeTileSet(int x, int y, GImage* image) {
  if (!Inside(x, y)) return;
  tiles[x][y]->sprite->LoadImageA(image, kSheetCellSize, kSheetCellSize, 0, 0);
  // A cell is drawable only with an image, so a new sheet can change which cells belong in the
  // animated list.
  animatedKnown_ = false;
}

void TileMap::ChangeTile(int x, int y, int cX, int cY) {
  if (!Inside(x, y)) return;
  Tile* t = tiles[x][y];
  // Zero is a real value here, not "unchanged": it makes the cell undrawn while its collision type
  // stays.
  if (cX >= 0) {
    t->sheetX = cX;
    t->sprite->CurFrame = cX;
  }
  if (cY >= 0) {
    t->sheetY = cY;
    t->sprite->CurLayer = cY;
  }
  animatedKnown_ = false;
}

// Created at first need, so lookups outside the map work even before InitData. Callers share the
// one tile, and a change made to it shows in every such lookup.
Tile* TileMap::Decoy() {
  if (!decoyTile) decoyTile = new Tile(GameEngine::gEngine, nullptr, NONSOLID, 0, 0);
  return decoyTile;
}

void TileMap::InitData() {
  BitGrass = GImage::CreateNew(kGrassSheet);
  Decoy();
}

void TileMap::FreeData() {
  delete decoyTile;
  // Cleared so that the next Decoy call makes a new tile instead of returning the deleted one.
  decoyTile = nullptr;
  BitGrass = nullptr;
}
