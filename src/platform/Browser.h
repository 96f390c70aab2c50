// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game in a web browser: the browser owns the loop and calls back for every turn, and the
// page is told when the run is over. Outside a browser kRunsInBrowser is false and nothing
// here is called.

#include <functional>

namespace platform {

#ifdef __EMSCRIPTEN__
constexpr bool kRunsInBrowser = true;
#else
constexpr bool kRunsInBrowser = false;
#endif

// Before anything else in a browser: what the C library there lacks or gets wrong.
void StartInBrowser();

// Calls turn once per animation frame (fast: as often as the browser lets it) until it returns
// false; then finish runs, and the exit code it returns goes to the page. Returns at once.
void RunBrowserLoop(std::function<bool()> turn, std::function<int()> finish, bool fast);

// The page's canvas in full screen, the browser scaling the picture, or back.
void SetCanvasFullscreen(bool on);
bool CanvasIsFullscreen();

// Writes the settings folder back to the browser's storage, which the page mounts there.
void StoreSettings();

}  // namespace platform
