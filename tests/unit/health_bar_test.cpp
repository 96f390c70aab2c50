// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <vector>

#include "engine/GameEngine.h"
#include "entities/EMan.h"
#include "graphics/GImage.h"
#include "graphics/Sprite.h"
#include "hud/HUD.h"
#include "hud/HealthManager.h"
#include "support/RecordingBackend.h"
#include "support/TestSupport.h"

namespace {

class HealthBar : public ::testing::Test {
 protected:
  void SetUp() override {
    GameEngine::gEngine = &engine;
    engine.gfx = &rec;
    // Twelve 32 x 32 cells a row, three rows a fruit kind.
    std::vector<unsigned char> px(12 * 32 * 18 * 32 * 4, 200);
    ASSERT_TRUE(WritePng(dir.path() + "/health.png", 12 * 32, 18 * 32, px));
    HealthObject::ImageSheet = GImage::CreateNew(dir.path() + "/health.png");
  }
  void TearDown() override {
    HealthObject::ImageSheet = nullptr;
    HealthManager::bitVine = nullptr;
    GImage::FreeAll();
    engine.gfx = nullptr;
    GameEngine::gEngine = nullptr;
  }
  static std::vector<int> HPs(const HealthManager& bar) {
    std::vector<int> hp;
    for (const auto& fruit : bar.healthSlot) hp.push_back(fruit->HP);
    return hp;
  }
  size_t QuadsOfOneDraw(HealthManager& bar) {
    rec.quads.clear();
    bar.Draw(10, 10);
    return rec.quads.size();
  }

  TempDir dir;
  GameEngine engine;
  RecordingBackend rec;
};

TEST_F(HealthBar, DamageComesOffTheRearAndPassesForward) {
  HealthManager apples(3, APPLE, NO_HEALTH_OBJ, 0, NO_HEALTH_OBJ, 0);
  apples.TakeDamage(2);
  EXPECT_EQ(HPs(apples), (std::vector<int>{1, 0, 0}));
  EXPECT_EQ(apples.GetHealthCount(), 1);
  EXPECT_EQ(apples.sprite[2]->CurLayer, 2) << "the apple's die row";

  HealthManager pears(2, PEAR, NO_HEALTH_OBJ, 0, NO_HEALTH_OBJ, 0);
  pears.TakeDamage(1);
  pears.Draw(0, 0);
  EXPECT_EQ(pears.sprite[1]->CurLayer, 3) << "the pear's look by damage";
  EXPECT_EQ(pears.sprite[1]->CurFrame, 1);
  pears.TakeDamage(3);  // 1 kills the rear pear, 2 pass to the front one
  EXPECT_EQ(HPs(pears), (std::vector<int>{0, 0}));
  pears.TakeDamage(5);
  pears.TakeDamage(-4);
  EXPECT_EQ(HPs(pears), (std::vector<int>{0, 0})) << "never negative, never healed by damage";
}

TEST_F(HealthBar, NewFruitGoesIntoTheWeakestSlotWhenStronger) {
  HealthManager bar(3, PEAR, NO_HEALTH_OBJ, 0, NO_HEALTH_OBJ, 0);
  bar.AddHealth(new HealthObject(APPLE));  // weaker than every pear: thrown away
  EXPECT_EQ(HPs(bar), (std::vector<int>{2, 2, 2}));

  bar.TakeDamage(3);  // the rear pear dies, the middle one is hurt
  EXPECT_EQ(HPs(bar), (std::vector<int>{2, 1, 0}));
  bar.AddHealth(new HealthObject(PEAR));
  EXPECT_EQ(HPs(bar), (std::vector<int>{2, 1, 2}));
  EXPECT_EQ(bar.sprite[2]->CurLayer, 4) << "the pear's grow row";
  EXPECT_TRUE(bar.sprite[2]->AnimationOn);
  bar.AddHealth(nullptr);

  HealthManager none(0, APPLE, NO_HEALTH_OBJ, 0, NO_HEALTH_OBJ, 0);
  none.AddHealth(new HealthObject(CHICKEN));  // nowhere to go, and no leak
  none.TakeDamage(1);
  EXPECT_EQ(none.GetHealthCount(), 0);
}

TEST_F(HealthBar, ADeadFruitShowsItsDieAnimationThenVanishes) {
  HealthManager bar(2, APPLE, NO_HEALTH_OBJ, 0, NO_HEALTH_OBJ, 0);
  EXPECT_EQ(QuadsOfOneDraw(bar), 2u) << "no vine loaded, no header or footer: the fruit only";
  bar.TakeDamage(1);
  // The apple's die animation, frames 0..2 at a delay of 5, plays out; the live apple is
  // drawn all along.
  size_t drawn = 0;
  for (int i = 0; i < 40; ++i) drawn += QuadsOfOneDraw(bar);
  EXPECT_GE(drawn, 40u + 15u);
  EXPECT_LE(drawn, 40u + 18u);
  EXPECT_EQ(bar.sprite[1]->CurFrame, 2);
  EXPECT_EQ(QuadsOfOneDraw(bar), 1u);

  // Grown back, it shows its state frame once the grow animation is over.
  bar.AddHealth(new HealthObject(APPLE));
  for (int i = 0; i < 100; ++i) bar.Draw(0, 0);
  EXPECT_FALSE(bar.sprite[1]->AnimationOn);
  EXPECT_EQ(bar.sprite[1]->CurLayer, 0);
  EXPECT_EQ(bar.sprite[1]->CurFrame, 0);

  HealthManager decorated(1, APPLE, PEAR, 4, REEDBIRD, 0);
  EXPECT_EQ(QuadsOfOneDraw(decorated), 2u) << "a header, the fruit, no footer";
}

TEST_F(HealthBar, TheHUDDrawsARegisteredBarWhereItWasRegistered) {
  HealthManager bar(3, APPLE, NO_HEALTH_OBJ, 0, NO_HEALTH_OBJ, 0);
  DrawHUD(&engine);
  EXPECT_TRUE(rec.quads.empty()) << "nothing registered, no player: nothing drawn";
  EMan::SetBossHealth(&bar, 300, 20);
  DrawHUD(&engine);
  EMan::SetBossHealth(nullptr, 0, 0);
  ASSERT_EQ(rec.quads.size(), 3u);
  // The first apple sits 2 x (39 - 13) right of and 2 x (19 - 11) below the bar's corner.
  EXPECT_FLOAT_EQ(rec.quads[0].tx, 300 + 52 + 32);
  EXPECT_FLOAT_EQ(rec.quads[0].ty, 20 + 16 + 32);
}

}  // namespace
