// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Screenshot.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/GameEngine.h"
#include "engine/Notice.h"
#include "graphics/Quad.h"
#include "graphics/RenderBackend.h"
#include "platform/Platform.h"

namespace fs = std::filesystem;

namespace {

bool IsFolder(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_directory(path, ec);
}

std::string XdgPicturesFolder() {
  // A missing tool still gives a pipe, but one with no output, so fgets fails and the answer is
  // "".
  std::FILE* p = popen("xdg-user-dir PICTURES 2>/dev/null", "r");
  if (!p) return "";
  char line[4096] = {};
  bool got = std::fgets(line, sizeof line, p) != nullptr;
  pclose(p);
  if (!got) return "";
  // fgets keeps the line's newline, which would otherwise become part of the folder name.
  line[std::strcspn(line, "\n")] = '\0';
  return line;
}

}  // namespace

bool CaptureGamePicture(GameEngine* engine, std::vector<unsigned char>* rgba) {
  if (!engine || !engine->gfx || engine->gfx->IsNull()) return false;
  const int vw = engine->viewW, vh = engine->viewH;
  if (vw <= 0 || vh <= 0) return false;
  std::vector<unsigned char> view(static_cast<size_t>(vw) * vh * 4);
  if (!engine->gfx->ReadPixels(engine->viewX, engine->viewY, vw, vh, view.data())) return false;
  // Back to the game's own pixels: nearest sample of the scaled picture, rows top first.
  rgba->assign(static_cast<size_t>(kScreenW) * kScreenH * 4, 0);
  for (int y = 0; y < kScreenH; ++y) {
    // The rows read back run bottom first, so they are flipped here. With vh = 960, y = 0 takes
    // row 959 and y = 479 takes row 959 - 958 = 1.
    int sy = vh - 1 - (y * vh) / kScreenH;
    for (int x = 0; x < kScreenW; ++x) {
      // Multiplying before dividing keeps the scale exact and sx below vw: with vw = 1280, x = 639
      // takes column 1278.
      int sx = (x * vw) / kScreenW;
      std::memcpy(&(*rgba)[(static_cast<size_t>(y) * kScreenW + x) * 4],
                  &view[(static_cast<size_t>(sy) * vw + sx) * 4], 4);
    }
  }
  // The picture is opaque; what the frame buffer keeps as alpha is not.
  for (size_t i = 3; i < rgba->size(); i += 4) (*rgba)[i] = 255;
  return true;
}

std::string PicturesFolder(const std::string& fallback) {
  std::string xdg = XdgPicturesFolder();
  // The folder named may not exist, so it is checked before it is used; an empty answer fails the
  // same check.
  if (IsFolder(xdg)) return xdg;
  if (const char* home = std::getenv("HOME")) {
    std::string pictures = std::string(home) + "/Pictures";
    if (IsFolder(pictures)) return pictures;
  }
  return fallback;
}

std::string ScreenshotPath(const std::string& folder, std::time_t when) {
  std::tm local = {};
  localtime_r(&when, &local);
  char stamp[64];
  std::strftime(stamp, sizeof stamp, "bogrin-%Y-%m-%d-%H%M%S", &local);
  fs::path base = fs::path(folder) / stamp;
  std::string path = base.string() + ".png";
  std::error_code ec;
  // The count starts at 2 because the plain name is the first shot. An error from exists reads as
  // "not there" and ends the loop.
  for (int n = 2; fs::exists(path, ec); ++n) path = base.string() + "-" + std::to_string(n) + ".png";
  return path;
}

bool SaveScreenshot(GameEngine* engine, const std::string& folder, std::string* saved) {
  std::vector<unsigned char> rgba;
  // The reason shown when the capture fails, since CaptureGamePicture gives none of its own.
  // SavePng runs only after a capture that worked, and is handed the same string for its reason.
  std::string error = "nothing is drawn";
  std::string path = ScreenshotPath(folder, std::time(nullptr));
  if (!CaptureGamePicture(engine, &rgba) ||
      !platform::SavePng(path, kScreenW, kScreenH, rgba.data(), &error)) {
    ShowNotice("could not save: " + error, NoticeKind::Status);
    return false;
  }
  ShowNotice("saved " + path, NoticeKind::Status);
  if (saved) *saved = path;
  return true;
}
