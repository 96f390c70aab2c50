// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the player changes in the game and finds again next time: full screen, volume and
// mute, in a small text file under the user's configuration folder. Options on the command
// line win over it; a broken file costs one notice and the defaults, never the start.

#include <string>

struct Options;

struct Settings {
  bool fullscreen = false;
  int volume;  // 0..100
  bool mute = false;

  Settings();
  bool operator==(const Settings&) const = default;
};

// "$XDG_CONFIG_HOME/bogrin/settings.txt", else "~/.config/bogrin/settings.txt"; "" when
// there is no home either.
std::string SettingsPath();

// Lines "fullscreen yes|no", "volume 0..100", "mute yes|no"; "#" starts a comment; keys
// this version does not know are skipped. False with the reason when the text is broken.
bool ParseSettings(const std::string& text, Settings* out, std::string* error);
std::string FormatSettings(const Settings& s);

// The file's settings; the defaults when there is none, and after one notice when it, or
// its folder, is broken or cannot be read.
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
