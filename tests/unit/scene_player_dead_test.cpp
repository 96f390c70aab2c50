// SPDX-License-Identifier: GPL-3.0-or-later
// The death scene: when it starts, and the fresh player it leaves at the level's entry.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "creature_world.h"
#include "cutscenes/Cutscene.h"
#include "cutscenes/Scenes.h"
#include "unit/level_fixture.h"

namespace {

void OtherScene(GameEngine*) { Cutscene::maxFrames = 1000; }

class DeathStart : public CreatureWorld {};

// Dying while a scene runs (the lake) waits for that scene to end.
TEST_F(DeathStart, TheSceneStartsWhenHeHasCollapsedAndNoOtherSceneRuns) {
  Player* p = AddPlayer();
  Cutscene::StartScene(&engine, OtherScene);
  p->HP = 0;
  Frames(200);
  ASSERT_EQ(p->sprite->CurFrame, 8);
  EXPECT_EQ(Cutscene::cScene->Run, OtherScene);

  Cutscene::EndScene();
  Frame();
  ASSERT_TRUE(Cutscene::on);
  EXPECT_EQ(Cutscene::cScene->Run, CutScene_PlayerDead);
  EXPECT_EQ(Cutscene::curFrame, 0);
}

class DeathRestart : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    Cutscene::Reset();
  }
  void TearDown() override {
    Cutscene::Reset();
    LevelTest::TearDown();
  }
  // The level as the game finds it, under data/klevel/ by its name.
  void Load(const std::string& fixture, const std::string& name) {
    std::filesystem::create_directories("data/klevel");
    std::filesystem::copy_file(Fixture(fixture), "data/klevel/" + name + ".ckl");
    KLevel::curLevel = new KLevel(&engine, "data/klevel/" + name + ".ckl", 1);
  }
  void RunScene() {
    Cutscene::StartScene(&engine, CutScene_PlayerDead);
    for (int i = 0; i < 200 && Cutscene::on; ++i) {
      Cutscene::UpdateScene(&engine);
      Cutscene::DrawScene(&engine);
    }
  }
};

TEST_F(DeathRestart, AFreshPlayerStandsAtTheEntryFacingTheMiddleWithTheBootsKept) {
  struct Case {
    int enterX;
    bool boots;
    int facing;
  };
  // "Plain" is 2 tiles wide: its middle is x 64.
  const Case cases[] = {{63, false, 1}, {10, true, 1}, {64, true, -1}};  // boots once won stay
  Load("plain.ckl", "Plain");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.enterX);
    KLevel::enterX = c.enterX;
    KLevel::enterY = 20;
    KLevel::enterScrollX = 3;
    KLevel::enterScrollY = 4;
    KLevel::curLevel->WestLevel = "changed";
    Player* dead = EMan::GetPlayer();
    if (c.boots) dead->GiveBoots();
    dead->HP = 0;
    dead->deadBody = 1;

    RunScene();
    EXPECT_FALSE(Cutscene::on);
    Player* p = EMan::GetPlayer();
    EXPECT_EQ(p->HP, 5);
    EXPECT_FALSE(p->deadBody);
    EXPECT_EQ(bool(p->bootsOn), c.boots);
    EXPECT_FLOAT_EQ(p->walkMaxVelX, c.boots ? 3.5f : 2.0f);
    EXPECT_FLOAT_EQ(p->x, c.enterX);
    EXPECT_FLOAT_EQ(p->y, 20);
    EXPECT_EQ(p->pos, c.facing);
    EXPECT_EQ(EMan::GetScrollX(), 3);
    EXPECT_EQ(EMan::GetScrollY(), 4);
    EXPECT_EQ(KLevel::curLevel->WestLevel, "NONE") << "the level is built again";
  }
}

TEST_F(DeathRestart, TheScreenFadesToBlackOverTheFirstHundredFramesOnly) {
  Load("plain.ckl", "Plain");
  Cutscene::StartScene(&engine, CutScene_PlayerDead);
  Cutscene::UpdateScene(&engine);
  EXPECT_EQ(Cutscene::maxFrames, 110);
  EXPECT_FALSE(Cutscene::fadingIn);
  EXPECT_EQ(Cutscene::FadeTimer, 100);
}

// An armed exit fade keeps the level, its enemies and its state; only the player is new.
TEST_F(DeathRestart, InALevelWithAnExitFadeTheLevelStaysAndThePlayerIsNew) {
  Load("Forest1.ckl", "Forest1");
  ASSERT_EQ(KLevel::exitTransitionType, 1);
  KLevel* forest = KLevel::curLevel;
  forest->WestLevel = "kept";
  KLevel::enterX = 40;
  KLevel::enterY = 50;
  EMan::GetPlayer()->HP = 0;

  RunScene();
  EXPECT_EQ(KLevel::curLevel, forest);
  EXPECT_EQ(forest->WestLevel, "kept");
  EXPECT_EQ(EMan::GetPlayer()->HP, 5);
  EXPECT_FLOAT_EQ(EMan::GetPlayer()->x, 40);
  EXPECT_TRUE(KLevel::isTransition());
}

}  // namespace
