// SPDX-License-Identifier: GPL-3.0-or-later
// Both fonts parse as the game reads them and can draw every character the game's texts use.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "DataPicture.h"

namespace {

struct FontFile {
  std::string sheet;
  int countX = 0, countY = 0, leading = 0, mainH = 0;
  std::vector<std::pair<int, int>> letters;
};

// Reads a ".cff" the way the game does; empty sheet name on failure.
FontFile ReadFont(const std::string& path) {
  FontFile f;
  std::ifstream in(path);
  if (!(in >> f.sheet >> f.countX >> f.countY >> f.leading >> f.mainH)) return FontFile{};
  for (int k = 0; k < f.countX * f.countY; ++k) {
    int w = 0, h = 0;
    if (!(in >> w >> h)) return FontFile{};
    f.letters.emplace_back(w, h);
  }
  return f;
}

// The texts the game draws as they stand, and the characters its other lines need.
const char* const kTexts[] = {
    "I'm scared",
    "Bogrin... I found you...",
    "The legendary... Bogrin Boots...",
    "... mash them ...",
    "...THE END...",
    "Or is it...",
    "They brought vengence...",
    "Darir Orodud 5000",
    "size 18 foot",
    "?!",
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789",
    " !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~",
};

class FontData : public testing::TestWithParam<const char*> {};

TEST_P(FontData, ParsesAndDrawsEveryCharacterWithinItsWidth) {
  const std::string dir = std::string(DATA_DIR) + "/font/";
  const FontFile font = ReadFont(dir + GetParam());
  ASSERT_FALSE(font.sheet.empty()) << GetParam() << " does not parse";
  ASSERT_GT(font.countX, 0);
  const LoadedPicture sheet(dir + font.sheet);
  ASSERT_TRUE(sheet.ok) << font.sheet << ": " << IMG_GetError();
  ASSERT_EQ(sheet.w % font.countX, 0);
  ASSERT_EQ(sheet.h % font.countY, 0);
  const int tileW = sheet.w / font.countX, tileH = sheet.h / font.countY;

  auto inkColumns = [&](int k) {
    int ink = 0;
    for (int y = 0; y < tileH; ++y)
      for (int x = 0; x < tileW; ++x)
        if (!sheet.Clear((k % font.countX) * tileW + x, (k / font.countX) * tileH + y)) {
          const uint8_t* p = sheet.At((k % font.countX) * tileW + x, (k / font.countX) * tileH + y);
          EXPECT_TRUE(p[0] == 255 && p[1] == 255 && p[2] == 255)
              << "character " << k + 32 << " is not drawn in white, so tints would be wrong";
          ink = std::max(ink, x + 1);
        }
    return ink;
  };
  for (const char* text : kTexts)
    for (const char* c = text; *c; ++c) {
      const int k = static_cast<unsigned char>(*c) - 32;
      ASSERT_GE(k, 0);
      ASSERT_LT(k, static_cast<int>(font.letters.size())) << "no cell for '" << *c << "'";
      if (*c == ' ') continue;
      const int ink = inkColumns(k);
      EXPECT_GT(ink, 0) << "'" << *c << "' has no glyph";
      // The pen advances by the width, so ink beyond it would overlap the next letter.
      EXPECT_EQ(font.letters[k].first, ink)
          << "'" << *c << "' has width " << font.letters[k].first << " but ink " << ink;
    }
}

INSTANTIATE_TEST_SUITE_P(BothFonts, FontData, testing::Values("core_font.cff", "font.cff"));

}  // namespace
