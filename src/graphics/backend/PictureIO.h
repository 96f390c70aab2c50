// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Picture files in and out, through SDL2_image and SDL's BMP writer.

#include <cstdint>
#include <string>
#include <vector>

struct RgbaPicture {
  int w = 0;
  int h = 0;
  std::vector<uint8_t> pixels;  // RGBA, rows top first
};

// SDL2_image's decoders, once per run.
void InitPictureLoading();
void QuitPictureLoading();

// No picture is larger than this in either direction, nor larger than the largest texture.
constexpr int kLargestPictureSide = 8192;
// The drawing back end tells the largest texture it can make.
void SetLargestTexture(int side);
int LargestPictureSide();

// PNG and BMP pictures, converted to RGBA: RGB pictures become opaque, an alpha channel or a
// palette's transparent entry is kept. A picture larger than the largest side is refused
// before it is decoded. `error` says why a load failed.
bool LoadPicture(const std::string& path, RgbaPicture* out, std::string* error);
bool DecodePicture(const uint8_t* data, size_t size, RgbaPicture* out, std::string* error);

// Writes rows top first as a 32-bit BMP, whole or not at all.
bool SaveBmp(const std::string& path, int w, int h, const uint8_t* rgba, std::string* error);
