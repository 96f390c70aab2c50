// SPDX-License-Identifier: GPL-3.0-or-later
// Window-font text without a display: the glyph table, the text calls and the box's wrapping.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/GameEngine.h"
#include "graphics/TextLayout.h"
#include "graphics/WinFontGlyphs.h"
#include "unit/text_recording.h"

namespace {

// Draws window-font text into a TextRecorder and reads back the calls it received. SetUp connects
// the recorder before LoadWinFont, because loading is what hands over the glyph table that the
// first test inspects. The other tests look at winTexts, which holds one entry for each piece of
// text drawn, so a wrapped box shows up as one call per line.
class WindowText : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.gfx = &gfx;
    engine.w = 640;
    engine.h = 480;
    GameEngine::gEngine = &engine;
    engine.LoadWinFont("system", 0, 8);
  }
  void TearDown() override {
    GameEngine::gEngine = nullptr;
    engine.gfx = nullptr;
  }
  TextRecorder gfx;
  GameEngine engine;
};

TEST_F(WindowText, FontIsOurOwnFaceOf96DistinctGlyphs) {
  // The recorder's BuildGlyphLists returns 1000, so this shows that the engine keeps the base it
  // is given.
  EXPECT_EQ(engine.fontbase, 1000u);
  ASSERT_EQ(gfx.builtGlyphs.size(), 96u);
  std::set<std::vector<uint8_t>> faces;
  for (int k = 0; k < 96; ++k) {
    std::vector<uint8_t> rows(gfx.builtGlyphs[k].rows, gfx.builtGlyphs[k].rows + 12);
    EXPECT_EQ(rows, std::vector<uint8_t>(WinFontGlyphs()[k].rows, WinFontGlyphs()[k].rows + 12));
    bool blank = rows == std::vector<uint8_t>(12, 0);
    EXPECT_EQ(blank, k == 0) << "code " << 32 + k;  // only the space is empty
    faces.insert(rows);
  }
  // A set drops duplicates, so 96 entries mean that no two glyphs share the same 12 rows.
  EXPECT_EQ(faces.size(), 96u);
  // "I": a bar of three over a stem, in the upper rows of the cell.
  EXPECT_EQ(WinFontGlyphs()['I' - 32].rows[3], 0x38);
  EXPECT_EQ(WinFontGlyphs()['I' - 32].rows[4], 0x10);
}

TEST_F(WindowText, TextIsFormattedAndShaken) {
  engine.ShakeX = 3;
  engine.ShakeY = -2;
  // The "%d" passed as an argument must come out as written, which shows the result is not
  // formatted again. The two null formats below add no call, hence a single entry.
  engine.DrawWinText(10, 20, "%d%s", 5, "%d");
  engine.DrawWinText(10, 20, nullptr);
  engine.DrawWinTextBox(10, 20, 80, 0, nullptr);
  ASSERT_EQ(gfx.winTexts.size(), 1u);
  const WinTextCall& c = gfx.winTexts[0];
  EXPECT_EQ(c.text, "5%d");
  EXPECT_FLOAT_EQ(c.x, 13);
  EXPECT_FLOAT_EQ(c.y, 18);
  EXPECT_EQ(c.w, 640);
  EXPECT_EQ(c.h, 480);

  gfx.winTexts.clear();
  engine.DrawWinText(0, 0, "%s", std::string(400, 'x').c_str());
  // Formatted text is cut at 255 characters, here from 400.
  EXPECT_EQ(gfx.winTexts.at(0).text.size(), 255u);
}

TEST_F(WindowText, BoxWrapsWholeCharacterCells) {
  struct Case {
    int sw;
    const char* text;
    std::vector<std::string> lines;
  };
  // A character cell is 8 pixels wide, so 80 holds 10: "abc def" takes 7, and adding " ghijk"
  // would make 13. Widths below 8 leave room for none, yet each line must take one character or
  // wrapping would never end.
  const Case cases[] = {
      {80, "abc def ghijk", {"abc def", "ghijk"}},
      {80, "abcdefghij klm", {"abcdefghij", "klm"}},
      {80, "abcdefghijklmn", {"abcdefghij", "klmn"}},  // a word longer than a line
      {80, "ab abcdefghijklmn", {"ab", "abcdefghij", "klmn"}},
      {7, "abc", {"a", "b", "c"}},  // 0 characters a line still moves on
      {-8, "ab", {"a", "b"}},
  };
  for (const Case& c : cases) {
    gfx.winTexts.clear();
    engine.DrawWinTextBox(100, 50, c.sw, 0, "%s", c.text);
    ASSERT_EQ(gfx.winTexts.size(), c.lines.size()) << c.text << " in " << c.sw;
    for (size_t n = 0; n < c.lines.size(); ++n) {
      EXPECT_EQ(gfx.winTexts[n].text, c.lines[n]) << c.text;
      EXPECT_FLOAT_EQ(gfx.winTexts[n].x, 100);
      // Lines are 17 pixels apart: the second is at 67, the third at 84.
      EXPECT_FLOAT_EQ(gfx.winTexts[n].y, 50 + 17.0f * n);
    }
  }
}

}  // namespace
