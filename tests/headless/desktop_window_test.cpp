// SPDX-License-Identifier: GPL-3.0-or-later
// The window as a desktop game has it: full screen both ways, pause holding the picture
// and the sound, and the game's picture captured at its own size.

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "engine/GameEngine.h"
#include "engine/Pause.h"
#include "engine/Screenshot.h"
#include "graphics/RenderBackend.h"
#include "platform/Platform.h"
#include "support/TestSupport.h"

namespace {

void ExpectViewportFitsTheWindow(GameEngine* e) {
  int dw = 0, dh = 0;
  platform::DrawableSize(&dw, &dh);
  platform::Rect r = platform::Letterbox(dw, dh, 640, 480);
  EXPECT_EQ(e->viewX, r.x);
  EXPECT_EQ(e->viewY, r.y);
  EXPECT_EQ(e->viewW, r.w);
  EXPECT_EQ(e->viewH, r.h);
}

}  // namespace

TEST(DesktopWindow, FullScreenBothWaysAndTheViewportFollows) {
  HeadlessEngine h;
  ASSERT_TRUE(h.ok());
  GameEngine* e = h.engine();
  ASSERT_FALSE(platform::IsFullscreen());
  EXPECT_EQ(e->viewW, 640);

  platform::SetFullscreen(true);
  e->UpdateViewport();
  EXPECT_TRUE(platform::IsFullscreen());
  int dw = 0, dh = 0;
  platform::DrawableSize(&dw, &dh);
  ExpectViewportFitsTheWindow(e);

  platform::SetFullscreen(false);
  e->UpdateViewport();
  EXPECT_FALSE(platform::IsFullscreen());
  platform::DrawableSize(&dw, &dh);
  EXPECT_EQ(dw, 640);
  EXPECT_EQ(dh, 480);
  ExpectViewportFitsTheWindow(e);
}

namespace {

void FillScreen(GameEngine* e, float r, float g, float b) {
  e->gfx->SetProjection(640, 480);
  e->SetColor(r, g, b, 1);
  e->DrawBox(0, 0, 640, 480);
  e->ResetColor();
}

// The colour at a point of the game's picture, from a capture.
std::vector<unsigned char> PixelAt(GameEngine* e, int x, int y) {
  std::vector<unsigned char> picture;
  EXPECT_TRUE(CaptureGamePicture(e, &picture));
  if (picture.empty()) return {};
  const unsigned char* p = &picture[(static_cast<size_t>(y) * 640 + x) * 4];
  return {p[0], p[1], p[2]};
}

}  // namespace

TEST(DesktopWindow, PauseHoldsThePictureAndTheMusic) {
  HeadlessEngine h;
  ASSERT_TRUE(h.ok());
  GameEngine* e = h.engine();
  ASSERT_TRUE(e->audioOpen);
  Mix_Music* music = Mix_LoadMUS(BOGRIN_BUILD_DIR "/data/music/bigfoot.ogg");
  ASSERT_NE(music, nullptr) << Mix_GetError();
  Mix_PlayMusic(music, -1);

  FillScreen(e, 1, 0, 0);
  Pause pause;
  pause.Start(e);
  EXPECT_TRUE(pause.on());
  EXPECT_EQ(Mix_PausedMusic(), 1);

  // A paused frame shows the held picture dimmed under the menu, whatever was drawn before it.
  e->gfx->Clear();
  FillScreen(e, 0, 0, 1);
  pause.Draw(e);
  EXPECT_EQ(PixelAt(e, 320, 300), (std::vector<unsigned char>{140, 0, 0}));

  pause.Stop(e);
  EXPECT_FALSE(pause.on());
  EXPECT_EQ(Mix_PausedMusic(), 0);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  Mix_HaltMusic();
  Mix_FreeMusic(music);
}

TEST(DesktopWindow, TheCaptureIsTheGamesPictureWhateverTheWindow) {
  // A window at twice the size (the offscreen driver keeps the drawable it was made with).
  GameEngine engine;
  GameEngine::gEngine = &engine;
  engine.mode.headless = true;
  engine.mode.windowScale = 2;
  ASSERT_TRUE(engine.Init("Bogrin", 640, 480, true));
  GameEngine* e = &engine;
  EXPECT_EQ(e->viewW, 1280);
  EXPECT_EQ(e->viewH, 960);
  // The picture's left half red, right half green.
  e->gfx->Clear();
  e->gfx->SetProjection(640, 480);
  e->SetColor(1, 0, 0, 1);
  e->DrawBox(0, 0, 320, 480);
  e->SetColor(0, 1, 0, 1);
  e->DrawBox(320, 0, 320, 480);
  e->ResetColor();
  const std::vector<unsigned char> red{255, 0, 0}, green{0, 255, 0};
  EXPECT_EQ(PixelAt(e, 0, 0), red);
  EXPECT_EQ(PixelAt(e, 319, 479), red);
  EXPECT_EQ(PixelAt(e, 320, 0), green);
  EXPECT_EQ(PixelAt(e, 639, 479), green);
  engine.ShutDown();
  GameEngine::gEngine = nullptr;
}
