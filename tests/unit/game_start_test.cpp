// SPDX-License-Identifier: GPL-3.0-or-later
// The game start: the player in slot 0, the first level or the command-line level, and the
// entry point a death before any crossing goes back to.

#include <gtest/gtest.h>

#include <cstring>

#include "cutscenes/Cutscene.h"
#include "cutscenes/Scenes.h"
#include "game/GameFlow.h"
#include "level_fixture.h"
#include "story/StoryState.h"

namespace {

// A format for FormatText: %s is the level's name and %d the x of its start. Read in order, it
// gives 3 x 2 tiles, no neighbours, no sheets, eight rows (four layers of two), an unused count of
// 0, one definition and one placement of it at (x, 180).
const char* kLevelWithStart =
    "%s #\n3 2\nNONE NONE NONE NONE\n0\n"
    "x x x\nx x x\nx x x\nx x x\nx x x\nx x x\nx x x\nx x x\n"
    "0\n1\n0 TESTING START_LOCATION\n1\n0 %d 180\n";

class GameStartTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    EMan::Clear();  // the game start makes its own player
    // The two files differ in name and in start x, so 300 or 420 is enough to tell which of them
    // the game start opened.
    dir.Write("data/klevel/level1.ckl", FormatText(kLevelWithStart, "level1", 300));
    dir.Write("data/klevel/other.ckl", FormatText(kLevelWithStart, "other", 420));
  }
  // Runs even when an ASSERT ends a test early, so the game is ended before the base fixture is
  // taken down.
  void TearDown() override {
    engine.mode.skipIntro = false;
    GameEnd(&engine);
    LevelTest::TearDown();
  }
};

TEST_F(GameStartTest, FirstLevelWithItsStartAsTheEntryPoint) {
  GameStart(&engine);
  ASSERT_NE(KLevel::curLevel, nullptr);
  EXPECT_EQ(KLevel::curLevel->name, "level1");
  EXPECT_FALSE(KLevel::TestMode);
  Player* p = EMan::GetPlayer();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(EMan::Get(0), p);
  EXPECT_FLOAT_EQ(p->x, 300);
  EXPECT_EQ(KLevel::enterX, 300);
  EXPECT_EQ(KLevel::enterY, 180);
  EXPECT_EQ(KLevel::enterScrollX, EMan::GetScrollX());
  EXPECT_EQ(KLevel::enterScrollY, EMan::GetScrollY());
}

TEST_F(GameStartTest, ALevelOnTheCommandLineIsTestMode) {
  std::strcpy(engine.cmdLine, "data/klevel/other.ckl");
  GameStart(&engine);
  engine.cmdLine[0] = '\0';
  EXPECT_EQ(KLevel::curLevel->name, "other");
  EXPECT_TRUE(KLevel::TestMode);
  EXPECT_EQ(KLevel::enterX, 420);
}

// Does nothing: only its address matters, compared with the Run of the current scene.
void ArrivalScript(GameEngine*) {}

TEST_F(GameStartTest, TheMenuAndTheOpeningOrStraightToPlay) {
  GameStart(&engine);
  EXPECT_TRUE(Data::menuOn);
  EXPECT_EQ(Data::menuPos, 0);
  ASSERT_TRUE(Cutscene::on);
  EXPECT_EQ(Cutscene::cScene->Run, CutScene_StartScene);
  EXPECT_EQ(Cutscene::curFrame, 0);
  // The first game has to end here, so that the menu and scene it left on cannot pass for the work
  // of the second start.
  GameEnd(&engine);

  engine.mode.skipIntro = true;
  GameStart(&engine);
  EXPECT_FALSE(Data::menuOn);
  EXPECT_FALSE(Cutscene::on);
}

// With a level on the command line the opening must not replace a scene already running, though
// the menu still comes up.
TEST_F(GameStartTest, ALevelOnTheCommandLineKeepsTheSceneItsSetUpStarted) {
  std::strcpy(engine.cmdLine, "data/klevel/other.ckl");
  Cutscene::StartScene(&engine, ArrivalScript);  // as the boss level's set-up does
  GameStart(&engine);
  engine.cmdLine[0] = '\0';
  ASSERT_TRUE(Cutscene::on);
  EXPECT_EQ(Cutscene::cScene->Run, ArrivalScript);
  EXPECT_TRUE(Data::menuOn);
}

}  // namespace
