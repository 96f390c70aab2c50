// SPDX-License-Identifier: GPL-3.0-or-later
// Fades frame by frame: the cover's alpha on each drawn frame and when it stops.

#include <gtest/gtest.h>

#include <vector>

#include "cutscenes/Cutscene.h"
#include "engine/GameEngine.h"
#include "support/RecordingBackend.h"

namespace {

// Remembers the colour each box was drawn in.
class BoxColours : public RecordingBackend {
 public:
  // Both lists grow by one entry per box, so the same index in each means the same box. The colour
  // is read while the box is being drawn, because the cover's code resets it afterwards.
  std::vector<float> alphas;
  std::vector<float> reds;
  void DrawBox(float cx, float cy, float w, float h) override {
    RecordingBackend::DrawBox(cx, cy, w, h);
    alphas.push_back(color[3]);
    reds.push_back(color[0]);
  }
};

// The scene state is static and outlives a test, so it is reset on both sides. The engine's
// pointer to the recorder is cleared before the recorder goes away.
class Fade : public ::testing::Test {
 protected:
  void SetUp() override {
    Cutscene::Reset();
    engine.gfx = &rec;
  }
  void TearDown() override {
    Cutscene::Reset();
    engine.gfx = nullptr;
  }
  // Draws n frames; the alpha of each (-1 where nothing was drawn).
  std::vector<float> Draw(int n) {
    std::vector<float> out;
    for (int i = 0; i < n; ++i) {
      // The count before the call shows whether this frame drew a box. Without it, back() would
      // return the alpha of an earlier frame.
      size_t before = rec.alphas.size();
      Cutscene::DrawScene(&engine);
      out.push_back(rec.alphas.size() > before ? rec.alphas.back() : -1.0f);
    }
    return out;
  }
  GameEngine engine;
  BoxColours rec;
};

TEST_F(Fade, EachDrawnFrameHasItsAlphaAndTheFadeEndsAfterItsLength) {
  struct Case {
    const char* name;
    bool in;
    float first, hundredth;
  };
  // Over 100 frames, the frame with index k has alpha 1 - k/100 fading in and k/100 fading out, so
  // index 99 gives 0.01 and 0.99.
  const Case cases[] = {{"in", true, 1.0f, 0.01f}, {"out", false, 0.0f, 0.99f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.in) {
      Cutscene::FadeIn(100, GColor(0, 0, 0, 1));
    } else {
      Cutscene::FadeOut(100, GColor(0, 0, 0, 1));
    }
    EXPECT_FALSE(Cutscene::FadeOver());
    std::vector<float> a = Draw(99);
    EXPECT_FLOAT_EQ(a.front(), c.first);
    EXPECT_NEAR(a[50], 0.5f, 1e-6f);  // the 51st frame is half way
    EXPECT_FALSE(Cutscene::FadeOver()) << "one frame is left to draw";
    a = Draw(2);
    EXPECT_NEAR(a[0], c.hundredth, 1e-6f);
    EXPECT_EQ(a[1], -1.0f) << "the 101st frame draws no cover";
    EXPECT_TRUE(Cutscene::FadeOver());
  }
  ASSERT_FALSE(rec.boxes.empty());
  // The whole screen with a margin.
  EXPECT_FLOAT_EQ(rec.boxes[0].cx, 320);
  EXPECT_FLOAT_EQ(rec.boxes[0].cy, 240);
  // Centred on (320, 240), the box runs from -10 to 650 across and from -10 to 490 down.
  EXPECT_FLOAT_EQ(rec.boxes[0].w, 660);
  EXPECT_FLOAT_EQ(rec.boxes[0].h, 500);
  EXPECT_FLOAT_EQ(rec.color[3], 1.0f) << "the colour is reset after the cover";
}

TEST_F(Fade, ATranslucentColourStillStartsOpaqueAndANewFadeReplacesTheOld) {
  Cutscene::FadeIn(10, GColor(1, 0, 0, 0.5f));
  std::vector<float> a = Draw(3);
  EXPECT_FLOAT_EQ(a[0], 1.0f);
  EXPECT_FLOAT_EQ(rec.reds[0], 1.0f);
  // Four frames give 0, 0.25, 0.5 and 0.75, then nothing. Had the old ten-frame fade kept its
  // length, the fifth draw would still show a cover.
  Cutscene::FadeOut(4, GColor(0, 0, 0, 1));
  a = Draw(5);
  EXPECT_FLOAT_EQ(a[0], 0.0f);
  EXPECT_FLOAT_EQ(a[3], 0.75f);
  EXPECT_EQ(a[4], -1.0f);
}

TEST_F(Fade, AFadeOfNoLengthDrawsNothing) {
  // Zero and negative lengths count as over at once, before any draw.
  for (int n : {0, -5}) {
    Cutscene::FadeIn(n, GColor(0, 0, 0, 1));
    EXPECT_TRUE(Cutscene::FadeOver()) << n;
    EXPECT_EQ(Draw(1)[0], -1.0f) << n;
  }
}

}  // namespace
