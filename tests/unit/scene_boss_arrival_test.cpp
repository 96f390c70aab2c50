// SPDX-License-Identifier: GPL-3.0-or-later
// The boss's arrival, driven frame by frame through the runner.

#include <gtest/gtest.h>

#include <cstring>

#include "cutscenes/Scenes.h"
#include "cutscenes/StoryLines.h"
#include "enemies/GrapeMasher.h"
#include "unit/scene_world.h"

namespace {

// Plays the arrival scene on a 40-column level and checks the player, the boss and the spoken
// lines at given scene frames. RunTo and RunToEnd drive the scene, while single Frame calls are
// used where one frame more or less matters. The scene state in Cutscene is static, so a test that
// starts the scene twice has to end the first run itself. The last test gets the scene by building
// the boss's level instead of starting it.
class BossArrival : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    Build("Arena", 40, 12);
  }
  Player* player() { return EMan::GetPlayer(); }
};

TEST_F(BossArrival, ThePlayerStepsBackOnlyWhenHeStandsRightOfTheMark) {
  // The mark is at 26 * 64 = 1664: from 2200 he has to walk back to it, from 1000 he must not move
  // at all.
  const float starts[] = {2200, 1000};
  for (float x : starts) {
    SCOPED_TRACE(x);
    player()->MoveTo(x, kStandY, 0);
    player()->velX = 0;
    Cutscene::StartScene(&engine, CutScene_GrapeRuzi);
    RunTo(2);
    EXPECT_LE(player()->x, 26 * 64);
    if (x < 26 * 64) {
      EXPECT_FLOAT_EQ(player()->x, x);
    }
    Cutscene::EndScene();
  }
}

TEST_F(BossArrival, TheSceneWaitsAtFrame51UntilTheBossLandsThenShakesAndSpeaks) {
  player()->MoveTo(1000, kStandY, 0);
  Cutscene::StartScene(&engine, CutScene_GrapeRuzi);
  RunTo(51);
  ASSERT_EQ(Count<GrapeMasher>(), 1);
  GrapeMasher* boss = EMan::FindBody<GrapeMasher>();
  int held = 0;
  // The scene frame stands still while the boss falls, so the loop counts real frames; the bound
  // ends it if the boss never lands.
  while (Cutscene::curFrame == 51 && held < 1000) {
    EXPECT_EQ(engine.ShakeTimer, 0) << "no shake before the landing";
    Frame();
    ++held;
  }
  EXPECT_GT(held, 20) << "a fall from above the screen takes a while";
  EXPECT_TRUE(boss->grounded);
  ASSERT_EQ(Cutscene::curFrame, 52);
  // Reaching frame 52 does not yet run it: the timer is still 0 here, and the next call is the one
  // that starts the shake.
  EXPECT_EQ(engine.ShakeTimer, 0);
  Frame();
  EXPECT_GT(engine.ShakeTimer, 0) << "the shake comes on the frame after the landing";
  EXPECT_EQ(player()->pos, 1);

  RunTo(76);
  EXPECT_STREQ(Cutscene::MWinText, StoryText(StoryLine::BossOwnsCity));
  RunTo(101);
  EXPECT_STREQ(Cutscene::MWinText, StoryText(StoryLine::BossPrepareToDie));
  RunToEnd();
  EXPECT_EQ(Cutscene::curFrame, -1);
  EXPECT_EQ(Count<GrapeMasher>(), 1);
}

// Dying in the boss's level builds it again from inside the death scene: the arrival must
// start from its very first frame, or it ends early and loses its second line.
TEST_F(BossArrival, ADeathInTheBossLevelReplaysTheWholeArrival) {
  Build("LevelBoss", 40, 12);
  ASSERT_EQ(Cutscene::cScene->Run, CutScene_GrapeRuzi);
  RunToEnd();
  ASSERT_EQ(Count<GrapeMasher>(), 1);

  KLevel::enterX = 300;
  KLevel::enterY = static_cast<int>(kStandY);
  Cutscene::StartScene(&engine, CutScene_PlayerDead);
  RunTo(100);
  ASSERT_TRUE(Cutscene::on);
  ASSERT_EQ(Cutscene::cScene->Run, CutScene_GrapeRuzi);
  // A single frame of the restarted arrival has to put its own length in maxFrames, or the line
  // checked at frame 101 may never come.
  Frame();
  EXPECT_EQ(Cutscene::maxFrames, 150);
  RunTo(101);
  EXPECT_STREQ(Cutscene::MWinText, StoryText(StoryLine::BossPrepareToDie));
  RunToEnd();
  EXPECT_EQ(Count<GrapeMasher>(), 1) << "a new boss in the rebuilt level";
}

}  // namespace
