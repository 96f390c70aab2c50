// SPDX-License-Identifier: GPL-3.0-or-later
// Frame animation: the sequence a sprite shows, when it restarts and when it counts as finished.

#include "graphics/Sprite.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/GameEngine.h"
#include "graphics/GImage.h"
#include "support/RecordingBackend.h"

namespace {

// Steps sprites by hand and compares the frames they pass through. Frames records CurFrame after
// each Update, so a sequence begins with the state after the first update, not with the starting
// frame. Most sprites here have neither engine nor picture, since only counting matters; the pause
// test adds a recording back end to tell drawing from animating.
std::vector<int> Frames(Sprite& s, int updates) {
  std::vector<int> seen;
  for (int i = 0; i < updates; ++i) {
    s.Update();
    seen.push_back(s.CurFrame);
  }
  return seen;
}

}  // namespace

TEST(Sprite, DelayOneFromFrameTwoToFour) {
  Sprite s(nullptr, nullptr, 0, 0, 16, 16, 0, 1);
  AnimationData d;
  SetAnimationData(&d, 2, 4, 1, 0);
  s.PlayAnimation(&d);
  // A delay of 1 steps on every second update. The first update only counts, so frame 2 is seen
  // once at the start but twice after the wrap from 4.
  EXPECT_EQ(Frames(s, 8), (std::vector<int>{2, 3, 3, 4, 4, 2, 2, 3}));
}

TEST(Sprite, DelayZeroAdvancesEveryUpdateAndDefaultDelayEverySixth) {
  Sprite s(nullptr, nullptr, 0, 0, 16, 16, 3, 1);
  s.SetAnimationDelay(0);
  s.SetAnimationOn();
  EXPECT_EQ(Frames(s, 5), (std::vector<int>{1, 2, 3, 0, 1}));
  Sprite t(nullptr, nullptr, 0, 0, 16, 16, 3, 1);
  t.SetAnimationOn();
  // The default delay holds a frame for six updates: the sixth one steps, so 0 is recorded five
  // times and 1 six times.
  EXPECT_EQ(Frames(t, 12), (std::vector<int>{0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2}));
}

TEST(Sprite, PlayingTheRunningAnimationDoesNotRestartIt) {
  Sprite s(nullptr, nullptr, 0, 0, 16, 16, 0, 1);
  AnimationData walk, idle;
  SetAnimationData(&walk, 0, 3, 0, 1);
  // Differs from walk only in its last value, the row, which is enough to count as another
  // animation.
  SetAnimationData(&idle, 0, 3, 0, 2);
  s.PlayAnimation(&walk);
  Frames(s, 2);
  s.PlayAnimation(&walk);
  EXPECT_EQ(s.CurFrame, 2);
  s.PlayAnimation(&idle);  // another row: restart
  EXPECT_EQ(s.CurFrame, 0);
  EXPECT_EQ(s.CurLayer, 2);
}

TEST(Sprite, FinishedFlags) {
  Sprite s(nullptr, nullptr, 0, 0, 16, 16, 0, 1);
  AnimationData d;
  SetAnimationData(&d, 0, 1, 2, 0);
  s.PlayAnimation(&d);
  int finished = 0, finishedNext = 0;
  for (int i = 0; i < 6; ++i) {  // one loop: 2 frames x 3 updates
    s.Update();
    // The flags are added up as 0 or 1, giving the number of updates on which each was true during
    // the loop.
    finished += s.isAnimationFinished();
    finishedNext += s.isAnimationFinishedNext();
  }
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(finishedNext, 2);
  EXPECT_TRUE(Sprite(nullptr, nullptr, 0, 0, 1, 1, 0, 1).onFrameEnter(0));
}

TEST(Sprite, PauseFreezesButStillDraws) {
  GameEngine engine;
  RecordingBackend rec;
  engine.gfx = &rec;
  GameEngine::gEngine = &engine;
  GImage img("no-file.png");
  // The picture's own size is 100 x 60, its texture 128 x 64. A frame size of 0 must take the
  // former, or the padding would be shown too.
  img.oW = 100;
  img.oH = 60;
  img.w = 128;
  img.h = 64;
  Sprite s(&engine, &img, 0, 0, 0, 0, 3, 1);  // frame size 0: the whole picture
  EXPECT_EQ(s.framew, 100);
  s.SetAnimationDelay(0);
  s.SetAnimationOn();
  Sprite::pause = 1;
  s.Update();
  // The flag is shared by all sprites, so it is cleared before an ASSERT can leave the test.
  Sprite::pause = 0;
  EXPECT_EQ(s.CurFrame, 0);
  ASSERT_EQ(rec.quads.size(), 1u);
  EXPECT_FLOAT_EQ(rec.quads[0].tx, 100);  // 200 x 120 on screen, centred at (100, 60)
  EXPECT_FLOAT_EQ(rec.quads[0].ty, 60);

  s.ToggleHide();  // hidden sprites keep animating
  s.Update();
  EXPECT_EQ(s.CurFrame, 1);
  EXPECT_EQ(rec.quads.size(), 1u);
  GameEngine::gEngine = nullptr;
}

TEST(Sprite, RotateWrapsOnlyAbove360) {
  Sprite s(nullptr, nullptr, 0, 0, 1, 1, 0, 1);
  s.Rotate(370);
  EXPECT_FLOAT_EQ(s.rotation, 10);
  Sprite t(nullptr, nullptr, 0, 0, 1, 1, 0, 1);
  t.Rotate(-30);
  // Negative angles stay as they are: -30 does not become 330.
  EXPECT_FLOAT_EQ(t.rotation, -30);
}
