// SPDX-License-Identifier: GPL-3.0-or-later
// The message window with the game's own pictures and font on a real (offscreen) OpenGL
// context: the text is white, inside the window's box, and a "%" in it draws as itself; a
// line that waits for the key shows a blinking mark in the corner once it is complete.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "cutscenes/Cutscene.h"
#include "engine/GameEngine.h"
#include "entities/EMan.h"
#include "graphics/GFont.h"
#include "graphics/GImage.h"
#include "graphics/RenderBackend.h"
#include "support/TestSupport.h"

namespace {

// Two tests open the message window at a fixed place over a black frame, type a line into it by
// repeated updates, draw it once and judge the result from the colours read back. The first
// measures where white pixels fall against the font's own letter widths; the second counts gold
// pixels in the corner for a table of waiting and timed lines. The window, its font and the scroll
// are static state, so each test sets them up itself and releases the window and pictures before
// it ends.
constexpr int kWinX = 100, kWinY = 150, kWinW = 400, kWinH = 100;
constexpr int kTextX = kWinX + 20, kTextY = kWinY + 13;
const char* const kLine = "100% sure";

TEST(MessageWindowRender, APercentLineDrawsLiterallyInWhiteInsideTheBox) {
  ScopedWorkingDir inBuild(BOGRIN_BUILD_DIR);
  ASSERT_TRUE(inBuild.ok());
  HeadlessEngine headless;
  ASSERT_TRUE(headless.ok());
  GameEngine* e = headless.engine();
  Cutscene::Reset();
  Cutscene::InitMWin(e);
  ASSERT_FALSE(Cutscene::fontMWin->IsEmpty());
  EMan::ScrollX = EMan::ScrollY = 0;

  Cutscene::MWinSetDrawPos(kWinX, kWinY, kWinW, kWinH);
  Cutscene::MWin(kLine, Cutscene::infoFaceSet, IDLE, kMWinWaitForKey);
  // Typing advances by updates, so the line is finished before the one draw. The cap of 200 turns
  // a line that never completes into a failed assertion instead of an endless loop.
  for (int i = 0; i < 200 && !Cutscene::MWinAllWritten(); ++i) Cutscene::MWinUpdate();
  ASSERT_TRUE(Cutscene::MWinAllWritten());
  e->SetClearColor(GColor(0, 0, 0, 1));
  e->gfx->Clear();
  Cutscene::MWinDraw(e);
  std::vector<unsigned char> frame = headless.ReadFrame();
  // Setting BOGRIN_SHOT to a path saves the frame as a PNG for a look by eye; the checks below are
  // the same either way.
  if (const char* out = std::getenv("BOGRIN_SHOT")) WritePng(out, 640, 480, frame);

  auto at = [&](int x, int y) { return &frame[(y * 640 + x) * 4]; };
  auto white = [&](int x, int y) { return at(x, y)[0] > 230 && at(x, y)[1] > 230 && at(x, y)[2] > 230; };
  int whiteCount = 0, right = -1;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (!white(x, y)) continue;
      ++whiteCount;
      // The box is drawn 3 pixels right of the position it was given, so white may lie at x 103 to
      // 502 and y 150 to 249.
      EXPECT_TRUE(x >= kWinX + 3 && x < kWinX + 3 + kWinW && y >= kWinY && y < kWinY + kWinH)
          << "white outside the window at " << x << "," << y;
      // Only rows 163 to 202 count towards the line's right end, which keeps white elsewhere in
      // the box out of the measurement. With no text there, right stays -1 and the check on the
      // last letter fails.
      if (y >= kTextY && y < kTextY + 40) right = std::max(right, x);
    }
  }
  EXPECT_GT(whiteCount, 50);

  // Where each letter of the line must be: two screen pixels per picture pixel.
  const GFont& font = *Cutscene::fontMWin;
  int pen = 0, percentX = 0;
  for (const char* c = kLine; *c; ++c) {
    if (*c == '%') percentX = kTextX + 2 * pen;
    // Each letter takes its width plus one picture pixel of gap. percentX is noted before this
    // step, so it is the left edge of the sign, after the three digits.
    pen += font.GetWSpace(*c) + 1;
  }
  const int lineEnd = kTextX + 2 * pen;
  // lineEnd includes the gap after the last letter. Taking off the doubled width of "e" and that 2
  // pixel gap gives the letter's left edge, so some white must lie to the right of it.
  EXPECT_GT(right, lineEnd - 2 * font.GetWSpace('e') - 2) << "the line reaches its last letter";
  EXPECT_LT(right, lineEnd) << "and nothing is drawn beyond it";
  int percentInk = 0;
  for (int y = kTextY; y < kTextY + 2 * font.tileH; ++y) {
    for (int x = percentX; x < percentX + 2 * font.GetWSpace('%'); ++x) percentInk += white(x, y);
  }
  // One picture pixel covers four screen pixels, so more than one of the sign's must be lit.
  EXPECT_GT(percentInk, 4) << "the % sign is drawn";

  // The translucent grey shows where there is no text.
  const unsigned char* bg = at(kWinX + 3 + kWinW - 10, kWinY + kWinH / 2);
  // The frame was cleared to black, so a value above 20 can only come from the window, while one
  // below 120 rules out a bright fill.
  EXPECT_GT(bg[0], 20);
  EXPECT_LT(bg[0], 120);

  Cutscene::FreeMWin();
  Cutscene::Reset();
  GImage::FreeAll();
}

