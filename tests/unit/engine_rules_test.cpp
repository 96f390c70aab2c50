// SPDX-License-Identifier: GPL-3.0-or-later
// Engine rules without a display: shake, frame limiter, key translation, options, key scripts,
// the path rule, trace lines and notices.

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "engine/DataPath.h"
#include "engine/FrameLimiter.h"
#include "engine/GameEngine.h"
#include "engine/KeyScript.h"
#include "engine/Notice.h"
#include "engine/Options.h"
#include "engine/Trace.h"
#include "platform/Platform.h"
#include "support/TestSupport.h"

TEST(Shake, GameValuesSwingAlongOneLineThenStop) {
  GameEngine e;
  e.Shake(0, 5, 5, 10);
  // The values fit 5 * sin(k * 3.14 / 5) for k = 0 to 9: k = 1 gives 5 * 0.588 = 2.94, and k = 5
  // gives about 0.01 because 3.14 falls just short of pi. The last two are 0 because the timer of
  // 10 has run out.
  const float expected[] = {0, 2.94f, 4.75f, 4.76f, 2.94f, 0.01f, -2.93f, -4.75f, -4.76f, -2.95f, 0, 0};
  for (float want : expected) {
    e.ShakeUpd();
    EXPECT_NEAR(e.ShakeY, want, 0.01f);
    EXPECT_FLOAT_EQ(e.ShakeX, 0);
  }
}

TEST(Shake, RetuningKeepsThePhaseAndZeroSpeedIsIgnored) {
  GameEngine e;
  e.Shake(0, 5, 5, 10);
  e.ShakeUpd();
  e.ShakeUpd();
  float phase = e.ShakeCounter;
  // A second shake while one is running replaces the strength and the timer but leaves the counter
  // alone, so the picture does not jump back to the start of the swing.
  e.Shake(0, 8, 5, 3);
  EXPECT_FLOAT_EQ(e.ShakeCounter, phase);
  EXPECT_FLOAT_EQ(e.ShakeTimer, 3);
  e.Shake(1, 1, 0, 50);  // would divide by zero
  // The call with speed 0 is dropped as a whole: the timer is still 3 and not 50.
  EXPECT_FLOAT_EQ(e.ShakeTimer, 3);
}

TEST(FrameLimiter, SixteenMillisecondsApart) {
  // The arguments are the time now and the time of the last frame. A gap of 15 ms is too short and
  // 16 ms is enough.
  EXPECT_FALSE(FrameDue(115, 100));
  EXPECT_TRUE(FrameDue(116, 100));
  EXPECT_FALSE(FrameDue(100, 100));  // one frame per clock reading
  EXPECT_TRUE(FrameDue(20, 0));      // the first frame starts at once
  EXPECT_EQ(MsUntilFrameDue(100, 100), 16u);
  EXPECT_EQ(MsUntilFrameDue(110, 100), 6u);
  // The wait is unsigned and stops at 0 once the frame is due.
  EXPECT_EQ(MsUntilFrameDue(116, 100), 0u);
}

// Ten seconds of display refreshes, as a browser calls the game: how many frames run.
int FramesInTenSeconds(double refreshHz, uint32_t stallAtMs = 0, uint32_t stallMs = 0) {
  FrameSchedule schedule;
  int frames = 0;
  for (double t = 0; t < 10000.0; t += 1000.0 / refreshHz) {
    // The time is cut to whole milliseconds, like the reading of a millisecond clock, while t
    // keeps the fraction so that the refresh rate stays exact.
    uint32_t now = static_cast<uint32_t>(t);
    // During the stall Take is not called at all, so the schedule sees one jump in time. A stall
    // of 2000 ms leaves eight seconds of play, 8 * 625 / 10 = 500 frames, and one more is allowed.
    if (stallMs && now >= stallAtMs && now < stallAtMs + stallMs) continue;
    if (schedule.Take(now)) ++frames;
  }
  return frames;
}

