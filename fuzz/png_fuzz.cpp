// SPDX-License-Identifier: GPL-3.0-or-later
// A picture file through the game's picture path: the cache, the decoder and the texture.

#include <cstdint>

#include "FuzzSupport.h"
#include "graphics/GImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QuietNotices();
  GImage* img = GImage::CreateNew(FuzzFile(data, size, "f.png"));
  if (img->oW > 0 && (img->w < img->oW || img->h < img->oH)) __builtin_trap();
  GImage::FreeAll();
  return 0;
}