// Gold pixels above the bottom bar by the right edge, where the mark of a waiting line goes.
int MarkPixels(const std::vector<unsigned char>& frame) {
  constexpr int kBarH = 10, kMarkW = 14, kMarkH = 10;
  const int right = kWinX + 3 + kWinW - 20, bottom = kWinY + kWinH - kBarH;
  int gold = 0;
  // With the window at 100, 150 this searches x 461 to 486 and y 222 to 239, a margin around the
  // 14 x 10 mark.
  for (int y = bottom - kMarkH - 8; y < bottom; ++y) {
    for (int x = right - kMarkW - 8; x < right + 4; ++x) {
      const unsigned char* p = &frame[(y * 640 + x) * 4];
      // The low limit on blue keeps white letters from counting as gold.
      gold += p[0] > 180 && p[1] > 140 && p[2] < 110;
    }
  }
  return gold;
}

TEST(MessageWindowRender, TheMoreMarkShowsOnlyOnACompleteLineThatWaitsForTheKey) {
  ScopedWorkingDir inBuild(BOGRIN_BUILD_DIR);
  ASSERT_TRUE(inBuild.ok());
  HeadlessEngine headless;
  ASSERT_TRUE(headless.ok());
  GameEngine* e = headless.engine();
  EMan::ScrollX = EMan::ScrollY = 0;
  const struct {
    const char* what;
    int delay;
    int framesAfterComplete;  // -1: still typing
    bool shown;
  } cases[] = {
      {"a waiting line, just complete", kMWinWaitForKey, 0, true},
      {"a waiting line, still typing", kMWinWaitForKey, -1, false},
      {"a waiting line, in the off half of the blink", kMWinWaitForKey, 15, false},
      {"a waiting line, on again half a second later", kMWinWaitForKey, 30, true},
      {"a timed remark, complete", 200, 0, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    // Every case starts from a new window, so neither typed letters nor the blink's phase carry
    // over from the case before.
    Cutscene::Reset();
    Cutscene::InitMWin(e);
    Cutscene::MWinSetDrawPos(kWinX, kWinY, kWinW, kWinH);
    Cutscene::MWin("Wait for me", Cutscene::infoFaceSet, IDLE, k.delay);
    if (k.framesAfterComplete < 0) {
      // The assertion after these 30 updates guards the case itself: if typing became fast enough
      // to finish by then, it would no longer test an incomplete line.
      for (int i = 0; i < 30; ++i) Cutscene::MWinUpdate();
      ASSERT_FALSE(Cutscene::MWinAllWritten());
    } else {
      for (int i = 0; i < 200 && !Cutscene::MWinAllWritten(); ++i) Cutscene::MWinUpdate();
      ASSERT_TRUE(Cutscene::MWinAllWritten());
      for (int i = 0; i < k.framesAfterComplete; ++i) Cutscene::MWinUpdate();
    }
    e->SetClearColor(GColor(0, 0, 0, 1));
    e->gfx->Clear();
    Cutscene::MWinDraw(e);
    const int gold = MarkPixels(headless.ReadFrame());
    if (k.shown) {
      EXPECT_GT(gold, 30);
    } else {
      EXPECT_EQ(gold, 0);
    }
    Cutscene::FreeMWin();
  }
  Cutscene::Reset();
  GImage::FreeAll();
}

}  // namespace
