// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop side of the game: its own keys, the settings file, volume and screenshots'
// names.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <ctime>
#include <filesystem>
#include <thread>

#include "audio/GSound.h"
#include "engine/DesktopKeys.h"
#include "engine/GameEngine.h"
#include "engine/Notice.h"
#include "engine/Options.h"
#include "engine/Screenshot.h"
#include "engine/Settings.h"
#include "engine/SoundControl.h"
#include "engine/StopSignal.h"
#include "platform/Platform.h"
#include "support/TestSupport.h"

// Each case gets its own DesktopKeys, because the object remembers the keys of its last read and a
// press only counts against that.
TEST(DesktopKeys, EachKeyActsOncePerPress) {
  struct Case {
    int vk;
    int alsoHeld;  // 0: none
    // Fields a case leaves out stay at their defaults, so each case also checks that its key
    // triggers no other action.
    DesktopActions want;
  } cases[] = {
      {122, 0, {.toggleFullscreen = true}},
      {13, 18, {.toggleFullscreen = true}},
      {13, 0, {}},  // Enter alone is the game's
      {123, 0, {.screenshot = true}},
      {'M', 0, {.toggleMute = true}},
      {189, 0, {.volumeSteps = -1}},
      {109, 0, {.volumeSteps = -1}},
      {187, 0, {.volumeSteps = 1}},
      {107, 0, {.volumeSteps = 1}},
  };
  for (const Case& c : cases) {
    DesktopKeys desk;
    bool keys[256] = {};
    if (c.alsoHeld) keys[c.alsoHeld] = true;
    // This read records the companion key as already down, so that the next one sees only the
    // tested key as newly pressed.
    desk.Read(keys, false);
    keys[c.vk] = true;
    DesktopActions first = desk.Read(keys, false);
    DesktopActions held = desk.Read(keys, false);
    EXPECT_EQ(first.toggleFullscreen, c.want.toggleFullscreen) << c.vk;
    EXPECT_EQ(first.togglePause, c.want.togglePause) << c.vk;
    EXPECT_EQ(first.screenshot, c.want.screenshot) << c.vk;
    EXPECT_EQ(first.toggleMute, c.want.toggleMute) << c.vk;
    EXPECT_EQ(first.volumeSteps, c.want.volumeSteps) << c.vk;
    // The key array has not changed since the first read, so nothing may repeat, the volume steps
    // included.
    EXPECT_FALSE(held.toggleFullscreen || held.togglePause || held.screenshot || held.toggleMute ||
                 held.volumeSteps)
        << c.vk << " held acts again";
  }
}

TEST(DesktopKeys, ThePauseControlActsOncePerPress) {
  DesktopKeys desk;
  bool keys[256] = {};
  EXPECT_TRUE(desk.Read(keys, true).togglePause);
  EXPECT_FALSE(desk.Read(keys, true).togglePause);
  // Reading the control as released is what allows the next press to count again.
  EXPECT_FALSE(desk.Read(keys, false).togglePause);
  EXPECT_TRUE(desk.Read(keys, true).togglePause);
}

TEST(SoundControl, VolumeStepsStayInRangeAndMuteKeepsTheVolume) {
  // The game's own master volume is the default.
  EXPECT_EQ(SoundControl::ToMixer(SoundControl::DefaultVolume()), 50);
  EXPECT_EQ(SoundControl::ToMixer(0), 0);
  // The player's range of 0 to 100 maps onto the mixer's 0 to 128.
  EXPECT_EQ(SoundControl::ToMixer(100), 128);

  SoundControl sound;
  sound.Set(95, false);
  // Near either end a step is cut to the limit: from 95 up it stops at 100, and from 5 down at 0.
  sound.Step(1);
  EXPECT_EQ(sound.volume(), 100);
  EXPECT_EQ(GSound::master_volume, 128);
  sound.Set(5, false);
  sound.Step(-1);
  EXPECT_EQ(sound.volume(), 0);

  sound.Set(60, false);
  sound.ToggleMute();
  EXPECT_EQ(GSound::master_volume, 0);
  // Muting only silences the mixer. The player's volume stays at 60, which is where unmuting gets
  // its value from.
  EXPECT_EQ(sound.volume(), 60);
  sound.ToggleMute();
  EXPECT_EQ(GSound::master_volume, SoundControl::ToMixer(60));
  // The master volume is static and shared with other tests, so it goes back to the default's
  // mixer value.
  GSound::master_volume = 50;
}

