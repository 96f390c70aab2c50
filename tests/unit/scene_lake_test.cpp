// SPDX-License-Identifier: GPL-3.0-or-later
// The lake scene, driven frame by frame through the runner with the game's key handling.

#include <gtest/gtest.h>

#include "cutscenes/SceneScript.h"
#include "cutscenes/Scenes.h"
#include "cutscenes/StoryLines.h"
#include "entities/BackEnt.h"
#include "game/Input.h"
#include "story/StoryState.h"
#include "unit/scene_world.h"

namespace {

constexpr int kVkLeft = 0x25, kVkSpace = 0x20;
constexpr float kShoreX = 3552;

class LakeScene : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    Data::lakeScene = 0;
    Data::menuOn = 0;
    Build("Lakeside", 72, 12);  // as wide as the forest: the camera must reach the lake view
    player()->MoveTo(3000, kStandY, 0);
    EMan::MoveScrollTo(3000 - 300, static_cast<float>(EMan::GetScrollY()));  // it follows him
  }
  void TearDown() override {
    engine.keys[kVkLeft] = engine.keys[kVkSpace] = false;
    Data::lakeScene = 0;
    SceneWorld::TearDown();
  }
  // The keys are read first, as the game does.
  void KeyFrame() {
    HandleKeys(&engine);
    Frame();
  }
  Player* player() { return EMan::GetPlayer(); }
  static BackEnt* Boots() {
    for (int i = 0; i < EMan::GetNum(); ++i) {
      if (auto* b = dynamic_cast<BackEnt*>(EMan::Get(i))) return b;
    }
    return nullptr;
  }
};

TEST_F(LakeScene, HeWalksToTheShoreOnHisOwnWhateverKeysAreHeld) {
  engine.keys[kVkLeft] = engine.keys[kVkSpace] = true;
  ASSERT_EQ(Trigger_Lake(&engine), 0);
  ASSERT_TRUE(Cutscene::on);
  float lastX = player()->x;
  int frames = 0;
  while (Cutscene::curFrame <= 1 && frames < 1000) {
    KeyFrame();
    EXPECT_GE(player()->x, lastX);
    EXPECT_TRUE(player()->grounded) << "he never jumps";
    lastX = player()->x;
    ++frames;
  }
  EXPECT_GE(player()->x, kShoreX);
  EXPECT_LT(player()->x, kShoreX + 4);
}

// The frame that makes the boots runs again on every frame the window before it takes to
// shut; a slow player makes it run longer.
TEST_F(LakeScene, TheBootsComeOnceRiseOutOfTheLakeAndGlideToHim) {
  const int keyPaces[] = {4, 41};
  for (int pace : keyPaces) {
    SCOPED_TRACE(pace);
    EMan::Refresh("");
    Data::lakeScene = 0;
    player()->MoveTo(3000, kStandY, 0);
    Trigger_Lake(&engine);
    pressEvery = pace;
    RunTo(261);
    int boots = 0;
    for (int i = 0; i < EMan::GetNum(); ++i) boots += dynamic_cast<BackEnt*>(EMan::Get(i)) != nullptr;
    EXPECT_EQ(boots, 1);
    Cutscene::EndScene();
  }
}

TEST_F(LakeScene, TheBootsRise384PixelsThenGlideTwoAFrameToHisMiddle) {
  Trigger_Lake(&engine);
  RunTo(225);
  BackEnt* boots = Boots();
  ASSERT_NE(boots, nullptr);
  EXPECT_FLOAT_EQ(boots->y, 704);
  EXPECT_FLOAT_EQ(boots->x, 3840);
  float lastY = boots->y;
  for (int n = 0; Cutscene::curFrame <= 260 && n < 1000; ++n) {
    Frame();
    EXPECT_GE(lastY - boots->y, 0);
    EXPECT_LE(lastY - boots->y, 1);
    lastY = boots->y;
  }
  EXPECT_FLOAT_EQ(boots->y, 320);
  EXPECT_EQ(player()->pos, 1) << "he turned to the rising boots";

  RunTo(350);
  float lastX = boots->x;
  for (int n = 0; Cutscene::curFrame <= 350 && n < 1000; ++n) {
    Frame();
    EXPECT_TRUE(lastX - boots->x == 2 || lastX == boots->x);
    lastX = boots->x;
  }
  EXPECT_LE(boots->x, player()->GetCenterX());
  EXPECT_GT(boots->x, player()->GetCenterX() - 2);
  RunTo(352);
  EXPECT_FLOAT_EQ(boots->y, 99999);
  EXPECT_EQ(Cutscene::MWinWriteDelayMax, 2);
}

