// SPDX-License-Identifier: GPL-3.0-or-later
// Every story line against the window it is shown in, measured with the message font and
// broken by the text box's own breaker.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "cutscenes/StoryLines.h"
#include "graphics/GFont.h"
#include "graphics/GImage.h"
#include "graphics/TextLayout.h"
#include "support/TestSupport.h"

namespace {

const std::string kData = std::string(BOGRIN_BUILD_DIR) + "/data/";

// Where the window puts its text: 20 in from the left and right, 13 below the top, and
// above the bottom bar (drawn twice its picture's height).
constexpr int kTextSideInset = 20, kTextTop = 13;

std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += (s.empty() ? "" : " ") + l;
  return s;
}

TEST(StoryLines, EveryLineFitsItsWindow) {
  HeadlessEngine headless(/*noRender=*/true);
  ASSERT_TRUE(headless.ok());
  GFont font((kData + "font/core_font.cff").c_str(), 1.0f);
  ASSERT_FALSE(font.IsEmpty());
  GImage* bottom = GImage::CreateNew(kData + "hud/MWinBottom.png");
  ASSERT_GT(bottom->oH, 0);
  const float pitch = 2.0f * font.tileH * font.scale;

  for (size_t i = 0; i < kStoryLineCount; ++i) {
    const StoryLineEntry& e = StoryLines()[i];
    const std::string text = e.text;
    SCOPED_TRACE(text);
    EXPECT_EQ(static_cast<size_t>(e.id), i) << "the table follows the order of the names";
    EXPECT_FALSE(text.empty());
    EXPECT_LE(text.size(), 255u);
    EXPECT_EQ(text.find("  "), std::string::npos);
    for (char c : text) {
      EXPECT_TRUE(font.HasGlyph(c) && c != '%' && c != kColourCodeMark) << "character " << int(c);
      EXPECT_TRUE(c == ' ' || font.GetWSpace(c) > 0) << "character " << c << " has no picture";
    }
    const int boxW = e.w - 2 * kTextSideInset;
    const std::vector<std::string> lines = WrapFontText(font, text, boxW);
    // A word too wide for the box is the only thing that makes the breaker cut inside a word.
    EXPECT_EQ(Joined(lines), text) << "a word is wider than " << boxW << " pixels";
    const int areaH = e.h - kTextTop - 2 * bottom->oH;
    EXPECT_LE(lines.size() * pitch, areaH) << lines.size() << " lines in a window " << e.h << " high";
  }
  GImage::FreeAll();
}

TEST(StoryLines, QuotedLinesStandAsWrittenAndTheBossShouts) {
  const std::pair<StoryLine, const char*> quoted[] = {
      {StoryLine::VillagerScared, "I'm scared"},
      {StoryLine::LakeVoice, "Bogrin... I found you..."},
      {StoryLine::LakeLegendary, "The legendary... Bogrin Boots..."},
      {StoryLine::LakeMashThem, "... mash them ..."},
      {StoryLine::EndingTheEnd, "...THE END..."},
      {StoryLine::EndingOrIsIt, "Or is it..."},
      {StoryLine::EndingVengeance, "They brought vengeance..."},
  };
  for (const auto& [id, text] : quoted) EXPECT_STREQ(StoryText(id), text);
  for (StoryLine id : {StoryLine::BossOwnsCity, StoryLine::BossPrepareToDie}) {
    for (const char* c = StoryText(id); *c; ++c) EXPECT_FALSE(std::islower(static_cast<unsigned char>(*c)));
  }
}

}  // namespace
