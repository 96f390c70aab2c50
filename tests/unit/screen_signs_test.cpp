// SPDX-License-Identifier: GPL-3.0-or-later
// What a window shows over the game for a while: notices and signs, and how long each stays.

#include <gtest/gtest.h>

#include "engine/Notice.h"
#include "game/ScreenSigns.h"

namespace {

// Checks a window's passing messages by counting ticks rather than real time. The first tests add
// notices or a sign to a ScreenSigns, call Tick up to the last frame on which they still show,
// then once more to see them go. The next swaps in Shown, which collects in gShown what ShowNotice
// hands over, and the last measures the plate laid out for a sign with a made-up font.
std::vector<std::string> gShown;
void Shown(const std::string& text, NoticeKind) { gShown.push_back(text); }

}  // namespace

TEST(ScreenSigns, NoticesStayAFewSecondsAndOnlyTheNewestShow) {
  ScreenSigns signs;
  signs.AddNotice("one");
  for (int i = 0; i < ScreenSigns::kNoticeFrames - 1; ++i) signs.Tick();
  ASSERT_EQ(signs.notices().size(), 1u);
  signs.Tick();
  EXPECT_TRUE(signs.notices().empty());

  // Two more than fit: the texts run from "n0" to "n" plus kMostNotices + 1, so the last one added
  // must be at the back.
  for (int i = 0; i < ScreenSigns::kMostNotices + 2; ++i) signs.AddNotice("n" + std::to_string(i));
  ASSERT_EQ(signs.notices().size(), static_cast<size_t>(ScreenSigns::kMostNotices));
  EXPECT_EQ(signs.notices().back().text, "n" + std::to_string(ScreenSigns::kMostNotices + 1));
}

TEST(ScreenSigns, ASignShowsItsVolumeOrTextForASecondAndAHalf) {
  const struct {
    int volume;
    bool mute;
    std::string text;
    int bar;
  } cases[] = {{60, false, "Volume", 60}, {0, false, "Volume", 0}, {60, true, "Sound off", -1}};
  for (const auto& c : cases) {
    ScreenSigns signs;
    // Mute wins over the level: 60 muted gives "Sound off" and -1, meaning no bar, while an
    // unmuted 0 still has a bar, an empty one.
    signs.ShowVolume(c.volume, c.mute);
    EXPECT_EQ(signs.sign(), c.text);
    EXPECT_EQ(signs.signVolume(), c.bar);
    for (int i = 0; i < ScreenSigns::kSignFrames - 1; ++i) signs.Tick();
    EXPECT_EQ(signs.sign(), c.text);
    signs.Tick();
    EXPECT_EQ(signs.sign(), "");
    EXPECT_EQ(signs.signVolume(), -1);
  }
  ScreenSigns signs;
  signs.ShowVolume(50, false);
  signs.ShowText("Saved shot.png");
  EXPECT_EQ(signs.signVolume(), -1) << "a new sign replaces the old one";
}

TEST(ScreenSigns, InAWindowNoticesGoToTheScreenInsteadOfABox) {
  ClearNoticeLog();
  gShown.clear();
  SetNoticesHeadless(false);
  SetNoticeShower(Shown);
  ShowNotice("Could Not Open SDL_Mixer!");
  ShowNotice("saved here.png", NoticeKind::Status);
  // Shower and headless flag are global and outlive this test, so later tests depend on this
  // reset.
  SetNoticeShower(nullptr);
  SetNoticesHeadless(true);
  EXPECT_EQ(gShown, (std::vector<std::string>{"Could Not Open SDL_Mixer!", "saved here.png"}));
  ClearNoticeLog();
}

// Ten pixels a character, as a fixed-width font would give.
int TenEach(const std::string& t) { return 10 * static_cast<int>(t.size()); }

TEST(ScreenSigns, ThePlateHoldsItsWholeTextOrAShortenedOne) {
  const std::string shot = "Saved bogrin-2026-12-18-211924.png";
  for (bool bar : {false, true}) {
    const SignLayout s = LayOutSign(shot, bar, TenEach);
    EXPECT_EQ(s.text, shot);
    // The text starts 10 pixels inside the plate and needs 10 more after it, before the bar or the
    // edge. These 34 characters take 340 pixels, 360 with both margins, well within 640.
    const int textEnd = s.x + 10 + TenEach(s.text);
    EXPECT_LE(textEnd + 10, bar ? s.barX : s.x + s.w) << bar;
    if (bar) {
      EXPECT_LE(s.barX + kSegmentBarW, s.x + s.w);
    }
    EXPECT_GE(s.x, 0);
    EXPECT_LE(s.x + s.w, 640);
  }
  // 110 characters would take 1100 pixels, so the middle gives way to "..." while the start and
  // the file ending stay.
  const std::string longName = "Saved " + std::string(100, 'a') + ".png";
  const SignLayout s = LayOutSign(longName, false, TenEach);
  EXPECT_LE(10 + TenEach(s.text) + 10, s.w);
  EXPECT_LE(s.x + s.w, 640);
  EXPECT_EQ(s.text.substr(0, 6), "Saved ");
  EXPECT_EQ(s.text.substr(s.text.size() - 4), ".png");
  EXPECT_NE(s.text.find("..."), std::string::npos);
}
