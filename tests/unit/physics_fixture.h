// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small worlds for the physics tests: tile maps drawn as text, and a plain entity with
// chosen boxes that counts how it gets hurt.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Notice.h"
#include "entities/EMan.h"
#include "entities/Entity.h"
#include "world/TileMap.h"

// One character per 64-pixel tile, rows top first: '.' empty, '#' solid, '~' water,
// '=' through-top, '^' spikes on top.
inline std::unique_ptr<TileMap> MapFrom(const std::vector<std::string>& rows) {
  auto map =
      std::make_unique<TileMap>(nullptr, static_cast<int>(rows.at(0).size()), static_cast<int>(rows.size()));
  for (int ty = 0; ty < static_cast<int>(rows.size()); ++ty) {
    for (int tx = 0; tx < static_cast<int>(rows[ty].size()); ++tx) {
      TILETYPE type = NONSOLID;
      switch (rows[ty][tx]) {
        case '#': type = SOLID; break;
        case '~': type = WATER; break;
        case '=': type = THROUGH_TOP; break;
        case '^': type = SPIKE_TOP; break;
        default: break;
      }
      map->SetTile(tx, ty, new Tile(nullptr, nullptr, type, 0, 0));
    }
  }
  return map;
}

// An entity whose collision, hit and attack boxes are one w x h rectangle at its position.
class Body : public Entity {
 public:
  Body(int w, int h, int m = 20) {
    Init();
    mass = m;
    SetColBox(0, 0, w, h);
    SetHitBox(0, 0, w, h);
    SetAttBox(0, 0, w, h);
    CopyBoxValuesToData();
  }
  void HandleHit(Entity* ent, TileMap* tMap) override {
    ++(ent ? entityHits : tileHits);
    Entity::HandleHit(ent, tMap);
  }
  // Puts the collision box's bottom-left corner at (left, bottom).
  void PlaceFeet(float left, float bottom) {
    x = left - static_cast<float>(cx);
    y = bottom - static_cast<float>(cy + ch);
  }
  float Left() const { return x + static_cast<float>(cx); }
  float Right() const { return Left() + static_cast<float>(cw); }
  float Top() const { return y + static_cast<float>(cy); }
  float Bottom() const { return Top() + static_cast<float>(ch); }

  int tileHits = 0;
  int entityHits = 0;
};

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EMan::Clear();
    ClearNoticeLog();
  }
  void TearDown() override { EMan::Clear(); }

  // Adds e to the table (which then owns it) and returns it.
  template <class T>
  static T* Add(T* e) {
    EXPECT_TRUE(EMan::Add(e));
    return e;
  }
  // One frame of the game's entity pass.
  static void Frame(TileMap* map) {
    for (int i = 0; i < EMan::GetNum(); ++i) EMan::Get(i)->Update(0, 0, map);
  }
};
