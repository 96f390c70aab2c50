// SPDX-License-Identifier: GPL-3.0-or-later
// A frame whose drawing is the same as the last frame drawn is not drawn again, and says so,
// so that the window keeps its picture without a swap; anything new, a redraw request or a
// read of the frame buffer draws it.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/GameEngine.h"
#include "graphics/RenderBackend.h"
#include "support/TestSupport.h"

namespace {

// One frame: a box in the given red over the clear colour. Returns whether it was drawn.
bool Frame(GameEngine* e, float red) {
  e->gfx->Clear();
  e->SetColor(red, 1, 1, 1);
  e->DrawBox(10, 10, 100, 100);
  e->ResetColor();
  return e->gfx->EndFrame();
}

class FrameSkip : public ::testing::TestWithParam<const char*> {};

TEST_P(FrameSkip, OnlyFramesThatShowSomethingNewAreDrawn) {
  setenv("BOGRIN_GL", GetParam(), 1);
  HeadlessEngine headless;
  unsetenv("BOGRIN_GL");
  ASSERT_TRUE(headless.ok());
  GameEngine* e = headless.engine();
  e->SetClearColor(GColor(0, 0, 1, 1));

  EXPECT_TRUE(Frame(e, 1));
  EXPECT_FALSE(Frame(e, 1)) << "the same frame again";
  EXPECT_TRUE(Frame(e, 0)) << "another colour";
  EXPECT_FALSE(Frame(e, 0));
  e->gfx->Redraw();
  EXPECT_TRUE(Frame(e, 0)) << "asked to redraw";
  e->SetClearColor(GColor(0, 1, 0, 1));
  EXPECT_TRUE(Frame(e, 0)) << "another clear colour";
  e->UpdateViewport();
  EXPECT_TRUE(Frame(e, 0)) << "the viewport set again";

  // A frame left undrawn is drawn when it is read.
  Frame(e, 1);
  ASSERT_FALSE(Frame(e, 1));
  std::vector<unsigned char> px = headless.ReadFrame();
  auto at = [&](int x, int y) { return &px[(static_cast<size_t>(y) * 640 + x) * 4]; };
  EXPECT_EQ(at(50, 50)[0], 255);
  EXPECT_EQ(at(50, 50)[2], 255);
  EXPECT_EQ(at(300, 300)[0], 0);
  EXPECT_EQ(at(300, 300)[1], 255);
}

INSTANTIATE_TEST_SUITE_P(GLBackends, FrameSkip, ::testing::Values("shader", "fixed"));

}  // namespace
