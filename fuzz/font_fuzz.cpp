// SPDX-License-Identifier: GPL-3.0-or-later
// A font description with the shipped sheet: loading, every glyph and wrapping a text.

#include <cstdint>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "graphics/GFont.h"
#include "graphics/GImage.h"
#include "graphics/TextLayout.h"

#ifndef BOGRIN_FUZZ_DATA
#define BOGRIN_FUZZ_DATA "data"
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QuietNotices();
  // The first line is the description, the rest a text to wrap.
  std::string bytes(reinterpret_cast<const char*>(data), size);
  size_t split = bytes.find('\n');
  std::string text = split == std::string::npos ? "The quick brown fox" : bytes.substr(split + 1);
  std::string description = bytes.substr(0, split);
  // The sheet is named relative to the description's folder.
  std::string path =
      FuzzFile(reinterpret_cast<const uint8_t*>(description.data()), description.size(), "f.cff");
  std::string sheet = path.substr(0, path.rfind('/')) + "/font.png";
  static const bool copied = [&] {
    std::error_code ec;
    return std::filesystem::copy_file(std::string(BOGRIN_FUZZ_DATA) + "/font/font.png", sheet,
                                      std::filesystem::copy_options::overwrite_existing, ec);
  }();
  (void)copied;
  {
    GFont font(path.c_str(), 1.0f);
    long long sum = 0;
    for (int c = 0; c < 256; ++c)
      sum += font.GetWSpace(static_cast<char>(c)) + font.HasGlyph(static_cast<char>(c));
    for (int width : {1, 64, 640}) sum += static_cast<long long>(WrapFontText(font, text, width).size());
    (void)sum;
  }
  GImage::FreeAll();
  return 0;
}
