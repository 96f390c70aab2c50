// SPDX-License-Identifier: GPL-3.0-or-later
// The title menu: one entry per press, the ends, confirming, and where the pointer goes.

#include <gtest/gtest.h>

#include <string>

#include "engine/GameEngine.h"
#include "entities/EMan.h"
#include "entities/Player.h"
#include "game/Input.h"
#include "game/TitleMenu.h"
#include "graphics/GImage.h"
#include "story/StoryState.h"
#include "support/QuitWatch.h"
#include "support/RecordingBackend.h"

namespace {

constexpr int kDown = 40, kUp = 38, kX = 'X';

class TitleMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    GameEngine::gEngine = &engine;
    engine.gfx = &rec;
    Data::menuOn = 1;
    Data::menuPos = 0;
    Frame();  // nothing held: both latches clear
  }
  void TearDown() override {
    Data::menuOn = 0;
    Data::menuPos = 0;
    GImage::FreeAll();
    engine.gfx = nullptr;
    GameEngine::gEngine = nullptr;
  }
  // One frame with exactly these keys held.
  void Frame(std::initializer_list<int> held = {}) {
    for (bool& k : engine.keys) k = false;
    for (int vk : held) engine.keys[vk] = true;
    HandleKeys(&engine);
  }
  GameEngine engine;
  RecordingBackend rec;
};

TEST_F(TitleMenu, OnePressMovesOneEntryAndTheEndsHold) {
  for (int i = 0; i < 30; ++i) Frame({kDown});
  EXPECT_EQ(Data::menuPos, 1) << "held Down moves once";
  Frame();
  Frame({kDown});
  EXPECT_EQ(Data::menuPos, 2);
  Frame();
  Frame({kDown});
  EXPECT_EQ(Data::menuPos, 2) << "Down on the last entry";
  Frame({kUp});
  Frame();
  Frame({kUp});
  Frame();
  Frame({kUp});
  EXPECT_EQ(Data::menuPos, 0) << "Up on the first entry";
  EXPECT_TRUE(Data::menuOn);
}

TEST_F(TitleMenu, ConfirmingEachEntry) {
  const struct {
    int pos;
    std::initializer_list<int> keys;
    bool menuStays, quits;
  } cases[] = {
      {0, {kX}, false, false},        {1, {kX}, false, false},
      {2, {kX}, true, true},           // quit: the menu stays while the program ends
      {2, {kDown, kX}, false, false},  // the 3 is not the quit entry
      {0, {kUp, kX}, false, false},   {2, {}, true, false},
  };
  for (const auto& c : cases) {
    Data::menuOn = 1;
    Data::menuPos = c.pos;
    Frame();
    Data::menuPos = c.pos;
    QuitWatch quit([] { return 0; });
    Frame(c.keys);
    SCOPED_TRACE("entry " + std::to_string(c.pos) + " with " + std::to_string(c.keys.size()) + " keys");
    EXPECT_EQ(Data::menuOn != 0, c.menuStays);
    EXPECT_EQ(quit.stamps.size(), c.quits ? 1u : 0u);
    EXPECT_GE(Data::menuPos, 0);
    EXPECT_LE(Data::menuPos, 2);
  }
}

TEST_F(TitleMenu, TheMenuTakesTheKeysFromThePlayer) {
  auto* player = new Player(&engine, 600, 400);
  EMan::Add(player);
  Frame({39, kX});  // Right, and X confirming the menu in the same frame
  EXPECT_FALSE(Data::menuOn);
  EXPECT_EQ(player->velX, 0) << "the frame that leaves the menu does not steer";
  Frame({39});
  EXPECT_GT(player->velX, 0);
  EMan::Clear();
}

}  // namespace