// One frame per 16 ms is 62.5 a second, or 625 in ten seconds. At 144 Hz a refresh comes every
// 6.94 ms, so waiting for 16 ms since the last frame would run only every third refresh, 48 a
// second. The schedule has to carry the remainder over. At 60 Hz the refreshes are 16.7 ms apart
// and each one runs a frame.
TEST(FrameLimiter, OnRefreshesTheScheduleKeepsSixtyTwoAndAHalfFramesASecond) {
  const struct {
    double hz;
    int least, most;
  } cases[] = {
      {144, 624, 626}, {120, 624, 626}, {240, 624, 626},
      {75, 624, 626},  {60, 600, 601},  // one frame a refresh at most
      {30, 300, 301},
  };
  for (const auto& c : cases) {
    const int frames = FramesInTenSeconds(c.hz);
    EXPECT_GE(frames, c.least) << c.hz << " Hz";
    EXPECT_LE(frames, c.most) << c.hz << " Hz";
  }
  // A hidden tab for two seconds: the missed frames are not run in a burst afterwards.
  EXPECT_LE(FramesInTenSeconds(144, 3000, 2000), 8 * 625 / 10 + 1);
}

// Letters take the code of their capital, so SDLK_a, which is 97 in SDL, becomes 65. Both Enter
// keys share 13, and a key without a code gives -1.
TEST(Keys, SdlKeysBecomeVirtualKeyCodes) {
  const struct {
    SDL_Keycode sdl;
    int vk;
  } cases[] = {
      {SDLK_LEFT, 37},     {SDLK_UP, 38},       {SDLK_RIGHT, 39},   {SDLK_DOWN, 40}, {SDLK_RETURN, 13},
      {SDLK_KP_ENTER, 13}, {SDLK_ESCAPE, 27},   {SDLK_SPACE, 32},   {SDLK_0, 48},    {SDLK_9, 57},
      {SDLK_a, 65},        {SDLK_x, 88},        {SDLK_k, 75},       {SDLK_z, 90},    {SDLK_F1, 112},
      {SDLK_LSHIFT, 16},   {SDLK_VOLUMEUP, -1}, {SDLK_UNKNOWN, -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(platform::VirtualKeyFromKeycode(c.sdl), c.vk) << SDL_GetKeyName(c.sdl);
}

// The smaller of the two scales wins and the rest is split evenly. For 1920 x 1080 the scales are
// 3 and 2.25, so the picture is 1440 x 1080 with (1920 - 1440) / 2 = 240 at the left. For 800 x
// 800 the scale is 1.25, which leaves 100 above.
TEST(Keys, LetterboxKeepsAspect) {
  const struct {
    int dw, dh;
    platform::Rect want;
  } cases[] = {
      {640, 480, {0, 0, 640, 480}},
      {1920, 1080, {240, 0, 1440, 1080}},
      {800, 800, {0, 100, 800, 600}},
  };
  for (const auto& c : cases) {
    platform::Rect r = platform::Letterbox(c.dw, c.dh, 640, 480);
    EXPECT_EQ(r.x, c.want.x);
    EXPECT_EQ(r.y, c.want.y);
    EXPECT_EQ(r.w, c.want.w);
    EXPECT_EQ(r.h, c.want.h);
  }
}

namespace {
ParseStatus Parse(std::vector<const char*> args, Options* o, std::string* err) {
  // ParseOptions expects the program name first, as main receives it. The vector is a copy, so the
  // caller's list is not changed.
  args.insert(args.begin(), "bogrin");
  return ParseOptions(static_cast<int>(args.size()), args.data(), o, err);
}
}  // namespace

TEST(Options, GoodCommandLines) {
  Options o;
  std::string err;
  ASSERT_EQ(Parse({"--headless", "--fast", "--frames", "600", "--screenshot", "599:out.bmp", "--seed", "7",
                   "--gl", "es", "data/klevel/x.ckl"},
                  &o, &err),
            ParseStatus::Run)
      << err;
  EXPECT_TRUE(o.headless);
  EXPECT_TRUE(o.fast);
  EXPECT_EQ(o.frames, 600);
  EXPECT_TRUE(o.hasSeed);
  EXPECT_EQ(o.seed, 7u);
  ASSERT_EQ(o.screenshots.size(), 1u);
  // The value "599:out.bmp" is split at the colon into the frame number and the file name.
  EXPECT_EQ(o.screenshots[0].first, 599);
  EXPECT_EQ(o.screenshots[0].second, "out.bmp");
  EXPECT_EQ(o.levelPath, "data/klevel/x.ckl");
  EXPECT_TRUE(o.gles);
  EXPECT_EQ(Parse({"--help"}, &o, &err), ParseStatus::Help);
  EXPECT_EQ(Parse({"-h"}, &o, &err), ParseStatus::Help);
  EXPECT_EQ(Parse({"-v"}, &o, &err), ParseStatus::Version);
  // The same Options object is used again on purpose: an earlier call stored a level path in it,
  // and an empty command line must not keep that path.
  EXPECT_EQ(Parse({}, &o, &err), ParseStatus::Run);
  EXPECT_TRUE(o.levelPath.empty());
  // After "--" a level file may start with a dash.
  Options dashed;
  ASSERT_EQ(Parse({"--fast", "--", "-odd.ckl"}, &dashed, &err), ParseStatus::Run) << err;
  EXPECT_EQ(dashed.levelPath, "-odd.ckl");
  EXPECT_TRUE(dashed.fast);
  // Standard input for the keys and standard output for the record are two streams.
  EXPECT_EQ(Parse({"--input", "-", "--record", "-"}, &o, &err), ParseStatus::Run) << err;
}

TEST(Options, AValueMayFollowAnEqualsSign) {
  Options o;
  std::string err;
  ASSERT_EQ(
      Parse({"--volume=50", "--frames=10", "--screenshot=3:a=b.bmp", "--trace", "x=y.jsonl", "lev=el.ckl"},
            &o, &err),
      ParseStatus::Run)
      << err;
  // Only the first equals sign after an option name splits it, so "a=b.bmp" stays whole. A
  // separate value and a level file are not split at all.
  EXPECT_EQ(o.volume, 50);
  EXPECT_EQ(o.frames, 10);
  EXPECT_EQ(o.screenshots.at(0).second, "a=b.bmp");
  EXPECT_EQ(o.traceFile, "x=y.jsonl");
  EXPECT_EQ(o.levelPath, "lev=el.ckl");
}

TEST(Options, BadCommandLinesAreRefusedWithAReason) {
  // Besides unknown options and bad numbers, the list holds combinations. A switch such as --fast
  // takes no value, and an empty value after "=" is not filled from the next argument. --no-render
  // needs --headless and rules out screenshots. Two outputs may not share a file or standard
  // output, nor may the record overwrite the input. Paths are compared after tidying, so
  // "./keys.txt" equals "keys.txt" and "dir/../a.bmp" equals "a.bmp".
  const std::vector<std::vector<const char*>> bad = {
      {"--bogus"},
      {"--frames"},
      {"--frames", "ten"},
      {"--frames", "-3"},
      {"--seed", "99999999999"},
      {"--screenshot", "12"},
      {"--screenshot", "x:out.bmp"},
      {"--screenshot", "5:"},
      {"--no-render"},
      {"--headless", "--no-render", "--screenshot", "1:a.bmp"},
      {"--input", ""},
      {"--gl", "vulkan"},
      {"--gl"},
      {"a.ckl", "b.ckl"},
      {"--fast=1"},
      {"--volume="},
      {"--input=", "in.txt"},
      {"--bogus=3"},
      {"-x"},
      {"--frames", "0"},
      {"--", "a.ckl", "b.ckl"},
      {"--record", "x.txt", "--trace", "x.txt"},
      {"--record", "-", "--trace", "-"},
      {"--input", "keys.txt", "--record", "./keys.txt"},
      {"--headless", "--screenshot", "1:a.bmp", "--screenshot", "2:dir/../a.bmp"},
  };
  for (const auto& args : bad) {
    // Each case gets fresh options and an empty message, so that nothing left by the case before
    // can make it pass.
    Options o;
    std::string err;
    EXPECT_EQ(Parse(args, &o, &err), ParseStatus::Error) << args[0];
    EXPECT_FALSE(err.empty());
  }
}

TEST(KeyScript, ParsesNamesCodesAndComments) {
  std::vector<KeyEvent> ev;
  std::string err;
  ASSERT_TRUE(ParseKeyScript(
      "# walk and jump\n10 down Right\n12 down x  # jump\n12 go\n\n5 down 75\n20 up right\n", &ev, &err))
      << err;
  // Five lines carry a command but only four become events: "12 go" is accepted and adds no key.
  // Key names ignore case, as "x" and "right" show.
  ASSERT_EQ(ev.size(), 4u);
  EXPECT_EQ(ev[0].frame, 5);  // in frame order
  EXPECT_EQ(ev[0].vk, 75);
  EXPECT_EQ(ev[1].vk, 39);
  EXPECT_EQ(ev[2].vk, 'X');
  EXPECT_FALSE(ev[3].down);
  EXPECT_EQ(FormatKeyEvent(ev[1]), "10 down Right");
  EXPECT_EQ(FormatKeyEvent({3, 75, false}), "3 up K");
  // A code without a name is written as its number, which the parser also accepts, so a recorded
  // line can be read back.
  EXPECT_EQ(FormatKeyEvent({3, 186, true}), "3 down 186");
}

TEST(KeyScript, BadLinesNameTheLine) {
  const char* bad[] = {"10 press X",      "x down X", "10 down", "10 down Nope", "10 down 300", "-1 down X",
                       "10 down X extra", "10 go X",  "go"};
  for (const char* text : bad) {
    std::vector<KeyEvent> ev;
    std::string err;
    EXPECT_FALSE(ParseKeyScript(std::string("1 down X\n") + text + "\n", &ev, &err)) << text;
    EXPECT_EQ(err.rfind("line 2:", 0), 0u) << err;
  }
}

TEST(KeyScript, RecorderWritesOnlyChanges) {
  KeyRecorder rec;
  bool keys[256] = {};
  // The recorder compares the keys with those of the call before. With no key down on the first
  // call it writes nothing, and the unchanged frame 2 adds nothing either.
  std::string out = rec.Frame(0, keys);
  keys[39] = true;
  out += rec.Frame(1, keys);
  out += rec.Frame(2, keys);
  keys[39] = false;
  keys['X'] = true;
  // Two keys change in the same frame and are written in order of their codes, 39 before 88, not
  // in the order they were set.
  out += rec.Frame(3, keys);
  EXPECT_EQ(out, "1 down Right\n3 up Right\n3 down X\n");
}

// Paths are resolved from a scratch working folder, with the cache empty at both ends.
class DataPath : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(getcwd(oldDir, sizeof oldDir));
    // The game's paths are relative, so the working folder is changed first and the cache emptied
    // after it. An answer found in another folder would no longer fit.
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    ClearDataPathCache();
  }
  void TearDown() override {
    // The old folder is restored here, before the fixture's members, the scratch folder among
    // them, are destroyed.
    ASSERT_EQ(chdir(oldDir), 0);
    ClearDataPathCache();
  }
  TempDir dir;
  char oldDir[4096] = {};
};

