// SPDX-License-Identifier: GPL-3.0-or-later
// Text on a real (offscreen) OpenGL context, read back from the frame buffer.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameEngine.h"
#include "graphics/GFont.h"
#include "graphics/GImage.h"
#include "graphics/WinFontGlyphs.h"
#include "support/TestSupport.h"

namespace {

class TextRender : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(headless.ok());
    e = headless.engine();
    e->SetClearColor(GColor(0, 0, 0, 1));
    e->gfx->Clear();
    e->ResetColor();
  }
  void TearDown() override { GImage::FreeAll(); }

  const unsigned char* At(int x, int y) {
    if (frame.empty()) frame = headless.ReadFrame();
    return &frame[(y * 640 + x) * 4];
  }
  bool Lit(int x, int y) { return At(x, y)[0] > 128 || At(x, y)[1] > 128 || At(x, y)[2] > 128; }

  // The 8 x 12 cell with its top-left at (x, y) shows exactly the glyph of c.
  void ExpectWinGlyph(int x, int y, char c) {
    const WinGlyph& g = WinFontGlyphs()[c - kWinFontFirstCode];
    for (int r = 0; r < kWinFontCellH; ++r) {
      for (int col = 0; col < kWinFontCellW; ++col) {
        bool want = g.rows[r] & (0x80 >> col);
        EXPECT_EQ(Lit(x + col, y + r), want) << "'" << c << "' row " << r << " column " << col;
      }
    }
  }

  TempDir dir;
  HeadlessEngine headless;
  GameEngine* e = nullptr;
  std::vector<unsigned char> frame;
};

TEST_F(TextRender, ColourCodeTintsTheGlyphPixels) {
  // 10 x 10 cells of 16 x 16, magenta except a white 4 x 4 square inside the cell of "A".
  const int size = 160;
  std::vector<unsigned char> px(size * size * 4);
  for (int i = 0; i < size * size; ++i) {
    int x = i % size, y = i / size;
    bool ink = x >= 48 + 2 && x < 48 + 6 && y >= 48 + 2 && y < 48 + 6;
    unsigned char rgba[4] = {255, static_cast<unsigned char>(ink ? 255 : 0), 255, 255};
    std::copy(rgba, rgba + 4, &px[i * 4]);
  }
  ASSERT_TRUE(WritePng(dir.path() + "/sheet.png", size, size, px));
  std::string cff = "sheet.png 10 10 0 0";
  for (int k = 0; k < 100; ++k) cff += " 7 16";
  GFont font(dir.Write("font.cff", cff).c_str(), 1.0f);
  ASSERT_FALSE(font.IsEmpty());
  e->SelectFont(&font);

  e->DrawTextA(100, 100, "A^RA");
  // Each glyph is drawn doubled: its square covers 8 x 8 pixels from 4 pixels in.
  const int white[] = {255, 255, 255}, red[] = {255, 0, 0}, black[] = {0, 0, 0};
  struct Probe {
    int x, y;
    const int* rgb;
  };
  const Probe probes[] = {
      {104, 104, white}, {111, 111, white}, {120, 104, red},   {127, 111, red},
      {103, 104, black}, {112, 104, black}, {128, 111, black}, {120, 112, black},
  };
  for (const Probe& p : probes) {
    for (int ch = 0; ch < 3; ++ch) EXPECT_NEAR(At(p.x, p.y)[ch], p.rgb[ch], 2) << p.x << "," << p.y;
  }
}

TEST_F(TextRender, WindowFontDrawsOnTheBaselineAndWrapsBoxes) {
  // The raster position is the baseline: two rows of the 12-row cell hang below it.
  e->DrawWinText(100, 50, "I");
  e->DrawWinTextBox(200, 100, 80, 0, "abc def ghijk");
  ExpectWinGlyph(100, 40, 'I');
  ExpectWinGlyph(200, 90, 'a');
  ExpectWinGlyph(200 + 6 * 8, 90, 'f');
  ExpectWinGlyph(200 + 7 * 8, 90, ' ');  // "ghijk" does not fit after "def"...
  ExpectWinGlyph(200, 90 + 17, 'g');     // ... and starts the next line 17 pixels lower
  ExpectWinGlyph(200 + 4 * 8, 90 + 17, 'k');
}

}  // namespace
