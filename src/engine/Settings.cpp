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
  if (word == "yes") return *out = true, true;
  if (word == "no") return *out = false, true;
  return false;
}

// Keys of a later version are skipped, but only words that could be keys.
bool LooksLikeKey(const std::string& word) {
  return word.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-_") == std::string::npos;
}

bool ParseVolume(const std::string& word, int* out) {
  if (word.empty() || word.size() > 3 || word.find_first_not_of("0123456789") != std::string::npos)
    return false;
  int v = std::stoi(word);
  if (v > 100) return false;
  *out = v;
  return true;
}

}  // namespace

Settings::Settings() : volume(SoundControl::DefaultVolume()) {}

std::string SettingsPath() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  // The base directory rules ask for an absolute path; a relative one is ignored.
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/bogrin/settings.txt";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::string(home) + "/.config/bogrin/settings.txt";
  return "";
}

bool ParseSettings(const std::string& text, Settings* out, std::string* error) {
  Settings s;
  std::set<std::string> seen;
  std::istringstream in(text);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string key, value, extra;
    if (!(words >> key)) continue;
    auto broken = [&](const std::string& why) {
      *error = "line " + std::to_string(number) + ": " + why;
      return false;
    };
    if (!LooksLikeKey(key)) return broken("not a setting");
    if (!(words >> value) || (words >> extra)) return broken("\"" + key + "\" needs one value");
    if (!seen.insert(key).second) return broken("\"" + key + "\" is given twice");
    if (key == "fullscreen") {
      if (!ParseYesNo(value, &s.fullscreen)) return broken("fullscreen is yes or no");
    } else if (key == "mute") {
      if (!ParseYesNo(value, &s.mute)) return broken("mute is yes or no");
    } else if (key == "volume") {
      if (!ParseVolume(value, &s.volume)) return broken("volume is a whole number from 0 to 100");
    }
  }
  *out = s;
  return true;
}

std::string FormatSettings(const Settings& s) {
  std::ostringstream out;
  out << "# Bogrin's settings, kept between runs. Options on the command line win over them.\n"
      << "fullscreen " << (s.fullscreen ? "yes" : "no") << "\n"
      << "volume " << s.volume << "\n"
      << "mute " << (s.mute ? "yes" : "no") << "\n";
  return out.str();
}

namespace {

enum class FileState { Missing, Good, Broken };

// The file's settings, or why it is broken ("is not a file", ...).
FileState ReadSettingsFile(const std::string& path, Settings* out, std::string* why) {
  std::error_code ec;
  if (!fs::exists(path, ec)) {
    if (!ec) return FileState::Missing;
    *why = "cannot be read (" + ec.message() + ")";
    return FileState::Broken;
  }
  auto broken = [&](const std::string& reason) {
    *why = reason;
    return FileState::Broken;
  };
  if (!fs::is_regular_file(path, ec)) return broken("is not a file");
  std::uintmax_t size = fs::file_size(path, ec);
  if (ec) return broken("cannot be read");
  if (size > kMaxFileBytes) return broken("is too big to be a settings file");
  std::ifstream in(path, std::ios::binary);
  if (!in) return broken("cannot be read");
  std::ostringstream text;
  if (size > 0) text << in.rdbuf();
  std::string error;
  if (!ParseSettings(text.str(), out, &error)) return broken("is broken (" + error + ")");
  return FileState::Good;
}

}  // namespace

Settings LoadSettings(const std::string& path) {
  Settings s;
  std::string why;
  if (path.empty() || ReadSettingsFile(path, &s, &why) != FileState::Broken) return s;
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
  fs::create_directories(fs::path(target).parent_path(), ec);
  // What the player wrote by hand and got wrong is kept, not replaced by the defaults.
  Settings old;
  std::string why;
  if (fs::is_regular_file(target, ec) && ReadSettingsFile(target, &old, &why) == FileState::Broken) {
    fs::rename(target, target + kBrokenSuffix, ec);
  }
  if (!WriteWholeFile(target, FormatSettings(s), &why)) {
    *error = "cannot write \"" + path + "\": " + why;
    return false;
  }
  return true;
}

Settings WithOptions(Settings s, const Options& opts) {
  if (opts.fullscreen) s.fullscreen = *opts.fullscreen;
  if (opts.volume) s.volume = *opts.volume;
  if (opts.mute) s.mute = *opts.mute;
  return s;
}

Settings SettingsToKeep(const Settings& file, const Settings& start, const Settings& end) {
  Settings keep = file;
  if (end.fullscreen != start.fullscreen) keep.fullscreen = end.fullscreen;
  if (end.volume != start.volume) keep.volume = end.volume;
  if (end.mute != start.mute) keep.mute = end.mute;
  return keep;
}