TEST_F(DataPath, FindsOtherLetterCasePerComponentAndPrefersExact) {
  dir.Write("data/klevel/level1.ckl", "x");
  dir.Write("data/hud/Health.png", "x");
  // Two folders that differ only in case must exist side by side, so this test needs a file system
  // that tells upper from lower case.
  dir.Write("data/fx/a.wav", "lower");
  dir.Write("data/FX/a.wav", "upper");

  EXPECT_EQ(ResolveDataPath("data/klevel/level1.ckl"), "data/klevel/level1.ckl");
  EXPECT_EQ(ResolveDataPath("data/Klevel/level1.ckl"), "data/klevel/level1.ckl");
  EXPECT_EQ(ResolveDataPath("DATA/HUD/health.PNG"), "data/hud/Health.png");
  EXPECT_EQ(ResolveDataPath("data/FX/a.wav"), "data/FX/a.wav");
  EXPECT_EQ(ResolveDataPath("data/fx/a.wav"), "data/fx/a.wav");
  // Still missing: the path comes back as asked, so the open fails and says so.
  EXPECT_EQ(ResolveDataPath("data/klevel/nope.ckl"), "data/klevel/nope.ckl");
  // A path with ".." in it, or one outside data, comes back as asked, although "Klevel" would have
  // a match in the first case.
  EXPECT_EQ(ResolveDataPath("data/../data/Klevel/level1.ckl"), "data/../data/Klevel/level1.ckl");
  EXPECT_EQ(ResolveDataPath("other/Klevel/level1.ckl"), "other/Klevel/level1.ckl");
  // Whole names only: a prefix of an entry is no match.
  EXPECT_EQ(ResolveDataPath("data/KLEVEL/LEVEL"), "data/KLEVEL/LEVEL");
  EXPECT_EQ(ResolveDataPath("data/klevel/level1"), "data/klevel/level1");
  // An exact component is kept even where another spelling of it exists too; one of the
  // two spellings comes first in the folder listing, so both are asked.
  dir.Write("data/FX/b.wav", "x");
  dir.Write("data/fx/c.wav", "x");
  // The search goes component by component: FX exists as spelt and is kept, and only then is B.wav
  // matched inside it.
  EXPECT_EQ(ResolveDataPath("data/FX/B.wav"), "data/FX/b.wav");
  EXPECT_EQ(ResolveDataPath("data/fx/C.WAV"), "data/fx/c.wav");
}

