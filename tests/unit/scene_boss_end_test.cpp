// SPDX-License-Identifier: GPL-3.0-or-later
// The ending, driven through the runner: the explosions' frames, the wreck, the cleared city,
// the silent closing lines and the choice of epilogue.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "audio/GSound.h"
#include "cutscenes/Scenes.h"
#include "cutscenes/StoryLines.h"
#include "effects/Effect.h"
#include "enemies/GrapeMasher.h"
#include "enemies/Villager.h"
#include "story/StoryState.h"
#include "support/QuitWatch.h"
#include "unit/scene_world.h"

namespace {

// Runs the ending from the wrecking of the boss to the last line and compares what happens with
// the scene frame it happens on. ExplosionsPerFrame counts new effects, RecordingAudio and
// QuitWatch stamp sounds and the request to quit, and TypeTo gathers how each line was typed. The
// number of kills in Data decides whether the epilogue follows. That number and the villagers'
// talk boxes are static, so TearDown puts them back for the next test.
class BossEnd : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    // The ending moves to LevelClear by frame 501, so that level has to exist. Arena is built last
    // because the tests begin in it.
    Build("LevelClear", 24, 12);
    Build("Arena", 40, 12);
    Data::NewGame();
  }
  void TearDown() override {
    Villager::talkBoxes = 1;
    Data::FreeData();
    Data::EyeBabyKills = 0;
    SceneWorld::TearDown();
  }
  GrapeMasher* AddBoss(float x) {
    auto* boss = new GrapeMasher(&engine, x, 0);
    EMan::Add(boss);
    return boss;
  }
  // The effects added on each scene frame, up to `last`.
  std::vector<int> ExplosionsPerFrame(int last) {
    std::vector<int> added(last + 1, 0);
    while (Cutscene::on && Cutscene::curFrame <= last) {
      // The frame is read before the update, which may move the scene on; otherwise an explosion
      // would be booked one frame late. A frame that is held runs several times, and its counts
      // add up in one entry.
      const int frame = Cutscene::curFrame;
      const size_t before = Effect::eff.size();
      // Only the scene is updated, not the whole world, so the change in size is what the scene
      // itself added.
      Cutscene::UpdateScene(&engine);
      added[frame] += static_cast<int>(Effect::eff.size() - before);
    }
    return added;
  }
};

TEST_F(BossEnd, ExplosionsComeOnTheirFramesOnlyAndTheMachineEndsWrecked) {
  GrapeMasher* boss = AddBoss(500);
  EMan::MoveScrollTo(450, -1);  // already looking at it
  Cutscene::StartScene(&engine, CutScene_BossEnd);
  const std::vector<int> added = ExplosionsPerFrame(400);
  const struct {
    int frame, explosions;
  } expected[] = {{30, 0},  {31, 0},  {40, 1},  {45, 0},  {70, 1},  {75, 1},  {80, 2},  {199, 0},
                  {200, 1}, {205, 1}, {210, 2}, {340, 2}, {345, 1}, {349, 0}, {350, 0}, {400, 0}};
  for (const auto& e : expected) EXPECT_EQ(added[e.frame], e.explosions) << "frame " << e.frame;
  int total = 0;
  for (int n : added) total += n;
  // The total of 85 covers the frames the table above does not sample.
  EXPECT_EQ(total, 31 + 25 + 29);
  EXPECT_EQ(boss->aIdle.start, 1);
  EXPECT_EQ(boss->aIdle.layer, 1);
}

TEST_F(BossEnd, WithoutABossTheSceneGoesOnWithoutExplosionsOrWaiting) {
  Cutscene::StartScene(&engine, CutScene_BossEnd);
  int calls = 0;
  const std::vector<int> added = ExplosionsPerFrame(400);
  for (int n : added) calls += n;
  EXPECT_EQ(calls, 0);
  // The count loop stops once the scene has passed frame 400, so 401 means that no frame kept
  // waiting for the absent boss.
  EXPECT_EQ(Cutscene::curFrame, 401);
}

// The rightmost camera stop comes from the level the ending first ran in.
TEST_F(BossEnd, TheRightBorderIsKeptFromTheFirstCall) {
  int stops[2];
  for (int run = 0; run < 2; ++run) {
    if (run == 1) Build("Wide", 120, 12);
    EMan::Refresh("");
    // The boss stands beyond the right border used in either run, so the camera goes as far as its
    // limit allows.
    AddBoss(7000);
    EMan::MoveScrollTo(0, -1);
    Cutscene::StartScene(&engine, CutScene_BossEnd);
    // The scene holds its early frames while the camera travels; the bound of 5000 ends the loop
    // if it never arrives.
    for (int n = 0; Cutscene::curFrame < 3 && n < 5000; ++n) Frame();
    stops[run] = EMan::GetScrollX();
    Cutscene::EndScene();
  }
  // For the 40-column Arena this is 2560 - 768 - 50 = 1742. The same sum for the 120-column level
  // would give 6862, far outside the tolerance of the second check.
  EXPECT_NEAR(stops[0], 40 * 64 - 768 - 50, 8);
  EXPECT_NEAR(stops[1], stops[0], 4) << "the wide level's own border is not used";
}

