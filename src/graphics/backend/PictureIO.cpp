#include "graphics/backend/PictureIO.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

void InitPictureLoading() { IMG_Init(IMG_INIT_PNG); }

void QuitPictureLoading() { IMG_Quit(); }

bool LoadPicture(const std::string& path, RgbaPicture* out, std::string* error) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    if (error) *error = IMG_GetError();
    return false;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    if (error) *error = SDL_GetError();
    return false;
  }
  out->w = rgba->w;
  out->h = rgba->h;
  out->pixels.assign(static_cast<size_t>(rgba->w) * rgba->h * 4, 0);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
    std::memcpy(&out->pixels[static_cast<size_t>(y) * rgba->w * 4], row, static_cast<size_t>(rgba->w) * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return true;
}

bool SaveBmp(const std::string& path, int w, int h, const uint8_t* rgba) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  SDL_LockSurface(s);
  for (int y = 0; y < h; ++y) {
    std::memcpy(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                rgba + static_cast<size_t>(y) * w * 4, static_cast<size_t>(w) * 4);
  }
  SDL_UnlockSurface(s);
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "wb");
  bool ok = file && SDL_SaveBMP_RW(s, file, 1) == 0;
  SDL_FreeSurface(s);
  return ok;
}
