// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/GameEngine.h"

#include <cstdlib>
#include <cstring>

#include "engine/Notice.h"
#include "graphics/GFont.h"
#include "graphics/RenderBackend.h"
#include "graphics/backend/PictureIO.h"
#include "platform/Platform.h"

// Starts the engine's subsystems in Init and takes them down in ShutDown, choosing between shader,
// fixed-pipeline and null drawing on the way. The window comes first, because the back end draws
// through its context, and fonts and sound follow. UpdateViewport then maps the fixed-size picture
// onto whatever size the window has.
GameEngine* GameEngine::gEngine = nullptr;

namespace {

bool FixedPipelineChosen() {
  const char* choice = std::getenv("BOGRIN_GL");
  return choice && std::strcmp(choice, "fixed") == 0;
}

// The shader back end, or with BOGRIN_GL=fixed the fixed pipeline, which only desktop OpenGL
// has.
RenderBackend* CreateDrawingBackend() {
  const bool fixed = FixedPipelineChosen();
  // An ES context gets the notice, then falls through to the shader back end.
  if (fixed && platform::ContextIsES()) {
    ShowNotice("BOGRIN_GL=fixed needs desktop OpenGL; drawing with shaders on OpenGL ES.");
  } else if (fixed) {
#ifndef __EMSCRIPTEN__  // the browser build has no fixed pipeline to link
    return CreateGLBackend();
#endif
  }
  return CreateShaderBackend();
}

}  // namespace

GameEngine::GameEngine() : bfps(1), efps(0), framelimit(60) {}

bool GameEngine::Init(const char* windowName, int swidth, int sheight, bool windowed) {
  windowactive = false;
  fontH = 12;
  fontW = 8;
  music = nullptr;
  w = swidth;
  h = sheight;
  fontbase = 0;
  ShakeX = ShakeY = ShakeAmpX = ShakeAmpY = ShakeCounter = ShakeTimer = ShakeSpeed = 0;
  curImage = nullptr;
  bfps = efps = framelimit = 0;
  fps = 0;
  std::memset(keys, 0, sizeof keys);

  // Set before the window opens, so that a failure notice already follows the headless setting.
  SetNoticesHeadless(mode.headless);
  platform::VideoSettings video;
  video.headless = mode.headless;
  video.openGL = !mode.noRender;
  video.scale = mode.windowScale;
  video.gles = mode.gles;
  // Asked for from the environment alone, as no context exists yet to tell desktop OpenGL from ES.
  video.depthBuffer = FixedPipelineChosen();
  std::string error;
  if (!platform::Init(windowName, swidth, sheight, video, &error)) {
    ShowNotice(error, NoticeKind::Fatal);
    return false;
  }
  windowactive = true;
  gfx = mode.noRender ? CreateNullBackend() : CreateDrawingBackend();
  // Needs gfx, without which it returns at once.
  UpdateViewport();
  gfx->SetProjection(w, h);
  InitPictureLoading();

  fontDefault = new GFont("data/font/font.cff", 1.0f);
  SelectFont(fontDefault);
  SoundInit();
  EnableJoyStick();
  LoadWinFont("system", 0, 8);
  if (!windowed) platform::SetFullscreen(true);
  return true;
}

void GameEngine::UpdateViewport() {
  if (!gfx) return;
  int dw = 0, dh = 0;
  platform::DrawableSize(&dw, &dh);
  // With no usable drawable size, the picture's own size stands in, so Letterbox gets positive
  // dimensions.
  if (dw <= 0 || dh <= 0) {
    dw = w;
    dh = h;
  }
  platform::Rect r = platform::Letterbox(dw, dh, w, h, mode.integerScale);
  viewX = r.x;
  viewY = r.y;
  viewW = r.w;
  viewH = r.h;
  gfx->SetViewport(r.x, r.y, r.w, r.h, dw, dh);
}

// The sound device closes while the window goes, so that quitting waits for neither alone.
void GameEngine::ShutDown() {
  StartClosingAudio();
  // Glyph lists belong to the back end, so they go before it, and the back end goes before the
  // window.
  if (gfx) gfx->DeleteGlyphLists(fontbase, 96);
  fontbase = 0;
  delete gfx;
  // Cleared so that a later UpdateViewport does nothing.
  gfx = nullptr;
  QuitPictureLoading();
  platform::CloseWindow();
  CloseAudio();
  platform::Shutdown();
}

void GameEngine::RequestQuit() { platform::PushQuit(); }

void GameEngine::MessageBoxD(int value, const char* cap) { ShowNotice(FormatText("%s : %d", cap, value)); }

void GameEngine::MessageBoxF(float value, const char* cap) {
  ShowNotice(FormatText("%s : %f", cap, static_cast<double>(value)));
}
