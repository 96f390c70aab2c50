// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/Settings.h"

namespace fs = std::filesystem;

namespace {

// Accepts a whole decimal number from 0 to max and nothing after it. Null, empty, negative or
// overflowing text gives false and leaves out as it was.
bool ParseCount(const char* text, long long max, long long* out) {
  if (!text || !*text) return false;
  errno = 0;
  char* end = nullptr;
  long long v = std::strtoll(text, &end, 10);
  if (errno != 0 || *end != '\0' || v < 0 || v > max) return false;
  *out = v;
  return true;
}

// Standard input and output are "-"; the key input reads the one, the outputs write the other.
std::string FileKey(const std::string& option, const std::string& path) {
  // The two names differ, so "--input - --trace -" is allowed while "--record - --trace -" is a
  // clash.
  if (path == "-") return option == "--input" ? "standard input" : "standard output";
  std::error_code ec;
  // Output files need not exist yet. The weak form resolves links and dots in the part of the path
  // that does exist, so "a.txt" and "./a.txt" give one key. If that fails, the path is only tidied
  // as text.
  fs::path p = fs::weakly_canonical(fs::absolute(path, ec), ec);
  return ec ? fs::absolute(path).lexically_normal().string() : p.string();
}

// Two options naming one file would write over each other (or over the keys being read).
std::string SameFileTwice(const Options& o) {
  // Kept in a fixed order, whatever the order on the command line, so the same clash is always
  // reported the same way.
  std::vector<std::pair<std::string, std::string>> files;  // option, file
  auto add = [&](const char* option, const std::string& path) {
    // An empty path means the option was not given; two of those must not count as the same file.
    if (!path.empty()) files.emplace_back(option, path);
  };
  add("--input", o.inputFile);
  add("--record", o.recordFile);
  add("--trace", o.traceFile);
  add("--audio-out", o.audioOut);
  // Each screenshot is an entry of its own, so two frames written to one file are refused too.
  for (const auto& shot : o.screenshots) add("--screenshot", shot.second);
  for (size_t i = 0; i < files.size(); ++i) {
    // Starting at i + 1 compares each pair once and no entry with itself.
    for (size_t j = i + 1; j < files.size(); ++j) {
      if (FileKey(files[i].first, files[i].second) != FileKey(files[j].first, files[j].second)) continue;
      return files[i].first + " and " + files[j].first + " name the same file \"" + files[j].second + "\"";
    }
  }
  return "";
}

constexpr long long kMaxVolume = 100;

}  // namespace

const char* VersionText() { return BOGRIN_VERSION; }

const char* UsageLine() { return "usage: bogrin [options] [LEVEL.ckl]\n"; }

// Written by hand, not built from the parser: a new option or a changed limit has to be entered
// both here and in ParseOptions.
std::string UsageText() {
  return std::string(UsageLine()) +
         "An option's value may also follow an equals sign: --volume=50.\n"
         "  LEVEL.ckl             start on this level file (test mode)\n"
         "  --headless            no window on screen and no sound card\n"
         "  --no-render           with --headless: run all drawing code but draw nothing\n"
         "  --frames N            end after N frames\n"
         "  --fast                run frames back to back instead of at 62.5 a second\n"
         "  --seed N              seed the random generator\n"
         "  --skip-intro          start playing at once, without the title menu and the opening\n"
         "  --input FILE          press and release keys at given frames\n"
         "                        (lines \"FRAME down KEY\" or \"FRAME up KEY\"; \"-\" or a pipe:\n"
         "                        read as the frames go, \"FRAME go\" lets frames up to FRAME run)\n"
         "  --record FILE         write this run's key changes in the same form (\"-\": to standard output)\n"
         "  --screenshot N:FILE   write frame N as a BMP picture (may be repeated)\n"
         "  --trace FILE          write one JSON line of game state per frame (\"-\": to standard output)\n"
         "  --audio-out FILE      with --headless: write the mixed sound to FILE\n"
         "  --settings FILE       read the settings from FILE instead, and write none\n"
         "  --fullscreen          start in full screen (F11 or Alt+Enter switches)\n"
         "  --windowed            start in a window\n"
         "  --scale N             open the window at N times 640 x 480\n"
         "  --integer-scale       scale the picture by whole numbers only\n"
         "  --mute                start with the sound off (M switches)\n"
         "  --volume N            sound volume from 0 to 100 (minus and plus change it)\n"
         "  --no-shake            never shake the screen\n"
         "  --gl es               draw through OpenGL ES 2 instead of desktop OpenGL\n"
         "  -v, --version         show the version\n"
         "  -h, --help            show this text\n"
         "  --                    what follows is the level file, even one that starts with -\n";
}