// Folders are spelt several ways by the game itself; names come from data files.
TEST_F(DataPath, OnlyANameFoundUnderOtherCaseIsToldAndThatOnce) {
  dir.Write("data/klevel/Level2.ckl", "x");
  dir.Write("data/hud/infoFaceSet.png", "x");
  testing::internal::CaptureStderr();
  // A folder in other letter case is corrected without a message. So is a path that ends in a
  // folder, as in the next call.
  EXPECT_EQ(ResolveDataPath("data/HUD/infoFaceSet.png"), "data/hud/infoFaceSet.png");
  EXPECT_EQ(ResolveDataPath("DATA/Klevel"), "data/klevel");
  EXPECT_EQ(ResolveDataPath("data/Klevel/Level2.ckl"), "data/klevel/Level2.ckl");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

  testing::internal::CaptureStderr();
  // The level restarts under other spellings of its path, and with the cache emptied.
  for (const char* asked : {"data/klevel/level2.ckl", "data/Klevel/LEVEL2.ckl", "data/klevel/level2.ckl"}) {
    // The record of what has been told must be separate from the path cache and must not depend on
    // the spelling asked for, since three spellings and three emptied caches still give one line.
    EXPECT_EQ(ResolveDataPath(asked), "data/klevel/Level2.ckl");
    ClearDataPathCache();
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "bogrin: \"data/klevel/level2.ckl\" found as \"data/klevel/Level2.ckl\"\n");
}

