// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small harmless creature that walks its platform to and fro, turning at walls and
// ledges. One stomp kills it, and the story counts every death once.

#include "enemies/Enemy.h"

class GImage;
class GSound;

class EyeBaby : public Enemy {
 public:
  static constexpr const char* kSheetPath = "data/enemy/EyeBaby/EyeBaby.png";
  static constexpr int kCell = 32;  // picture pixels, drawn twice as large

  BOOL countedDeath = 0;
  int aiWalkDir = -1;  // 1 right, -1 left

  static GImage* SpriteSheet;
  static GSound* wavDie;

  static void InitData();
  // Ends the run's sound (shutdown, tests); the sheet belongs to the image cache.
  static void FreeData();

  EyeBaby(GameEngine* sEngine, float sx, float sy);

  // Keeps the map it walks on for the AI's look ahead.
  void Update(float ScrollX, float ScrollY, TileMap* tMap) override;
  void HitTile(Tile* tile, DIRECTION direction) override;
  void HandleHit(Entity* ent, TileMap* tMap) override;
  void OnHit(Entity* ent) override;
  void Dead() override;
  void AI() override;

 private:
  bool OnSingleTile(float half);

  TileMap* walkMap = nullptr;  // not owned
};
