// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the player changes in the game and finds again next time: full screen, volumes and
// mute, window scale, text speed, screen shake and the key bindings, in a small text file
// under the user's configuration folder. Options on the command line win over it; a broken
// file costs one notice and the defaults, never the start.

#include <string>
#include <vector>

#include "engine/Controls.h"

struct Options;

// How fast the message window types: normal is the story's own pace.
enum class TextSpeed { Normal, Fast, Instant };

struct Settings {
  static constexpr int kMaxScale = 16;

  bool fullscreen = false;
  int volume;  // 0..100, the volume keys'
  bool mute = false;
  int musicVolume = 100;    // 0..100, a share of volume
  int effectsVolume = 100;  // 0..100, a share of volume
  int scale = 1;            // the window's size in times 640 x 480
  TextSpeed textSpeed = TextSpeed::Normal;
  bool shake = true;
  Bindings bindings = DefaultBindings();

  Settings();
  bool operator==(const Settings&) const = default;
};

const char* TextSpeedName(TextSpeed speed);

// "$XDG_CONFIG_HOME/bogrin/settings.txt", else "~/.config/bogrin/settings.txt"; "" when
// there is no home either.
std::string SettingsPath();

// Lines "fullscreen yes|no", "volume 0..100", "mute yes|no", "music-volume 0..100",
// "effects-volume 0..100", "scale 1..16", "text-speed normal|fast|instant", "shake yes|no",
// "key-CONTROL KEY..." and "pad-CONTROL BUTTON..." (or "none"); "#" starts a comment; keys
// this version does not know are skipped. False with the reason when the text is broken. A
// binding that names no key or button keeps that control's default and adds a warning.
bool ParseSettings(const std::string& text, Settings* out, std::string* error,
                   std::vector<std::string>* warnings = nullptr);
std::string FormatSettings(const Settings& s);

// The file's settings; the defaults when there is none, and after one notice when it, or
// its folder, is broken or cannot be read.
// Each binding warning is a notice of its own.
Settings LoadSettings(const std::string& path);
// Whole or not at all, through a link to its target. A broken file it replaces is kept
// beside it with kBrokenSuffix.
bool SaveSettings(const std::string& path, const Settings& s, std::string* error);
inline constexpr const char* kBrokenSuffix = ".broken";

// The settings of this run: the file's, with what the command line says on top.
Settings WithOptions(Settings s, const Options& opts);

// What to keep after a run that started with start and ended with end: only what the
// player changed during the run replaces the file's value, so a one-off option stays
// one-off.
Settings SettingsToKeep(const Settings& file, const Settings& start, const Settings& end);
