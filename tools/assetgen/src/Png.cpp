// SPDX-License-Identifier: GPL-3.0-or-later
#include "Png.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

constexpr int kCompression = 9;

}  // namespace

std::string WritePng(const std::string& path, const Canvas& canvas) {
  File file(std::fopen(path.c_str(), "wb"));
  if (!file) return "cannot write \"" + path + "\"";
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return "libpng could not start";
  }
  // The vector is built before setjmp so that a jump back from libpng does not pass over its
  // construction.
  std::vector<png_bytep> rows(canvas.H());
  // libpng reports a write error by jumping back here, so the calls below can still end in this
  // branch.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return "libpng failed writing \"" + path + "\"";
  }
  png_init_io(png, file.get());
  png_set_compression_level(png, kCompression);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
  png_set_IHDR(png, info, canvas.W(), canvas.H(), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // The row pointers below step through the pixels as raw bytes, four to a pixel, so Rgba must
  // have no padding.
  static_assert(sizeof(Rgba) == 4);
  auto* base = reinterpret_cast<png_bytep>(const_cast<Rgba*>(canvas.Pixels().data()));
  for (int y = 0; y < canvas.H(); ++y) rows[y] = base + static_cast<size_t>(y) * canvas.W() * 4;
  png_set_rows(png, info, rows.data());
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return "";
}

// `out` is replaced only once the whole file has decoded; a failed read leaves it as it was.
std::string ReadPng(const std::string& path, Canvas& out) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str()))
    return "cannot read \"" + path + "\": " + image.message;
  // Set before the buffer size is computed, which depends on it. libpng then converts other kinds
  // of PNG to four 8-bit channels, as the copy loop expects.
  image.format = PNG_FORMAT_RGBA;
  std::vector<png_byte> buffer(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, buffer.data(), 0, nullptr)) {
    png_image_free(&image);
    return "cannot decode \"" + path + "\": " + image.message;
  }
  out = Canvas(image.width, image.height);
  for (int y = 0; y < out.H(); ++y)
    for (int x = 0; x < out.W(); ++x) {
      const png_byte* p = &buffer[(static_cast<size_t>(y) * out.W() + x) * 4];
      out.Set(x, y, Rgba{p[0], p[1], p[2], p[3]});
    }
  return "";
}