TEST(Trace, JsonLinesEscapeText) {
  JsonLine line;
  line.Add("frame", 3);
  line.Add("level", std::string("a\"b\\c\n"));
  line.Add("x", 1.5);
  line.Add("grounded", true);
  EXPECT_EQ(line.Text(), "{\"frame\":3,\"level\":\"a\\\"b\\\\c\\u000a\",\"x\":1.5,\"grounded\":true}");
}

TEST(Notice, EachTextOnceAndNeverAsAFormat) {
  // The notice log is shared by the whole program, so each of these tests empties it before and
  // after.
  ClearNoticeLog();
  SetNoticesHeadless(true);
  // Used as a printf format, this text would read arguments that were never passed, and %n would
  // even write to memory. It has to come out unchanged.
  ShowNotice("Could not open level \"%s%n\"");
  ShowNotice("Could not open level \"%s%n\"");
  ShowNotice(FormatText("Error Loading File: %s", "data/%d.png"), NoticeKind::ImageLoad);
  ASSERT_EQ(NoticeLog().size(), 2u);
  EXPECT_EQ(NoticeLog()[0], "Could not open level \"%s%n\"");
  EXPECT_EQ(NoticeLog()[1], "Error Loading File: data/%d.png");
  ClearNoticeLog();
}

// A driver sending a million bad lines must not fill memory or the screen.
TEST(Notice, TextsAlikeButForNumbersAreShownAFewTimesThenCounted) {
  ClearNoticeLog();
  SetNoticesHeadless(true);
  for (int i = 1; i <= 100000; ++i) ShowNotice("standard input line " + std::to_string(i) + ": not a key");
  ShowNotice("standard input line 7: longer than 1024 characters");  // another kind
  // The first kind is shown kAlikeNoticesShown times and then only counted. The extra one is the
  // "longer than" text, which differs in more than its number.
  ASSERT_EQ(NoticeLog().size(), static_cast<size_t>(kAlikeNoticesShown) + 1);
  EXPECT_EQ(NoticeLog()[2], "standard input line 3: not a key");
  ReportNoticesLeftOut();
  EXPECT_EQ(NoticeLog().back(), "\u2026 " + std::to_string(100000 - kAlikeNoticesShown) +
                                    " more like this: standard input line 100000: not a key");
  const unsigned long long before = NoticeCount();
  ReportNoticesLeftOut();  // said once
  EXPECT_EQ(NoticeCount(), before);

  // The log keeps the newest; kinds past the bound are counted together.
  for (int i = 0; i < 1000; ++i)
    ShowNotice("Could not open level \"" + std::string(1 + i % 40, 'a' + i % 26) + "\"");
  // The length repeats every 40 and the letter every 26, so the loop makes 520 different texts.
  // They hold no digits and do not fall together as alike, which pushes the log to its limit.
  EXPECT_EQ(NoticeLog().size(), kNoticeLogSize);
  ReportNoticesLeftOut();
  EXPECT_NE(NoticeLog().back().find(" more notices"), std::string::npos) << NoticeLog().back();
  ClearNoticeLog();
}

