// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TestSupport.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/DataPath.h"
#include "graphics/RenderBackend.h"

namespace {
// Every test runs without a display or a sound card unless it asks for another driver.
const bool kHeadlessDrivers = [] {
  // The final 0 keeps a value already in the environment, which is how another driver is chosen.
  // As a static initializer this runs before main.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  return true;
}();
}  // namespace

TempDir::TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "bogrin-test-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's, so it needs a writable, null-terminated copy. If
  // it fails, path_ is not assigned.
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back('\0');
  if (mkdtemp(name.data())) path_ = name.data();
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload reports failure without throwing, which matters inside a destructor.
  std::filesystem::remove_all(path_, ec);
}

std::string TempDir::Write(const std::string& relPath, const std::string& content) const {
  std::filesystem::path p = std::filesystem::path(path_) / relPath;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << content;
  return p.string();
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened reads as an empty string.
  return {std::istreambuf_iterator<char>(in), {}};
}

ScopedWorkingDir::ScopedWorkingDir(const std::string& dir) {
  char before[4096];
  if (!getcwd(before, sizeof before)) return;
  before_ = before;
  ok_ = chdir(dir.c_str()) == 0;
  // Paths found from the old folder must not be reused in the new one; the destructor clears the
  // cache again for the way back.
  ClearDataPathCache();
}

ScopedWorkingDir::~ScopedWorkingDir() {
  if (!ok_) return;
  EXPECT_EQ(chdir(before_.c_str()), 0) << "could not go back to " << before_;
  ClearDataPathCache();
}

HeadlessEngine::HeadlessEngine(bool noRender) {
  // Set before Init so that code reaching the engine through the global finds it during start-up;
  // the destructor clears it only after ShutDown.
  GameEngine::gEngine = &engine_;
  engine_.mode.headless = true;
  engine_.mode.noRender = noRender;
  ok_ = engine_.Init("Bogrin", 640, 480, true);
}

HeadlessEngine::~HeadlessEngine() {
  if (ok_) engine_.ShutDown();
  GameEngine::gEngine = nullptr;
}

std::vector<unsigned char> HeadlessEngine::ReadFrame() {
  std::vector<unsigned char> bottomUp(640 * 480 * 4), topDown(640 * 480 * 4);
  engine_.gfx->ReadPixels(0, 0, 640, 480, bottomUp.data());
  // OpenGL returns the bottom row first, so row 0 of the result comes from row 479 of the read.
  for (int y = 0; y < 480; ++y) {
    std::memcpy(&topDown[y * 640 * 4], &bottomUp[(479 - y) * 640 * 4], 640 * 4);
  }
  return topDown;
}

bool WritePng(const std::string& path, int w, int h, const std::vector<unsigned char>& rgba) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  for (int y = 0; y < h; ++y) {
    // Copied row by row because a surface's pitch may be larger than w * 4 bytes.
    std::memcpy(static_cast<unsigned char*>(s->pixels) + y * s->pitch, &rgba[y * w * 4], w * 4);
  }
  bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}
