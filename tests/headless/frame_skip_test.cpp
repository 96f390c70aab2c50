// SPDX-License-Identifier: GPL-3.0-or-later
// A frame whose drawing is the same as the last frame drawn is not drawn again, and says so,
// so that the window keeps its picture without a swap; anything new, a redraw request or a
// read of the frame buffer draws it. And frames drawn back to back hold no memory of their own.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/GameEngine.h"
#include "graphics/GImage.h"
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

// The back end is chosen as the engine starts; later tests must not inherit the choice.
std::unique_ptr<HeadlessEngine> StartDrawingWith(const char* gl) {
  setenv("BOGRIN_GL", gl, 1);
  auto headless = std::make_unique<HeadlessEngine>();
  unsetenv("BOGRIN_GL");
  return headless;
}

TEST_P(FrameSkip, OnlyFramesThatShowSomethingNewAreDrawn) {
  auto headless = StartDrawingWith(GetParam());
  ASSERT_TRUE(headless->ok());
  GameEngine* e = headless->engine();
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
  // The projection set again in the middle of a frame, as menus do, changes nothing.
  e->gfx->Clear();
  e->SetColor(0, 1, 1, 1);
  e->DrawBox(10, 10, 100, 100);
  e->gfx->SetProjection(640, 480);
  e->ResetColor();
  EXPECT_FALSE(e->gfx->EndFrame()) << "the projection set again";
  // The same drawing in another projection lands elsewhere.
  e->gfx->Clear();
  e->gfx->SetProjection(320, 240);
  e->SetColor(0, 1, 1, 1);
  e->DrawBox(10, 10, 100, 100);
  e->ResetColor();
  EXPECT_TRUE(e->gfx->EndFrame()) << "another projection";
  e->gfx->SetProjection(640, 480);

  // A frame left undrawn is drawn when it is read.
  Frame(e, 1);
  ASSERT_FALSE(Frame(e, 1));
  std::vector<unsigned char> px = headless->ReadFrame();
  auto at = [&](int x, int y) { return &px[(static_cast<size_t>(y) * 640 + x) * 4]; };
  EXPECT_EQ(at(50, 50)[0], 255);
  EXPECT_EQ(at(50, 50)[2], 255);
  EXPECT_EQ(at(300, 300)[0], 0);
  EXPECT_EQ(at(300, 300)[1], 255);
}

// Drawing that a later picture of the whole screen paints over shows nothing: the level behind
// the title menu goes on raining while the menu stands still.
TEST_P(FrameSkip, ChangesUnderAnOpaquePictureOfTheWholeScreenShowNothing) {
  auto headless = StartDrawingWith(GetParam());
  ASSERT_TRUE(headless->ok());
  GameEngine* e = headless->engine();
  TempDir dir;
  std::vector<unsigned char> texels(640 * 480 * 4, 255);
  ASSERT_TRUE(WritePng(dir.path() + "/opaque.png", 640, 480, texels));
  for (size_t i = 3; i < texels.size(); i += 4) texels[i] = 128;
  ASSERT_TRUE(WritePng(dir.path() + "/translucent.png", 640, 480, texels));
  GImage* opaque = GImage::CreateNew(dir.path() + "/opaque.png");
  GImage* translucent = GImage::CreateNew(dir.path() + "/translucent.png");
  // A box moving down the left edge under the picture, drawn at one picture pixel a screen pixel.
  auto frame = [&](GImage* over, int boxY, int overX = 0) {
    e->gfx->Clear();
    e->DrawBox(0, boxY, 100, 100);
    e->DrawImagePart(over, overX, 0, 0, 0, 640, 480, 0.5f, 0, 1, 1);
    return e->gfx->EndFrame();
  };

  EXPECT_TRUE(frame(opaque, 10));
  EXPECT_FALSE(frame(opaque, 20)) << "moved under an opaque picture";
  EXPECT_TRUE(frame(translucent, 20));
  EXPECT_TRUE(frame(translucent, 30)) << "moved under a translucent picture";
  EXPECT_TRUE(frame(opaque, 30));
  EXPECT_TRUE(frame(opaque, 40, 1)) << "moved under a picture that leaves a column open";
  EXPECT_TRUE(frame(opaque, 50, 1));
  GImage::FreeAll();
}

INSTANTIATE_TEST_SUITE_P(GLBackends, FrameSkip, ::testing::Values("shader", "fixed"));

// Peak memory of a fast run drawing a level, in KB. The sanitizer keeps no freed memory back,
// which would count as growth.
long PeakKB(const char* gl, int frames) {
  std::string cmd =
      std::string(
          "ASAN_OPTIONS=detect_leaks=0:quarantine_size_mb=0:thread_local_quarantine_size_kb=0 BOGRIN_GL=") +
      gl + " '" BOGRIN_EXE "' --headless --fast --skip-intro --frames " + std::to_string(frames) +
      " '" BOGRIN_BUILD_DIR "/data/klevel/Forest1.ckl' >/dev/null 2>&1";
  pid_t pid = fork();
  if (pid == 0) {
    execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return -1;
  return usage.ru_maxrss;
}

// A fast run never queues frames, and the buffers they hold, ahead of the rasteriser.
TEST_P(FrameSkip, ALongFastRunHoldsNoMoreMemoryThanAShortOne) {
  const long shortRun = PeakKB(GetParam(), 30), longRun = PeakKB(GetParam(), 600);
  ASSERT_GT(shortRun, 0);
  ASSERT_GT(longRun, 0);
  EXPECT_LT(longRun - shortRun, 30 * 1024) << "KB more after 600 frames than after 30";
}

}  // namespace