TEST(Settings, ReadWrittenAndReadBack) {
  TempDir dir;
  // None of these folders exist yet, so the load must cope with that and the save has to create
  // them.
  const std::string path = dir.path() + "/conf/bogrin/settings.txt";
  ClearNoticeLog();
  Settings none = LoadSettings(path);
  EXPECT_EQ(none, Settings()) << "no file: the defaults, quietly";

  Settings s;
  s.fullscreen = true;
  s.volume = 70;
  s.mute = true;
  s.musicVolume = 40;
  s.effectsVolume = 0;
  s.scale = 3;
  s.textSpeed = TextSpeed::Instant;
  s.shake = false;
  // One list of each binding is empty, so the round trip also covers a control with no buttons and
  // one with no keys.
  s.bindings[Control::Jump] = {{'C', 13}, {}};
  s.bindings[Control::Pause] = {{}, {4}};
  std::string error;
  ASSERT_TRUE(SaveSettings(path, s, &error)) << error;
  EXPECT_EQ(LoadSettings(path), s);
  EXPECT_TRUE(NoticeLog().empty());
  EXPECT_FALSE(std::filesystem::exists(path + ".new"));

  // Comments, blank lines and a later version's keys are fine.
  Settings read;
  ASSERT_TRUE(ParseSettings("# mine\n\nvolume 3   # quiet\nlanguage en\n", &read, &error)) << error;
  EXPECT_EQ(read.volume, 3);
  EXPECT_FALSE(read.fullscreen);
}

TEST(Settings, ABrokenFileGivesOneNoticeAndTheDefaults) {
  const struct {
    const char* name;
    // A std::string with an explicit length can carry the zero bytes of the binary case, where a
    // plain C string would end at the first.
    std::string text;
  } cases[] = {
      {"volume too high", "volume 101\n"},
      {"volume negative", "volume -5\n"},
      {"volume not a number", "volume loud\n"},
      {"volume huge", "volume 99999999999999999999\n"},
      {"yes or no", "fullscreen maybe\n"},
      {"no value", "mute\n"},
      {"two values", "mute yes no\n"},
      {"twice", "volume 10\nvolume 20\n"},
      {"binary", std::string("\x7f"
                             "ELF\x02\x01\x01\0\0\0 garbage\n",
                             20)},
      {"half good", "fullscreen yes\nvolume 200\n"},
      {"scale zero", "scale 0\n"},
      {"text speed", "text-speed slow\n"},
      {"binding twice", "key-jump C\nkey-jump D\n"},
  };
  TempDir dir;
  for (const auto& c : cases) {
    ClearNoticeLog();
    std::string path = dir.Write("settings.txt", c.text);
    // One bad line discards the whole file: in the half good case the valid fullscreen line is
    // dropped along with the volume of 200.
    EXPECT_EQ(LoadSettings(path), Settings()) << c.name;
    ASSERT_EQ(NoticeLog().size(), 1u) << c.name;
    EXPECT_NE(NoticeLog()[0].find("default settings"), std::string::npos) << NoticeLog()[0];
  }
  // Not a file at all, and a file far too big to be ours.
  ClearNoticeLog();
  std::filesystem::create_directories(dir.path() + "/folder");
  EXPECT_EQ(LoadSettings(dir.path() + "/folder"), Settings());
  // A megabyte of '#' is one long comment and would parse without complaint, so only its size can
  // be the reason for refusing it.
  EXPECT_EQ(LoadSettings(dir.Write("big.txt", std::string(1 << 20, '#'))), Settings());
  EXPECT_EQ(NoticeLog().size(), 2u);
}

// Settings that differ from the defaults in one value, so a reader can tell which of the two was
// saved.
Settings Loud() {
  Settings s;
  s.volume = 90;
  return s;
}

