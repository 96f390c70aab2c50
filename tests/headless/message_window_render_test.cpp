// SPDX-License-Identifier: GPL-3.0-or-later
// The message window with the game's own pictures and font on a real (offscreen) OpenGL
// context: the text is white, inside the window's box, and a "%" in it draws as itself.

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
  for (int i = 0; i < 200 && !Cutscene::MWinAllWritten(); ++i) Cutscene::MWinUpdate();
  ASSERT_TRUE(Cutscene::MWinAllWritten());
  e->SetClearColor(GColor(0, 0, 0, 1));
  e->gfx->Clear();
  Cutscene::MWinDraw(e);
  std::vector<unsigned char> frame = headless.ReadFrame();
  if (const char* out = std::getenv("BOGRIN_SHOT")) WritePng(out, 640, 480, frame);

  auto at = [&](int x, int y) { return &frame[(y * 640 + x) * 4]; };
  auto white = [&](int x, int y) { return at(x, y)[0] > 230 && at(x, y)[1] > 230 && at(x, y)[2] > 230; };
  int whiteCount = 0, right = -1;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (!white(x, y)) continue;
      ++whiteCount;
      EXPECT_TRUE(x >= kWinX + 3 && x < kWinX + 3 + kWinW && y >= kWinY && y < kWinY + kWinH)
          << "white outside the window at " << x << "," << y;
      if (y >= kTextY && y < kTextY + 40) right = std::max(right, x);
    }
  }
  EXPECT_GT(whiteCount, 50);

  // Where each letter of the line must be: two screen pixels per picture pixel.
  const GFont& font = *Cutscene::fontMWin;
  int pen = 0, percentX = 0;
  for (const char* c = kLine; *c; ++c) {
    if (*c == '%') percentX = kTextX + 2 * pen;
    pen += font.GetWSpace(*c) + 1;
  }
  const int lineEnd = kTextX + 2 * pen;
  EXPECT_GT(right, lineEnd - 2 * font.GetWSpace('e') - 2) << "the line reaches its last letter";
  EXPECT_LT(right, lineEnd) << "and nothing is drawn beyond it";
  int percentInk = 0;
  for (int y = kTextY; y < kTextY + 2 * font.tileH; ++y) {
    for (int x = percentX; x < percentX + 2 * font.GetWSpace('%'); ++x) percentInk += white(x, y);
  }
  EXPECT_GT(percentInk, 4) << "the % sign is drawn";

  // The translucent grey shows where there is no text.
  const unsigned char* bg = at(kWinX + 3 + kWinW - 10, kWinY + kWinH / 2);
  EXPECT_GT(bg[0], 20);
  EXPECT_LT(bg[0], 120);

  Cutscene::FreeMWin();
  Cutscene::Reset();
  GImage::FreeAll();
}

}  // namespace