TEST_F(LakeScene, AfterwardsHeIsWellWearsTheBootsAndTheWestLeadsToTheBrokenCity) {
  player()->HP = 2;
  Trigger_Lake(&engine);
  RunToEnd();
  EXPECT_EQ(player()->HP, player()->MaxHP);
  EXPECT_TRUE(player()->bootsOn);
  EXPECT_EQ(KLevel::curLevel->WestLevel, "LevelBroken.ckl");
  EXPECT_EQ(NoticeWith("the scene waited"), "") << "every wait came to its end";

  // A second visit shows nothing.
  EXPECT_EQ(Trigger_Lake(&engine), 0);
  EXPECT_FALSE(Cutscene::on);
}

// The voice from the lake speaks slowly, and so does everyone until the boots are taken.
TEST_F(LakeScene, TheLinesTypeToTheVoiceSlowlyFromTheVoiceOnAndTheMusicPlaysOn) {
  using L = StoryLine;
  Trigger_Lake(&engine);
  const auto typed = TypeTo(500);
  const struct {
    StoryLine line;
    int pace;
  } expected[] = {{L::LakeRain, 2},        {L::LakeVoice, 5},     {L::LakeRobotsCrazy, 5},
                  {L::LakeDoSomething, 5}, {L::LakeLegendary, 5}, {L::LakeWorthyFew, 5},
                  {L::LakeTakeThem, 5},    {L::LakeMashThem, 5}};
  EXPECT_EQ(typed.size(), std::size(expected));
  for (const auto& e : expected) {
    auto t = typed.find(StoryText(e.line));
    ASSERT_NE(t, typed.end()) << StoryText(e.line);
    EXPECT_EQ(t->second.paces, std::set<int>{e.pace}) << StoryText(e.line);
    EXPECT_EQ(t->second.voices, t->second.letters) << StoryText(e.line);
  }
  EXPECT_EQ(Cutscene::MWinWriteDelayMax, 2);
  for (const auto& e : audio.events) EXPECT_EQ(e.kind, RecordingAudio::kSoundStart) << "at " << e.stamp;
}

// A modder's level too narrow for the lake: he never reaches the shore, the camera never
// the lake view, and the boots glide for longer than the bound; each wait gives up.
TEST_F(LakeScene, OnALevelTooNarrowEachWaitGivesUpAndTheSceneGoesOnWithOneNotice) {
  Build("Pond", 20, 12);
  player()->MoveTo(300, kStandY, 0);
  ClearNoticeLog();
  Trigger_Lake(&engine);
  const int frames = RunToEnd();
  EXPECT_FALSE(Cutscene::on);
  EXPECT_LT(frames, 500 + 3 * kLongestHold + 1000);
  EXPECT_TRUE(player()->bootsOn);
  int notices = 0;
  for (const std::string& n : NoticeLog()) notices += n.find("The lake: the scene waited 10 seconds") == 0;
  EXPECT_EQ(notices, 1);
}

// The full health at the end is not a way back from the dead.
TEST_F(LakeScene, APlayerWhoDiedDuringTheSceneStaysDead) {
  Trigger_Lake(&engine);
  RunTo(399);
  player()->HP = 0;
  RunTo(401);
  EXPECT_EQ(player()->HP, 0);
}

}  // namespace
