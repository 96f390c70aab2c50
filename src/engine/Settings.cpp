// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Settings.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>

#include "engine/Notice.h"
#include "engine/Options.h"
#include "engine/OutputFile.h"
#include "engine/SoundControl.h"

namespace fs = std::filesystem;

namespace {

// Far more than the file ever holds: anything bigger is not ours.
constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;

bool ParseYesNo(const std::string& word, bool* out) {
  // The comma stores the value and then returns true; for any other word out is left alone.
  if (word == "yes") return *out = true, true;
  if (word == "no") return *out = false, true;
  return false;
}

// Keys of a later version are skipped, but only words that could be keys.
bool LooksLikeKey(const std::string& word) {
  // Capitals fail too, so "Volume" makes the file broken, while an unknown word such as "foo-bar"
  // passes here.
  return word.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-_") == std::string::npos;
}

bool ParseNumber(const std::string& word, int lowest, int highest, int* out) {
  // Three digits at most keep stoi from overflowing, and digits alone rule out signs and spaces.
  // "007" is read as 7; "1000" is refused whatever the range.
  if (word.empty() || word.size() > 3 || word.find_first_not_of("0123456789") != std::string::npos)
    return false;
  int v = std::stoi(word);
  if (v < lowest || v > highest) return false;
  *out = v;
  return true;
}

bool ParseVolume(const std::string& word, int* out) { return ParseNumber(word, 0, 100, out); }

constexpr TextSpeed kTextSpeeds[] = {TextSpeed::Normal, TextSpeed::Fast, TextSpeed::Instant};

bool ParseTextSpeed(const std::string& word, TextSpeed* out) {
  for (TextSpeed t : kTextSpeeds) {
    // Compared with the names FormatSettings writes, so reading and writing cannot drift apart. A
    // new speed has to go into kTextSpeeds as well, or its name is refused.
    if (word == TextSpeedName(t)) return *out = t, true;
  }
  return false;
}

constexpr const char* kKeyPrefix = "key-";
constexpr const char* kPadPrefix = "pad-";

// The control a "key-NAME" or "pad-NAME" setting binds, or false.
bool BindingControl(const std::string& key, const char* prefix, Control* out) {
  // Searching backwards from position 0 can only match at the start, so this is a test for the
  // prefix.
  if (key.rfind(prefix, 0) != 0) return false;
  const std::string name = key.substr(std::string(prefix).size());
  for (int i = 0; i < kControls; ++i) {
    if (name == ControlName(static_cast<Control>(i))) return *out = static_cast<Control>(i), true;
  }
  return false;
}

const char* YesNo(bool b) { return b ? "yes" : "no"; }

}  // namespace

// volume is the one field without a default in the class, because its default comes from the sound
// code.
Settings::Settings() : volume(SoundControl::DefaultVolume()) {}

const char* TextSpeedName(TextSpeed speed) {
  switch (speed) {
    case TextSpeed::Fast: return "fast";
    case TextSpeed::Instant: return "instant";
    // Normal leaves the switch for the return below, which also gives every path a result.
    case TextSpeed::Normal: break;
  }
  return "normal";
}

std::string SettingsPath() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  // The base directory rules ask for an absolute path; a relative one is ignored.
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/bogrin/settings.txt";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::string(home) + "/.config/bogrin/settings.txt";
  return "";
}

