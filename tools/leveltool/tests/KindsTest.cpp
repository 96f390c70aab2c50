// SPDX-License-Identifier: GPL-3.0-or-later
// The tool's view of each kind, held to an entity the game's factory makes from the same name.
#include <gtest/gtest.h>

#include <memory>

#include "EntityKinds.h"
#include "engine/GameEngine.h"
#include "entities/EMan.h"
#include "entities/Player.h"
#include "graphics/GImage.h"
#include "graphics/RenderBackend.h"

namespace {

class Kinds : public ::testing::Test {
 protected:
  void SetUp() override {
    GameEngine::gEngine = &engine;
    engine.gfx = backend.get();
    EMan::Clear();
  }
  void TearDown() override {
    EMan::Clear();
    GImage::FreeAll();
    engine.gfx = nullptr;
    GameEngine::gEngine = nullptr;
  }
  GameEngine engine;
  std::unique_ptr<RenderBackend> backend{CreateNullBackend()};
};

// Whether an attack of this type hurts the player, by his own hit rule.
bool HurtsThePlayer(const Entity& e, Player& player) { return e.attackOn && player.isHitMatch(e.AttackType); }

void ExpectSameBox(const EntityKind& kind, const Entity& e, const char* what) {
  EXPECT_EQ(kind.box.x, e.dcx) << what;
  EXPECT_EQ(kind.box.y, e.dcy) << what;
  EXPECT_EQ(kind.box.w, e.dcw) << what;
  EXPECT_EQ(kind.box.h, e.dch) << what;
}

TEST_F(Kinds, EveryKindIsWhatTheGameMakesOfIt) {
  Player player(&engine, 0, 0);
  const Point record = {130, 70};  // off the grid, so the snap shows
  for (const EntityKindFacts& facts : EntityKinds()) {
    const std::string name = std::string(facts.numbered ? "01" : "") + facts.name;
    const KindName parsed = ParseEntityName(name);
    ASSERT_NE(parsed.kind, nullptr) << name;
    const EntityKind& kind = *parsed.kind;
    EMan::Clear();
    ASSERT_TRUE(EMan::Add(&engine, name.c_str(), record.x, record.y)) << name;
    const Entity& e = *EMan::Get(0);

    const Point sprite = SpriteOfRecord(kind, record);
    EXPECT_EQ(sprite.x, e.x) << name;
    EXPECT_EQ(sprite.y, e.y) << name;
    if (kind.height) {
      EXPECT_EQ(kind.height, e.h) << name;
    }  // else its picture's, none here
    EXPECT_EQ(kind.hasBox, !e.ignoreSolids) << name;
    if (kind.hasBox) ExpectSameBox(kind, e, name.c_str());
    EXPECT_EQ(kind.hurts, HurtsThePlayer(e, player)) << name;
  }
  EXPECT_EQ(kPlayerKind.height, player.h);
  ExpectSameBox(kPlayerKind, player, "the player");
}

}  // namespace
