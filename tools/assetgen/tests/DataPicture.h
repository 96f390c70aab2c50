// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Loads a picture of the data folder through SDL2_image, as the game does.

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdint>
#include <string>
#include <vector>

struct LoadedPicture {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  bool ok = false;

  explicit LoadedPicture(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return;
    w = s->w, h = s->h;
    rgba.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
      SDL_memcpy(&rgba[static_cast<size_t>(y) * w * 4], static_cast<uint8_t*>(s->pixels) + y * s->pitch,
                 w * 4);
    SDL_FreeSurface(s);
    ok = true;
  }
  const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; }
  // Transparent for the game: magenta whatever its alpha, or alpha 0.
  bool Clear(int x, int y) const {
    const uint8_t* p = At(x, y);
    return p[3] == 0 || (p[0] == 255 && p[1] == 0 && p[2] == 255);
  }
};
