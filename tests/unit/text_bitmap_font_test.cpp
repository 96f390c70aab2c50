// SPDX-License-Identifier: GPL-3.0-or-later
// Bitmap fonts without a display: the description file, glyph cells and advances, colour
// codes, formatting and the box's line breaks.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameEngine.h"
#include "engine/Notice.h"
#include "graphics/GFont.h"
#include "graphics/GImage.h"
#include "graphics/TextLayout.h"
#include "support/TestSupport.h"
#include "unit/text_recording.h"

namespace {

// A 160 x 160 sheet of 10 x 10 cells of 16 x 16: codes 32 to 131. Every glyph is 7 wide
// (16 screen pixels with the gap), the space 16 / 4 = 4 (10 with the gap), and "!" 0 (2).
std::string SheetDescription(const std::string& sheet) {
  std::string cff = sheet + "\r\n10\t10\r\n3 14\r\n";
  for (int k = 0; k < 100; ++k) cff += k == 1 ? "0 16\n" : "7 16\n";
  return cff;
}

class BitmapText : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearNoticeLog();
    engine.gfx = &gfx;
    engine.w = 640;
    engine.h = 480;
    GameEngine::gEngine = &engine;
    WriteSheet("font/sheet.png", 160, 160);
    font = MakeFont("font/test.cff", SheetDescription("sheet.png"), 1.0f);
    ASSERT_FALSE(font->IsEmpty());
    engine.SelectFont(font.get());
  }
  void TearDown() override {
    GImage::FreeAll();
    GameEngine::gEngine = nullptr;
    engine.gfx = nullptr;
  }

  void WriteSheet(const std::string& rel, int w, int h) {
    dir.Write(rel, "");
    ASSERT_TRUE(WritePng(dir.path() + "/" + rel, w, h, std::vector<unsigned char>(w * h * 4, 255)));
  }
  std::unique_ptr<GFont> MakeFont(const std::string& rel, const std::string& cff, float scale) {
    return std::make_unique<GFont>(dir.Write(rel, cff).c_str(), scale);
  }
  std::vector<DrawnGlyph> Drawn() const { return gfx.Glyphs(font->image); }
  // The characters drawn, read back from their sheet cells.
  std::string DrawnText() const {
    std::string s;
    for (const DrawnGlyph& g : Drawn()) s += static_cast<char>(32 + g.cy / 16 * 10 + g.cx / 16);
    return s;
  }

  TempDir dir;
  TextRecorder gfx;
  GameEngine engine;
  std::unique_ptr<GFont> font;
};

TEST_F(BitmapText, CellsAndAdvancesOfASheet) {
  EXPECT_EQ(font->tileW, 16);
  EXPECT_EQ(font->tileH, 16);
  EXPECT_EQ(font->leading, 3);
  EXPECT_EQ(font->mainH, 14);
  EXPECT_EQ(font->GetWSpace(' '), 4);
  EXPECT_EQ(font->GetWSpace('A'), 7);

  engine.DrawTextA(10.7f, 20.9f, "A A!B");
  std::vector<DrawnGlyph> g = Drawn();
  ASSERT_EQ(g.size(), 5u);
  // "A" is cell 33: column 3, row 3. Positions are truncated; a space advances 10 pixels.
  EXPECT_EQ(g[0].cx, 48);
  EXPECT_EQ(g[0].cy, 48);
  const int xs[] = {10, 26, 36, 52, 54};
  for (size_t i = 0; i < g.size(); ++i) {
    EXPECT_EQ(g[i].x, xs[i]) << i;
    EXPECT_EQ(g[i].y, 20) << i;
  }
  EXPECT_EQ(g[1].cx, 0);  // the space draws its (empty) cell
  EXPECT_EQ(g[1].cy, 0);
}

TEST_F(BitmapText, ScaleWidensAdvancesAndCells) {
  auto half = MakeFont("font/half.cff", SheetDescription("sheet.png"), 0.5f);
  engine.SelectFont(half.get());
  engine.DrawTextA(0, 0, "AB");
  ASSERT_EQ(gfx.drawn.size(), 2u);
  EXPECT_FLOAT_EQ(gfx.drawn[0].q.v[2].x * 2, 16);  // 2 x 16 x 0.5
  EXPECT_EQ(Drawn()[1].x, 8);
}