TEST(Settings, ASaveGoesThroughLinksAndKeepsABrokenFile) {
  TempDir dir;
  std::string error;
  // A link such as a dotfile manager makes: the link stays, its target gets the values.
  const std::string linked = dir.Write("dotfiles/bogrin.txt", "volume 10\n");
  std::filesystem::create_directories(dir.path() + "/conf");
  // The relative target is resolved from the link's own folder, conf, not from the working
  // directory.
  std::filesystem::create_symlink("../dotfiles/bogrin.txt", dir.path() + "/conf/settings.txt");
  // A link left where an older version put its temporary file is never written through.
  const std::string victim = dir.Write("victim.txt", "keep me\n");
  std::filesystem::create_symlink(victim, dir.path() + "/conf/settings.txt.new");
  ASSERT_TRUE(SaveSettings(dir.path() + "/conf/settings.txt", Loud(), &error)) << error;
  EXPECT_TRUE(std::filesystem::is_symlink(dir.path() + "/conf/settings.txt"));
  // Read by the target's own path, which proves the values landed there and not in a new file
  // beside it.
  EXPECT_EQ(LoadSettings(linked), Loud());
  EXPECT_EQ(ReadWholeFile(victim), "keep me\n");

  const std::string broken = dir.Write("settings.txt", "volume loud\n");
  ASSERT_TRUE(SaveSettings(broken, Loud(), &error)) << error;
  // The unreadable settings are kept under a second name before the new ones take their place, so
  // a player's hand edits are not lost.
  EXPECT_EQ(ReadWholeFile(broken + kBrokenSuffix), "volume loud\n");
  EXPECT_EQ(LoadSettings(broken), Loud());
  // Only the settings and what was kept: no temporary file is left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path() + "/conf"), {}), 2);
}