// Reads the arguments from left to right into a fresh Options, and checks how they combine only
// after the last one. For an option with a single value, the later one wins. Help and version
// return at once, so "--help --bogus" shows the help while "--bogus --help" is an error. After an
// error, out holds whatever was read up to there.
ParseStatus ParseOptions(int argc, const char* const* argv, Options* out, std::string* error) {
  *out = Options();
  // A flag of its own, since an empty argument also counts as the level file and could not be told
  // from none by the path.
  bool haveLevel = false;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Only the first "--" ends the options; a second one is taken as the level file's name.
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
      continue;
    }
    if (optionsEnded) {
      if (haveLevel) {
        *error = "only one level file may be given (\"" + out->levelPath + "\" and \"" + arg + "\")";
        return ParseStatus::Error;
      }
      out->levelPath = arg;
      haveLevel = true;
      continue;
    }
    // "--name=value" is "--name value"; an option that takes no value refuses one.
    std::optional<std::string> inlineValue;
    // Split at the first equals sign, so "--input=a=b" names the file "a=b". Arguments without two
    // leading dashes are left whole, which keeps a level called "x=1.ckl" intact.
    if (size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      inlineValue = arg.substr(eq + 1);
      arg.resize(eq);
    }
    bool valueTaken = false;
    // Hands out the inline value, or else steps i on so that the loop does not read the next
    // argument again as an option. That argument is taken whatever it starts with, which lets
    // "--input -" work. The pointer may lead into inlineValue, which ends with this pass of the
    // loop, so the branches copy what they keep.
    auto value = [&](const char* name) -> const char* {
      valueTaken = true;
      if (inlineValue) return inlineValue->c_str();
      if (i + 1 >= argc) {
        *error = std::string(name) + " needs a value";
        return nullptr;
      }
      return argv[++i];
    };

    if (arg == "--help" || arg == "-h") return ParseStatus::Help;
    if (arg == "--version" || arg == "-v") return ParseStatus::Version;
    if (arg == "--headless") {
      out->headless = true;
    } else if (arg == "--no-render") {
      out->noRender = true;
    } else if (arg == "--fast") {
      out->fast = true;
    } else if (arg == "--skip-intro") {
      out->skipIntro = true;
    } else if (arg == "--fullscreen" || arg == "--windowed") {
      // Both options assign the same field, so the last one given decides.
      out->fullscreen = arg == "--fullscreen";
    } else if (arg == "--integer-scale") {
      out->integerScale = true;
    } else if (arg == "--mute") {
      out->mute = true;
    } else if (arg == "--no-shake") {
      out->noShake = true;
    } else if (arg == "--gl") {
      const char* v = value("--gl");
      if (!v) return ParseStatus::Error;
      if (std::string(v) != "es") {
        *error = "--gl takes \"es\", not \"" + std::string(v) + "\"";
        return ParseStatus::Error;
      }
      out->gles = true;
    } else if (arg == "--scale" || arg == "--volume") {
      const char* v = value(arg.c_str());
      if (!v) return ParseStatus::Error;
      const bool scale = arg == "--scale";
      long long n = 0;
      // ParseCount lets 0 through, which is right for a volume but not for a scale, hence the
      // extra check. The limits in the message are plain text and must be kept in step with the
      // constants.
      if (!ParseCount(v, scale ? Settings::kMaxScale : kMaxVolume, &n) || (scale && n < 1)) {
        *error = arg +
                 (scale ? " takes a whole number from 1 to 16" : " takes a whole number from 0 to 100") +
                 ", not \"" + std::string(v) + "\"";
        return ParseStatus::Error;
      }
      if (scale) {
        out->scale = static_cast<int>(n);
      } else {
        out->volume = static_cast<int>(n);
      }
    } else if (arg == "--frames") {
      const char* v = value("--frames");
      if (!v) return ParseStatus::Error;
      // No run is 0 frames long: the first frame always runs.
      if (!ParseCount(v, 1LL << 40, &out->frames) || out->frames < 1) {
        *error = "--frames takes a whole number from 1, not \"" + std::string(v) + "\"";
        return ParseStatus::Error;
      }
    } else if (arg == "--seed") {
      const char* v = value("--seed");
      if (!v) return ParseStatus::Error;
      // Parsed in a wider type, because 4294967295 does not fit a signed 32-bit number; after the
      // range check the cast to unsigned loses nothing.
      long long seed = 0;
      if (!ParseCount(v, 0xFFFFFFFFLL, &seed)) {
        *error = "--seed takes a whole number from 0 to 4294967295, not \"" + std::string(v) + "\"";
        return ParseStatus::Error;
      }
      // Kept apart from the seed itself, so that "--seed 0" differs from no seed at all.
      out->hasSeed = true;
      out->seed = static_cast<unsigned>(seed);
    } else if (arg == "--input" || arg == "--record" || arg == "--trace" || arg == "--audio-out" ||
               arg == "--settings") {
      const char* v = value(arg.c_str());
      if (!v) return ParseStatus::Error;
      // An empty path stands for an option not given, so "--trace=" would otherwise be dropped
      // without a word.
      if (!*v) {
        *error = arg + " needs a file name";
        return ParseStatus::Error;
      }
      // The last arm takes whatever is left, now only --audio-out. An option added to the
      // condition above without an arm here would overwrite that path.
      std::string& dst = arg == "--input"      ? out->inputFile
                         : arg == "--record"   ? out->recordFile
                         : arg == "--trace"    ? out->traceFile
                         : arg == "--settings" ? out->settingsFile
                                               : out->audioOut;
      dst = v;
    } else if (arg == "--screenshot") {
      const char* v = value("--screenshot");
      if (!v) return ParseStatus::Error;
      // The first colon divides, so further colons belong to the file name: "10:a:b.bmp" is frame
      // 10 and file "a:b.bmp".
      const char* colon = std::strchr(v, ':');
      long long frame = 0;
      // The missing colon is tested first, because the rest reads through the pointer. ":a.bmp"
      // fails on its empty number and "10:" on its empty name.
      if (!colon || !ParseCount(std::string(v, colon).c_str(), 1LL << 40, &frame) || !colon[1]) {
        *error = "--screenshot takes FRAME:FILE, not \"" + std::string(v) + "\"";
        return ParseStatus::Error;
      }
      // Frames count from 0 in the main loop, so "0:a.bmp" is the first picture.
      out->screenshots.emplace_back(frame, colon + 1);
    } else if (arg.size() > 1 && arg[0] == '-') {
      *error = "unknown option \"" + arg + "\"";
      return ParseStatus::Error;
    } else if (!haveLevel) {
      // A lone "-" also ends up here, since the unknown-option test wants more than one character.
      out->levelPath = arg;
      haveLevel = true;
    } else {
      *error = "only one level file may be given (\"" + out->levelPath + "\" and \"" + arg + "\")";
      return ParseStatus::Error;
    }
    // Only the branch that ran knows whether its option takes a value, so this waits until after
    // it: "--mute=1" is refused here, "--scale=2" has already used its value.
    if (inlineValue && !valueTaken) {
      *error = arg + " takes no value";
      return ParseStatus::Error;
    }
  }
  // Checked after the loop, so "--no-render --headless" works in either order.
  if (out->noRender && !out->headless) {
    *error = "--no-render needs --headless";
    return ParseStatus::Error;
  }
  if (out->noRender && !out->screenshots.empty()) {
    *error = "--screenshot needs drawing: leave out --no-render";
    return ParseStatus::Error;
  }
  if (!out->audioOut.empty() && !out->headless) {
    *error = "--audio-out needs --headless";
    return ParseStatus::Error;
  }
  // Needs the complete list of files, and touches the file system to compare them, so it comes
  // after the plain checks.
  if (std::string same = SameFileTwice(*out); !same.empty()) {
    *error = same;
    return ParseStatus::Error;
  }
  return ParseStatus::Run;
}
