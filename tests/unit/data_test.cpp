// SPDX-License-Identifier: GPL-3.0-or-later
// A new game's story state, and the end of the run's data.

#include <gtest/gtest.h>

#include "audio/GMusic.h"
#include "engine/GameEngine.h"
#include "engine/Notice.h"
#include "graphics/GImage.h"
#include "story/StoryState.h"

namespace {

TEST(Data, NewGameResetsTheStoryAndTheEndLeavesNoStreamPlaying) {
  GameEngine engine;
  GameEngine::gEngine = &engine;
  Data::lakeScene = 1;
  Data::EyeBabyKills = 7;
  Data::NewGame();
  EXPECT_FALSE(Data::lakeScene);
  EXPECT_EQ(Data::EyeBabyKills, 0);
  ASSERT_NE(Data::music1, nullptr);

  engine.music = Data::music1;  // as the opening leaves it
  Data::showScreen = 3;
  Data::menuOn = 1;
  Data::FreeData();
  EXPECT_EQ(engine.music, nullptr);
  EXPECT_EQ(Data::music1, nullptr);
  EXPECT_EQ(Data::showScreen, Data::kNoScreen);
  EXPECT_FALSE(Data::menuOn);

  GImage::FreeAll();
  ClearNoticeLog();
  GameEngine::gEngine = nullptr;
}

}  // namespace