TEST(Notice, BytesFromFilesAreEscaped) {
  // The text with a zero byte is built with its length of 7, because a plain literal would end at
  // the zero. The escape sequences are split where a following letter could be read as another hex
  // digit.
  const struct {
    std::string raw, shown;
  } cases[] = {
      {"plain text", "plain text"},
      {"bell\a tab\t line\n", "bell\\x07 tab\\x09 line\\x0A"},
      {std::string("nul\0end", 7), "nul\\x00end"},
      {"del\x7f", "del\\x7F"},
      {"caf\xc3\xa9 \xe2\x9c\x93", "caf\xc3\xa9 \xe2\x9c\x93"},  // UTF-8 kept
      {"cut \xc3", "cut \\xC3"},                                 // a sequence cut short
      {"bad \xff\xfe \xc0\xaf", "bad \\xFF\\xFE \\xC0\\xAF"},    // never UTF-8
      {"\x1b[31mred", "\\x1B[31mred"},                           // no terminal codes
  };
  ClearNoticeLog();
  for (const auto& c : cases) {
    EXPECT_EQ(EscapeNoticeText(c.raw), c.shown) << c.shown;
    // ShowNotice must do the escaping itself: the raw text goes in and the log holds the escaped
    // one.
    ShowNotice(c.raw);
    EXPECT_EQ(NoticeLog().back(), c.shown);
  }
  ClearNoticeLog();
}
