// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <vector>

#include "unit/level_fixture.h"

namespace {

// Remembers the alpha of every box drawn (the exit fade is the only box a level draws).
class FadeRecorder : public RecordingBackend {
 public:
  std::vector<float> boxAlphas;
  float clear[4] = {};
  void DrawBox(float cx, float cy, float w, float h) override {
    boxAlphas.push_back(color[3]);
    RecordingBackend::DrawBox(cx, cy, w, h);
  }
  void SetClearColor(float r, float g, float b, float a) override {
    clear[0] = r;
    clear[1] = g;
    clear[2] = b;
    clear[3] = a;
  }
};

class LevelSwitchTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    engine.gfx = &fade;
  }
  void Start(const char* fixture) {
    delete KLevel::curLevel;
    KLevel::curLevel = nullptr;
    KLevel::curLevel = new KLevel(&engine, Fixture(fixture), 1);
  }
  FadeRecorder fade;
};

TEST_F(LevelSwitchTest, ArmedExitFadesThirtyFramesNeverFullyBlackThenSwitches) {
  Start("Forest1.ckl");  // its set-up arms the west exit with a fade
  KLevel* forest = KLevel::curLevel;
  ASSERT_TRUE(KLevel::exitTransition[0]);
  EXPECT_FALSE(KLevel::exitTransition[1]);

  EXPECT_FALSE(KLevel::SwitchLevel(Fixture("plain.ckl"), 0));
  EXPECT_FALSE(KLevel::switchFailed);
  EXPECT_EQ(KLevel::curLevel, forest);

  int frames = 0;
  while (KLevel::isTransition() && frames < 100) {
    KLevel::DrawExitFade(&engine);
    ++frames;
  }
  ASSERT_EQ(frames, 30);
  ASSERT_EQ(fade.boxAlphas.size(), 30u);
  for (int k = 0; k < 30; ++k) EXPECT_NEAR(fade.boxAlphas[k], k / 30.0f, 1e-6) << k;
  EXPECT_NEAR(fade.boxAlphas.back(), 29 / 30.0f, 1e-6);
  EXPECT_EQ(KLevel::exitTransitionType, 0);

  EXPECT_TRUE(KLevel::SwitchLevel(Fixture("plain.ckl"), 0));
  EXPECT_EQ(KLevel::curLevel->name, "Plain");
  KLevel::DrawExitFade(&engine);
  EXPECT_EQ(fade.boxAlphas.size(), 30u);  // no fade in the new level
}

TEST_F(LevelSwitchTest, WhichCallsFadeAndWhichSwitchAtOnce) {
  Start("Forest1.ckl");
  EXPECT_FALSE(KLevel::SwitchLevel(Fixture("plain.ckl"), 5));  // a restart fades too
  // During the fade a switch goes through at once.
  EXPECT_TRUE(KLevel::SwitchLevel(Fixture("Forest1.ckl"), 0));
  EXPECT_EQ(KLevel::exitTransitionTimer, 0);

  // The unarmed east exit switches at once, and the new level starts with no fade type.
  EXPECT_TRUE(KLevel::SwitchLevel(Fixture("plain.ckl"), 1));
  EXPECT_EQ(KLevel::exitTransitionType, 0);
  EXPECT_TRUE(KLevel::SwitchLevel(Fixture("plain.ckl"), 5));
  EXPECT_FALSE(KLevel::isTransition());

  // A transition type without a length never holds a switch back.
  KLevel::exitTransitionTimerMax = 0;
  KLevel::SetExitTransition(2, 7);
  EXPECT_TRUE(KLevel::SwitchLevel(Fixture("plain.ckl"), 0));
}

TEST_F(LevelSwitchTest, SetExitTransitionArmsWithoutDisarming) {
  Start("plain.ckl");
  KLevel::SetExitTransition(1, 7);
  EXPECT_EQ(KLevel::exitTransitionTimerMax, 30);
  for (BOOL armed : KLevel::exitTransition) EXPECT_TRUE(armed);

  Start("plain.ckl");  // a new level clears the armed exits
  KLevel::SetExitTransition(0, 2);
  EXPECT_EQ(KLevel::exitTransitionType, 0);
  for (BOOL armed : KLevel::exitTransition) EXPECT_FALSE(armed);
  KLevel::SetExitTransition(1, -4);  // no such exit: nothing armed, nothing outside the table
  for (BOOL armed : KLevel::exitTransition) EXPECT_FALSE(armed);
}

TEST_F(LevelSwitchTest, FailedSwitchKeepsTheLevelAndItsEntities) {
  Start("features.ckl");
  KLevel* kept = KLevel::curLevel;
  EMan::Add(new Player(&engine, 10, 10));
  const int entities = EMan::GetNum();
  dir.Write("data/klevel/broken.ckl", "Broken # 500 1");

  for (const std::string& path :
       {std::string("data/klevel/none.ckl"), dir.path() + "/data/klevel/broken.ckl"}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(KLevel::SwitchLevel(path, 1));
    EXPECT_TRUE(KLevel::switchFailed);
    EXPECT_EQ(KLevel::curLevel, kept);
    EXPECT_EQ(KLevel::curLevel->name, "Green Hills");
    EXPECT_EQ(EMan::GetNum(), entities);
  }
  EXPECT_NE(NoticeWith("Could not open level \"data/klevel/none.ckl\""), "");
  EXPECT_NE(NoticeWith("width is 500"), "");

  // A good switch replaces the level, keeps only the player with the new level's one robot,
  // and ignores the start location.
  EMan::Get(0)->x = 5;
  EXPECT_TRUE(KLevel::SwitchLevel(Fixture("features.ckl"), 1));
  EXPECT_FALSE(KLevel::switchFailed);
  EXPECT_EQ(EMan::GetNum(), 2);
  EXPECT_EQ(EMan::Get(0)->x, 5);
}

TEST_F(LevelSwitchTest, ClearColourAndScrollLimit) {
  Start("plain.ckl");
  KLevel* level = KLevel::curLevel;
  level->SetBackgroundColor(239, 187, 138);
  EXPECT_EQ(level->br, 239 / 256.0f);
  EXPECT_EQ(level->bg, 187 / 256.0f);
  EXPECT_EQ(level->bb, 138 / 256.0f);
  level->BefUpdate(0, 0);
  EXPECT_EQ(fade.clear[0], 239 / 256.0f);
  EXPECT_EQ(fade.clear[3], 1.0f);

  level->h = 20;
  EXPECT_EQ(level->GetMaxScrollY(), 672.0f);
}

}  // namespace