bool ParseSettings(const std::string& text, Settings* out, std::string* error,
                   std::vector<std::string>* warnings) {
  // Everything is read into a local copy, so out keeps its old value when a later line turns out
  // broken.
  Settings s;
  std::vector<std::string> notes;
  std::set<std::string> seen;
  std::istringstream in(text);
  std::string line;
  // Blank and comment lines are counted too, so the number in a message matches what an editor
  // shows.
  for (int number = 1; std::getline(in, line); ++number) {
    // Cut before the words are split, so "volume 50 # loud" is read as "volume 50".
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string key, value, extra;
    if (!(words >> key)) continue;
    auto broken = [&](const std::string& why) {
      *error = "line " + std::to_string(number) + ": " + why;
      return false;
    };
    if (!LooksLikeKey(key)) return broken("not a setting");
    // Keys this version does not know are recorded as well, so giving one of those twice is also
    // an error.
    if (!seen.insert(key).second) return broken("\"" + key + "\" is given twice");
    Control control{};
    const bool keys = BindingControl(key, kKeyPrefix, &control);
    // Bindings are handled before the check for one value, because they take the whole rest of the
    // line and may list several keys or buttons.
    if (keys || BindingControl(key, kPadPrefix, &control)) {
      std::string rest;
      std::getline(words, rest);
      ControlBinding& b = s.bindings[control];
      // Unlike a bad value elsewhere, a bad binding does not reject the file: it leaves a note and
      // reading goes on.
      if (!(keys ? ParseKeys(rest, &b.keys) : ParseButtons(rest, &b.buttons))) {
        notes.push_back("line " + std::to_string(number) + ": \"" + key + "\" names no " +
                        (keys ? "key" : "pad button") + "; " + ControlName(control) + " keeps its default");
      }
      continue;
    }
    // Both "volume" alone and "volume 50 60" are refused here. A key that matches none of the
    // names below falls through the chain and changes nothing.
    if (!(words >> value) || (words >> extra)) return broken("\"" + key + "\" needs one value");
    if (key == "fullscreen") {
      if (!ParseYesNo(value, &s.fullscreen)) return broken("fullscreen is yes or no");
    } else if (key == "mute") {
      if (!ParseYesNo(value, &s.mute)) return broken("mute is yes or no");
    } else if (key == "shake") {
      if (!ParseYesNo(value, &s.shake)) return broken("shake is yes or no");
    } else if (key == "volume" || key == "music-volume" || key == "effects-volume") {
      // The three volumes share one range and one message; only the field written differs.
      int* v = key == "volume" ? &s.volume : key == "music-volume" ? &s.musicVolume : &s.effectsVolume;
      if (!ParseVolume(value, v)) return broken(key + " is a whole number from 0 to 100");
    } else if (key == "scale") {
      if (!ParseNumber(value, 1, Settings::kMaxScale, &s.scale))
        return broken("scale is a whole number from 1 to 16");
    } else if (key == "text-speed") {
      if (!ParseTextSpeed(value, &s.textSpeed)) return broken("text-speed is normal, fast or instant");
    }
  }
  *out = s;
  // Replaces the caller's list rather than adding to it, and only when the whole text was good.
  if (warnings) *warnings = notes;
  return true;
}

// Writes every setting, defaults included, so the player finds each name in the file to edit.
// Names and prefixes come from the same functions and constants that ParseSettings compares with;
// a new setting needs a line in both.
std::string FormatSettings(const Settings& s) {
  std::ostringstream out;
  out << "# Bogrin's settings, kept between runs. Options on the command line win over them.\n"
      << "fullscreen " << YesNo(s.fullscreen) << "\n"
      << "volume " << s.volume << "\n"
      << "mute " << YesNo(s.mute) << "\n"
      << "music-volume " << s.musicVolume << "\n"
      << "effects-volume " << s.effectsVolume << "\n"
      << "scale " << s.scale << "\n"
      << "text-speed " << TextSpeedName(s.textSpeed) << "\n"
      << "shake " << YesNo(s.shake) << "\n"
      << "# Keys by name (Left, Space, Enter, a letter) or number; pad buttons: west 0, south 1,\n"
      << "# north 2, east 3, shoulders 4 and 5, Back 8, Start 9.\n";
  for (int i = 0; i < kControls; ++i) {
    const Control c = static_cast<Control>(i);
    out << kKeyPrefix << ControlName(c) << " " << FormatKeys(s.bindings[c].keys) << "\n";
  }
  for (int i = 0; i < kControls; ++i) {
    const Control c = static_cast<Control>(i);
    out << kPadPrefix << ControlName(c) << " " << FormatButtons(s.bindings[c].buttons) << "\n";
  }
  return out.str();
}

namespace {

// Missing and Broken are kept apart because a missing file is normal and silent, while a broken
// one costs a notice and is set aside on saving.
enum class FileState { Missing, Good, Broken };

// The file's settings, or why it is broken ("is not a file", ...).
FileState ReadSettingsFile(const std::string& path, Settings* out, std::string* why,
                           std::vector<std::string>* warnings = nullptr) {
  std::error_code ec;
  if (!fs::exists(path, ec)) {
    // exists gives false both when there is no file and when it could not look, for example in a
    // folder without access; only ec tells the two apart.
    if (!ec) return FileState::Missing;
    *why = "cannot be read (" + ec.message() + ")";
    return FileState::Broken;
  }
  auto broken = [&](const std::string& reason) {
    *why = reason;
    return FileState::Broken;
  };
  if (!fs::is_regular_file(path, ec)) return broken("is not a file");
  // The size is checked before anything is read, so a huge file is never pulled into memory.
  std::uintmax_t size = fs::file_size(path, ec);
  if (ec) return broken("cannot be read");
  if (size > kMaxFileBytes) return broken("is too big to be a settings file");
  std::ifstream in(path, std::ios::binary);
  if (!in) return broken("cannot be read");
  std::ostringstream text;
  // Inserting an empty stream buffer would set the failure flag on text, so an empty file skips it
  // and is parsed as empty text, which gives the defaults.
  if (size > 0) text << in.rdbuf();
  std::string error;
  std::vector<std::string> ignored;
  if (!ParseSettings(text.str(), out, &error, warnings ? warnings : &ignored))
    return broken("is broken (" + error + ")");
  return FileState::Good;
}

}  // namespace

