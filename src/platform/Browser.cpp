// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Browser.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <sys/stat.h>

#include <utility>

namespace platform {

namespace {
std::function<bool()> gTurn;
std::function<int()> gFinish;

void BrowserTurn() {
  if (gTurn()) return;
  emscripten_cancel_main_loop();
  const int code = gFinish();
  EM_ASM(
      {
        if (Module.bogrinEnded) Module.bogrinEnded($0);
      },
      code);
}
}  // namespace

void StartInBrowser() {
  // Emscripten's mask starts at 0777, which leaves a new file unreadable: the outputs, the
  // settings.
  umask(022);
}

void RunBrowserLoop(std::function<bool()> turn, std::function<int()> finish, bool fast) {
  gTurn = std::move(turn);
  gFinish = std::move(finish);
  EM_ASM({ Module.bogrinLooping = true; });
  emscripten_set_main_loop(BrowserTurn, 0, 0);
  // A fast run does not wait for the display.
  if (fast) emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
}

// clang-format off
// A browser allows full screen for a moment after a key or click, which the frame still is in.
void SetCanvasFullscreen(bool on) {
  EM_ASM({
    const change = $0 ? Module.canvas.requestFullscreen() : document.exitFullscreen();
    change.catch(function(error) { console.error('full screen: ' + error); });
  }, on);
}

bool CanvasIsFullscreen() { return EM_ASM_INT({ return document.fullscreenElement ? 1 : 0; }) != 0; }

void StoreSettings() { EM_ASM({ if (Module.bogrinStoreSettings) Module.bogrinStoreSettings(); }); }
// clang-format on

}  // namespace platform

#else

namespace platform {
void StartInBrowser() {}
void RunBrowserLoop(std::function<bool()>, std::function<int()>, bool) {}
void SetCanvasFullscreen(bool) {}
bool CanvasIsFullscreen() { return false; }
void StoreSettings() {}
}  // namespace platform

#endif