// Two games quitting at once: each save is whole, so every read finds one of them.
TEST(Settings, SavesAtOnceNeverMix) {
  TempDir dir;
  const std::string path = dir.path() + "/settings.txt";
  std::string error;
  // The file exists before the reader starts, so a failed read cannot be blamed on the first save
  // not having happened yet.
  ASSERT_TRUE(SaveSettings(path, Settings(), &error)) << error;
  std::atomic<bool> done{false};
  std::atomic<int> badReads{0};
  auto save = [&](const Settings& s) {
    std::string why;
    for (int i = 0; i < 300; ++i) SaveSettings(path, s, &why);
  };
  std::thread reader([&] {
    while (!done) {
      // A fresh object each time, so that values from an earlier read cannot hide a partial one.
      Settings read;
      std::string why;
      if (!ParseSettings(ReadWholeFile(path), &read, &why) || (read != Settings() && read != Loud()))
        ++badReads;
    }
  });
  std::thread a(save, Settings()), b(save, Loud());
  a.join();
  b.join();
  // Set only after both writers have finished, so the reader runs alongside all of their saves.
  done = true;
  reader.join();
  EXPECT_EQ(badReads, 0);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// A file size limit makes the save fail with its reason, not kill the game.
TEST(Settings, ASizeLimitIsAFailedSave) {
  TempDir dir;
  const std::string path = dir.Write("settings.txt", FormatSettings(Settings()));
  // The limit applies to the whole process, and a lowered hard limit cannot be raised again
  // without privileges. A child takes it, so later tests can still write.
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // This has to come before the save: going over the limit raises SIGXFSZ, which ends a process
    // by default, and then no error text could be checked.
    IgnoreOutputSignals();
    rlimit none{0, 0};
    // At a limit of 0 even the first byte fails.
    setrlimit(RLIMIT_FSIZE, &none);
    std::string error;
    const bool saved = SaveSettings(path, Loud(), &error);
    // The result travels in the exit status. _exit also keeps the child from running the
    // destructors and exit handlers it shares with the parent.
    _exit(!saved && error.find("File too large") != std::string::npos ? 0 : 1);
  }
  int st = 0;
  waitpid(pid, &st, 0);
  ASSERT_TRUE(WIFEXITED(st)) << "ended by signal " << WTERMSIG(st);
  EXPECT_EQ(WEXITSTATUS(st), 0);
  // The failed save left the earlier content in place.
  EXPECT_EQ(LoadSettings(path), Settings());
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// A bad binding is milder than a bad value: it costs that one control its setting, not the whole
// file.
TEST(Settings, ABindingThatNamesNoKeyKeepsThatControlsDefaultWithOneNotice) {
  const struct {
    std::string text;
    Control control;
  } cases[] = {
      {"key-jump Blorp\n", Control::Jump},       {"key-left\n", Control::Left},
      {"key-pause P Nothing\n", Control::Pause}, {"pad-act3 south\n", Control::Act3},
      {"pad-jump 99\n", Control::Jump},
  };
  TempDir dir;
  for (const auto& c : cases) {
    ClearNoticeLog();
    // The rest of the file still counts.
    Settings s = LoadSettings(dir.Write("settings.txt", "volume 20\nkey-up W\n" + c.text));
    EXPECT_EQ(s.volume, 20) << c.text;
    EXPECT_EQ(s.bindings[Control::Up].keys, std::vector<int>{'W'}) << c.text;
    // Both lists are compared, and a partly valid line counts for nothing: the P in "P Nothing" is
    // not kept on its own.
    EXPECT_EQ(s.bindings[c.control], DefaultBindings()[c.control]) << c.text;
    ASSERT_EQ(NoticeLog().size(), 1u) << c.text;
    EXPECT_NE(NoticeLog()[0].find(ControlName(c.control)), std::string::npos) << NoticeLog()[0];
  }
  // "none" unbinds on purpose.
  Settings s;
  std::string error;
  ASSERT_TRUE(ParseSettings("pad-jump none\nkey-companion none\n", &s, &error)) << error;
  EXPECT_TRUE(s.bindings[Control::Jump].buttons.empty());
  EXPECT_TRUE(s.bindings[Control::Companion].keys.empty());
}

TEST(Settings, AFolderThatCannotBeReadIsSaidOnce) {
  TempDir dir;
  const std::string path = dir.Write("conf/settings.txt", "volume 90\n");
  std::filesystem::permissions(dir.path() + "/conf", std::filesystem::perms::none);
  // Permission bits do not stop the superuser, so the test first checks that the folder is really
  // closed to it.
  if (access(path.c_str(), R_OK) == 0) {  // the superuser reads it all the same
    std::filesystem::permissions(dir.path() + "/conf", std::filesystem::perms::owner_all);
    GTEST_SKIP() << "a folder of mode 000 is readable here";
  }
  ClearNoticeLog();
  EXPECT_EQ(LoadSettings(path), Settings());
  // Opened again before the assertions, since a failed ASSERT leaves the test at once and the
  // folder would stay locked.
  std::filesystem::permissions(dir.path() + "/conf", std::filesystem::perms::owner_all);
  ASSERT_EQ(NoticeLog().size(), 1u);
  EXPECT_NE(NoticeLog()[0].find("cannot be read (Permission denied)"), std::string::npos) << NoticeLog()[0];
}

TEST(Settings, OptionsWinAndOnlyWhatThePlayerChangedIsKept) {
  Settings file;
  file.volume = 30;
  file.fullscreen = true;
  const char* argv[] = {"bogrin", "--windowed", "--volume", "90"};
  Options opts;
  std::string error;
  ASSERT_EQ(ParseOptions(4, argv, &opts, &error), ParseStatus::Run);
  Settings start = WithOptions(file, opts);
  EXPECT_FALSE(start.fullscreen);
  EXPECT_EQ(start.volume, 90);
  // No option mentions mute, so the file's value passes through.
  EXPECT_FALSE(start.mute);

  // The player only muted: the options' one-off values are not written over the file's.
  Settings end = start;
  end.mute = true;
  // A value that is the same at start and end keeps what the file had, and a changed one takes the
  // end's. Volume is 90 both times, so 30 stays; mute went from false to true, so true is kept.
  Settings keep = SettingsToKeep(file, start, end);
  EXPECT_TRUE(keep.fullscreen);
  EXPECT_EQ(keep.volume, 30);
  EXPECT_TRUE(keep.mute);
}

TEST(Settings, TheFileLivesInTheConfigurationFolder) {
  const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
  // Copied, because the pointer from getenv may no longer hold the old value after setenv.
  std::string savedXdg = oldXdg ? oldXdg : "";
  setenv("XDG_CONFIG_HOME", "/somewhere/conf", 1);
  EXPECT_EQ(SettingsPath(), "/somewhere/conf/bogrin/settings.txt");
  // A relative folder is ignored and the path falls back to .config in the home folder.
  setenv("XDG_CONFIG_HOME", "relative", 1);
  EXPECT_EQ(SettingsPath(), std::string(std::getenv("HOME")) + "/.config/bogrin/settings.txt");
  // A variable that was unset is removed again, not left behind as an empty one.
  if (oldXdg) {
    setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
  } else {
    unsetenv("XDG_CONFIG_HOME");
  }
}

// A picture written short is never reported as written, and never replaces a good one.
TEST(Screenshot, APictureThatCannotBeWrittenWholeIsAnError) {
  TempDir dir;
  // Four by four pixels of four bytes each.
  const std::vector<unsigned char> rgba(4 * 4 * 4, 200);
  const std::string old = dir.Write("old.png", "a good picture");
  std::filesystem::create_directory(dir.path() + "/folder.png");
  const struct {
    std::string path, why;
  } cases[] = {
      {"/dev/full", "No space left on device"},
      {dir.path() + "/folder.png", "it is a folder"},
      {dir.path() + "/nope/s.png", "No such file or directory"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(platform::SavePng(c.path, 4, 4, rgba.data(), &error)) << c.path;
    // The text is compared whole, so each failure must report its own cause and not a general
    // message.
    EXPECT_EQ(error, c.why);
  }
  std::string error;
  ASSERT_TRUE(platform::SavePng(old, 4, 4, rgba.data(), &error)) << error;
  // A PNG file carries these letters in its second to fourth bytes, so the old text really was
  // replaced.
  EXPECT_EQ(ReadWholeFile(old).substr(1, 3), "PNG");
  // Just old.png and folder.png: the failed writes left nothing behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
}

TEST(Screenshot, NamedByDateAndTimeWithoutOverwriting) {
  TempDir dir;
  std::tm t = {};
  t.tm_year = 2026 - 1900;
  t.tm_mon = 11;
  t.tm_mday = 18;
  t.tm_hour = 14;
  t.tm_min = 5;
  t.tm_sec = 9;
  // With -1, mktime works out daylight saving itself, so the local hour in the name comes back as
  // 14 in any time zone.
  t.tm_isdst = -1;
  std::time_t when = std::mktime(&t);
  std::string first = ScreenshotPath(dir.path(), when);
  EXPECT_EQ(first, dir.path() + "/bogrin-2026-12-18-140509.png");
  // With the first name taken, the next picture of the same second gets a number, starting at 2.
  dir.Write("bogrin-2026-12-18-140509.png", "x");
  EXPECT_EQ(ScreenshotPath(dir.path(), when), dir.path() + "/bogrin-2026-12-18-140509-2.png");
}

TEST(NoShake, TheShakeRunsItsCourseWithoutMovingTheScreen) {
  GameEngine engine;
  engine.mode.noShake = true;
  engine.Shake(0, 5, 5, 10);
  // The timer must still run down over its ten frames; only the offsets stay at 0.
  for (int frame = 0; frame < 10; ++frame) {
    engine.ShakeUpd();
    EXPECT_EQ(engine.ShakeX, 0);
    EXPECT_EQ(engine.ShakeY, 0) << frame;
  }
  EXPECT_EQ(engine.ShakeTimer, 0);
}

TEST(Letterbox, WholeNumberScaling) {
  const struct {
    int dw, dh;
    platform::Rect want;
  } cases[] = {
      {1920, 1080, {320, 60, 1280, 960}},  // 2.25 fits: 2
      {1280, 960, {0, 0, 1280, 960}},
      {1279, 959, {319, 239, 640, 480}},  // just under 2: 1
      {500, 400, {0, 12, 500, 375}},      // smaller than the picture: fitted as before
  };
  for (const auto& c : cases) {
    // The smaller of the two ratios is rounded down to a whole number and the rest split into
    // margins. For 1920x1080 the ratios are 3 and 2.25, so the scale is 2, the picture 1280x960
    // and the margins 320 and 60. Below 1 it stays a fraction: 500/640 gives 500x375. Odd margins
    // round down, as 639/2 gives 319.
    platform::Rect r = platform::Letterbox(c.dw, c.dh, 640, 480, true);
    EXPECT_EQ(r.w, c.want.w) << c.dw << "x" << c.dh;
    EXPECT_EQ(r.h, c.want.h) << c.dw << "x" << c.dh;
    EXPECT_EQ(r.x, c.want.x) << c.dw << "x" << c.dh;
    EXPECT_EQ(r.y, c.want.y) << c.dw << "x" << c.dh;
  }
}
