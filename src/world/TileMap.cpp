#include "world/TileMap.h"

#include <algorithm>

#include "engine/GameEngine.h"
#include "graphics/GImage.h"
#include "graphics/Quad.h"
#include "graphics/Sprite.h"

Tile* TileMap::decoyTile = nullptr;
GImage* TileMap::BitGrass = nullptr;

namespace {
constexpr const char* kGrassSheet = "data/tiles/GrassTS.png";
}

TileMap::TileMap(GameEngine* sEngine, int sw, int sh)
    : gEngine(sEngine), w(std::clamp(sw, 0, kMaxMapW)), h(std::clamp(sh, 0, kMaxMapH)) {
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
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      Tile* t = tiles[x][y];
      if (!t->sprite->image || t->sheetX <= 0 || t->sheetY <= 0) continue;
      if (!t->animated) t->sprite->CurFrame = t->sheetX - 1;
      t->sprite->CurLayer = t->sheetY - 1;
      t->sprite->x = static_cast<float>(kTileSize * x) - ScrollX;
      t->sprite->y = static_cast<float>(kTileSize * y) - ScrollY;
      // Off-screen cells are not drawn, but their animation keeps its pace.
      if (IsOffScreen(t->sprite->x, t->sprite->y, kTileSize, kTileSize)) {
        t->sprite->Advance();
        continue;
      }
      t->sprite->Update();
      if (gEngine) gEngine->ResetColor();
    }
  }
}

void TileMap::SetTile(int x, int y, Tile* tile) {
  if (!Inside(x, y)) return;
  delete tiles[x][y];
  tiles[x][y] = tile;
}

void TileMap::ChangeTileSet(int x, int y, GImage* image) {
  if (!Inside(x, y)) return;
  tiles[x][y]->sprite->LoadImageA(image, kSheetCellSize, kSheetCellSize, 0, 0);
}

void TileMap::ChangeTile(int x, int y, int cX, int cY) {
  if (!Inside(x, y)) return;
  Tile* t = tiles[x][y];
  if (cX >= 0) {
    t->sheetX = cX;
    t->sprite->CurFrame = cX;
  }
  if (cY >= 0) {
    t->sheetY = cY;
    t->sprite->CurLayer = cY;
  }
}

Tile* TileMap::GetTile(float x, float y) {
  // Written so that NaN fails the test as well.
  if (!(x >= 0 && y >= 0 && x < static_cast<float>(w) && y < static_cast<float>(h))) return Decoy();
  return tiles[static_cast<int>(x)][static_cast<int>(y)];
}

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
  decoyTile = nullptr;
  BitGrass = nullptr;
}
