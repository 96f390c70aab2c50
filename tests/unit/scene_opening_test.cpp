// SPDX-License-Identifier: GPL-3.0-or-later
// The opening, driven through the runner: its two pictures and the fades around them, the
// pace of its lines, and the music and rain that begin the play.

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "audio/GSound.h"
#include "cutscenes/Scenes.h"
#include "story/StoryState.h"
#include "unit/scene_world.h"

namespace {

class Opening : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    Build("level1", 24, 12);
    Data::NewGame();
    Cutscene::StartScene(&engine, CutScene_StartScene);
  }
  void TearDown() override {
    Data::FreeData();
    SceneWorld::TearDown();
  }
};

// Only the lines hold the frames, and none falls in these stretches: frame and game frame
// keep step, and the fades count game frames.
TEST_F(Opening, EachPictureFadesInAndOutAndTheNextComesUnderFullCover) {
  const struct {
    int frame;   // the scene frame that ran last
    int screen;  // the story picture then
    float cover;
  } expected[] = {
      {0, 0, 1},
      {150, 0, 0.5f},
      {299, 0, 0.003f},
      {549, 0, 0},
      {600, 0, 0.5f},
      {649, 0, 0.99f},
      {650, 2, 1},
      {700, 2, 0.5f},
      {1151, 2, 0.99f},
      {1152, Data::kNoScreen, 1},
      {1199, Data::kNoScreen, 0.53f},
  };
  for (const auto& e : expected) {
    RunTo(e.frame + 1);
    ASSERT_EQ(Cutscene::curFrame, e.frame + 1);
    EXPECT_EQ(Data::showScreen, e.screen) << "frame " << e.frame;
    EXPECT_NEAR(cover, e.cover, 0.01f) << "frame " << e.frame;
  }
}

TEST_F(Opening, EveryLineTypesALetterEveryTwoFramesToTheVoice) {
  const auto typed = TypeTo(1152);
  EXPECT_EQ(typed.size(), 7u);
  for (const auto& [text, t] : typed) {
    EXPECT_EQ(t.paces, std::set<int>{2}) << text;
    EXPECT_EQ(t.voices, t.letters) << text;
  }
}

// Whatever sounded before it, the play begins with the main theme and the rain, both for good.
TEST_F(Opening, ThePlayBeginsWithTheMainThemeAndTheRainLooping) {
  RunToEnd();
  EXPECT_EQ(audio.Stamps(RecordingAudio::kMusicStart, Data::music1), std::vector<int>{1152});
  EXPECT_EQ(audio.Stamps(RecordingAudio::kSoundStart, Data::wavRain), std::vector<int>{1152});
  std::vector<std::tuple<int, const void*, bool>> fromPlay;  // kind, what, loops
  for (const auto& e : audio.events) {
    if (e.stamp >= 1152) fromPlay.emplace_back(e.kind, e.what, e.loops);
  }
  const std::vector<std::tuple<int, const void*, bool>> want = {
      {RecordingAudio::kMusicStart, Data::music1, true}, {RecordingAudio::kSoundStart, Data::wavRain, true}};
  EXPECT_EQ(fromPlay, want);
  EXPECT_EQ(engine.music, Data::music1);
  EXPECT_TRUE(Data::wavRain->isPlaying());
}

}  // namespace