TEST_F(BitmapText, CharactersOutsideTheFontMeasureAndDrawNothing) {
  for (char c : {'\n', '\x1f', '\xe9', '\x84'}) EXPECT_EQ(font->GetWSpace(c), 0) << int(c);
  EXPECT_EQ(font->GetWSpace('\x83'), 7);  // the last cell, code 131
  engine.DrawTextA(0, 0,
                   "a\nb\xe9"
                   "c");
  EXPECT_EQ(DrawnText(), "abc");
  EXPECT_EQ(Drawn()[2].x, 32);
}

TEST_F(BitmapText, ColourCodes) {
  struct Case {
    const char* text;
    const char* drawn;
    std::vector<char> colours;  // per drawn glyph: the code letter in force
    char after;
  };
  const Case cases[] = {
      {"^Rab^Wc", "abc", {'R', 'R', 'W'}, 'W'},
      {"^Qab", "ab", {'W', 'W'}, 'W'},
      {"ab^", "ab^", {'W', 'W', 'W'}, 'W'},
      {"x^Gy", "xy", {'W', 'G'}, 'G'},
      {"^B^Kz", "z", {'K'}, 'K'},
  };
  auto colourOf = [](char code) -> std::vector<float> {
    switch (code) {
      case 'R': return {1, 0, 0};
      case 'G': return {0, 1, 0};
      case 'B': return {0, 0, 1};
      case 'K': return {0, 0, 0};
      default: return {1, 1, 1};
    }
  };
  for (const Case& c : cases) {
    gfx.drawn.clear();
    engine.ResetColor();
    engine.DrawTextA(0, 0, "%s", c.text);
    EXPECT_EQ(DrawnText(), c.drawn) << c.text;
    std::vector<DrawnGlyph> g = Drawn();
    for (size_t i = 0; i < g.size() && i < c.colours.size(); ++i) {
      EXPECT_EQ((std::vector<float>{g[i].r, g[i].g, g[i].b}), colourOf(c.colours[i])) << c.text << " " << i;
    }
    // The colour stays in force after the text.
    EXPECT_EQ((std::vector<float>{gfx.color[0], gfx.color[1], gfx.color[2]}), colourOf(c.after)) << c.text;
  }
}

TEST_F(BitmapText, FormattedTextIsCutAt255AndNeverFormattedTwice) {
  engine.DrawTextA(0, 0, "%s", std::string(300, '!').c_str());  // 2 pixels each: all on screen
  EXPECT_EQ(gfx.drawn.size(), 255u);

  gfx.drawn.clear();
  engine.DrawTextA(0, 0, "%d%%", 42);
  EXPECT_EQ(DrawnText(), "42%");

  gfx.drawn.clear();
  engine.DrawTextBox(0, 0, 400, 0, "%s", "50%d %s");
  EXPECT_EQ(DrawnText(), "50%d %s");
}

TEST_F(BitmapText, NoFormatOrNoFontDrawsNothing) {
  engine.DrawTextA(0, 0, nullptr);
  engine.DrawTextBox(0, 0, 100, 100, nullptr);
  engine.SelectFont(nullptr);
  engine.DrawTextA(0, 0, "abc");
  engine.DrawTextBox(0, 0, 100, 100, "abc");
  EXPECT_TRUE(gfx.drawn.empty());
}

