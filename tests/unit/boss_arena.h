// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An arena the shape of the boss's level: 40 x 12 tiles, a floor on row 9 and walls from
// the top down to it at both ends, built as the current level. The player stands in slot 0.
// Frames run as the game runs them: updates (the dead leave the table), the shake, draws.

#include <gtest/gtest.h>

#include "cutscenes/Cutscene.h"
#include "enemies/GrapeMasher.h"
#include "enemies/Robot.h"
#include "level_fixture.h"
#include "world/TileMap.h"

class BossArena : public LevelTest {
 protected:
  static constexpr int kW = 40, kH = 12, kFloorRow = 9;
  static constexpr float kFloorY = kFloorRow * 64.0f;
  // The boss's collision box, as designed facing right.
  static constexpr int kBodyX = 142, kBodyY = 172, kBodyW = 56, kBodyH = 424;

  void SetUp() override {
    LevelTest::SetUp();
    Cutscene::Reset();
    LevelFile f;
    f.name = "arena";
    f.w = kW;
    f.h = kH;
    f.sheets = {"arena.png"};  // never drawn
    for (auto& layer : f.layers) layer.resize(static_cast<size_t>(kW) * kH);
    auto solid = [&](int x, int y) { f.layers[kCollisionLayer][y * kW + x] = LevelCell{0, SOLID, 0, 0}; };
    for (int x = 0; x < kW; ++x) {
      for (int y = kFloorRow; y < kH; ++y) solid(x, y);
    }
    for (int y = 0; y < kFloorRow; ++y) {
      solid(0, y);
      solid(kW - 1, y);
    }
    KLevel::curLevel = new KLevel(&engine, f, 0);
    map = KLevel::curLevel->GetColTMap();
    Frames(40);  // the player lands
  }
  void TearDown() override {
    Cutscene::Reset();
    engine.ShakeTimer = 0;
    // A test may load the boss's sheet; the image cache goes with the test.
    GrapeMasher::FreeData();
    GrapeMasher::SpriteSheet = nullptr;
    LevelTest::TearDown();
  }

  Player* player() { return EMan::GetPlayer(); }

  // The boss standing on the floor, the left of its body at bodyLeft, facing left.
  GrapeMasher* AddBoss(float bodyLeft) {
    auto* b = new GrapeMasher(&engine, bodyLeft - kBodyX, kFloorY - (kBodyY + kBodyH));
    EXPECT_TRUE(EMan::Add(b));
    return b;
  }
  // A robot standing on the floor, the left of its body at bodyLeft.
  Robot* AddRobot(float bodyLeft) {
    auto* r = new Robot(&engine, bodyLeft - 32, kFloorY - 128);
    EXPECT_TRUE(EMan::Add(r));
    return r;
  }
  // Puts the player's body centre at cx, standing on the floor.
  void PlacePlayer(float cx) {
    Player* p = player();
    p->x = cx - static_cast<float>(p->cx + p->cw / 2);
    p->y = kFloorY - static_cast<float>(p->cy + p->ch);
    p->velX = p->velY = 0;
  }
  static int CountRobots() {
    int n = 0;
    for (int i = 0; i < EMan::GetNum(); ++i) n += dynamic_cast<Robot*>(EMan::Get(i)) ? 1 : 0;
    return n;
  }
  static Robot* LastRobot() {
    for (int i = EMan::GetNum() - 1; i >= 0; --i) {
      if (auto* r = dynamic_cast<Robot*>(EMan::Get(i))) return r;
    }
    return nullptr;
  }

  void Frame() {
    for (int i = 0; i < EMan::GetNum(); ++i) {
      EMan::Get(i)->Update(0, 0, map);
      if (!EMan::Get(i)->alive && EMan::Remove(i)) --i;
    }
    if (engine.ShakeTimer == kShakeFrames) ++shakesStarted;
    engine.ShakeUpd();
    for (int i = 0; i < EMan::GetNum(); ++i) EMan::Get(i)->Draw(0, 0);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }

  static constexpr float kShakeFrames = 10;
  int shakesStarted = 0;
  TileMap* map = nullptr;
};
