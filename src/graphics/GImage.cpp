// SPDX-License-Identifier: GPL-3.0-or-later
#include "graphics/GImage.h"

#include <filesystem>

#include "engine/DataPath.h"
#include "engine/GameEngine.h"
#include "engine/Notice.h"
#include "graphics/RenderBackend.h"
#include "graphics/backend/PictureIO.h"

// Turns picture files into textures and keeps them in one shared list. CreateNew searches the list
// and on a miss raises justCalled, which the constructor checks and lowers before it loads, pads
// and uploads the picture. A picture that fails to load keeps size 0 and asks the engine to quit.
std::list<GImage*> GImage::loadedList;
BOOL GImage::justCalled = 0;

int TextureSize(int n) {
  int s = 2;
  while (s < n) s *= 2;
  return s;
}

std::vector<uint8_t> BuildTexturePixels(const uint8_t* rgba, int pw, int ph, int texW, int texH) {
  std::vector<uint8_t> tex(static_cast<size_t>(texW) * texH * 4, 0);
  for (int y = 0; y < ph && y < texH; ++y) {
    for (int x = 0; x < pw && x < texW; ++x) {
      const uint8_t* src = rgba + (static_cast<size_t>(y) * pw + x) * 4;
      uint8_t* dst = &tex[(static_cast<size_t>(y) * texW + x) * 4];
      // Skipping leaves the zeros the buffer was filled with.
      if (src[0] == 255 && src[1] == 0 && src[2] == 255) continue;  // magenta: transparent black
      dst[0] = src[0];
      dst[1] = src[1];
      dst[2] = src[2];
      dst[3] = src[3];
    }
  }
  return tex;
}

GImage* GImage::CreateNew(const char* path) {
  for (GImage* img : loadedList) {
    if (img->filename == path) return img;
  }
  justCalled = 1;
  auto* img = new GImage(path);
  // Failed loads are listed too, so asking again returns the same empty image without a second
  // notice.
  loadedList.push_back(img);
  return img;
}

GImage* GImage::CreateOptional(const char* path) {
  for (GImage* img : loadedList) {
    if (img->filename == path) return img;
  }
  std::error_code ec;
  // Only a missing file gives null; one that exists but cannot be decoded still takes the
  // constructor's quit path.
  if (!std::filesystem::is_regular_file(ResolveDataPath(path), ec)) {
    ShowNotice(std::string("Error Loading File: ") + path);
    return nullptr;
  }
  return CreateNew(path);
}

GImage::GImage(const char* path) {
  if (!justCalled) {
    ShowNotice("\"new\" used for GImage init instead of GImage::CreateNew(...)!");
  }
  justCalled = 0;
  hasTransparent = 0;
  filename = path;

  RgbaPicture pic;
  std::string error;
  if (!LoadPicture(ResolveDataPath(filename), &pic, &error)) {
    ShowNotice("Error Loading File: " + filename + " (" + error + ")", NoticeKind::ImageLoad);
    if (GameEngine::gEngine) GameEngine::gEngine->RequestQuit();
    return;
  }
  oW = pic.w;
  oH = pic.h;
  w = TextureSize(oW);
  h = TextureSize(oH);
  std::vector<uint8_t> tex = BuildTexturePixels(pic.pixels.data(), oW, oH, w, h);

  GameEngine* engine = GameEngine::gEngine;
  if (engine && engine->gfx) {
    data = engine->gfx->CreateTexture(w, h, tex.data());
    // The upload left the new texture bound.
    engine->curImage = nullptr;
  }
  hasTransparent = 1;
}

GImage::~GImage() {
  GameEngine* engine = GameEngine::gEngine;
  if (data && engine && engine->gfx) engine->gfx->DeleteTexture(data);
  // Drawing skips the bind when curImage matches, so a later image allocated at this address would
  // be drawn with the wrong texture.
  if (engine && engine->curImage == this) engine->curImage = nullptr;
}

// Pointers held by fonts and sprites dangle after this. Textures are released only while the
// engine and its back end still exist.
void GImage::FreeAll() {
  for (GImage* img : loadedList) delete img;
  loadedList.clear();
}