// Glyphs take 16 pixels in a box line and the space 10; "A > L + m" must hold for a glyph to fit.
TEST_F(BitmapText, BoxLineBreaks) {
  struct Case {
    const char* text;
    int sw;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"ab cd", 200, {"ab cd"}},
      {"ab cd", 75, {"ab cd"}},     // 74 pixels fit in 75
      {"ab cd", 74, {"ab", "cd"}},  // one glyph too long: breaks at the last space
      {"ab   cd ef", 40, {"ab", "cd", "ef"}},
      {"^Rab cd", 64, {"^Rab", "cd"}},  // the code letter takes no room
      {"ab^", 200, {"ab^"}},
      {"abcdefgh", 50, {"abc", "def", "gh"}},   // a word wider than the box
      {"ab cdefgh", 50, {"ab", "cde", "fgh"}},  // ... after a word that fits
      {"abc", 5, {"a", "b", "c"}},              // a box narrower than a glyph
      {"abc", 0, {"a", "b", "c"}},
      {"ab", -20, {"a", "b"}},
      {"", 100, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WrapFontText(*font, c.text, c.sw), c.lines) << c.text << " in " << c.sw;
  }
}

TEST_F(BitmapText, BoxDrawsLinesOneCellPitchApart) {
  engine.DrawTextBox(5, 7, 74, 999, "ab %s", "cd");
  std::vector<DrawnGlyph> g = Drawn();
  EXPECT_EQ(DrawnText(), "abcd");
  ASSERT_EQ(g.size(), 4u);
  const int xs[] = {5, 21, 5, 21}, ys[] = {7, 7, 39, 39};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(g[i].x, xs[i]) << i;
    EXPECT_EQ(g[i].y, ys[i]) << i;
  }
}

TEST_F(BitmapText, MissingOrBrokenDescriptionLeavesAnEmptyFont) {
  std::string letters4 = " 5 5 5 5 5 5 5 5";
  std::string wideTable = "sheet.png 200 1 0 0";
  for (int k = 0; k < 200; ++k) wideTable += " 1 1";
  struct Case {
    const char* name;
    std::string cff;
    const char* problem;
  };
  const Case cases[] = {
      {"empty", "", "ends early"},
      {"few-numbers", "sheet.png 10", "ends early"},
      {"not-a-number", "sheet.png ten 10 0 0", "ends early"},
      {"zero-count", "sheet.png 0 10 0 0", "not positive"},
      {"negative-count", "sheet.png 2 -2 0 0" + letters4, "not positive"},
      {"short-table", "sheet.png 2 2 0 0 5 5 5 5 5", "ends after 2 of 4"},
      {"negative-size", "sheet.png 2 2 0 0 5 5 -1 5 5 5 5 5", "negative"},
      {"no-sheet", "nothere.png 2 2 0 0" + letters4, "did not load"},
      {"tiny-sheet", wideTable, "smaller"},
  };
  for (const Case& c : cases) {
    std::string path = dir.path() + "/font/" + c.name + ".cff";
    auto broken = MakeFont(std::string("font/") + c.name + ".cff", c.cff, 1.0f);
    EXPECT_TRUE(broken->IsEmpty()) << c.name;
    EXPECT_EQ(broken->GetWSpace('A'), 0) << c.name;
    EXPECT_EQ(broken->GetWSpace(' '), 0) << c.name;
    engine.SelectFont(broken.get());
    engine.DrawTextA(0, 0, "^RAB");
    engine.DrawTextBox(0, 0, 10, 10, "AB CD");
    EXPECT_TRUE(gfx.drawn.empty()) << c.name;

    std::string expected = "Could not open font \"" + path + "\"";
    bool found = false;
    for (const std::string& n : NoticeLog()) {
      found = found || (n.rfind(expected, 0) == 0 && n.find(c.problem) != std::string::npos);
    }
    EXPECT_TRUE(found) << c.name;
  }

  std::string missing = dir.path() + "/font/none.cff";
  GFont none(missing.c_str(), 1.0f);
  EXPECT_TRUE(none.IsEmpty());
  EXPECT_EQ(NoticeLog().back(), "Could not open font \"" + missing + "\": no such file");

  // A folder where the font should be is named as one, not as a description cut short.
  std::string folder = dir.path() + "/font/folder.cff";
  dir.Write("font/folder.cff/inside", "");
  GFont inFolder(folder.c_str(), 1.0f);
  EXPECT_TRUE(inFolder.IsEmpty());
  EXPECT_EQ(NoticeLog().back(), "Could not open font \"" + folder + "\": it is a folder");
}

}  // namespace