// The boss fight plays the main theme in the rain; many kills end the program with the
// rain's fade, few earn the epilogue and its own music.
TEST_F(BossEnd, TheCityGoesQuietTheLinesTypeSilentlyAndFewKillsEarnTheEpilogue) {
  using Audio = RecordingAudio;
  // The two counts lie on either side of the limit: 2 kills still earn the epilogue, 3 do not.
  const int killCounts[] = {3, 2};
  for (int kills : killCounts) {
    SCOPED_TRACE(kills);
    Build("Arena", 40, 12);
    Cutscene::FreeMWin();  // a fresh window for each ending
    Cutscene::InitMWin(&engine);
    Villager::talkBoxes = 1;
    Data::EyeBabyKills = kills;
    AddBoss(500);
    engine.MusicLoop(Data::music1);
    Data::wavRain->Loop();
    // The music and the rain are started before the record is emptied, so the stamps below hold
    // only what the scene does.
    audio.events.clear();
    QuitWatch quit([] { return Cutscene::curFrame; });
    Cutscene::StartScene(&engine, CutScene_BossEnd);
    RunTo(501);
    EXPECT_EQ(KLevel::curLevel->name, "LevelClear");
    EXPECT_FALSE(Villager::talkBoxes);
    EXPECT_FLOAT_EQ(EMan::GetPlayer()->x, 576);

    // The voice must be there before the narration, or finding it gone at frame 701 would prove
    // nothing.
    ASSERT_NE(Cutscene::infoFaceSet->voice, nullptr);
    RunTo(701);
    EXPECT_EQ(Cutscene::infoFaceSet->voice, nullptr);
    EXPECT_EQ(Data::showScreen, 3);
    RunTo(1101);
    EXPECT_NEAR(cover, 0.5f, 0.01f) << "the last fade is half way";

    RunTo(1200);
    const bool epilogue = kills <= 2;
    EXPECT_EQ(std::strcmp(Cutscene::MWinText, StoryText(StoryLine::EndingOrIsIt)) == 0, epilogue);
    EXPECT_EQ(Data::showScreen, epilogue ? Data::kBlackScreen : 3);
    if (epilogue) {
      RunTo(1401);
      EXPECT_EQ(Data::showScreen, 5);
      RunTo(1601);
      EXPECT_STREQ(Cutscene::MWinText, StoryText(StoryLine::EndingAnotherDay));
      EXPECT_EQ(Data::showScreen, 6);
    }
    // One frame beyond the last, so that the frame asking to quit, 1680 or 1200, has run and left
    // its stamp.
    RunTo(epilogue ? 1681 : 1201);
    using Frames = std::vector<int>;
    EXPECT_EQ(quit.stamps, Frames{epilogue ? 1680 : 1200});
    // Both endings stop the music at frame 0. The epilogue stops it again at 1100, before its own
    // music starts at 1200.
    EXPECT_EQ(audio.Stamps(Audio::kMusicStop), (epilogue ? Frames{0, 1100} : Frames{0}));
    EXPECT_EQ(audio.Stamps(Audio::kMusicStart, Data::music1), Frames{700});
    EXPECT_EQ(audio.Stamps(Audio::kMusicStart, Data::music2), (epilogue ? Frames{1200} : Frames{}));
    EXPECT_EQ(audio.Stamps(Audio::kSoundStop, Data::wavRain), Frames{1001});
    Cutscene::EndScene();
  }
}

// The narration types slower and the end slower still; the epilogue's lines at the usual pace.
TEST_F(BossEnd, EachLineTypesAtThePaceOfItsPartOfTheEnding) {
  using L = StoryLine;
  // With 2 kills the epilogue runs as well, so all ten lines get typed.
  Data::EyeBabyKills = 2;
  AddBoss(500);
  Cutscene::StartScene(&engine, CutScene_BossEnd);
  const auto typed = TypeTo(1681);
  const struct {
    StoryLine line;
    int pace;
  } expected[] = {{L::EndingWhyDestroy, 2}, {L::EndingFewHouses, 2},  {L::EndingGreatWine, 2},
                  {L::EndingTooFar, 2},     {L::EndingLittleTime, 4}, {L::EndingTheEnd, 6},
                  {L::EndingOrIsIt, 6},     {L::EndingStrangeMen, 2}, {L::EndingVengeance, 2},
                  {L::EndingAnotherDay, 2}};
  // The size check catches a line that is typed but not listed, which the loop below would not
  // notice.
  EXPECT_EQ(typed.size(), std::size(expected));
  for (const auto& e : expected) {
    auto t = typed.find(StoryText(e.line));
    ASSERT_NE(t, typed.end()) << StoryText(e.line);
    // A set with a single value also shows that the pace did not change in the middle of the line.
    EXPECT_EQ(t->second.paces, std::set<int>{e.pace}) << StoryText(e.line);
  }
}

}  // namespace
