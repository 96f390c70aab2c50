// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small walled room for creatures: a floor, a wall on each side, an engine drawing into a
// recorder and an empty entity table. Frames run the way the game runs them: every entity
// updates in table order (the dead leave the table), then every entity draws, which
// advances the animations.

#include <gtest/gtest.h>

#include "cutscenes/Cutscene.h"
#include "engine/GameEngine.h"
#include "engine/Notice.h"
#include "entities/EMan.h"
#include "entities/Player.h"
#include "graphics/GImage.h"
#include "support/RecordingBackend.h"
#include "world/TileMap.h"

class CreatureWorld : public ::testing::Test {
 protected:
  static constexpr int kMapW = 30, kMapH = 10;
  static constexpr int kFloorRow = 7;  // its top is world y 448
  static constexpr float kFloorY = kFloorRow * 64.0f;
  static constexpr int kLeftWallCol = 0, kRightWallCol = kMapW - 1;

  void SetUp() override {
    GameEngine::gEngine = &engine;
    engine.gfx = &rec;
    EMan::Clear();
    Cutscene::Reset();
    ClearNoticeLog();
    for (int col = 0; col < kMapW; ++col) Solid(col, kFloorRow);
    for (int row = 0; row < kFloorRow; ++row) {
      Solid(kLeftWallCol, row);
      Solid(kRightWallCol, row);
    }
  }
  void TearDown() override {
    EMan::Clear();
    Cutscene::Reset();  // a death starts a scene
    TileMap::FreeData();
    GImage::FreeAll();
    engine.gfx = nullptr;
    GameEngine::gEngine = nullptr;
  }

  void Solid(int col, int row, TILETYPE type = SOLID) {
    map.SetTile(col, row, new Tile(&engine, nullptr, type, 0, 0));
  }
  void Clear(int col, int row) { map.SetTile(col, row, new Tile(&engine, nullptr, NONSOLID, 0, 0)); }

  void Frame() {
    for (int i = 0; i < EMan::GetNum(); ++i) {
      EMan::Get(i)->Update(0, 0, &map);
      if (!EMan::Get(i)->alive && EMan::Remove(i)) --i;
    }
    for (int i = 0; i < EMan::GetNum(); ++i) EMan::Get(i)->Draw(0, 0);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }

  // The player in slot 0, standing on the floor with the left of his body at bodyX.
  Player* AddPlayer(float bodyX = 400) {
    auto* p = new Player(&engine, bodyX - 68, kFloorY - 192);
    EMan::Add(p);
    Frame();  // settles on the floor
    return p;
  }

  GameEngine engine;
  RecordingBackend rec;
  TileMap map{&engine, kMapW, kMapH};
};
