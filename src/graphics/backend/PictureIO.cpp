// SPDX-License-Identifier: GPL-3.0-or-later
#include "graphics/backend/PictureIO.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <fstream>

#include "engine/DataPath.h"
#include "engine/Notice.h"
#include "engine/OutputFile.h"
#include "platform/StringWriter.h"

namespace {

// A picture file this large is no picture of the game's.
constexpr size_t kMaxPictureFileBytes = 64u << 20;
// Starts at the fixed ceiling, which SetLargestTexture can lower but never exceed; SizeAllowed
// reads it for each picture.
int gLargestSide = kLargestPictureSide;

// Each byte is widened to unsigned before its shift, so a first byte of 0x80 or more does not
// shift into an int's sign bit. The bytes 0, 0, 1, 0 give 256.
uint32_t BigEndian32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
         static_cast<uint32_t>(p[2]) << 8 | p[3];
}

// Put together unsigned, then reread as signed, so FF FF FF FF gives -1; BMP sizes need the sign.
int32_t LittleEndian32(const uint8_t* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                              static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

// The format and the size a PNG or BMP header declares, read before anything is decoded: a
// tiny file may declare a picture that would not fit in memory. Null for any other format,
// which is not decoded at all: its size could not be known first.
const char* DeclaredSize(const uint8_t* data, size_t size, long long* w, long long* h) {
  static const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // The 24 bytes end just after the height: signature 0 to 7, chunk length 8 to 11, type 12 to 15,
  // width 16 to 19, height 20 to 23.
  if (size >= 24 && std::memcmp(data, kPngSignature, 8) == 0 && std::memcmp(data + 12, "IHDR", 4) == 0) {
    *w = BigEndian32(data + 16);
    *h = BigEndian32(data + 20);
    return "PNG";
  }
  // Width at 18 and height at 22, four bytes each, so 26 bytes must be there before either is
  // read.
  if (size >= 26 && data[0] == 'B' && data[1] == 'M') {
    // Rows stored top first have a negative height.
    *w = std::llabs(static_cast<long long>(LittleEndian32(data + 18)));
    *h = std::llabs(static_cast<long long>(LittleEndian32(data + 22)));
    return "BMP";
  }
  return nullptr;
}

// A PNG whose chunks run past the end of the file sends the decoder round reading nothing
// for as long as the lengths it declares.
bool PngChunksFit(const uint8_t* data, size_t size) {
  constexpr size_t kSignature = 8, kChunkFrame = 12;  // length, type and checksum
  // The loop condition keeps the subtraction below from wrapping, and the length check keeps `at`
  // within the file. A 13-byte IHDR at 8 moves on to 8 + 12 + 13 = 33.
  for (size_t at = kSignature; at + kChunkFrame <= size;) {
    const size_t length = BigEndian32(data + at);
    if (length > size - at - kChunkFrame) return false;
    if (std::memcmp(data + at + 4, "IEND", 4) == 0) return true;
    at += kChunkFrame + length;
  }
  // Running out of chunks before an IEND counts as cut short too.
  return false;
}

bool SizeAllowed(long long w, long long h, std::string* error) {
  if (w <= 0 || h <= 0) {
    if (error) *error = FormatText("it is %lld x %lld pixels: no picture at all", w, h);
    return false;
  }
  if (w <= gLargestSide && h <= gLargestSide) return true;
  if (error) {
    *error = FormatText("it is %lld x %lld pixels, larger than the largest picture of %d x %d", w, h,
                        gLargestSide, gLargestSide);
  }
  return false;
}

}  // namespace

void InitPictureLoading() { IMG_Init(IMG_INIT_PNG); }

void QuitPictureLoading() { IMG_Quit(); }

void SetLargestTexture(int side) { gLargestSide = std::clamp(side, 1, kLargestPictureSide); }

int LargestPictureSide() { return gLargestSide; }

// `out` is written only once decoding and conversion have succeeded, so a failure leaves it as it
// was. `error` may be null.
bool DecodePicture(const uint8_t* data, size_t size, RgbaPicture* out, std::string* error) {
  long long dw = 0, dh = 0;
  const char* format = DeclaredSize(data, size, &dw, &dh);
  if (!format) {
    if (error) *error = "it is neither a PNG nor a BMP picture";
    return false;
  }
  if (!SizeAllowed(dw, dh, error)) return false;
  if (std::strcmp(format, "PNG") == 0 && !PngChunksFit(data, size)) {
    if (error) *error = "it is cut short: a part of it runs past the end of the file";
    return false;
  }

  // SDL takes the length as an int, hence the cap. The stream reads `data` in place, and the 1
  // passed to IMG_LoadTyped_RW has it closed whether or not decoding works.
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(std::min<size_t>(size, INT32_MAX)));
  SDL_Surface* loaded = rw ? IMG_LoadTyped_RW(rw, 1, format) : nullptr;
  if (!loaded) {
    if (error) *error = IMG_GetError();
    return false;
  }
  // The decoded surface sets the size of the copy below, so its own measurements must pass as well
  // as the declared ones.
  if (!SizeAllowed(loaded->w, loaded->h, error)) {
    SDL_FreeSurface(loaded);
    return false;
  }
  // RGBA32 means the bytes lie in the order R, G, B, A on any machine, as RgbaPicture wants them.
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
  // Copied row by row because a surface's pitch may exceed w * 4, while `pixels` has no padding.
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
    std::memcpy(&out->pixels[static_cast<size_t>(y) * rgba->w * 4], row, static_cast<size_t>(rgba->w) * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return true;
}

bool LoadPicture(const std::string& path, RgbaPicture* out, std::string* error) {
  std::string problem = FileProblem(path);
  std::ifstream in;
  if (problem.empty()) {
    // Opened at its end, so that tellg gives the file's size.
    in.open(path, std::ios::binary | std::ios::ate);
    if (!in) problem = "it cannot be opened";
  }
  std::vector<uint8_t> bytes;
  if (problem.empty()) {
    auto size = static_cast<long long>(in.tellg());
    // A failed tellg gives -1, which is tested before the cast would turn it into a huge number.
    if (size < 0 || static_cast<unsigned long long>(size) > kMaxPictureFileBytes) {
      problem = FormatText("the file is larger than %zu bytes", kMaxPictureFileBytes);
    } else {
      in.seekg(0);
      bytes.resize(static_cast<size_t>(size));
      if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) problem = "it cannot be read";
    }
  }
  if (problem.empty() && bytes.empty()) problem = "the file is empty";
  if (!problem.empty()) {
    if (error) *error = problem;
    return false;
  }
  return DecodePicture(bytes.data(), bytes.size(), out, error);
}

// `rgba` holds w * h * 4 bytes without padding. Unlike in the loading functions, `error` must not
// be null.
bool SaveBmp(const std::string& path, int w, int h, const uint8_t* rgba, std::string* error) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    *error = SDL_GetError();
    return false;
  }
  SDL_LockSurface(s);
  for (int y = 0; y < h; ++y) {
    std::memcpy(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                rgba + static_cast<size_t>(y) * w * 4, static_cast<size_t>(w) * 4);
  }
  SDL_UnlockSurface(s);
  std::string bmp;
  SDL_RWops* out = StringWriter(&bmp);
  // The BMP is built in memory first, so a failed encoding never reaches WriteWholeFile. The 1
  // closes the stream.
  bool ok = out && SDL_SaveBMP_RW(s, out, 1) == 0;
  if (!ok) *error = SDL_GetError();
  SDL_FreeSurface(s);
  return ok && WriteWholeFile(path, bmp, error);
}