Settings LoadSettings(const std::string& path) {
  Settings s;
  std::string why;
  std::vector<std::string> warnings;
  if (path.empty()) return s;
  // A missing file takes this branch as well: s still holds the defaults and there are no warnings
  // to show.
  if (ReadSettingsFile(path, &s, &why, &warnings) != FileState::Broken) {
    for (const std::string& w : warnings)
      ShowNotice(FormatText("The settings file \"%s\" %s.", path.c_str(), w.c_str()));
    return s;
  }
  ShowNotice(FormatText("The settings file \"%s\" %s; playing with the default settings.", path.c_str(),
                        why.c_str()));
  return Settings();
}

bool SaveSettings(const std::string& path, const Settings& s, std::string* error) {
  if (path.empty()) {
    *error = "there is no configuration folder";
    return false;
  }
  // Through a link to the file it names, so that the link stays.
  const std::string target = FollowLinks(path);
  std::error_code ec;
  // The folder must exist first, since WriteWholeFile makes its temporary file there. An error
  // here is not reported on its own; the write then fails and gives the reason.
  fs::create_directories(fs::path(target).parent_path(), ec);
  // What the player wrote by hand and got wrong is kept, not replaced by the defaults.
  Settings old;
  std::string why;
  // The old file is parsed only to learn whether it is broken; its values are not used. A broken
  // settings.txt moves to settings.txt.broken, replacing an earlier file of that name.
  if (fs::is_regular_file(target, ec) && ReadSettingsFile(target, &old, &why) == FileState::Broken) {
    fs::rename(target, target + kBrokenSuffix, ec);
  }
  if (!WriteWholeFile(target, FormatSettings(s), &why)) {
    *error = "cannot write \"" + path + "\": " + why;
    return false;
  }
  return true;
}

// s is a copy, so the caller still has the file's own values to give to SettingsToKeep later.
Settings WithOptions(Settings s, const Options& opts) {
  if (opts.fullscreen) s.fullscreen = *opts.fullscreen;
  if (opts.volume) s.volume = *opts.volume;
  // The outer test asks whether the option was given, the inner value what it said, so an explicit
  // "off" also wins over the file. noShake is a plain flag and can only turn shaking off.
  if (opts.mute) s.mute = *opts.mute;
  if (opts.scale) s.scale = *opts.scale;
  if (opts.noShake) s.shake = false;
  return s;
}

// Say the file has volume 80 and the command line says 20, so start has 20. If the run ends at 20,
// 80 is kept; if the player moves it to 30, 30 is kept. A new field in Settings needs its own line
// here, or a change made in the game is lost.
Settings SettingsToKeep(const Settings& file, const Settings& start, const Settings& end) {
  Settings keep = file;
  if (end.fullscreen != start.fullscreen) keep.fullscreen = end.fullscreen;
  if (end.volume != start.volume) keep.volume = end.volume;
  if (end.mute != start.mute) keep.mute = end.mute;
  if (end.musicVolume != start.musicVolume) keep.musicVolume = end.musicVolume;
  if (end.effectsVolume != start.effectsVolume) keep.effectsVolume = end.effectsVolume;
  if (end.scale != start.scale) keep.scale = end.scale;
  if (end.textSpeed != start.textSpeed) keep.textSpeed = end.textSpeed;
  if (end.shake != start.shake) keep.shake = end.shake;
  for (int i = 0; i < kControls; ++i) {
    // Compared control by control, so rebinding one leaves the file's bindings for the others.
    if (end.bindings.of[i] != start.bindings.of[i]) keep.bindings.of[i] = end.bindings.of[i];
  }
  return keep;
}
